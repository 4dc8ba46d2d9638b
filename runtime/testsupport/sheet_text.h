#pragma once
// Filling a print layout's row as a clerk's data would, and reading its
// page back as pdftotext -layout writes it: the lines of text a reader
// sees, whitespace aside.
#include "runtime/decimal.h"
#include "runtime/dw/datastore.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace testsupport {

// Sets `column` of `row` to `text`, read as the column's type takes it (a
// date and time as "yyyy-MM-dd HH:mm:ss", a figure as digits).
inline bool setTyped(rt::dw::DataStore& ds, long row, const QString& column, const QString& text)
{
    const QString type = ds.Describe(column + QStringLiteral(".coltype")).toLower();
    rt::Value value(text);
    if (type.startsWith(QLatin1String("datetime")))
        value = rt::Value(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    else if (type.startsWith(QLatin1String("decimal"))) {
        const auto d = rt::Decimal::parse(text);
        if (!d)
            return false;
        value = rt::Value(*d);
    }
    return ds.SetItem(row, column, value) == 1;
}

// A text with its whitespace taken out.
inline QString unspaced(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    return text.remove(space);
}

// The index of the first line of `page` (a page's text, lines apart)
// holding `part`, whitespace aside; -1 when none does.
inline int lineHolding(const QString& page, const QString& part)
{
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (unspaced(lines[i]).contains(part))
            return i;
    return -1;
}

// What is wrong with how `page` shows `remark`: "" when the page cuts no
// text, and each line of the remark stands whole (on as many lines of the
// page as it takes), each under the one before, and the first line of the
// page holding `below` (empty: not looked at) under them all.
inline std::string remarkProblem(const QString& page, const QString& remark, const QString& below = {})
{
    if (page.contains(QChar(0x2026)))
        return "a text on the page is cut";
    // The page's characters, whitespace aside, each with its line.
    QString text;
    std::vector<int> lineOf;
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        for (const QChar c : lines[i])
            if (!c.isSpace()) {
                text += c;
                lineOf.push_back(i);
            }
    qsizetype from = 0;
    int last = -1;
    for (const QString& line : remark.split(QLatin1Char('\n'))) {
        const QString l = unspaced(line);
        if (l.isEmpty())
            continue;
        const qsizetype at = text.indexOf(l, from);
        if (at < 0)
            return "not whole: " + line.toStdString();
        if (lineOf[size_t(at)] <= last)
            return "not under the line before it: " + line.toStdString();
        last = lineOf[size_t(at + l.size() - 1)];
        from = at + l.size();
    }
    if (!below.isEmpty() && lineHolding(page, below) <= last)
        return below.toStdString() + " is not under the remark";
    return "";
}

} // namespace testsupport
