// The spreadsheet number format that shows a value as a data-window
// display mask does.
#include "excel_sheet.h"

#include "runtime/format.h"

#include <QStringList>

namespace base::detail {

namespace {

// Characters a spreadsheet format shows as themselves without quotes.
bool plainLiteral(QChar c)
{
    return QStringLiteral(" -/:()+$").contains(c);
}

void appendLiteral(QString& out, const QString& text)
{
    // Runs of other characters go between quotes; a quote itself is
    // written escaped.
    QString run;
    auto close = [&] {
        if (!run.isEmpty())
            out += QLatin1Char('"') + run + QLatin1Char('"');
        run.clear();
    };
    for (const QChar c : text) {
        if (plainLiteral(c)) {
            close();
            out += c;
        } else if (c == QLatin1Char('"')) {
            close();
            out += QStringLiteral("\\\"");
        } else {
            run += c;
        }
    }
    close();
}

// One section of a mask in the spreadsheet's terms: quoted text and \x
// are literal, bracketed keywords (colours) show nothing, and `code`
// answers the spreadsheet's code for the mask's code at s[i] (advancing i
// past it), or a null text for a literal character.
template <class Code> QString convertSection(const QString& s, Code&& code)
{
    QString out;
    QString literal;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            literal += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            literal += s.at(++i);
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? s.size() : end;
        } else if (const QString piece = code(s, i); !piece.isNull()) {
            appendLiteral(out, literal);
            literal.clear();
            out += piece;
        } else {
            literal += c;
        }
    }
    appendLiteral(out, literal);
    return out;
}

QString numberSection(const QString& s)
{
    return convertSection(s, [](const QString& m, qsizetype& i) {
        return QStringLiteral("0#,.%").contains(m.at(i)) ? QString(m.at(i)) : QString();
    });
}

QString dateSection(QString s)
{
    s.replace(QStringLiteral("[shortdate]"), rt::regionalShortDate(), Qt::CaseInsensitive);
    s.replace(QStringLiteral("[longdate]"), rt::regionalLongDate(), Qt::CaseInsensitive);
    s.replace(QStringLiteral("[time]"), rt::regionalTime(), Qt::CaseInsensitive);
    return convertSection(s, [](const QString& m, qsizetype& i) {
        const QChar l = m.at(i).toLower();
        if (m.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            i += 4;
            return QStringLiteral("AM/PM");
        }
        if (m.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            i += 2;
            return QStringLiteral("A/P");
        }
        if (QStringLiteral("ymdhs").contains(l))
            return QString(l);
        if (l == QLatin1Char('f'))
            return QStringLiteral("0"); // fractions of a second
        if (m.at(i) == QLatin1Char('.') && i + 1 < m.size() && m.at(i + 1).toLower() == QLatin1Char('f'))
            return QStringLiteral(".");
        return QString();
    });
}

} // namespace

QString spreadsheetFormat(const QString& mask, ValueKind kind)
{
    const QString m = mask.trimmed();
    const bool general = m.isEmpty() || m.compare(QLatin1String("[general]"), Qt::CaseInsensitive) == 0 ||
                         m == QLatin1String("!") || m == QLatin1String("?");
    switch (kind) {
    case ValueKind::Number: {
        if (general)
            return {};
        // positive;negative;zero — a null cell stays empty, so its section goes.
        QStringList parts = rt::maskSections(m).mid(0, 3);
        for (QString& p : parts)
            p = numberSection(p);
        if (parts.value(0).isEmpty())
            return {};
        return parts.join(QLatin1Char(';'));
    }
    case ValueKind::Date:
        return general ? dateSection(rt::regionalShortDate()) : dateSection(rt::maskSections(m).value(0));
    case ValueKind::DateTime:
        return general ? dateSection(rt::regionalShortDate()) + QStringLiteral(" hh:mm:ss")
                       : dateSection(rt::maskSections(m).value(0));
    case ValueKind::Time:
        return general ? dateSection(rt::regionalTime()) : dateSection(rt::maskSections(m).value(0));
    }
    return {};
}

} // namespace base::detail
