#pragma once
// What the save of a document with lines does with a line that lacks the
// column naming it (维修项目 of a repair line, 配件编码 of a parts line,
// 货物名称 of a goods line, 站点 of a transit line's stop): the line goes
// when nothing else was typed on it, and is never dropped while it holds
// something of what the clerk entered; the save is refused then, naming the
// line by its row as the grid shows it, and the line stays as typed.
#include "runtime/value.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace rt::dw {
class DataWindow;
}

namespace base {

struct LineRule {
    QString key;             // the column that names a line
    QString caption;         // its caption in the refusal ("维修项目")
    QStringList content;     // columns whose value keeps a line
    bool changedOnly = false; // only new and changed lines are looked at
    // Blank as the document sees it (null or only white space by default).
    std::function<bool(const rt::Value&)> blank;
};

// Walks the lines of `dw` by `rule`. Answers 0 when the save may go on,
// with the rows to drop (ascending) in *dropped; otherwise the row of the
// first line that holds content without its key, after the refusal
// "第N行,'<caption>' 字段不能为空!" (titled "正在存盘...") with the cursor
// in that line's key field. Nothing in the grid changes.
long f_check_lines(rt::dw::DataWindow& dw, const LineRule& rule, QList<long>* dropped);

// The same, and the rows to drop deleted from the grid (a stored one goes
// from its table with the grid's next write). true when the save may go on.
bool f_tidy_lines(rt::dw::DataWindow& dw, const LineRule& rule);

// The codes typed on the lines of a document whose record (a part's card)
// the database did not answer for: what such a line shows is not the
// record's, and must not be saved. The form notes every look-up; its save
// asks refused() before anything is written.
class UnreadLines {
public:
    // key: the lines' code column ("pjbm"); caption: its caption
    // ("配件编码"); what: the record it names ("配件资料").
    UnreadLines(QString key, QString caption, QString what);
    // A look-up of `code`: read (found or not there) or unanswered.
    void note(const QString& code, bool read);
    // A new or stored document read again: every line is as read.
    void clear() { m_codes.clear(); }
    // The first line of `dw` whose code went unanswered: the save is
    // refused ("第N行 配件编码 'X' 的配件资料没有读到，请重新输入配件编码!",
    // titled "正在存盘...") with the cursor on that line's code, and its
    // row answered; 0 when every line's code was read.
    long refused(rt::dw::DataWindow& dw) const;

private:
    QString m_key, m_caption, m_what;
    QSet<QString> m_codes;
};

} // namespace base
