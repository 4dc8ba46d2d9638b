#pragma once
// The hand-written reader of the object syntax, shared by definition files
// and by modify's `create` statements.
#include "runtime/dw/definition.h"

namespace rt::dw {

// What separates values in the syntax (a bare value ends at one of these).
inline bool isSyntaxSpace(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// What an attribute or keyword name is made of.
inline bool isSyntaxNameChar(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
        || c == '#' || c == '$' || c > 0x7f;
}

// A name the reader reads back whole as an attribute's name.
inline bool isSyntaxName(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!isSyntaxNameChar(c.unicode()))
            return false;
    return true;
}

class SyntaxReader {
public:
    explicit SyntaxReader(QStringView text) : m_text(text) {}

    // A whole definition: `release n;` and `keyword(...)` blocks.
    bool readDefinition(Definition& def);
    // One `keyword(attr=value ...)` block at the current position; table
    // columns (`column=(...)`) land in `columns` when it is given.
    bool readElement(Element& e, std::vector<Element>* columns = nullptr);

    // Blanks, line ends and comments.
    void skipSpace();
    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype p) { m_pos = p; }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }

    // A name: letters (any script), digits, '_', '.', '#', '$'.
    QStringView readIdentifier();
    // A value after '=': "quoted", 'quoted', (group) or a bare token.
    bool readValue(AttrValue& v);

    // Records an error at `at` (a position in the text) and returns false.
    bool fail(qsizetype at, const char* detail);
    const ParseError& error() const { return m_error; }

    // 1-based line and column of a position.
    void lineColumn(qsizetype at, int& line, int& column) const;

    // Sorts a parsed element into the definition (datawindow, bands, table,
    // groups, objects or extras).
    static void place(Definition& def, Element&& e, std::vector<Element>&& columns);

private:
    bool readAttributes(AttributeList& attrs, std::vector<Element>* columns);
    bool readQuoted(AttrValue& v);
    bool readGroup(AttrValue& v);
    bool readBare(AttrValue& v);

    QStringView m_text;
    qsizetype m_pos = 0;
    ParseError m_error;
};

// The engine's error text for a position: "Line 1  Column 12: incorrect syntax."
QString syntaxErrorText(int line, int column, const QString& what = QString());


} // namespace rt::dw
