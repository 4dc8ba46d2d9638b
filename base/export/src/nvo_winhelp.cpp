// The help-file wrapper and the commands of the help engine that the
// window layer's WinHelp leaves out: contents, finder, keyword, help on help.
#include "base/export/nvo_winhelp.h"

#include "base/winapi.h"

#include "runtime/ui/messagebox.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

#include <vector>

namespace base {

namespace {

// Answers help commands from a UTF-8 text file of topics, shown in message boxes. The public
// methods all go through winhelp to engine, which handles contents, finder, keywords and help on
// help itself and passes other commands to win::WinHelp. The file is read again for each contents
// or keyword request, so edits to it show up at once. winhelp returns 1 or 0, which the wrappers
// turn into 1 or -1.
const QString kTip = QStringLiteral("提示");

struct Topic {
    quint64 context = 0;
    QString title;
    QString text;
};

// A line such as "[12] Printing" opens a topic with context 12 and title "Printing"; the lines
// after it become its text up to the next heading. A file that cannot be opened gives an empty
// list, which loadTopics reports as a file without topics.
std::vector<Topic> readTopics(const QString& path)
{
    std::vector<Topic> topics;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return topics;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    static const QRegularExpression heading(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The heading is matched on the trimmed line, so it may be indented. The # of a comment
        // line must stand in the first column.
        const QRegularExpressionMatch m = heading.match(line.trimmed());
        if (m.hasMatch()) {
            topics.push_back({m.captured(1).toULongLong(), m.captured(2).trimmed(), QString()});
            continue;
        }
        // Lines before the first heading belong to no topic and are dropped.
        if (!topics.empty() && !line.startsWith(QLatin1Char('#')))
            topics.back().text += (topics.back().text.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    for (Topic& t : topics)
        t.text = t.text.trimmed();
    return topics;
}

// The topics of the file, or a message when there are none to show.
bool loadTopics(const QString& helpFile, std::vector<Topic>& topics)
{
    const QString path = win::findHelpFile(helpFile);
    if (path.isEmpty()) {
        rt::MessageBox(kTip, QStringLiteral("找不到帮助文件 %1!").arg(helpFile.trimmed()));
        return false;
    }
    topics = readTopics(path);
    if (topics.empty()) {
        rt::MessageBox(kTip, QStringLiteral("帮助文件中没有帮助主题!"));
        return false;
    }
    return true;
}

bool showContents(const QString& helpFile)
{
    std::vector<Topic> topics;
    if (!loadTopics(helpFile, topics))
        return false;
    QStringList lines;
    // A topic without a title is listed by the first line of its text.
    for (const Topic& t : topics)
        lines << QStringLiteral("%1  %2").arg(t.context).arg(t.title.isEmpty() ? t.text.section(QLatin1Char('\n'), 0, 0) : t.title);
    rt::MessageBox(QStringLiteral("帮助主题"), lines.join(QLatin1Char('\n')));
    return true;
}

bool showKeyword(const QString& helpFile, const QString& keyword)
{
    std::vector<Topic> topics;
    if (!loadTopics(helpFile, topics))
        return false;
    const QString key = keyword.trimmed();
    for (const Topic& t : topics) {
        // The first title in file order that contains the key wins. An empty key is ruled out
        // because every string contains it, and the first topic would be shown.
        if (!key.isEmpty() && t.title.contains(key, Qt::CaseInsensitive)) {
            rt::MessageBox(t.title, t.text);
            return true;
        }
    }
    rt::MessageBox(kTip, QStringLiteral("帮助文件中没有此项的帮助!"));
    return false;
}

bool engine(std::uint32_t hwnd, const QString& file, std::uint16_t command, std::uint32_t number,
            const QString& keyword)
{
    // Handle 0 stands for no window and skips the test; a handle that names no window ends the
    // request without a message.
    if (hwnd != 0 && !win::IsWindow(win::HWND(hwnd)))
        return false;
    switch (command) {
    case nvo_winhelp::help_contents:
    case nvo_winhelp::help_finder: return showContents(file);
    // Both commands share one search, since showKeyword accepts a part of a title anyway.
    case nvo_winhelp::help_key:
    case nvo_winhelp::help_partialkey: return showKeyword(file, keyword);
    // The message is shown, yet the request counts as failed, so helponhelp returns -1.
    case nvo_winhelp::help_helponhelp:
        rt::MessageBox(kTip, QStringLiteral("本程序没有关于如何使用帮助的说明。"));
        return false;
    default: return win::WinHelp(win::HWND(hwnd), file, command, number);
    }
}

int result(std::int32_t r) { return r != 0 ? 1 : -1; }

} // namespace

std::int32_t nvo_winhelp::winhelp(std::uint32_t hwind, const QString& lpszhelp, std::uint16_t ucommand,
                                  std::uint32_t dwdata)
{
    return engine(hwind, lpszhelp, ucommand, dwdata, QString()) ? 1 : 0;
}

std::int32_t nvo_winhelp::winhelp(std::uint32_t hwind, const QString& lpszhelp, std::uint16_t ucommand,
                                  const QString& dwdata)
{
    return engine(hwind, lpszhelp, ucommand, 0, dwdata) ? 1 : 0;
}

// The unsigned 0 selects the winhelp overload that takes a number; helpkey reaches the other one
// through its string.
int nvo_winhelp::helpcontents(const QString& as_helpfile) { return result(winhelp(0, as_helpfile, help_contents, 0u)); }

int nvo_winhelp::helpfinder(const QString& as_helpfile) { return result(winhelp(0, as_helpfile, help_finder, 0u)); }

int nvo_winhelp::helpkey(rt::Window* aw_window, const QString& as_helpfile, const QString& as_topic)
{
    return result(winhelp(std::uint32_t(win::handleOf(aw_window)), as_helpfile, help_key, as_topic));
}

int nvo_winhelp::helponhelp() { return result(winhelp(0, QString(), help_helponhelp, 0u)); }

int nvo_winhelp::helppopup(const QString& as_helpfile, std::int32_t al_topic)
{
    // The cast keeps the bits of a negative topic: -1 is looked up as 4294967295.
    return result(winhelp(0, as_helpfile, help_contextpopup, std::uint32_t(al_topic)));
}

} // namespace base
