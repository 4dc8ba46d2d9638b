#include "base/string_utils.h"

#include "runtime/gbk.h"
#include "runtime/text.h"

#include <QStringView>

namespace base {

namespace {

// The empty text, never to be mistaken for a null one.
QString emptyText()
{
    return QStringLiteral("");
}

QString nonNull(QString s)
{
    return s.isNull() ? emptyText() : s;
}

// Index of the first character that begins at or after byte position
// bytePos (from 1); a position inside a double-byte character moves on to
// the next character, as the runtime's Pos does. s.size() when none does.
qsizetype indexAtByte(const QString& s, qsizetype bytePos)
{
    qsizetype byte = 1;
    qsizetype i = 0;
    while (i < s.size() && byte < bytePos) {
        char32_t cp = s.at(i).unicode();
        qsizetype units = 1;
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            units = 2;
        }
        byte += rt::gbkWidth(cp);
        i += units;
    }
    return i;
}

// Non-overlapping left-to-right replacement of `needle` in `haystack` from
// character index `from` on, copying the text itself from `source`. The
// haystack is either the source or a copy of it with the same character
// positions (lower-cased), which is how case is ignored. One pass: each
// search resumes behind the previous match, exactly where the step-by-step
// rebuild of the text would resume behind the inserted text.
QString replaceFrom(const QString& source, const QString& haystack, const QString& needle,
                    const QString& replacement, qsizetype from)
{
    QString out;
    out.reserve(source.size());
    out += QStringView(source).left(from);
    for (;;) {
        const qsizetype idx = haystack.indexOf(needle, from);
        if (idx < 0)
            break;
        out += QStringView(source).mid(from, idx - from);
        out += replacement;
        from = idx + needle.size();
    }
    out += QStringView(source).mid(from);
    return nonNull(out);
}

} // namespace

QString f_replaceall(const QString& str, const QString& str1, const QString& str2, int pos1)
{
    // Only a null counts as "no text" here: an empty replacement deletes.
    if (str.isNull() || str1.isNull() || str2.isNull())
        return str;
    const int len = rt::Len(str);
    if (len < rt::Len(str1) || len < pos1)
        return str;
    // An empty pattern matches nowhere; without this the search would stand
    // still at the same position for ever.
    if (str1.isEmpty())
        return str;
    return replaceFrom(str, str, str1, str2, indexAtByte(str, pos1 < 1 ? 1 : pos1));
}

QString n_string::of_gettoken(QString& as_source, const QString& as_separator) const
{
    if (as_source.isNull() || as_separator.isNull())
        return QString();
    const qsizetype idx = as_separator.isEmpty() ? -1 : as_source.indexOf(as_separator);
    if (idx < 0) {
        QString token = nonNull(as_source);
        as_source = emptyText();
        return token;
    }
    QString token = nonNull(as_source.left(idx));
    as_source = nonNull(as_source.mid(idx + as_separator.size()));
    return token;
}

QString n_string::of_globalreplace(const QString& as_source, const QString& as_old,
                                   const QString& as_new) const
{
    if (as_source.isNull() || as_old.isNull() || as_new.isNull())
        return QString();
    return of_globalreplace(as_source, as_old, as_new, true);
}

QString n_string::of_globalreplace(const QString& as_source, const QString& as_old,
                                   const QString& as_new, std::optional<bool> ab_ignorecase) const
{
    if (as_source.isNull() || as_old.isNull() || as_new.isNull() || !ab_ignorecase)
        return QString();
    if (as_old.isEmpty())
        return as_source;
    if (!*ab_ignorecase)
        return replaceFrom(as_source, as_source, as_old, as_new, 0);
    // rt::Lower changes letters one for one, so the lower-cased copy keeps
    // the source's character positions.
    return replaceFrom(as_source, rt::Lower(as_source), rt::Lower(as_old), as_new, 0);
}

QString f_get_py(const QString& as_inputstring)
{
    QByteArray bytes;
    bytes.reserve(as_inputstring.size() * 2);
    const QStringView view(as_inputstring);
    for (qsizetype i = 0; i < view.size(); ++i) {
        char32_t cp = view.at(i).unicode();
        if (view.at(i).isHighSurrogate() && i + 1 < view.size() && view.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(view.at(i), view.at(i + 1));
            ++i;
        }
        if (cp < 0x80) {
            bytes.append(char(cp));
            continue;
        }
        // A character GBK cannot hold has no code to look up: it drops out
        // (rather than turning into the '?' that toGbk would give it).
        const unsigned code = rt::gbkCode(cp);
        if (code == 0)
            continue;
        if (code > 0xFF)
            bytes.append(char(code >> 8));
        bytes.append(char(code & 0xFF));
    }
    return f_get_py_gbk(bytes);
}

QString f_get_py_gbk(const QByteArray& gbkBytes)
{
    using detail::kPinyinLevel1;
    using detail::kPinyinLevel1Count;
    using detail::kPinyinLevel2;
    using detail::kPinyinLevel2Count;

    QByteArray out;
    const qsizetype n = gbkBytes.size();
    for (qsizetype i = 0; i < n;) {
        const int lead = static_cast<unsigned char>(gbkBytes.at(i));
        if (lead <= 127) {
            out.append(char(lead));
            ++i;
            continue;
        }
        const int trail = i + 1 < n ? static_cast<unsigned char>(gbkBytes.at(i + 1)) : lead;
        const int section = lead - 160;
        const int position = trail - 160;
        const int code = section * 100 + position;
        if (code >= 1601 && code <= 5589) {
            for (int r = kPinyinLevel1Count - 1; r >= 0; --r) {
                if (kPinyinLevel1[r].code <= code) {
                    out.append(kPinyinLevel1[r].letter);
                    break;
                }
            }
        } else {
            const int offset = (section - 56) * 94 + position - 1;
            if (offset >= 0 && offset < kPinyinLevel2Count)
                out.append(kPinyinLevel2[offset]);
        }
        i += 2;
    }
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return nonNull(QString::fromLatin1(out));
}

QString likeContaining(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace base
