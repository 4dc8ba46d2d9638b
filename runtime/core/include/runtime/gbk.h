#pragma once
// The double-byte code page (GBK) that files, serial devices and printers of
// this system speak. Inside the program text is Unicode; these convert at the
// edges and give the byte widths that the text functions count in.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace rt {

// Characters GBK cannot hold (emoji, most scripts outside CJK) become '?'.
QByteArray toGbk(const QString& text);
// Reads what toGbk writes (the euro sign is the single byte 80), and also
// the codes of GB18030 that GBK lacks (four-byte sequences, A2E3 for the
// euro sign); a byte sequence that is not valid becomes U+FFFD, one per bad
// byte.
QString fromGbk(const QByteArray& bytes);
// Bytes of the text in GBK: ASCII 1, Chinese 2, an unencodable character 1 (its '?').
int gbkLength(QStringView text);
// The longest head of the text that fits in `bytes` bytes of GBK (a
// character never split, a surrogate pair kept whole); all of it when
// `bytes` is 0 or less (no limit).
QString gbkHead(const QString& text, int bytes);
// Width in GBK of one code point (1 or 2).
int gbkWidth(char32_t codePoint);
// GBK code of one code point: the byte for ASCII, (lead << 8) | trail for a
// double-byte character, 0 when GBK cannot hold it.
unsigned gbkCode(char32_t codePoint);

} // namespace rt
