/*
 * Implements text functions whose lengths and positions are 1-based GBK byte counts, although the
 * text itself stays UTF-16 in a QString. Cutting and searching turn a byte position into a QString
 * index by walking from the start of the text, and search results are turned back into bytes the
 * same way. A pattern matcher compiles its pattern into a list of items and then tracks a set of
 * positions in that list while reading the text. The remaining functions filter text for entry
 * fields, XML and xlsx cells. Nothing is kept between calls, so the functions can be called in any
 * order.
 */
#include "runtime/text.h"

#include "runtime/gbk.h"

#include <QList>
#include <algorithm>
#include <vector>

namespace rt {

namespace {

// One pass over the text: the QString index of each character together with
// the byte at which it starts. Characters are code points (a surrogate pair
// is one character).
struct Walker {
    const QString& s;
    qsizetype i = 0;  // index of the current character
    int byte = 1;     // its first byte
    explicit Walker(const QString& text) : s(text) {}
    bool atEnd() const { return i >= s.size(); }
    int units() const
    {
        // The bound on i + 1 comes before the read of the next unit. A surrogate without its
        // partner counts as one unit, so the walk still moves on.
        return (QChar::isHighSurrogate(s[i].unicode()) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    }
    int width() const
    {
        const char16_t c = s[i].unicode();
        if (c < 0x80)
            return 1;
        if (units() == 2)
            return gbkWidth(QChar::surrogateToUcs4(c, s[i + 1].unicode()));
        return gbkWidth(c);
    }
    void next()
    {
        // width() and units() both look at the character at i, so byte has to be advanced before i
        // moves.
        byte += width();
        i += units();
    }
};

// The characters lying wholly within bytes [from, to) (1-based).
QString slice(const QString& s, long long from, long long to)
{
    if (to <= from)
        return QString();
    Walker w(s);
    // A character that begins before `from` is skipped whole, even if its last byte lies in the
    // range. With "a中b" (bytes 1, 2-3, 4) and from = 3, the slice begins at b.
    while (!w.atEnd() && w.byte < from)
        w.next();
    const qsizetype begin = w.i;
    // `to` is exclusive, and a character is taken only if its last byte fits. For "a中b" with to =
    // 3, a ends at 2 and is kept, while 中 would end at 4 and is left out.
    while (!w.atEnd() && w.byte + w.width() <= to)
        w.next();
    return s.mid(begin, w.i - begin);
}

// Index of the first character starting at or after byte `start`.
qsizetype indexAtByte(const QString& s, int start)
{
    Walker w(s);
    while (!w.atEnd() && w.byte < start)
        w.next();
    return w.i;
}

// The reverse of indexAtByte for an index that starts a character: the bytes before it, plus one.
// Index 2 in "a中b" gives 3 + 1 = 4.
int byteAtIndex(const QString& s, qsizetype index)
{
    return gbkLength(QStringView(s).left(index)) + 1;
}

bool isBlank(QChar c, bool all)
{
    if (c == u' ')
        return true;
    return all && (c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f');
}

} // namespace

int Len(const QString& s) { return gbkLength(s); }

// The 1LL makes the sum 64-bit, so the largest int does not overflow. Zero or a negative n gives
// an empty range and so an empty string.
QString Left(const QString& s, int n) { return slice(s, 1, 1LL + n); }

QString Right(const QString& s, int n)
{
    if (n <= 0)
        return QString();
    const int len = Len(s);
    // If n exceeds the length, the start falls below 1 and the whole text is returned.
    // Right("a中b", 2) asks for bytes 3 to 4 and returns just "b", because byte 3 is the second
    // half of 中.
    return slice(s, (long long)len - n + 1, (long long)len + 1);
}

QString Mid(const QString& s, int start, int n)
{
    if (start < 1 || n == 0)
        return QString();
    // A negative n means everything from start to the end.
    if (n < 0)
        return slice(s, start, (long long)Len(s) + 1);
    return slice(s, start, (long long)start + n);
}

// Returns the byte position of the first match that begins at or after start, or 0 if there is
// none.
int Pos(const QString& s, const QString& pattern, int start)
{
    if (pattern.isEmpty())
        return 0;
    if (start < 1)
        start = 1;
    if (start > Len(s))
        return 0;
    // A start inside a two-byte character moves on to the next one: Pos("a中b", "b", 3) searches
    // from index 2 and returns byte 4.
    const qsizetype idx = s.indexOf(pattern, indexAtByte(s, start));
    return idx < 0 ? 0 : byteAtIndex(s, idx);
}

int LastPos(const QString& s, const QString& pattern, int start)
{
    if (pattern.isEmpty() || s.isEmpty())
        return 0;
    // Without a positive start, the -1 makes lastIndexOf search back from the end of the text.
    qsizetype from = -1;
    if (start > 0) {
        // The last character that begins at or before byte `start`.
        Walker w(s);
        qsizetype last = -1;
        while (!w.atEnd() && w.byte <= start) {
            last = w.i;
            w.next();
        }
        if (last < 0)
            return 0;
        // This limits where a match begins, not where it ends. LastPos("a中a", "a", 3) steps back
        // to 中 at index 1 and so finds the first a, returning 1.
        from = last;
    }
    const qsizetype idx = s.lastIndexOf(pattern, from);
    return idx < 0 ? 0 : byteAtIndex(s, idx);
}

QString Fill(const QString& chars, int n)
{
    // A size above the limit gives an empty string, not a shortened one.
    if (chars.isEmpty() || n <= 0 || n > kMaxTextBytes)
        return QString();
    const int unit = Len(chars);
    // Whole copies at once (the copies double as they are made), then what
    // of one more copy fits.
    QString out = chars.repeated(n / unit);
    int bytes = n / unit * unit;
    // Left does not split a character, so a gap can remain, which the spaces below close.
    // Fill("中", 5) makes two copies (4 bytes), gets an empty tail for the last byte and adds one
    // space.
    const QString tail = Left(chars, n - bytes);
    out += tail;
    bytes += Len(tail);
    if (bytes < n)
        out += QString(n - bytes, u' ');
    return out;
}

QString Space(int n) { return n > 0 && n <= kMaxTextBytes ? QString(n, u' ') : QString(); }

QString LeftTrim(const QString& s, bool all)
{
    qsizetype b = 0;
    while (b < s.size() && isBlank(s[b], all))
        ++b;
    return s.mid(b);
}

QString RightTrim(const QString& s, bool all)
{
    qsizetype e = s.size();
    while (e > 0 && isBlank(s[e - 1], all))
        --e;
    return s.left(e);
}

QString Trim(const QString& s, bool all) { return LeftTrim(RightTrim(s, all), all); }

namespace {

// A character changes case only where the code page holds both forms in the
// same number of bytes ("à" stays: GBK has no "À"); surrogate pairs stay.
QChar caseChanged(QChar c, bool upper)
{
    const QChar to = upper ? c.toUpper() : c.toLower();
    if (to == c)
        return c;
    if (c.unicode() < 0x80 && to.unicode() < 0x80)
        return to;
    const unsigned from = gbkCode(c.unicode());
    const unsigned into = gbkCode(to.unicode());
    // gbkCode gives 0 for a character without a GBK form, and a code above 0xFF takes two bytes.
    // Refusing a change of width keeps byte positions taken before the case change valid
    // afterwards.
    if (from == 0 || into == 0 || (from > 0xFF) != (into > 0xFF))
        return c;
    return to;
}

QString changeCase(const QString& s, bool upper)
{
    QString out = s;
    for (QChar& c : out)
        if (!c.isSurrogate())
            c = caseChanged(c, upper);
    return out;
}

} // namespace

QString Upper(const QString& s) { return changeCase(s, true); }

QString Lower(const QString& s) { return changeCase(s, false); }

// Replaces n bytes from start; n = 0 or less inserts, and a start past the end appends. A
// character only partly covered goes entirely: Replace("a中b", 2, 1, "x") joins "a", "x" and "b",
// since the rest begins at byte 3, inside 中.
QString Replace(const QString& s, int start, int n, const QString& newText)
{
    if (start < 1)
        start = 1;
    if (n < 0)
        n = 0;
    const long long len = Len(s);
    return slice(s, 1, start) + newText + slice(s, (long long)start + n, len + 1);
}

QString Char(int code)
{
    if (code >= 0 && code < 0x80)
        return QString(QChar(char16_t(code)));
    if (code < 0x8140 || code > 0xFEFE)
        return QString();
    QByteArray b;
    // The lead byte goes first: 0xD6D0 becomes D6 D0, which decodes to 中.
    b.append(char(code >> 8));
    b.append(char(code & 0xFF));
    const QString s = fromGbk(b);
    // The decoded character must encode back to the same code, so Asc(Char(code)) returns code for
    // any code accepted here.
    if (s.isEmpty() || s.contains(QChar(0xFFFD)) || gbkCode(s.at(0).unicode()) != unsigned(code))
        return QString();
    return s;
}

// Gives the GBK code of the first character: 65 for "A", 0xD6D0 for "中", 0 for empty text and the
// code of '?' where GBK has no form.
int Asc(const QString& s)
{
    if (s.isEmpty())
        return 0;
    char32_t cp = s[0].unicode();
    if (QChar::isHighSurrogate(cp) && s.size() > 1 && s[1].isLowSurrogate())
        cp = QChar::surrogateToUcs4(char16_t(cp), s[1].unicode());
    if (cp < 0x80)
        return int(cp);
    const unsigned code = gbkCode(cp);
    return code ? int(code) : '?';
}

QString Reverse(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = s.size(); i > 0;) {
        --i;
        // A surrogate pair is copied in its own order; reversing its halves would leave two
        // invalid units. The extra decrement steps over the high half.
        if (s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()) {
            out += s[i - 1];
            out += s[i];
            --i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// ---- Match ------------------------------------------------------------------

namespace {

// One step of a compiled pattern: what it accepts and how often. ch serves Literal, while negated
// and ranges serve Set. There is no value for '+', because compile turns it into two items.
struct Item {
    enum Kind { Literal, AnyChar, Set } kind = Literal;
    enum Quant { One, Star, Opt } quant = One;
    char32_t ch = 0;
    bool negated = false;
    // Both ends are inclusive; a single character is stored as a range from itself to itself.
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool matches(char32_t c) const
    {
        switch (kind) {
        case Literal: return c == ch;
        case AnyChar: return true;
        case Set: {
            bool in = false;
            for (const auto& r : ranges) {
                if (c >= r.first && c <= r.second) {
                    in = true;
                    break;
                }
            }
            return in != negated;
        }
        }
        return false;
    }
};

struct Pattern {
    bool anchorStart = false;
    bool anchorEnd = false;
    std::vector<Item> items;
};

// Working in code points lets '.' or a set take a surrogate pair as one character.
std::u32string codePoints(const QString& s)
{
    std::u32string out;
    out.reserve(size_t(s.size()));
    for (char32_t c : s.toUcs4())
        out.push_back(c);
    return out;
}

// Leaves quant out of the comparison, since compile uses this to join neighbours that differ only
// in it.
bool sameMatcher(const Item& a, const Item& b)
{
    return a.kind == b.kind && a.ch == b.ch && a.negated == b.negated && a.ranges == b.ranges;
}

// Returns false for a malformed pattern, and p may then be half filled, so callers must not use
// it. '^' is an anchor only at the very start and '$' only at the very end; elsewhere they are
// literals.
bool compile(const QString& text, Pattern& p)
{
    const std::u32string s = codePoints(text);
    size_t i = 0, n = s.size();
    if (i < n && s[i] == U'^') {
        p.anchorStart = true;
        ++i;
    }
    while (i < n) {
        char32_t c = s[i];
        if (c == U'$' && i + 1 == n) {
            p.anchorEnd = true;
            ++i;
            break;
        }
        Item item;
        if (c == U'*' || c == U'+' || c == U'?') {
            return false; // a quantifier with nothing before it
        } else if (c == U'\\') {
            if (i + 1 >= n)
                return false;
            item.ch = s[i + 1];
            i += 2;
        } else if (c == U'.') {
            item.kind = Item::AnyChar;
            ++i;
        } else if (c == U'[') {
            item.kind = Item::Set;
            ++i;
            if (i < n && s[i] == U'^') {
                item.negated = true;
                ++i;
            }
            bool closed = false;
            bool first = true;
            while (i < n) {
                char32_t a = s[i];
                // A ']' directly after '[' or '[^' is an ordinary member, so "[]a]" holds ] and a,
                // while "[]" is never closed and is rejected.
                if (a == U']' && !first) {
                    closed = true;
                    ++i;
                    break;
                }
                first = false;
                if (a == U'\\' && i + 1 < n)
                    a = s[++i];
                ++i;
                char32_t b = a;
                // A '-' just before the closing bracket is a literal, so "[a-]" holds a and '-'.
                // In "[a-c]" the range becomes (a, c) and i moves past the c.
                if (i + 1 < n && s[i] == U'-' && s[i + 1] != U']') {
                    b = s[i + 1];
                    i += 2;
                    if (b == U'\\' && i < n)
                        b = s[i++];
                    if (b < a)
                        return false;
                }
                item.ranges.emplace_back(a, b);
            }
            if (!closed)
                return false;
        } else {
            item.ch = c;
            ++i;
        }
        if (i < n && (s[i] == U'*' || s[i] == U'+' || s[i] == U'?')) {
            const char32_t q = s[i++];
            if (q == U'+') {
                // x+ is x followed by x*
                p.items.push_back(item);
                item.quant = Item::Star;
            } else {
                item.quant = q == U'*' ? Item::Star : Item::Opt;
            }
        }
        // x*x* matches what x* does, and so do x*x? and x?x*: one item, so
        // that a pattern of many of them costs no more than one.
        if (!p.items.empty() && item.quant != Item::One && p.items.back().quant != Item::One &&
            sameMatcher(p.items.back(), item) && (item.quant == Item::Star || p.items.back().quant == Item::Star)) {
            // Two neighbouring x? items do not come here: together they can read two characters,
            // which neither a single x? nor x* expresses.
            p.items.back().quant = Item::Star;
            continue;
        }
        p.items.push_back(std::move(item));
    }
    return true;
}

// Adds state k and the states reachable from it without reading a character.
void addState(const Pattern& p, std::vector<char>& set, size_t k)
{
    // State k means that the items before k are done, and state items.size() means a full match.
    // Stopping at a state already set is enough, because the states reachable from it were added
    // along with it. For "a?b*c", adding 0 sets 0, 1 and 2.
    while (k <= p.items.size() && !set[k]) {
        set[k] = 1;
        if (k == p.items.size() || p.items[k].quant == Item::One)
            break;
        ++k; // an optional item may be skipped
    }
}

} // namespace

// Match returns false both for a bad pattern and for text that does not match; this tells the two
// apart. An empty pattern is valid and matches any text.
bool isValidMatchPattern(const QString& pattern)
{
    Pattern p;
    return compile(pattern, p);
}

// A set-of-states simulation rather than backtracking: the time is bounded
// by text length times pattern length whatever the pattern.
bool Match(const QString& s, const QString& pattern)
{
    Pattern p;
    if (!compile(pattern, p))
        return false;
    const std::u32string text = codePoints(s);
    const size_t m = p.items.size();
    std::vector<char> cur(m + 1, 0), nxt(m + 1, 0);
    addState(p, cur, 0);
    for (size_t pos = 0;; ++pos) {
        // Tested before a character is read, so empty text and matches ending at the last
        // character are covered. Without '$' the first full match decides; with it, only one that
        // reaches the end of the text.
        if (cur[m] && (!p.anchorEnd || pos == text.size()))
            return true;
        if (pos == text.size())
            return false;
        std::fill(nxt.begin(), nxt.end(), 0);
        const char32_t c = text[pos];
        for (size_t k = 0; k < m; ++k) {
            if (!cur[k] || !p.items[k].matches(c))
                continue;
            // After a Star item the state stays at k to read more, and addState also adds k + 1
            // for moving on.
            addState(p, nxt, p.items[k].quant == Item::Star ? k : k + 1);
        }
        // Adding state 0 again after a character lets a match begin at any position. For "ab" in
        // "xab", x leaves only state 0, a adds state 1 and b reaches state 2.
        if (!p.anchorStart)
            addState(p, nxt, 0);
        cur.swap(nxt);
    }
}

QString withoutControlCharacters(const QString& s, bool keepLineFeeds)
{
    const auto control = [keepLineFeeds](QChar c) {
        // Tabs and carriage returns are removed even when line feeds are kept.
        return (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) &&
               !(keepLineFeeds && c == QLatin1Char('\n'));
    };
    if (std::none_of(s.begin(), s.end(), control))
        return s;
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (!control(c))
            out += c;
    return out;
}

// Cleans text for a field. If position is given, it holds an index into s on entry and the
// matching index into the result on return.
QString fieldText(const QString& s, bool multiLine, int* position)
{
    const auto lineBreak = [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    };
    const qsizetype n = s.size();
    // The pieces of a one-line field run from the first character that is
    // no line break to the last.
    qsizetype first = 0, last = n;
    // For text made only of line breaks, first and last both end up at n, so a one-line field gets
    // no spaces.
    while (first < n && lineBreak(s[first]))
        ++first;
    while (last > first && lineBreak(s[last - 1]))
        --last;
    QString out;
    out.reserve(n);
    int at = -1;
    for (qsizetype i = 0; i < n; ++i) {
        // Taken before the character is written, so a position on a dropped character moves to the
        // next one kept.
        if (position && at < 0 && i == *position)
            at = int(out.size());
        const QChar c = s[i];
        if (lineBreak(c)) {
            if (c == QLatin1Char('\r') && i + 1 < n && s[i + 1] == QLatin1Char('\n')) {
                ++i; // CR LF is one break
                // A position between CR and LF would be passed over by the ++i. It is placed after
                // the single character the pair becomes, or left where it is if the pair writes
                // nothing.
                if (position && at < 0 && i == *position)
                    at = int(out.size()) + ((multiLine || (i > first && i < last)) ? 1 : 0);
            }
            if (multiLine)
                out += QLatin1Char('\n');
            else if (i > first && i < last)
                out += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\t') || !(c.category() == QChar::Other_Control))
            out += c;
    }
    // A position at or past the end, or a negative one, was not met in the loop and becomes the
    // end of the result.
    if (position)
        *position = at < 0 ? int(out.size()) : at;
    return out;
}

namespace {

bool xmlControl(char16_t u) { return u < 0x20 && u != 0x9 && u != 0xA && u != 0xD; }

// Appends s[i] (and its low surrogate) when XML can hold it; false when
// the character was left out. Moves i past a pair.
bool appendXmlChar(QString& out, const QString& s, qsizetype& i)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        out += c;
        // i is left on the low half, and the caller's own ++i then moves past the pair.
        out += s.at(++i);
        return true;
    }
    const char16_t u = c.unicode();
    // XML 1.0 allows neither a lone surrogate nor U+FFFE and U+FFFF.
    if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || xmlControl(u))
        return false;
    out += c;
    return true;
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

QString xmlCharacters(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i)
        appendXmlChar(out, s, i);
    return out;
}

QString xlsxCellText(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if (xmlControl(u)) {
            // Control characters survive as an escape of four hex digits: 0x0B becomes "_x000B_".
            out += QStringLiteral("_x") + QString::number(unsigned(u), 16).rightJustified(4, QLatin1Char('0')).toUpper() +
                   QLatin1Char('_');
            continue;
        }
        // "_x0041_" typed as text: its underscore is escaped, so a reader
        // does not take it for an escape.
        if (u == '_' && i + 6 < s.size() && s.at(i + 1) == QLatin1Char('x') && isHex(s.at(i + 2)) &&
            isHex(s.at(i + 3)) && isHex(s.at(i + 4)) && isHex(s.at(i + 5)) && s.at(i + 6) == QLatin1Char('_')) {
            // Only the underscore is consumed, so "_x0041_" becomes "_x005F_x0041_". The closing
            // underscore is examined in its turn, as it may open another such sequence.
            out += QStringLiteral("_x005F_");
            continue;
        }
        appendXmlChar(out, s, i);
    }
    return out;
}

QString refusedTyping(const QString& caption, const QString& typed)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the caption is not
    // replaced by the typed text.
    return caption.isEmpty() ? QStringLiteral("输入的值“%1”不符合要求").arg(typed)
                             : QStringLiteral("“%1”输入的值“%2”不符合要求").arg(caption, typed);
}

} // namespace rt
