#pragma once
// Text functions of the runtime. Lengths and positions count bytes of the
// double-byte code page (GBK: an ASCII character one byte, a Chinese
// character two) and positions start at 1, as the system's scripts expect.
//
// Half characters: a byte range that cuts a double-byte character in two
// never yields half of it. Left, Right, Mid and Replace keep only the
// characters whose bytes lie wholly inside the range they keep, so
// Left("中国", 3) is "中" and Mid("中国", 2) is "国"; Pos and LastPos treat a
// start inside a character as the start of the next one.
//
// Null texts are the callers' business (a Value that is null); these work on
// QString and treat a null QString as the empty text.
#include <QString>

namespace rt {

// The longest text the runtime makes on request (Space, Fill): 16 MB. A
// longer one is refused (the empty text here, the engine's error in an
// expression) rather than allocated.
constexpr int kMaxTextBytes = 16 * 1024 * 1024;

int Len(const QString& s);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
// n < 0: to the end. start < 1 or beyond the end gives "".
QString Mid(const QString& s, int start, int n = -1);
// Byte position of the first occurrence at or after start; 0 if none, if the
// pattern is empty or start lies beyond the end (a start below 1 counts as 1).
int Pos(const QString& s, const QString& pattern, int start = 1);
// Byte position of the last occurrence; with start > 0, of the last one that
// begins at or before byte start. 0 if none or the pattern is empty.
int LastPos(const QString& s, const QString& pattern, int start = 0);
// n bytes made of `chars` repeated; when the last copy would end inside a
// double-byte character that character gives way to a blank, so the result
// is always n bytes long. Beyond kMaxTextBytes: "".
QString Fill(const QString& chars, int n);
QString Space(int n);
// Blanks only, or with allWhitespace also tab, CR, LF, vertical tab, form feed.
QString Trim(const QString& s, bool allWhitespace = false);
QString LeftTrim(const QString& s, bool allWhitespace = false);
QString RightTrim(const QString& s, bool allWhitespace = false);
// Letters change case one for one, only where the other case takes as many
// bytes in the code page (the byte length is kept).
QString Upper(const QString& s);
QString Lower(const QString& s);
// The n bytes from start replaced by newText; a start beyond the end appends.
QString Replace(const QString& s, int start, int n, const QString& newText);
// The runtime's pattern subset: ^ $ . [abc] [a-z] [^...] * + ? and \ to take
// the next character as it stands. True when the pattern occurs in s; an
// invalid pattern matches nothing, the empty pattern everything.
bool Match(const QString& s, const QString& pattern);
bool isValidMatchPattern(const QString& pattern);
// Char(n): ASCII for 0..127, the character of a GBK double-byte code
// ((lead << 8) | trail) otherwise; "" for a code GBK does not define.
QString Char(int code);
// Code of the first character (inverse of Char); 0 for the empty text,
// '?' (63) for a character GBK cannot hold.
int Asc(const QString& s);
QString Reverse(const QString& s);
// What a one-line field holds of a typed or pasted text: no control
// characters (tab, line feed, carriage return, escape...); with keepLineFeeds,
// as a multi-line field, line feeds stay (a carriage return before one goes).
QString withoutControlCharacters(const QString& s, bool keepLineFeeds = false);
// What a field keeps of a text typed or pasted into it: tabs stay; in a
// multi-line field each line break (CR LF, CR, LF, U+2028, U+2029) is one
// line feed; in a one-line field a line break between two pieces becomes a
// space (so "华东\n华南" is "华东 华南", never "华东华南") and one before or
// after the whole text goes; any other control character goes. With
// `position`, a cursor position in `s` is moved to the same place in the
// result.
QString fieldText(const QString& s, bool multiLine, int* position = nullptr);

// What an XML 1.0 document can hold of `s`: the characters it cannot (C0
// controls other than tab, line feed and carriage return, lone surrogates,
// U+FFFE and U+FFFF) are left out; pairs of surrogates stay.
QString xmlCharacters(const QString& s);

// `s` as a spreadsheet (.xlsx) cell text: the controls XML cannot hold are
// written as the format's escapes "_xHHHH_", a text that reads like an
// escape keeps its underscore as "_x005F_", and the other characters XML
// cannot hold are left out (as xmlCharacters).
QString xlsxCellText(const QString& s);

// The refusal of a typed text, in the field's words:
// "“<caption>”输入的值“<typed>”不符合要求", without the caption where the
// field has none.
QString refusedTyping(const QString& caption, const QString& typed);

} // namespace rt
