/*
 * Renames radicals to ideographs in the ToUnicode maps of a PDF held in memory, then corrects the
 * numbers in the file that count bytes. mendPdfText() finds the maps, has mendCmap() cut each into
 * tokens and rewrite it, and gathers the replacements in file order. They are applied in one go to
 * a copy, so positions found during the search stay valid until then. Ideographs keeps its answers
 * for all maps of one call. The caller's array is assigned at the very end, so a false result
 * leaves it as it was.
 */
#include "pdf_text.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QSaveFile>
#include <algorithm>
#include <map>
#include <memory>

namespace rt::dw::render {

namespace {

constexpr char32_t kRadicalFirst = 0x2E80, kRadicalLast = 0x2FDF;

bool isRadical(char32_t u) { return u >= kRadicalFirst && u <= kRadicalLast; }

// The Chinese face of a font and, once asked, the first ideograph of each
// of its glyphs.
class Face {
public:
    explicit Face(const QFont& f) : m_raw(QRawFont::fromFont(f, QFontDatabase::SimplifiedChinese)) {}

    // Two characters drawn alike share a glyph index, so the radical's index is looked up in a
    // table from glyph to ideograph. The result is 0 both when the face lacks the radical and when
    // no ideograph shares its glyph; the caller then asks the next face.
    char32_t ideographOf(char32_t radical)
    {
        if (!m_raw.isValid())
            return 0;
        const quint32 glyph = glyphOf(radical);
        // Glyph 0 is the font's missing-character glyph, shared by everything the face lacks.
        if (glyph == 0)
            return 0;
        // The table takes 27584 look-ups (20992 and 6592), so it waits for the first radical the
        // face can draw. m_read is set before the attempt, so a failed one is not repeated.
        if (!m_read) {
            m_read = true;
            // Unified ideographs, then extension A: the common character wins.
            QList<QChar> chars;
            chars.reserve(0x9FFF - 0x4E00 + 1 + 0x4DBF - 0x3400 + 1);
            for (char16_t u = 0x4E00; u <= 0x9FFF; ++u)
                chars.append(QChar(u));
            for (char16_t u = 0x3400; u <= 0x4DBF; ++u)
                chars.append(QChar(u));
            QList<quint32> glyphs(chars.size(), 0);
            int n = int(chars.size());
            if (m_raw.glyphIndexesForChars(chars.constData(), n, glyphs.data(), &n)) {
                for (int i = 0; i < n; ++i)
                    if (glyphs[i] != 0 && !m_first.contains(glyphs[i]))
                        m_first.insert(glyphs[i], chars[i].unicode());
            }
        }
        return m_first.value(glyph, 0);
    }

private:
    quint32 glyphOf(char32_t u) const
    {
        const QChar c{char16_t(u)};
        quint32 g = 0;
        int n = 1;
        return m_raw.glyphIndexesForChars(&c, 1, &g, &n) ? g : 0;
    }

    QRawFont m_raw;
    bool m_read = false;
    QHash<quint32, char32_t> m_first;
};

// The ideographs of radicals, asked of the faces in turn.
class Ideographs {
public:
    explicit Ideographs(const std::vector<QFont>& fonts)
    {
        for (const QFont& f : fonts)
            m_faces.push_back(std::make_unique<Face>(f));
    }

    char32_t of(char32_t radical)
    {
        const auto it = m_known.find(radical);
        if (it != m_known.end())
            return it->second;
        char32_t out = 0;
        for (const auto& face : m_faces)
            if ((out = face->ideographOf(radical)) != 0)
                break;
        if (out == 0) {
            const char32_t c[] = {radical};
            // U+2F47 normalises to U+65E5 (日). A radical without a compatibility mapping, such as
            // U+2ECB, comes out as itself and is turned down by the isRadical() test, leaving 0.
            const QString nf = QString::fromUcs4(c, 1).normalized(QString::NormalizationForm_KC);
            if (nf.size() == 1 && !isRadical(nf[0].unicode()))
                out = nf[0].unicode();
        }
        m_known.emplace(radical, out);
        return out;
    }

private:
    std::vector<std::unique_ptr<Face>> m_faces;
    std::map<char32_t, char32_t> m_known;
};

QByteArray hex4(unsigned v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// A CMap's tokens as the engine writes them: <hex>, [, ], words.
struct Token {
    qsizetype pos = 0, len = 0;
    QByteArray text;
    bool hex() const { return text.startsWith('<'); }
    unsigned value() const { return text.mid(1, text.size() - 2).toUInt(nullptr, 16); }
};

std::vector<Token> tokens(const QByteArray& s, qsizetype from, qsizetype to)
{
    std::vector<Token> out;
    qsizetype i = from;
    while (i < to) {
        const char c = s[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (c == '<') {
            while (j < to && s[j] != '>')
                ++j;
            j = std::min(to, j + 1);
        } else if (c != '[' && c != ']') {
            while (j < to && !QByteArrayView(" \n\r\t<[]").contains(s[j]))
                ++j;
        }
        out.push_back({i, j - i, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

// The mended text of the bfrange and bfchar sections of one CMap
// (`from`..`to` of `s`), or a null array when no glyph names a radical.
QByteArray mendCmap(const QByteArray& s, qsizetype from, qsizetype to, Ideographs& ideographs)
{
    const std::vector<Token> t = tokens(s, from, to);
    QByteArray out;
    // Everything before this position is already in out, as it stood or replaced, so replace()
    // must be called in ascending token order.
    qsizetype copied = from;
    bool changed = false;
    auto mapped = [&](unsigned u) -> unsigned {
        if (!isRadical(u))
            return u;
        const char32_t i = ideographs.of(u);
        return i != 0 ? unsigned(i) : u;
    };
    // Replaces tokens [a, b) by `text`.
    auto replace = [&](size_t a, size_t b, const QByteArray& text) {
        out += s.mid(copied, t[a].pos - copied);
        out += text;
        copied = t[b - 1].pos + t[b - 1].len;
        changed = true;
    };
    // Four digits and two brackets make six bytes: one UTF-16 unit. Longer targets, as for
    // ligatures or surrogate pairs, are left alone.
    auto singleHex = [](const Token& k) { return k.hex() && k.len == 6; };
    enum { None, Range, Char } section = None;
    for (size_t i = 0; i < t.size();) {
        const QByteArray& w = t[i].text;
        if (w == "beginbfrange") {
            section = Range;
        } else if (w == "beginbfchar") {
            section = Char;
        } else if (w == "endbfrange" || w == "endbfchar") {
            section = None;
        } else if (section == Char && t[i].hex() && i + 1 < t.size() && t[i + 1].hex()) {
            if (singleHex(t[i + 1])) {
                const unsigned u = t[i + 1].value(), m = mapped(u);
                if (m != u)
                    replace(i + 1, i + 2, '<' + hex4(m) + '>');
            }
            i += 2;
            continue;
        } else if (section == Range && t[i].hex() && i + 2 < t.size() && t[i + 1].hex()) {
            const unsigned first = t[i].value(), last = t[i + 1].value();
            if (t[i + 2].text == "[") {
                size_t j = i + 3;
                for (; j < t.size() && t[j].text != "]"; ++j)
                    if (singleHex(t[j])) {
                        const unsigned u = t[j].value(), m = mapped(u);
                        if (m != u)
                            replace(j, j + 1, '<' + hex4(m) + '>');
                    }
                i = j + 1;
                continue;
            }
            // The difference is unsigned, so last >= first has to be tested before it. The bound
            // of 256 limits the length of the list a range can turn into.
            if (singleHex(t[i + 2]) && last >= first && last - first < 256) {
                const unsigned base = t[i + 2].value();
                bool any = false;
                for (unsigned k = 0; k <= last - first; ++k)
                    any = any || mapped(base + k) != base + k;
                if (any) {
                    // Ideographs of neighbouring radicals are not neighbours, so one base can no
                    // longer describe the range. Codes 10 to 12 from base 2F46, for example,
                    // become the list 65E0, 65E5, 66F0.
                    QByteArray list = "[";
                    for (unsigned k = 0; k <= last - first; ++k)
                        list += '<' + hex4(mapped(base + k)) + "> ";
                    list += ']';
                    replace(i + 2, i + 3, list);
                }
            }
            i += 3;
            continue;
        }
        ++i;
    }
    if (!changed)
        return {};
    out += s.mid(copied, to - copied);
    return out;
}

// One replacement of len bytes at pos, counted in the bytes before any edit. mendPdfText() copies
// the text between them in list order, so they must ascend and not overlap.
struct Edit {
    qsizetype pos = 0, len = 0;
    QByteArray text;
};

} // namespace

char32_t ideographOfRadical(char32_t radical, const std::vector<QFont>& fonts)
{
    Ideographs i(fonts);
    return isRadical(radical) ? i.of(radical) : 0;
}

// Also false, with pdf untouched, when there is something to mend but no plain cross-reference
// table behind the last edit to carry the new offsets.
bool mendPdfText(QByteArray& pdf, const std::vector<QFont>& fonts)
{
    std::unique_ptr<Ideographs> ideographs;
    std::vector<Edit> edits;
    for (qsizetype at = pdf.indexOf("begincmap"); at >= 0; at = pdf.indexOf("begincmap", at + 1)) {
        const qsizetype end = pdf.indexOf("endcmap", at);
        // Searching backwards from the map gives the stream that holds it, that stream's object
        // and its dictionary's length. A /Length in front of the object's own start belongs to
        // another object.
        const qsizetype stream = pdf.lastIndexOf("stream", at);
        const qsizetype obj = pdf.lastIndexOf(" obj", stream);
        const qsizetype length = pdf.lastIndexOf("/Length", stream);
        if (end < 0 || stream < 0 || obj < 0 || length < obj)
            continue;
        // Only a radical in the map is worth the faces' look-up.
        bool radical = false;
        // Both radical blocks begin with the digit 2, so only such four-digit tokens are read. A
        // glyph code in that range passes too, at the cost of a mendCmap() call that returns null.
        for (qsizetype p = pdf.indexOf("<2", at); p >= 0 && p < end && !radical; p = pdf.indexOf("<2", p + 1))
            radical = p + 5 < end && pdf[p + 5] == '>' && isRadical(pdf.mid(p + 1, 4).toUInt(nullptr, 16));
        if (!radical)
            continue;
        qsizetype n = length + 7;
        while (n < stream && pdf[n] == ' ')
            ++n;
        qsizetype digits = n;
        while (digits < stream && pdf[digits] >= '0' && pdf[digits] <= '9')
            ++digits;
        qsizetype after = digits;
        while (after < stream && pdf[after] == ' ')
            ++after;
        if (digits == n || pdf[after] == 'R' || (after < stream && pdf[after] >= '0' && pdf[after] <= '9'))
            continue;   // an indirect length: left as it is
        if (!ideographs)
            ideographs = std::make_unique<Ideographs>(fonts);
        const QByteArray mended = mendCmap(pdf, at, end, *ideographs);
        if (mended.isNull())
            continue;
        const qsizetype oldLength = pdf.mid(n, digits - n).toLongLong();
        // Only the map's part of the stream changes: with a length of 800, a map growing from 400
        // to 420 bytes gives 820.
        edits.push_back({n, digits - n, QByteArray::number(oldLength + mended.size() - (end - at))});
        edits.push_back({at, end - at, mended});
    }
    if (edits.empty())
        return false;

    // Every offset behind an edit moves by the edits before it.
    auto moved = [&](qsizetype offset) {
        qsizetype out = offset;
        // Takes an old position to one in out. With a gain of 1 byte at 100 and 30 at 400,
        // position 300 becomes 301 and 1000 becomes 1031.
        for (const Edit& e : edits)
            if (e.pos < offset)
                out += e.text.size() - e.len;
        return out;
    };
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    QByteArray out;
    out.reserve(pdf.size() + 1024);
    qsizetype copied = 0;
    for (const Edit& e : edits) {
        out += pdf.mid(copied, e.pos - copied);
        out += e.text;
        copied = e.pos + e.len;
    }
    out += pdf.mid(copied);
    if (startxref < 0 || startxref < edits.back().pos)
        return false;
    // The cross-reference table: "xref", then sections "first count" of
    // 20-byte entries "oooooooooo ggggg n".
    qsizetype sx = startxref + 9;
    while (sx < pdf.size() && (pdf[sx] == ' ' || pdf[sx] == '\r' || pdf[sx] == '\n'))
        ++sx;
    qsizetype sxEnd = sx;
    while (sxEnd < pdf.size() && pdf[sxEnd] >= '0' && pdf[sxEnd] <= '9')
        ++sxEnd;
    const qsizetype xref = pdf.mid(sx, sxEnd - sx).toLongLong();
    // A file with a cross-reference stream has an object at this place instead of the word xref,
    // and is left unmended.
    if (xref <= edits.back().pos || !pdf.mid(xref).startsWith("xref"))
        return false;
    const qsizetype newXref = moved(xref);
    qsizetype p = newXref + 4;
    while (true) {
        while (p < out.size() && (out[p] == ' ' || out[p] == '\r' || out[p] == '\n'))
            ++p;
        const qsizetype line = out.indexOf('\n', p);
        if (line < 0 || out.mid(p, 7) == "trailer")
            break;
        const QList<QByteArray> head = out.mid(p, line - p).trimmed().split(' ');
        if (head.size() != 2)
            break;
        const long long count = head[1].toLongLong();
        p = line + 1;
        // An entry's offset fills bytes 0 to 9 and its kind stands at byte 17. Entries marked f
        // hold a free object's number, not an offset, and must stay. The new number has the same
        // ten digits, so p keeps pointing at entry starts.
        for (long long k = 0; k < count && p + 20 <= out.size(); ++k, p += 20)
            if (out[p + 17] == 'n') {
                const qsizetype offset = out.mid(p, 10).toLongLong();
                out.replace(p, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
            }
    }
    // Comes after the table because the new number may have more digits; nothing that still needs
    // a position lies behind it.
    const qsizetype newSx = moved(sx);
    out.replace(newSx, sxEnd - sx, QByteArray::number(newXref));
    pdf = out;
    return true;
}

bool mendPdfFile(const QString& path, const std::vector<QFont>& fonts)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray pdf = in.readAll();
    in.close();
    if (!mendPdfText(pdf, fonts))
        return true;
    QSaveFile out(path);
    // Leaving without commit() drops the temporary file, and the one at path stays as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return false;
    return out.commit();
}

} // namespace rt::dw::render
