#pragma once
// Text services shared by the windows: replace-all from a position, token
// splitting, case-insensitive global replacement and pinyin initials.
//
// Lengths and positions count bytes of the double-byte code page (GBK), from
// 1, as the runtime's text functions do (runtime/text.h); a match never
// begins or ends inside a double-byte character.
//
// Null texts: a null QString (QString().isNull()) is the null text, an empty
// but non-null QString ("") the empty text. Texts read from the database
// come that way. Every empty result of these functions is a non-null "".
// A null boolean argument is std::nullopt.
#include <QByteArray>
#include <QString>

#include <optional>

namespace base {

// Every occurrence of str1 in str that begins at byte pos1 or later replaced
// by str2, left to right; after a replacement the search goes on behind the
// inserted text, so matches never overlap and str2 is never searched again.
// str comes back unchanged when any of the three is null, when str1 is
// empty, or when str is shorter than str1 or than pos1. A pos1 below 1
// counts as 1.
QString f_replaceall(const QString& str, const QString& str1, const QString& str2, int pos1);

// String service object. Stateless: create one, call it any number of times.
class n_string {
public:
    // The text before the first as_separator; as_source keeps what follows
    // the separator. Without a separator in it (or with an empty separator)
    // the token is the whole of as_source, which becomes "". A null
    // as_source or as_separator gives a null token and leaves as_source
    // as it was.
    QString of_gettoken(QString& as_source, const QString& as_separator) const;

    // Every occurrence of as_old replaced by as_new, left to right, without
    // overlaps. With ab_ignorecase true the search ignores letter case; the
    // text outside the replaced spans keeps its case and as_new goes in as it
    // stands. Any null argument gives a null text; an empty as_old gives
    // as_source unchanged. The three-argument form ignores case.
    QString of_globalreplace(const QString& as_source, const QString& as_old,
                             const QString& as_new) const;
    QString of_globalreplace(const QString& as_source, const QString& as_old,
                             const QString& as_new, std::optional<bool> ab_ignorecase) const;
};

// A search box's text as the like-pattern "contains": "%" + text + "%", and
// "%%" (everything) for the empty text. The caller trims the text the way
// its list does.
QString likeContaining(const QString& text);

// Lower-case initials of the pinyin readings of the Chinese characters of
// as_inputstring, from their GB2312 codes: ASCII characters are kept (and
// lower-cased), characters the tables do not map (symbols, characters
// outside GBK) are dropped. A null input gives "".
QString f_get_py(const QString& as_inputstring);
// The same on the text's GBK bytes, exactly as they stand: any byte above 127
// starts a pair whether or not the pair is a GB2312 character, and a lone
// such byte at the end serves as both bytes of its pair.
QString f_get_py_gbk(const QByteArray& gbkBytes);

namespace detail {
// The constant tables of f_get_py (pinyin_tables.cpp).
struct PinyinBound {
    short code;   // section * 100 + position of the first character with this initial
    char letter;
};
inline constexpr int kPinyinLevel1Count = 23;
inline constexpr int kPinyinLevel2Count = 3008;   // sections 56 to 87, 94 positions each
extern const PinyinBound kPinyinLevel1[kPinyinLevel1Count];
extern const char kPinyinLevel2[kPinyinLevel2Count + 1];
} // namespace detail

} // namespace base
