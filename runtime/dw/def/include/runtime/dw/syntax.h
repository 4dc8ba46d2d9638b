#pragma once
// The object syntax of data-window definitions: a sequence of
// `keyword(attr=value attr="value" nested.attr=value ...)` blocks, the same
// text for definition files, for `datawindow.syntax` and for
// `Modify("create ...")`. This header holds the generic pieces (attribute
// values, ordered attribute lists, elements) and the quoting rules.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace rt::dw {

// One attribute value as it was written. Bare tokens (`yes`, `110`,
// `char(20)`) and parenthesised groups (`(("as_cp", string))`, `("cp")`) are
// kept verbatim; quoted texts are kept unescaped (`~"` already turned into a
// quote, `~t` into a tab). A value that carries an attribute expression holds
// "default<TAB>expression" in `text`.
struct AttrValue {
    enum class Form : std::uint8_t { Bare, Quoted, Group };

    QString text;
    Form form = Form::Quoted;

    AttrValue() = default;
    AttrValue(QString t, Form f = Form::Quoted) : text(std::move(t)), form(f) {}
    static AttrValue bare(QString t) { return AttrValue(std::move(t), Form::Bare); }
    static AttrValue quoted(QString t) { return AttrValue(std::move(t), Form::Quoted); }
    static AttrValue group(QString t) { return AttrValue(std::move(t), Form::Group); }

    // The value before the first tab (the whole text without one) and the
    // expression after it. Only attributes that take expressions are split
    // (see takesExpression).
    QString defaultText() const;
    QString expression() const;
    bool hasExpression() const { return text.contains(QLatin1Char('\t')); }

    bool operator==(const AttrValue& o) const { return form == o.form && text == o.text; }
    bool operator!=(const AttrValue& o) const { return !(*this == o); }
};

struct Attribute {
    QString name;   // lower case, dotted: "font.face", "print.margin.left"
    AttrValue value;
    bool operator==(const Attribute& o) const { return name == o.name && value == o.value; }
};

// Attributes in the order they were written; names compare without regard
// to letter case. Lists are short (a few dozen), so a scan beats a hash.
class AttributeList {
public:
    const AttrValue* find(QStringView name) const;
    AttrValue* find(QStringView name);
    bool contains(QStringView name) const { return find(name) != nullptr; }
    // The text of an attribute, or `fallback` when it is not there.
    QString text(QStringView name, const QString& fallback = QString()) const;
    // Replaces the value in place (keeping its position) or appends it.
    void set(QStringView name, AttrValue value);
    void append(QString name, AttrValue value);   // no look-up; the parser's path
    bool remove(QStringView name);
    // Removes every attribute whose name starts with `prefix` (for example
    // "dddw." when a column changes its edit style); returns how many.
    int removePrefix(QStringView prefix);

    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const Attribute& at(int i) const { return m_items[size_t(i)]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    void reserve(int n) { m_items.reserve(size_t(n)); }

    bool operator==(const AttributeList& o) const { return m_items == o.m_items; }
    bool operator!=(const AttributeList& o) const { return !(*this == o); }

private:
    std::vector<Attribute> m_items;
};

// One block of the syntax: its keyword (lower case: "text", "column",
// "export.xml") and its attributes.
struct Element {
    QString keyword;
    AttributeList attrs;

    QString text(QStringView name, const QString& fallback = QString()) const { return attrs.text(name, fallback); }
    bool operator==(const Element& o) const { return keyword == o.keyword && attrs == o.attrs; }
    bool operator!=(const Element& o) const { return !(*this == o); }
};

// Where and why a text could not be read. `message` is the engine's text,
// "Line 3  Column 14: incorrect syntax.", with a short reason in `detail`.
struct ParseError {
    int line = 0;
    int column = 0;
    QString detail;
    QString message;
    bool isSet() const { return line > 0; }
};

// Quoting rules of the syntax: `~` escapes (`~"`, `~'`, `~t`, `~r`, `~n`, `~~`).
QString unescapeTilde(QStringView quotedBody);
QString escapeTilde(QStringView text, QChar quote = QLatin1Char('"'));
// Writes a value the way the syntax needs it (bare, "quoted" or (group)).
QString writeValue(const AttrValue& v);
// True when `text` can stand bare (a token without blanks, quotes or brackets).
bool isBareToken(QStringView text);

// Whether an attribute carries "default<TAB>expression" values. Texts such as
// code tables (`values`), selects and sort or filter criteria never do.
bool takesExpression(QStringView attrName);

} // namespace rt::dw
