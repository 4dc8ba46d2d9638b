// Fixed-width text: texts filled up with blanks to a width of GBK bytes,
// and fields of a text split at a separator byte.
#include "base/n_func.h"

#include "runtime/gbk.h"

namespace base {

QString n_func::of_xlen_str(const QString& oldstr, std::optional<int> xlen, std::optional<int> alignment) const
{
    if (!xlen || *xlen < 1)
        return QStringLiteral("");
    const int width = *xlen;
    bool blank = true;
    for (const QChar ch : oldstr)
        if (ch != QLatin1Char(' ')) {
            blank = false;
            break;
        }
    if (oldstr.isNull() || blank)
        return QString(width, QLatin1Char(' '));
    const int spare = width - rt::gbkLength(oldstr);
    if (spare < 1)
        return oldstr;
    const int align = alignment.value_or(1);
    if (align == 3)
        return QString(spare, QLatin1Char(' ')) + oldstr;
    if (align == 2) {
        const int before = spare / 2;
        return QString(before, QLatin1Char(' ')) + oldstr + QString(spare - before, QLatin1Char(' '));
    }
    return oldstr + QString(spare, QLatin1Char(' '));
}

QString n_func::pub_f_xsubs(const QString& s, std::optional<char> c, std::optional<int> n) const
{
    const int field = n.value_or(1);
    if (s.isNull() || !c) {
        // No separator can be counted: one field, and it has no value.
        if (field == 1)
            return QString();
        return QStringLiteral("");
    }
    // The split goes byte by byte over the GBK bytes: a separator that is
    // also the second byte of a Chinese character splits there too.
    const QByteArray bytes = rt::toGbk(s);
    const QList<QByteArray> fields = bytes.split(*c);
    if (field < 1 || field > fields.size())
        return QStringLiteral("");
    const QString out = rt::fromGbk(fields.at(field - 1));
    return out.isNull() ? QStringLiteral("") : out;
}

} // namespace base
