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

// One section of a mask, split at semicolons outside quotes.
QStringList sections(const QString& mask)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == QLatin1Char('\\') && i + 1 < mask.size() && !quoted) {
            cur += c;
            cur += mask.at(++i);
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

QString numberSection(const QString& s)
{
    QString out;
    QString literal;
    auto flush = [&] {
        appendLiteral(out, literal);
        literal.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            literal += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            literal += s.at(++i);
        } else if (c == QLatin1Char('[')) {
            // Colour keywords show nothing.
            const qsizetype end = s.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? s.size() : end;
        } else if (QStringLiteral("0#,.%").contains(c)) {
            flush();
            out += c;
        } else {
            literal += c;
        }
    }
    flush();
    return out;
}

QString dateSection(QString s)
{
    s.replace(QStringLiteral("[shortdate]"), rt::regionalShortDate(), Qt::CaseInsensitive);
    s.replace(QStringLiteral("[longdate]"), rt::regionalLongDate(), Qt::CaseInsensitive);
    s.replace(QStringLiteral("[time]"), rt::regionalTime(), Qt::CaseInsensitive);
    QString out;
    QString literal;
    auto flush = [&] {
        appendLiteral(out, literal);
        literal.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = s.indexOf(QLatin1Char('"'), i + 1);
            literal += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < s.size()) {
            literal += s.at(++i);
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = s.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? s.size() : end;
        } else if (s.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            flush();
            out += QStringLiteral("AM/PM");
            i += 4;
        } else if (s.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            flush();
            out += QStringLiteral("A/P");
            i += 2;
        } else if (QStringLiteral("ymdhs").contains(l)) {
            flush();
            out += l;
        } else if (l == QLatin1Char('f')) {
            flush();
            out += QLatin1Char('0'); // fractions of a second
        } else if (c == QLatin1Char('.') && i + 1 < s.size() && s.at(i + 1).toLower() == QLatin1Char('f')) {
            flush();
            out += c;
        } else {
            literal += c;
        }
    }
    flush();
    return out;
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
        QStringList parts = sections(m).mid(0, 3);
        for (QString& p : parts)
            p = numberSection(p);
        if (parts.value(0).isEmpty())
            return {};
        return parts.join(QLatin1Char(';'));
    }
    case ValueKind::Date:
        return general ? dateSection(rt::regionalShortDate()) : dateSection(sections(m).value(0));
    case ValueKind::DateTime:
        return general ? dateSection(rt::regionalShortDate()) + QStringLiteral(" hh:mm:ss")
                       : dateSection(sections(m).value(0));
    case ValueKind::Time:
        return general ? dateSection(rt::regionalTime()) : dateSection(sections(m).value(0));
    }
    return {};
}

} // namespace base::detail
