/*
 * Looks up attribute names in static tables and brings the values given for them into one stored
 * spelling. The spec functions pick a table by object type, edit kind or part of the definition
 * and return a pointer to the matching AttrSpec, or nullptr for an unknown name. The kind in that
 * row is what checkValue works from: it splits off an expression after a tab and leaves the plain
 * part to checkPlain. The tables are constant and no function keeps state, so calls need no order
 * and returned pointers stay valid for the whole run.
 */
#include "schema.h"

namespace rt::dw {

namespace {

using K = ValueKind;

// Searched last by objectSpec, for every object type, so a type's own table can override a row
// here by using the same name.
const AttrSpec kCommon[] = {
    {"visible", "1", K::Bool01},        {"tag", nullptr, K::Text},
    {"moveable", "0", K::Bool01},       {"resizeable", "0", K::Bool01},
    {"slideup", "no", K::Text},         {"slideleft", "no", K::YesNo},
    {"pointer", nullptr, K::Text},      {"tooltip.text", nullptr, K::Text},
    {"tooltip.tip", nullptr, K::Text},  {"tooltip.enabled", "0", K::Bool01},
    {"transparency", "0", K::NonNegative},
};

// Positions may be negative, sizes may not: "-5" passes for x and is refused for width.
const AttrSpec kBox[] = {
    {"x", "0", K::Int},           {"y", "0", K::Int},
    {"width", "0", K::NonNegative}, {"height", "0", K::NonNegative},
};

// font.height is Int because negative values such as its own default of -10 must pass; NonNegative
// would refuse them. The table serves columns, computes, texts, group boxes and buttons, so a
// change here reaches all five.
const AttrSpec kTextLike[] = {
    {"alignment", "0", K::NonNegative},   {"border", "0", K::NonNegative},
    {"color", "0", K::Color},             {"font.face", "Arial", K::Text},
    {"font.height", "-10", K::Int},       {"font.weight", "400", K::NonNegative},
    {"font.family", "2", K::NonNegative}, {"font.pitch", "2", K::NonNegative},
    {"font.charset", "0", K::NonNegative}, {"font.italic", "0", K::Bool01},
    {"font.underline", "0", K::Bool01},   {"font.strikethrough", "0", K::Bool01},
    {"font.escapement", "0", K::Int},     {"background.mode", "1", K::NonNegative},
    {"background.color", "536870912", K::Color}, {"height.autosize", "no", K::YesNo},
    {"width.autosize", "no", K::YesNo},
};

const AttrSpec kColumn[] = {
    {"tabsequence", "0", K::NonNegative}, {"protect", "0", K::Bool01},
    {"format", "[general]", K::Text},     {"criteria.required", "no", K::YesNo},
    {"criteria.override_edit", "no", K::YesNo}, {"criteria.dialog", "no", K::YesNo},
    {"bitmapname", "no", K::YesNo},
};

const AttrSpec kCompute[] = {
    {"expression", nullptr, K::Text}, {"format", "[general]", K::Text},
};

const AttrSpec kTextObject[] = {
    {"text", nullptr, K::Text},
};

const AttrSpec kButton[] = {
    {"text", nullptr, K::Text},      {"action", "0", K::Int},
    {"filename", nullptr, K::Text},  {"default", "no", K::YesNo},
    {"cancel", "no", K::YesNo},      {"htextalign", "0", K::NonNegative},
    {"vtextalign", "0", K::NonNegative},
};

// Shared by lines, rectangles, ellipses and round rectangles. The background pair repeats rows of
// kTextLike because objectSpec does not search that table for these types.
const AttrSpec kPen[] = {
    {"pen.style", "0", K::NonNegative}, {"pen.width", "5", K::NonNegative},
    {"pen.color", "0", K::Color},       {"background.mode", "1", K::NonNegative},
    {"background.color", "536870912", K::Color},
};

// Two end points take the place of kBox for a line, so asking a line for "x" or "width" finds
// nothing.
const AttrSpec kLine[] = {
    {"x1", "0", K::Int}, {"y1", "0", K::Int}, {"x2", "0", K::Int}, {"y2", "0", K::Int},
};

const AttrSpec kShape[] = {
    {"brush.hatch", "6", K::NonNegative}, {"brush.color", "16777215", K::Color},
};

const AttrSpec kRoundRect[] = {
    {"ellipseheight", "36", K::NonNegative}, {"ellipsewidth", "41", K::NonNegative},
};

const AttrSpec kBitmap[] = {
    {"filename", nullptr, K::Text}, {"invert", "0", K::Bool01},
    {"border", "0", K::NonNegative}, {"originalsize", "no", K::YesNo},
};

const AttrSpec kReport[] = {
    {"dataobject", nullptr, K::Text},   {"nest_arguments", nullptr, K::Text},
    {"newpage", "no", K::YesNo},        {"trail_footer", "yes", K::YesNo},
    {"border", "0", K::NonNegative},    {"height.autosize", "no", K::YesNo},
    {"criteria", nullptr, K::Text},
};

// graphtype has a numeric kind but no fallback: it answers "?" until set, yet a new value must
// still be a whole number from 0 up.
const AttrSpec kGraph[] = {
    {"graphtype", nullptr, K::NonNegative}, {"title", nullptr, K::Text},
    {"category", nullptr, K::Text},     {"values", nullptr, K::Text},
    {"series", nullptr, K::Text},       {"border", "0", K::NonNegative},
    {"color", "0", K::Color},           {"backcolor", "16777215", K::Color},
};

// The same name can differ between edit kinds, which is why editSpec needs the kind: an unset
// autohscroll answers "yes" here and "no" in kDdlb and kDddw.
const AttrSpec kEdit[] = {
    {"limit", "0", K::NonNegative},     {"case", "any", K::Text},
    {"focusrectangle", "no", K::YesNo}, {"autoselect", "yes", K::YesNo},
    {"autohscroll", "yes", K::YesNo},   {"autovscroll", "no", K::YesNo},
    {"hscrollbar", "no", K::YesNo},     {"vscrollbar", "no", K::YesNo},
    {"codetable", "no", K::YesNo},      {"displayonly", "no", K::YesNo},
    {"required", "no", K::YesNo},       {"nilisnull", "no", K::YesNo},
    {"validatecode", "no", K::YesNo},   {"password", "no", K::YesNo},
    {"format", nullptr, K::Text},
};

const AttrSpec kEditMask[] = {
    {"mask", nullptr, K::Text},         {"codetable", "no", K::YesNo},
    {"spin", "no", K::YesNo},           {"focusrectangle", "no", K::YesNo},
    {"required", "no", K::YesNo},       {"readonly", "no", K::YesNo},
    {"autoskip", "no", K::YesNo},       {"ddcalendar", "no", K::YesNo},
    {"spinincr", "1", K::Int},          {"spinrange", nullptr, K::Text},
    {"useformat", "no", K::YesNo},
};

const AttrSpec kCheckBox[] = {
    {"on", nullptr, K::Text},           {"off", nullptr, K::Text},
    {"other", nullptr, K::Text},        {"text", nullptr, K::Text},
    {"threestates", "no", K::YesNo},    {"scale", "no", K::YesNo},
    {"threed", "yes", K::YesNo},        {"lefttext", "no", K::YesNo},
};

const AttrSpec kRadio[] = {
    {"columns", "1", K::Positive},      {"scale", "no", K::YesNo},
    {"threed", "yes", K::YesNo},        {"lefttext", "no", K::YesNo},
};

const AttrSpec kDdlb[] = {
    {"limit", "0", K::NonNegative},     {"allowedit", "no", K::YesNo},
    {"case", "any", K::Text},           {"vscrollbar", "no", K::YesNo},
    {"useasborder", "no", K::YesNo},    {"required", "no", K::YesNo},
    {"sorted", "no", K::YesNo},         {"autohscroll", "no", K::YesNo},
    {"showlist", "no", K::YesNo},       {"nilisnull", "no", K::YesNo},
};

const AttrSpec kDddw[] = {
    {"name", nullptr, K::Text},         {"displaycolumn", nullptr, K::Text},
    {"datacolumn", nullptr, K::Text},   {"percentwidth", "0", K::NonNegative},
    {"lines", "0", K::NonNegative},     {"limit", "0", K::NonNegative},
    {"allowedit", "no", K::YesNo},      {"case", "any", K::Text},
    {"vscrollbar", "no", K::YesNo},     {"hscrollbar", "no", K::YesNo},
    {"useasborder", "no", K::YesNo},    {"required", "no", K::YesNo},
    {"autohscroll", "no", K::YesNo},    {"showlist", "no", K::YesNo},
    {"nilisnull", "no", K::YesNo},
};

// ReadOnly rows can be looked up, but checkPlain refuses any value for them. update is a yes/no
// flag here and free text in kTable, so the caller must pick the function that matches the part it
// is working on.
const AttrSpec kTableColumn[] = {
    {"coltype", nullptr, K::ReadOnly},  {"type", nullptr, K::ReadOnly},
    {"dbname", nullptr, K::Text},       {"initial", nullptr, K::Text},
    {"validation", nullptr, K::Text},   {"validationmsg", nullptr, K::Text},
    {"values", nullptr, K::Text},       {"key", "no", K::YesNo},
    {"update", "no", K::YesNo},         {"updatewhereclause", "no", K::YesNo},
    {"identity", "no", K::YesNo},       {"id", nullptr, K::ReadOnly},
};

// Dotted names are flat keys, not a tree: "print.preview" and "print.preview.zoom" are separate
// rows, and a lookup needs the full name.
const AttrSpec kDataWindow[] = {
    {"units", "0", K::Units},           {"processing", "0", K::ReadOnly},
    {"color", "1073741824", K::Color},  {"readonly", "no", K::YesNo},
    {"zoom", "100", K::Percent},        {"timer_interval", "0", K::NonNegative},
    {"hidegrayline", "no", K::YesNo},   {"grid.lines", "0", K::NonNegative},
    {"grid.columnmove", "yes", K::YesNo}, {"selected.mouse", "yes", K::YesNo},
    {"brushmode", "0", K::NonNegative}, {"picture.file", nullptr, K::Text},
    {"print.orientation", "0", K::Orientation},
    {"print.margin.left", "110", K::NonNegative}, {"print.margin.right", "110", K::NonNegative},
    {"print.margin.top", "96", K::NonNegative},   {"print.margin.bottom", "96", K::NonNegative},
    {"print.paper.size", "0", K::NonNegative},    {"print.paper.source", "0", K::NonNegative},
    {"print.documentname", "", K::Text},          {"print.printername", "", K::Text},
    {"print.prompt", "no", K::YesNo},             {"print.buttons", "no", K::YesNo},
    {"print.preview", "no", K::YesNo},            {"print.preview.zoom", "100", K::Percent},
    {"print.preview.rulers", "no", K::YesNo},     {"print.preview.buttons", "no", K::YesNo},
    {"print.preview.outline", "yes", K::YesNo},   {"print.copies", "1", K::NonNegative},
    {"print.page.range", "", K::PageRange},       {"print.collate", "yes", K::YesNo},
    {"print.canusedefaultprinter", "yes", K::YesNo}, {"print.scale", "0", K::NonNegative},
    {"print.filename", "", K::Text},              {"print.quality", "0", K::NonNegative},
    {"print.duplex", "0", K::NonNegative},        {"print.cliptext", "no", K::YesNo},
    {"print.overrideprintjob", "no", K::YesNo},
    {"label.name", nullptr, K::Text},   {"label.width", "0", K::NonNegative},
    {"label.height", "0", K::NonNegative}, {"label.rows", "1", K::Positive},
    {"label.columns", "1", K::Positive}, {"label.rows.spacing", "0", K::NonNegative},
    {"label.columns.spacing", "0", K::NonNegative}, {"label.topdown", "no", K::YesNo},
    {"label.sheet", "yes", K::YesNo},   {"label.shape", nullptr, K::Text},
    // The font of the whole data window: setting one of these sets it on
    // every object that shows text (see modify).
    {"font.face", nullptr, K::Text},    {"font.height", nullptr, K::Int},
    {"font.weight", nullptr, K::NonNegative}, {"font.family", nullptr, K::NonNegative},
    {"font.pitch", nullptr, K::NonNegative}, {"font.charset", nullptr, K::NonNegative},
    {"font.italic", nullptr, K::Bool01}, {"font.underline", nullptr, K::Bool01},
    {"font.strikethrough", nullptr, K::Bool01},
};

const AttrSpec kBand[] = {
    {"height", "0", K::NonNegative},    {"color", "536870912", K::Color},
    {"height.autosize", "no", K::YesNo}, {"pointer", nullptr, K::Text},
    {"suppress", "no", K::YesNo},
};

const AttrSpec kTable[] = {
    {"retrieve", nullptr, K::Text},     {"procedure", nullptr, K::Text},
    {"update", nullptr, K::Text},       {"updatewhere", "0", K::UpdateWhere},
    {"updatekeyinplace", "no", K::YesNo}, {"sort", nullptr, K::Text},
    {"filter", nullptr, K::Text},       {"arguments", nullptr, K::Text},
};

// The array is taken by reference so that its length comes with it and the loop needs no end
// marker. Names are compared without regard to case, in table order, and the first match wins. The
// result points into the table itself and must not be freed.
template <size_t N>
const AttrSpec* lookIn(const AttrSpec (&specs)[N], QStringView attr)
{
    for (const AttrSpec& s : specs)
        if (attr.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace

// Tries the tables that apply to the type one after another and keeps the first hit: box, then the
// type's own, then common. For a Rectangle and "brush.color", kBox and kPen miss, kShape answers
// and kCommon is not searched.
const AttrSpec* objectSpec(ObjectType type, QStringView a)
{
    const AttrSpec* s = nullptr;
    // The parameter is auto because the tables are arrays of different lengths. The test on s
    // turns later calls into no-ops after a hit, which gives earlier tables precedence.
    auto look = [&](const auto& table) {
        if (!s)
            s = lookIn(table, a);
    };
    using T = ObjectType;
    if (type != T::Line)
        look(kBox);
    switch (type) {
    case T::Column:
        look(kTextLike);
        look(kColumn);
        break;
    case T::Compute:
        look(kTextLike);
        look(kCompute);
        break;
    case T::Text:
    case T::GroupBox:
        look(kTextLike);
        look(kTextObject);
        break;
    case T::Button:
        look(kTextLike);
        look(kButton);
        break;
    case T::Line:
        look(kLine);
        look(kPen);
        break;
    case T::Rectangle:
    case T::Ellipse:
        look(kPen);
        look(kShape);
        break;
    case T::RoundRectangle:
        look(kPen);
        look(kShape);
        look(kRoundRect);
        break;
    case T::Bitmap:
        look(kBitmap);
        break;
    case T::Report:
        look(kReport);
        break;
    case T::Graph:
        look(kGraph);
        break;
    // Types without a case of their own have just the box and common attributes.
    default:
        break;
    }
    look(kCommon);
    return s;
}

// Expects the bare name, such as "limit"; the rows carry no prefix for the edit style.
const AttrSpec* editSpec(EditKind kind, QStringView sub)
{
    switch (kind) {
    case EditKind::Edit: return lookIn(kEdit, sub);
    case EditKind::EditMask: return lookIn(kEditMask, sub);
    case EditKind::CheckBox: return lookIn(kCheckBox, sub);
    case EditKind::RadioButtons: return lookIn(kRadio, sub);
    case EditKind::Ddlb: return lookIn(kDdlb, sub);
    case EditKind::Dddw: return lookIn(kDddw, sub);
    }
    return nullptr;
}

const AttrSpec* datawindowSpec(QStringView attr) { return lookIn(kDataWindow, attr); }
const AttrSpec* bandSpec(QStringView attr) { return lookIn(kBand, attr); }
const AttrSpec* tableColumnSpec(QStringView attr) { return lookIn(kTableColumn, attr); }
const AttrSpec* tableSpec(QStringView attr) { return lookIn(kTable, attr); }

// Membership in kTableColumn decides, so adding a row there also changes this answer. "coltype"
// and "id" count although they cannot be set.
bool isTableColumnAttr(QStringView attr)
{
    return tableColumnSpec(attr) != nullptr;
}

namespace {

// Checks a value that has no expression part and returns it in its stored form, or nullopt when it
// is refused. The trimmed copy serves every kind but Text, which comes back as given, outer blanks
// included.
std::optional<QString> checkPlain(ValueKind kind, const QString& raw)
{
    const QString t = raw.trimmed();
    // Parses in 64 bits and then tests the range, so a value beyond the 32-bit limits is refused
    // and not wrapped. Rebuilding the text from the number drops blanks and leading zeros: " 007 "
    // becomes "7".
    auto integer = [&](qint64 lo, qint64 hi) -> std::optional<QString> {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok || v < lo || v > hi)
            return std::nullopt;
        return QString::number(v);
    };
    switch (kind) {
    case K::Text:
        return raw;
    case K::Int:
        return integer(-2147483647LL - 1, 2147483647LL);
    case K::NonNegative:
        return integer(0, 2147483647LL);
    case K::Positive:
        return integer(1, 2147483647LL);
    case K::Color:
        // Colours use the full unsigned 32-bit range: "4294967295" passes here but would be
        // refused as NonNegative, which stops at 2147483647.
        return integer(0, 4294967295LL);
    case K::Orientation:
    case K::UpdateWhere:
        return integer(0, 2);
    case K::Units:
        return integer(0, 3);
    // Three spellings for each side collapse to one digit, whatever their case: "Yes" and "TRUE"
    // both become "1". Other numbers such as "2" are refused rather than taken as true.
    case K::Bool01: {
        if (t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        return std::nullopt;
    }
    case K::YesNo: {
        if (t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")
            || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("yes");
        if (t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")
            || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("no");
        return std::nullopt;
    }
    case K::PageRange: {
        // Page numbers and first-last ranges separated by commas; "0" is all pages.
        if (t.isEmpty())
            return t;
        // Tests characters, not numbers: "1,3,5-12" passes and "1;3" is refused.
        for (const QChar c : t)
            if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char(',') && c != QLatin1Char(' '))
                return std::nullopt;
        return t;
    }
    case K::Percent: {
        bool ok = false;
        const double v = t.toDouble(&ok);
        // Written as !(v >= 0.5) so that NaN, for which the comparison is false, is refused too.
        // The limit is the smallest value that rounds to 1, so the result cannot be 0: "0.4" is
        // refused.
        if (!ok || !(v >= 0.5) || v > 2147483647.0)
            return std::nullopt;
        // Adding one half before the cast rounds halves up: 112.5 becomes 113.0 and then 113, 99.4
        // becomes 99.9 and then 99.
        return QString::number(qint64(v + 0.5));
    }
    case K::ReadOnly:
        // This also refuses the "default<TAB>expression" form, since checkValue passes the default
        // through this function.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Strips the quotes around an answer from describe, splits at the first tab and checks the part
// before it. For Bool01, "true<TAB>if(a=1,1,0)" gives "1<TAB>if(a=1,1,0)": the default is
// rewritten, while the expression is kept as it stands and must merely not be blank. With
// expressible false a tab has no special meaning.
std::optional<QString> checkValue(ValueKind kind, const QString& given, bool expressible)
{
    QString text = given;
    // An attribute with an expression as describe answers it,
    // "\"default<TAB>expression\"", sets the same attribute back.
    if (expressible && text.size() >= 3 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))
        && text.contains(QLatin1Char('\t')))
        text = text.mid(1, text.size() - 2);
    const qsizetype tab = expressible ? text.indexOf(QLatin1Char('\t')) : -1;
    if (tab < 0)
        return checkPlain(kind, text);
    // A tab with nothing but blanks after it is refused, not read as a plain value: "1<TAB>"
    // fails.
    if (text.mid(tab + 1).trimmed().isEmpty())
        return std::nullopt;
    const QString def = text.left(tab);
    // An empty default is allowed for Text. The test matters for PageRange, whose own check
    // accepts an empty text; the number kinds would fail in checkPlain anyway.
    if (def.trimmed().isEmpty() && kind != K::Text)
        return std::nullopt;
    auto sound = checkPlain(kind, def);
    if (!sound)
        return std::nullopt;
    // mid(tab) starts at the tab itself, so the separator is carried over with the expression.
    return *sound + text.mid(tab);
}

} // namespace rt::dw
