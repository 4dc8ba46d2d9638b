/*
 * Turns typed values into display text under masks whose sections are split by semicolons. String
 * chooses a formatter by the value's type; numbers pass through formatNumber to numberSection,
 * while dates and times pass through dateFormat to dateSection. Both paths split the mask with
 * maskSections, break one section into tokens and then walk those tokens. The regional formats are
 * global strings that expandKeywords puts in place of bracket keywords at each date formatting, so
 * a change takes effect from the next call.
 */
#include "runtime/format.h"

#include "runtime/datetime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {

// Written in this module's mask letters, not Qt's: mm is the month here and the minutes next to an
// hour or a second.
QString g_shortDate = QStringLiteral("yyyy-mm-dd");
QString g_longDate = QString::fromUtf8("yyyy年m月d日");
QString g_time = QStringLiteral("hh:mm:ss");

} // namespace

QStringList maskSections(const QString& mask)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Quotes and backslashes stay in the pieces, because later steps need them to tell
        // literals from places. An escaped quote does not open a quoted run, and an escaped
        // semicolon does not split.
        if (c == u'\\' && i + 1 < mask.size()) {
            cur += c;
            cur += mask[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    // Added even when empty, so the list has at least one entry and callers may read element 0
    // without a check.
    out << cur;
    return out;
}

namespace {

bool isGeneral(const QString& section)
{
    return section.trimmed().compare(u"[general]", Qt::CaseInsensitive) == 0;
}

// The null section: the 4th of a number mask, the 2nd of any other.
bool nullSection(const QStringList& secs, int index, QString& out)
{
    // index counts from zero, so number masks pass 3 and the others pass 1. A section that is
    // present but empty still counts as found.
    if (secs.size() > index) {
        out = secs[index];
        return true;
    }
    return false;
}

// Text of a literal run in a mask: quotes dropped, \x taken as x.
QString unquote(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size())
            out += s[++i];
        else if (s[i] != u'"')
            out += s[i];
    }
    return out;
}

// ---- numbers ----------------------------------------------------------------

struct NumToken {
    // text is filled for Literal tokens; the other kinds are fully described by kind.
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    QString text;
};

std::vector<NumToken> tokenizeNumber(const QString& mask)
{
    std::vector<NumToken> out;
    // Neighbouring literal pieces merge into one token, so quoted and bare text side by side act
    // as a single run.
    auto literal = [&](const QString& t) {
        if (!out.empty() && out.back().kind == NumToken::Literal)
            out.back().text += t;
        else
            out.push_back({NumToken::Literal, t});
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"') {
            qsizetype j = mask.indexOf(u'"', i + 1);
            // An unclosed quote runs to the end of the mask. i is left on the closing quote, and
            // the loop step moves past it.
            if (j < 0)
                j = mask.size();
            literal(mask.mid(i + 1, j - i - 1));
            i = j;
        } else if (c == u'\\' && i + 1 < mask.size()) {
            literal(QString(mask[++i]));
        } else if (c == u'[') {
            // [red], [general] and other bracket keywords show nothing here.
            const qsizetype j = mask.indexOf(u']', i + 1);
            // Without a closing bracket the rest of the mask, bracket included, is shown as plain
            // text.
            if (j < 0) {
                literal(mask.mid(i));
                break;
            }
            i = j;
        } else if (c == u'0') {
            out.push_back({NumToken::Zero, {}});
        } else if (c == u'#') {
            out.push_back({NumToken::Hash, {}});
        } else if (c == u'.') {
            out.push_back({NumToken::Point, {}});
        } else if (c == u',') {
            out.push_back({NumToken::Comma, {}});
        } else if (c == u'%') {
            out.push_back({NumToken::Percent, {}});
        } else {
            literal(QString(c));
        }
    }
    return out;
}

QString plainNumber(const Decimal& v) { return v.toString(); }

QString groupDigits(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes where the number of digits left is a multiple of three: 1234567 gets one
        // with 6 left and one with 3 left, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// Formats the magnitude of v with one section; `negative` puts a minus
// sign in front (used when the mask has no negative section).
QString numberSection(Decimal v, const QString& section, bool negative)
{
    if (isGeneral(section)) {
        // The plain form carries its own sign; a negative section has
        // already been handed the magnitude.
        return (negative ? QStringLiteral("-") : QString()) + plainNumber(v.abs());
    }
    const std::vector<NumToken> toks = tokenizeNumber(section);
    // Token positions: the first point, and the first and last digit place on either side of it.
    // -1 means not found. They decide below which commas and literals lie among the places.
    std::ptrdiff_t point = -1, firstDigit = -1, lastDigit = -1;
    bool percent = false;
    for (std::size_t k = 0; k < toks.size(); ++k) {
        const auto kind = toks[k].kind;
        if (kind == NumToken::Point && point < 0)
            point = std::ptrdiff_t(k);
        if (kind == NumToken::Zero || kind == NumToken::Hash) {
            if (firstDigit < 0)
                firstDigit = std::ptrdiff_t(k);
            lastDigit = std::ptrdiff_t(k);
        }
        if (kind == NumToken::Percent)
            percent = true;
    }
    // Scaled before rounding, so that 0.1234 under "0.0%" is rounded as 12.34 and shows 12.3%.
    if (percent)
        v = v * Decimal(100);
    // Such a section prints its text without the value and without a minus sign.
    if (firstDigit < 0 && point < 0) {
        // No digit places at all: the mask is pure text.
        QString out;
        for (const auto& t : toks)
            out += t.kind == NumToken::Percent ? QStringLiteral("%") : t.text;
        return out;
    }
    const std::size_t intEnd = point >= 0 ? std::size_t(point) : toks.size();
    // Fraction places: the digit places after the point; '0' ones always show.
    int maxFrac = 0, minFrac = 0;
    for (std::size_t k = intEnd + 1; k < toks.size() && point >= 0; ++k) {
        if (toks[k].kind == NumToken::Zero || toks[k].kind == NumToken::Hash) {
            ++maxFrac;
            // The last '0' place sets the minimum: "0.0##" allows three places and keeps one,
            // while "0.##0" keeps all three.
            if (toks[k].kind == NumToken::Zero)
                minFrac = maxFrac;
        }
    }
    // Rounding comes before the sign test and the split, so -0.001 under "0.00" shows 0.00 without
    // a minus, and a carry such as 9.996 to 10.00 reaches the integer digits.
    const Decimal r = v.abs().round(maxFrac);
    const bool showMinus = negative && !r.isZero();
    const QString fixed = r.toString(maxFrac);
    const qsizetype dot = fixed.indexOf(u'.');
    QString intDigits = dot < 0 ? fixed : fixed.left(dot);
    QString fracDigits = dot < 0 ? QString() : fixed.mid(dot + 1);
    // 1.5 under "0.0##" arrives as 500 and is cut to 5; zeros that a '0' place demands stay.
    while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    if (intDigits == u"0")
        intDigits.clear(); // shown only where a '0' place asks for it

    // Integer places, counted from the point leftwards.
    int intPlaces = 0, minInt = 0;
    bool group = false;
    bool literalInside = false;
    for (std::size_t k = 0; k < intEnd; ++k) {
        const auto kind = toks[k].kind;
        if (kind == NumToken::Zero || kind == NumToken::Hash) {
            ++intPlaces;
        } else if (kind == NumToken::Comma && std::ptrdiff_t(k) > firstDigit && std::ptrdiff_t(k) < lastDigit) {
            group = true;
        } else if (kind == NumToken::Literal && std::ptrdiff_t(k) > firstDigit && std::ptrdiff_t(k) < std::ptrdiff_t(intEnd) &&
                   std::ptrdiff_t(k) < lastDigit) {
            literalInside = true;
        }
    }
    {
        int placeFromRight = 0;
        for (std::size_t k = intEnd; k-- > 0;) {
            const auto kind = toks[k].kind;
            if (kind == NumToken::Zero || kind == NumToken::Hash) {
                ++placeFromRight;
                // The leftmost '0' sets the minimum width: "0##" needs three digits and shows 5 as
                // 005, "#,##0" needs one.
                if (kind == NumToken::Zero)
                    minInt = std::max(minInt, placeFromRight);
            }
        }
    }
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), u'0') + intDigits;

    QString out;
    if (showMinus)
        out += u'-';
    if (!literalInside) {
        // Text before the first place, the digits, then text up to the point.
        bool digitsDone = false;
        for (std::size_t k = 0; k < intEnd; ++k) {
            const auto& t = toks[k];
            if (t.kind == NumToken::Zero || t.kind == NumToken::Hash || t.kind == NumToken::Comma) {
                if (std::ptrdiff_t(k) < firstDigit || std::ptrdiff_t(k) > lastDigit) {
                    continue; // a stray comma outside the places
                }
                // The whole integer part is written at the first place and later places add
                // nothing, so digits beyond the mask's places are kept: 12345 under "0" shows
                // 12345.
                if (!digitsDone) {
                    out += group ? groupDigits(intDigits) : intDigits;
                    digitsDone = true;
                }
            } else if (t.kind == NumToken::Percent) {
                out += u'%';
            } else if (t.kind == NumToken::Literal) {
                out += t.text;
            }
        }
        // A mask such as "$.00" has no integer place; the digits then follow the leading text, so
        // 12.5 shows $12.50.
        if (!digitsDone)
            out += intDigits;
    } else {
        // Literals between the places ("000-000"): fill the places from the right.
        QString rendered;
        // next counts the digits not yet placed, taken from the right. 1234567 under "000-000"
        // puts 567 after the dash, then 4 and 3, and the leftmost place takes the remaining 12:
        // 1234-567.
        qsizetype next = intDigits.size();
        int placesLeft = intPlaces;
        for (std::size_t k = intEnd; k-- > 0;) {
            const auto& t = toks[k];
            if (t.kind == NumToken::Zero || t.kind == NumToken::Hash) {
                --placesLeft;
                if (placesLeft == 0) {
                    rendered.prepend(intDigits.left(next));
                    next = 0;
                } else if (next > 0) {
                    rendered.prepend(intDigits[--next]);
                }
            } else if (t.kind == NumToken::Literal) {
                // A literal between places appears only while digits remain to its left, so 55
                // under "###-####" shows 55 without a dash. Text before the first place or after
                // the last is kept.
                if (std::ptrdiff_t(k) < firstDigit || next > 0 || std::ptrdiff_t(k) > lastDigit)
                    rendered.prepend(t.text);
            } else if (t.kind == NumToken::Percent) {
                rendered.prepend(u'%');
            }
        }
        out += rendered;
    }
    // The point is written whenever the mask has one, so 5 under "0.##" shows "5." with nothing
    // after it.
    if (point >= 0) {
        out += u'.';
        qsizetype f = 0;
        for (std::size_t k = intEnd + 1; k < toks.size(); ++k) {
            const auto& t = toks[k];
            if (t.kind == NumToken::Zero || t.kind == NumToken::Hash) {
                // Fraction digits fill the places from the left. Once the trimmed digits run out,
                // the remaining '#' places show nothing.
                if (f < fracDigits.size())
                    out += fracDigits[f++];
            } else if (t.kind == NumToken::Percent) {
                out += u'%';
            } else if (t.kind == NumToken::Literal || t.kind == NumToken::Comma || t.kind == NumToken::Point) {
                out += t.kind == NumToken::Literal ? t.text : QString(t.kind == NumToken::Comma ? u',' : u'.');
            }
        }
    }
    return out;
}

} // namespace

QString formatNumber(const Decimal& v, const QString& format)
{
    if (format.isEmpty())
        return plainNumber(v);
    const QStringList secs = maskSections(format);
    // The second section gets the magnitude and no minus, as it brings its own marks: -1234 under
    // "#,##0;(#,##0)" shows (1,234). An empty section falls back to the first one, with a minus.
    if (v.sign() < 0 && secs.size() > 1 && !secs[1].isEmpty())
        return numberSection(v.abs(), secs[1], false);
    if (v.isZero() && secs.size() > 2 && !secs[2].isEmpty())
        return numberSection(v, secs[2], false);
    // Sections are chosen by the value before rounding, and this last case also covers masks with
    // a single section.
    return numberSection(v, secs[0], v.sign() < 0);
}

QString formatDouble(double v, const QString& format)
{
    // A Decimal ends near 1.7e38, and fromDouble would turn NaN into zero and infinity into the
    // largest value, so these doubles show their plain text and the mask is not applied.
    if (std::isnan(v) || std::isinf(v) || std::fabs(v) >= 1e38)
        return Value(v).toString();
    return formatNumber(Decimal::fromDouble(v), format);
}

// ---- dates and times --------------------------------------------------------

namespace {

QString expandKeywords(const QString& mask)
{
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'"') {
            // Quoted runs and escapes are copied with their marks, so brackets inside them are not
            // expanded and tokenizeDate still sees them as literals.
            qsizetype j = mask.indexOf(u'"', i + 1);
            if (j < 0)
                j = mask.size() - 1;
            out += mask.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            out += mask.mid(i, 2);
            ++i;
            continue;
        }
        if (mask[i] == u'[') {
            const qsizetype j = mask.indexOf(u']', i + 1);
            // An unclosed bracket is copied as an ordinary character. Inserted formats are not
            // scanned again, so a keyword inside a regional format is not expanded.
            if (j > i) {
                const QString key = mask.mid(i + 1, j - i - 1).toLower();
                if (key == u"shortdate")
                    out += g_shortDate;
                else if (key == u"longdate")
                    out += g_longDate;
                else if (key == u"time")
                    out += g_time;
                else if (key == u"general")
                    out += g_shortDate + u' ' + g_time;
                // colours and other keywords show nothing
                i = j;
                continue;
            }
        }
        out += mask[i];
    }
    return out;
}

struct DateToken {
    QChar letter; // y m d h s f a (am/pm) n (minutes), or 0 for literal
    int count = 0;
    QString text; // literal text, or the am/pm spelling
};

std::vector<DateToken> tokenizeDate(const QString& mask)
{
    std::vector<DateToken> out;
    auto literal = [&](const QString& t) {
        if (!out.empty() && out.back().letter.isNull())
            out.back().text += t;
        else
            out.push_back({QChar(), 0, t});
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            qsizetype j = mask.indexOf(u'"', i + 1);
            if (j < 0)
                j = mask.size();
            literal(mask.mid(i + 1, j - i - 1));
            i = j;
        } else if (c == u'\\' && i + 1 < mask.size()) {
            // Escaped letters become text here, so "\d" shows a d and not the day.
            literal(QString(mask[++i]));
        } else if (lc == u'a' && (mask.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0)) {
            out.push_back({u'a', 5, mask.mid(i, 5)});
            i += 4;
        } else if (lc == u'a' && (mask.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0)) {
            out.push_back({u'a', 3, mask.mid(i, 3)});
            i += 2;
        } else if (lc == u'y' || lc == u'm' || lc == u'd' || lc == u'h' || lc == u's' || lc == u'f') {
            // A run of one letter, in either case, is one token whose length selects the form: d,
            // dd, ddd and dddd are four different forms.
            int n = 1;
            while (i + n < mask.size() && mask[i + n].toLower() == lc)
                ++n;
            out.push_back({lc, n, {}});
            i += n - 1;
        } else {
            literal(QString(c));
        }
    }
    // m / mm after an hour or before a second are minutes.
    for (std::size_t k = 0; k < out.size(); ++k) {
        // Three or more letters always mean the month's name and are left alone.
        if (out[k].letter != u'm' || out[k].count > 2)
            continue;
        bool minutes = false;
        // Looks past literals to the nearest field on each side. In "yyyy-mm-dd hh:mm" the first
        // mm has y before it and d after it and stays a month; the second follows h and becomes
        // minutes. In "mm:ss" the s after it decides.
        for (std::size_t p = k; p-- > 0;) {
            if (out[p].letter.isNull())
                continue;
            minutes = out[p].letter == u'h';
            break;
        }
        for (std::size_t q = k + 1; !minutes && q < out.size(); ++q) {
            if (out[q].letter.isNull())
                continue;
            minutes = out[q].letter == u's';
            break;
        }
        if (minutes)
            out[k].letter = u'n';
    }
    return out;
}

// width is a minimum: longer numbers are not cut, so pad(5, 2) is 05 and pad(12, 1) is 12.
QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

// d and t must be valid, since the month is used as an index into the names; dateFormat deals with
// null values before it calls this.
QString dateSection(const QDate& d, const QTime& t, const QString& section)
{
    static const char* const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    const std::vector<DateToken> toks = tokenizeDate(expandKeywords(section));
    // Searched before anything is written, because the am/pm mark usually comes after the hour it
    // affects.
    bool twelve = false;
    for (const auto& tk : toks)
        twelve = twelve || tk.letter == u'a';
    QString out;
    for (const auto& tk : toks) {
        const QChar L = tk.letter;
        if (L.isNull()) {
            out += tk.text;
        } else if (L == u'y') {
            // 2024 shows as 24 for y or yy and as 2024 for longer runs.
            out += tk.count >= 3 ? pad(d.year(), 4) : pad(d.year() % 100, 2);
        } else if (L == u'm') {
            if (tk.count >= 4)
                out += QString::fromLatin1(months[d.month() - 1]);
            else if (tk.count == 3)
                out += QString::fromLatin1(months[d.month() - 1]).left(3);
            else
                out += pad(d.month(), tk.count);
        } else if (L == u'd') {
            if (tk.count >= 4)
                out += DayName(d);
            else if (tk.count == 3)
                out += DayName(d).left(3);
            else
                out += pad(d.day(), tk.count);
        } else if (L == u'h') {
            int h = t.hour();
            if (twelve) {
                // On the 12-hour clock 13 becomes 1, and both 0 and 12 show as 12.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += pad(h, std::min(tk.count, 2));
        } else if (L == u'n') {
            out += pad(t.minute(), tk.count);
        } else if (L == u's') {
            out += pad(t.second(), std::min(tk.count, 2));
        } else if (L == u'f') {
            // Milliseconds are widened to six digits and cut from the left: 250 ms gives 250000,
            // so ff shows 25. The fourth to sixth digits are zeros.
            const QString micro = pad(t.msec() * 1000, 6);
            out += micro.left(std::min(tk.count, 6));
        } else if (L == u'a') {
            const bool pm = t.hour() >= 12;
            // The case of the mask's letters is the case shown.
            if (tk.count == 5) {
                // "AM/PM" holds the morning word at position 0 and the afternoon word at 3; in
                // "A/P" the letters stand at 0 and 2.
                const QString word = pm ? tk.text.mid(3, 2) : tk.text.left(2);
                out += word;
            } else {
                out += pm ? tk.text.mid(2, 1) : tk.text.left(1);
            }
        }
    }
    return out;
}

QString dateFormat(const QDate& d, const QTime& t, bool isNull, const QString& format, const QString& plain)
{
    const QStringList secs = maskSections(format);
    // Null is tested before the empty format, so a null value gives empty text rather than its
    // plain form. The null section is shown as literal text, without expanding letters or
    // keywords.
    if (isNull) {
        QString ns;
        return nullSection(secs, 1, ns) ? unquote(ns) : QString();
    }
    if (format.isEmpty())
        return plain;
    // Sections after the first are not used for a value that is present.
    return dateSection(d, t, secs[0]);
}

} // namespace

QString formatDateTime(const QDateTime& dt, const QString& format)
{
    return dateFormat(dt.date(), dt.time(), !dt.isValid(), format, Value(dt).toString());
}

QString formatDate(const QDate& d, const QString& format)
{
    // [general] would expand to date and time; a pure date has no time to show, so the short date
    // alone is used.
    if (isGeneral(maskSections(format)[0]))
        return dateFormat(d, QTime(0, 0), !d.isValid(), QStringLiteral("[shortdate]"), {});
    return dateFormat(d, QTime(0, 0), !d.isValid(), format, Value(d).toString());
}

QString formatTime(const QTime& t, const QString& format)
{
    // A fixed valid date goes with the time, so date letters in a time mask still have a day and
    // month to read.
    if (isGeneral(maskSections(format)[0]))
        return dateFormat(QDate(1900, 1, 1), t, !t.isValid(), QStringLiteral("[time]"), {});
    return dateFormat(QDate(1900, 1, 1), t, !t.isValid(), format, Value(t).toString());
}

// ---- text -------------------------------------------------------------------

QString formatText(const QString& s, const QString& format)
{
    if (format.isEmpty())
        return s;
    const QString section = maskSections(format)[0];
    // Without an @ the mask has no place for the text, so the text is shown as it is.
    if (isGeneral(section) || !section.contains(u'@'))
        return s;
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'@') {
            // 5551234 under "@@@-@@@@" gives 555-1234. Places left over become spaces, and text
            // beyond the last place is dropped. A backslash makes an @ literal.
            out += next < s.size() ? s[next++] : QChar(u' ');
        } else if (c == u'\\' && i + 1 < section.size()) {
            out += section[++i];
        } else if (c != u'"') {
            out += c;
        }
    }
    return out;
}

void setRegionalFormats(const QString& shortDate, const QString& longDate, const QString& time)
{
    // Replaces all three at once without a check or a lock, so call it while no other thread is
    // formatting.
    g_shortDate = shortDate;
    g_longDate = longDate;
    g_time = time;
}

QString regionalShortDate() { return g_shortDate; }
QString regionalLongDate() { return g_longDate; }
QString regionalTime() { return g_time; }

QString String(const Value& v, const QString& format)
{
    if (v.isNull()) {
        if (format.isEmpty())
            return QString();
        const QStringList secs = maskSections(format);
        QString ns;
        // A null value still has a type, and the type decides which section holds its null text:
        // the fourth for numbers, the second for the rest.
        switch (v.type()) {
        case Type::Long:
        case Type::Decimal:
        case Type::Double:
            return nullSection(secs, 3, ns) ? unquote(ns) : QString();
        case Type::Date:
        case Type::Time:
        case Type::DateTime:
            // An invalid date-time leads dateFormat into its null branch, which serves all three
            // date types.
            return formatDateTime(QDateTime(), format);
        default:
            return nullSection(secs, 1, ns) ? unquote(ns) : QString();
        }
    }
    if (format.isEmpty())
        return v.toString();
    switch (v.type()) {
    // Integers are formatted as decimals, so number masks behave the same for both types.
    case Type::Long: return formatNumber(Decimal(v.toLong()), format);
    case Type::Decimal: return formatNumber(v.toDecimal(), format);
    case Type::Double: return formatDouble(v.toDouble(), format);
    case Type::Date: return formatDate(v.toDate(), format);
    case Type::Time: return formatTime(v.toTime(), format);
    case Type::DateTime: return formatDateTime(v.toDateTime(), format);
    case Type::String: return formatText(v.toString(), format);
    // Other types have no mask rules; the format is ignored.
    default: return v.toString();
    }
}

} // namespace rt
