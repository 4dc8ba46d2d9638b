#pragma once
// The attributes the engine knows, with the value describe answers when a
// definition does not set them (nullptr: "?", exists but has no value) and
// the kind of value modify accepts.
#include "runtime/dw/definition.h"

#include <optional>

namespace rt::dw {

enum class ValueKind : std::uint8_t {
    Text,
    Int,            // any whole number
    NonNegative,    // 0 or more
    Positive,       // 1 or more
    Color,          // a colour number (0 .. 2^32-1, system colours included)
    Bool01,         // 0 / 1 (visible, protect, font.italic ...)
    YesNo,          // yes / no
    Orientation,    // 0 / 1 / 2
    UpdateWhere,    // 0 / 1 / 2
    Units,          // 0 .. 3
    PageRange,      // "0", "1,3,5-12"
    Percent,        // a zoom: a positive number, fractions rounded ("112.5" -> 113)
    ReadOnly,       // answered, never set
};

struct AttrSpec {
    const char* name;
    const char* fallback;   // describe's answer when unset; nullptr answers "?"
    ValueKind kind;
};

// Attributes of a layout object of the given kind (edit-style attributes
// aside), of the data window, of a band, of a group and of a table column.
const AttrSpec* objectSpec(ObjectType type, QStringView attr);
const AttrSpec* editSpec(EditKind kind, QStringView sub);
const AttrSpec* datawindowSpec(QStringView attr);
const AttrSpec* bandSpec(QStringView attr);
const AttrSpec* tableColumnSpec(QStringView attr);
const AttrSpec* tableSpec(QStringView attr);

// The value `text` made sound for its kind ("Yes" -> "yes", "true" -> "1"),
// or nullopt when it is malformed. With `expressible`, "default<TAB>expr"
// passes when its default does.
std::optional<QString> checkValue(ValueKind kind, const QString& text, bool expressible);

// Names that live in the table column rather than on the column object.
bool isTableColumnAttr(QStringView attr);

} // namespace rt::dw
