#include "runtime/dw/definition.h"

namespace rt::dw {

namespace {

void writeAttributes(QString& out, const AttributeList& attrs)
{
    for (const Attribute& a : attrs) {
        out += a.name;
        out += QLatin1Char('=');
        out += writeValue(a.value);
        out += QLatin1Char(' ');
    }
}

void writeElement(QString& out, const Element& e)
{
    out += e.keyword;
    out += QLatin1Char('(');
    writeAttributes(out, e.attrs);
    out += QLatin1String(")\n");
}

} // namespace

QString Definition::toSyntax() const
{
    // The order matters to readers of the text: the table (with its
    // retrieval arguments) comes before any object, so the first word
    // "arguments" in the text is the table's declaration and not a nested
    // report's nest arguments.
    QString out;
    out.reserve(4096 + int(m_objects.size()) * 256);
    if (m_release > 0)
        out += QStringLiteral("release %1;\n").arg(m_release);
    writeElement(out, m_datawindow);
    for (size_t i = 0; i < m_bands.size(); ++i)
        if (m_bandPresent[i])
            writeElement(out, m_bands[i]);
    if (m_hasTable || !m_columns.empty()) {
        out += QLatin1String("table(");
        for (const Element& c : m_columns) {
            out += QLatin1String("column=(");
            writeAttributes(out, c.attrs);
            out += QLatin1String(")\n ");
        }
        writeAttributes(out, m_table.attrs);
        out += QLatin1String(")\n");
    }
    for (const Element& g : m_groups)
        writeElement(out, g);
    for (const Element& o : m_objects)
        writeElement(out, o);
    for (const Element& x : m_extras)
        writeElement(out, x);
    return out;
}

} // namespace rt::dw
