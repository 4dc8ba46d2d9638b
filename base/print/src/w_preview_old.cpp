/*
 * Finds the paper code for the older preview: a list text is cut into entries, an entry yields the
 * number before its first blank, and that code is kept in hosts.ini or put into a paper size
 * modify, with 0 for anything unusable.
 */
#include "base/print/w_preview_old.h"

#include "runtime/profile.h"

namespace base::preview_old {

namespace {
const QString kFile = QStringLiteral("hosts.ini");
const QString kSection = QStringLiteral("default_papersize");

bool plainNumber(const QString& s)
{
    if (s.isEmpty() || s.size() > 5)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
}  // namespace

QStringList listEntries(const QString& text)
{
    QStringList out;
    qsizetype start = 0;
    // Only text closed by a semicolon counts as an entry: "A;B;" gives A and B, while in "A;B" the
    // B is left out.
    for (qsizetype p = text.indexOf(QLatin1Char(';')); p >= 0; p = text.indexOf(QLatin1Char(';'), start)) {
        out << text.mid(start, p - start);
        start = p + 1;
    }
    return out;
}

QString paperCode(const QString& entry)
{
    const QString s = entry.trimmed();
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    if (s.isEmpty() || blank < 0)
        return QStringLiteral("0");
    const QString code = s.left(blank);
    return plainNumber(code) ? code : QStringLiteral("0");
}

QString storedPaperCode() { return rt::ProfileString(kFile, kSection, kSection, QString()); }

int storePaperCode(const QString& code) { return rt::SetProfileString(kFile, kSection, kSection, code); }

QString paperModify(const QString& code)
{
    return QStringLiteral("datawindow.print.paper.size = ") + (plainNumber(code) ? code : QStringLiteral("0"));
}

}  // namespace base::preview_old
