#include "runtime/gbk.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace rt {

namespace {

// The encoder is a table over the Basic Multilingual Plane, built once from
// glibc's GBK converter: every length and position of the text functions
// needs the width of each character, and a table lookup keeps Len() and
// friends cheap. GBK holds nothing beyond the BMP.
class GbkTable {
public:
    static const GbkTable& instance()
    {
        static const GbkTable table;
        return table;
    }
    unsigned code(char32_t cp) const { return cp < 0x10000 ? m_code[cp] : 0; }

private:
    GbkTable() : m_code(0x10000, 0)
    {
        for (unsigned c = 0; c < 0x80; ++c)
            m_code[c] = c;
        iconv_t cd = iconv_open("GBK", "UTF-32LE");
        if (cd == iconv_t(-1))
            return; // no converter: only ASCII is known
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            char in[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), 0, 0};
            char out[8];
            char* ip = in;
            char* op = out;
            size_t il = 4, ol = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1))
                continue;
            const size_t n = sizeof out - ol;
            if (n == 1)
                m_code[c] = (unsigned char)out[0];
            else if (n == 2)
                m_code[c] = ((unsigned char)out[0] << 8) | (unsigned char)out[1];
        }
        iconv_close(cd);
    }
    std::vector<std::uint16_t> m_code;
};

} // namespace

unsigned gbkCode(char32_t cp) { return GbkTable::instance().code(cp); }

int gbkWidth(char32_t cp)
{
    if (cp < 0x80)
        return 1;
    return GbkTable::instance().code(cp) > 0xFF ? 2 : 1;
}

QByteArray toGbk(const QString& text)
{
    const GbkTable& table = GbkTable::instance();
    QByteArray out;
    out.reserve(text.size() * 2);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(char16_t(cp), text[i + 1].unicode());
            ++i;
        }
        const unsigned code = table.code(cp);
        if (code == 0 && cp != 0)
            out.append('?');
        else if (code > 0xFF) {
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        } else {
            out.append(char(code));
        }
    }
    return out;
}

namespace {

// One character of GB18030 (two or four bytes) at the start of the bytes:
// the four-byte forms, and the two-byte codes GBK leaves out (such as A2E3,
// the euro sign GBK writes as the single byte 80). Answers the bytes taken,
// 0 when neither length reads as a character.
int gb18030Char(iconv_t cd, const char* at, size_t left, QString& out)
{
    for (const size_t len : {size_t(2), size_t(4)}) {
        if (left < len)
            break;
        char16_t buf[4];
        char* ip = const_cast<char*>(at);
        size_t il = len;
        char* op = reinterpret_cast<char*>(buf);
        size_t ol = sizeof buf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &il, &op, &ol) != size_t(-1) && il == 0 && ol < sizeof buf) {
            out.append(QStringView(buf, qsizetype((sizeof buf - ol) / sizeof(char16_t))));
            return int(len);
        }
    }
    return 0;
}

} // namespace

QString fromGbk(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    // GBK first, so that every byte sequence toGbk writes reads back as the
    // character it was written for.
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    if (cd == iconv_t(-1))
        return QString::fromLatin1(bytes);
    iconv_t wide = iconv_open("UTF-16LE", "GB18030");
    QString out;
    std::vector<char16_t> buf(std::size_t(bytes.size()) * 2 + 8);
    char* ip = const_cast<char*>(bytes.constData());
    size_t il = size_t(bytes.size());
    while (il > 0) {
        char* op = reinterpret_cast<char*>(buf.data());
        size_t ol = buf.size() * sizeof(char16_t);
        const size_t r = iconv(cd, &ip, &il, &op, &ol);
        const size_t produced = (buf.size() * sizeof(char16_t) - ol) / sizeof(char16_t);
        out.append(QStringView(buf.data(), qsizetype(produced)));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const int taken = wide == iconv_t(-1) ? 0 : gb18030Char(wide, ip, il, out);
            if (taken > 0) {
                ip += taken;
                il -= size_t(taken);
                continue;
            }
            // A bad or truncated sequence: mark it and go on with the next byte.
            out.append(QChar(0xFFFD));
            ++ip;
            --il;
        }
    }
    if (wide != iconv_t(-1))
        iconv_close(wide);
    iconv_close(cd);
    return out;
}

QString gbkHead(const QString& text, int bytes)
{
    if (bytes <= 0 || gbkLength(text) <= bytes)
        return text;
    QString out;
    int used = 0;
    for (int i = 0; i < text.size();) {
        const int step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, step);
        const int w = gbkLength(ch);
        if (used + w > bytes)
            break;
        out += ch;
        used += w;
        i += step;
    }
    return out;
}

int gbkLength(QStringView text)
{
    int len = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text[i].unicode();
        if (c < 0x80) {
            ++len;
            continue;
        }
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        }
        len += gbkWidth(cp);
    }
    return len;
}

} // namespace rt
