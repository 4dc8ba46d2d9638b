// Reading the typed pieces of a definition: column types, code tables,
// edit styles, retrieval arguments, name lists and object kinds.
#include "definition_util.h"

#include <algorithm>

namespace rt::dw {

const char* styleName(Style s)
{
    switch (s) {
    case Style::Freeform: return "freeform";
    case Style::Tabular: return "tabular";
    case Style::Grid: return "grid";
    case Style::Group: return "group";
    case Style::Label: return "label";
    case Style::Composite: return "composite";
    case Style::Graph: return "graph";
    case Style::Crosstab: return "crosstab";
    case Style::Other: break;
    }
    return "other";
}

// Separates the base name from the number in brackets: " Char( 20 )" gives base "Char" and 20,
// hence a String of length 20. An unknown base name leaves the type at ColumnType's own default.
ColumnType parseColumnType(QStringView typeText)
{
    ColumnType t;
    QStringView s = typeText.trimmed();
    QStringView base = s;
    int arg = -1;
    const qsizetype open = s.indexOf(QLatin1Char('('));
    if (open >= 0) {
        base = s.left(open).trimmed();
        const qsizetype close = s.indexOf(QLatin1Char(')'), open);
        bool ok = false;
        // Without a closing bracket the number runs to the end of the text, so "char(20" still
        // gives 20. Anything that is not a single integer leaves arg at -1.
        const int n = s.mid(open + 1, (close < 0 ? s.size() : close) - open - 1).trimmed().toInt(&ok);
        if (ok)
            arg = n;
    }
    auto is = [&](const char* name) { return base.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("char") || is("varchar") || is("string")) {
        t.type = Type::String;
        // A length of 0 means that no positive length was given.
        t.length = arg > 0 ? arg : 0;
    } else if (is("decimal") || is("dec")) {
        t.type = Type::Decimal;
        t.scale = arg >= 0 ? arg : 0;
    } else if (is("long") || is("int") || is("integer") || is("ulong") || is("unsignedlong") || is("longlong")) {
        t.type = Type::Long;
    } else if (is("number") || is("real") || is("double")) {
        t.type = Type::Double;
    } else if (is("date")) {
        t.type = Type::Date;
    } else if (is("datetime") || is("timestamp")) {
        t.type = Type::DateTime;
    } else if (is("time")) {
        t.type = Type::Time;
    } else if (is("blob")) {
        t.type = Type::Blob;
    } else if (is("boolean")) {
        t.type = Type::Boolean;
    }
    return t;
}

// "Yes<TAB>1/No<TAB>2/" gives the pairs Yes/1 and No/2. Order and duplicates are kept, and an
// empty code is allowed, as in "None<TAB>/".
std::vector<CodeEntry> parseCodeTable(QStringView values)
{
    // "display<TAB>data/" pairs: the display runs to the tab, the data to the
    // next slash, so a slash may stand in a display text but not in a code.
    std::vector<CodeEntry> out;
    qsizetype start = 0;
    const qsizetype n = values.size();
    while (start < n) {
        const qsizetype tab = values.indexOf(QLatin1Char('\t'), start);
        if (tab < 0) {
            // A trailing entry without a tab: the text is both.
            QStringView rest = values.mid(start);
            if (rest.endsWith(QLatin1Char('/')))
                rest.chop(1);
            if (!rest.isEmpty())
                out.push_back(CodeEntry{rest.toString(), rest.toString()});
            break;
        }
        // The search starts behind the tab, which is what lets "n/a<TAB>0/" keep "n/a" as its
        // display text.
        qsizetype slash = values.indexOf(QLatin1Char('/'), tab + 1);
        // The last entry may lack its slash; its data then runs to the end, and start becomes n +
        // 1, which ends the loop.
        if (slash < 0)
            slash = n;
        CodeEntry e{values.mid(start, tab - start).toString(), values.mid(tab + 1, slash - tab - 1).toString()};
        // An entry with only a code shows the code itself.
        if (e.display.isEmpty())
            e.display = e.data;
        out.push_back(std::move(e));
        start = slash + 1;
    }
    return out;
}

// The inverse of parseCodeTable, with a slash after the last entry too. Nothing is escaped, so a
// display text must hold no tab and a code no slash if the table is to read back the same.
QString writeCodeTable(const std::vector<CodeEntry>& entries)
{
    QString out;
    for (const CodeEntry& e : entries) {
        out += e.display;
        out += QLatin1Char('\t');
        out += e.data;
        out += QLatin1Char('/');
    }
    return out;
}

// These names are also the prefixes of the attribute families: readEditStyle builds "dddw." from
// them, and editKindFromName searches by them.
const char* editKindName(EditKind k)
{
    switch (k) {
    case EditKind::Edit: return "edit";
    case EditKind::EditMask: return "editmask";
    case EditKind::CheckBox: return "checkbox";
    case EditKind::RadioButtons: return "radiobuttons";
    case EditKind::Ddlb: return "ddlb";
    case EditKind::Dddw: return "dddw";
    }
    return "edit";
}

std::optional<EditKind> editKindFromName(QStringView name)
{
    // A new kind must be added to this array as well, or its name is not recognised.
    static const EditKind kinds[] = {EditKind::Edit, EditKind::EditMask, EditKind::CheckBox,
                                     EditKind::RadioButtons, EditKind::Ddlb, EditKind::Dddw};
    for (EditKind k : kinds)
        if (name.compare(QLatin1String(editKindName(k)), Qt::CaseInsensitive) == 0)
            return k;
    return std::nullopt;
}

// The first attribute with a known family prefix decides: "font.face" is passed over because
// "font" names no kind, then "dddw.name" yields Dddw. With two families in the list their order
// matters, so the old one has to go when the style changes. Without any family the answer is Edit.
EditKind editKindOf(const AttributeList& attrs)
{
    // The kind is the family of edit attributes the column object carries.
    for (const Attribute& a : attrs) {
        const qsizetype dot = a.name.indexOf(QLatin1Char('.'));
        if (dot <= 0)
            continue;
        if (auto k = editKindFromName(QStringView(a.name).left(dot)))
            return *k;
    }
    return EditKind::Edit;
}

// Fixes the kind first and then reads only attributes under that kind's prefix. Limit, required
// and case are read for every kind; fields belonging to other kinds keep the defaults of
// EditStyle.
EditStyle readEditStyle(const AttributeList& attrs)
{
    EditStyle s;
    s.kind = editKindOf(attrs);
    const QString p = QLatin1String(editKindName(s.kind)) + QLatin1Char('.');
    // A missing attribute reads as an empty text here, the same as one written empty.
    auto txt = [&](const char* a) { return attrs.text(QString(p + QLatin1String(a))); };
    auto flag = [&](const char* a, bool def) { return boolText(txt(a), def); };
    s.limit = intText(txt("limit"), 0);
    s.required = flag("required", false);
    s.caseMode = txt("case").isEmpty() ? QStringLiteral("any") : txt("case").toLower();
    switch (s.kind) {
    case EditKind::Edit:
        s.codeTable = flag("codetable", false);
        s.validateCode = flag("validatecode", false);
        s.displayOnly = flag("displayonly", false);
        s.autoSelect = flag("autoselect", true);
        s.nullIfEmpty = flag("nilisnull", false);
        s.password = flag("password", false);
        // There is no attribute read for this directly; either vertical scrolling setting makes
        // the field multi-line.
        s.multiLine = flag("autovscroll", false) || flag("vscrollbar", false);
        break;
    case EditKind::EditMask:
        s.mask = txt("mask");
        s.codeTable = flag("codetable", false);
        s.spin = flag("spin", false);
        s.dropCalendar = flag("ddcalendar", false);
        s.autoSelect = flag("autoskip", false) || flag("autoselect", true);
        break;
    case EditKind::CheckBox:
        s.checkOn = txt("on");
        s.checkOff = txt("off");
        s.checkOther = txt("other");
        s.checkText = txt("text");
        s.threeStates = flag("threestates", false);
        break;
    case EditKind::RadioButtons:
        // Kept at 1 or more, so "columns=0" still yields one column.
        s.radioColumns = std::max(1, intText(txt("columns"), 1));
        break;
    case EditKind::Ddlb:
        s.allowEdit = flag("allowedit", false);
        break;
    case EditKind::Dddw:
        s.dddwName = txt("name");
        s.dddwDataColumn = txt("datacolumn");
        s.dddwDisplayColumn = txt("displaycolumn");
        s.dddwPercentWidth = intText(txt("percentwidth"), 0);
        s.dddwLines = intText(txt("lines"), 0);
        s.allowEdit = flag("allowedit", false);
        break;
    }
    return s;
}

// Takes what follows the last dot, so "dbo.car.cp" gives "cp"; a name without a dot is returned
// whole.
QString ColumnDef::dbColumn() const
{
    const qsizetype dot = dbName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? dbName : dbName.mid(dot + 1);
}

namespace {

// Splits the inside of a bracket group at commas that stand outside quotes
// and inner brackets.
std::vector<QStringView> splitTopLevel(QStringView inner)
{
    // The parts are untrimmed views into the caller's text, which must outlive them.
    std::vector<QStringView> parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Skips to the closing quote, stepping over the character after each tilde, so the
            // comma in "a~",b" does not split. An unclosed quote swallows the rest of the text.
            for (++i; i < inner.size() && inner[i] != c; ++i)
                if (inner[i] == QLatin1Char('~'))
                    ++i;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts.push_back(inner.mid(start, i - start));
            start = i + 1;
        }
    }
    // Empty input gives no parts, but a trailing comma gives an empty last one: "a," yields "a"
    // and "".
    if (start < inner.size() || !parts.empty())
        parts.push_back(inner.mid(start));
    return parts;
}

// Peels every enclosing pair, so it suits a single item only. On "(a),(b)" it would take the first
// and last bracket for a pair and leave "a),(b".
QStringView stripBrackets(QStringView s)
{
    s = s.trimmed();
    while (s.size() >= 2 && s.front() == QLatin1Char('(') && s.back() == QLatin1Char(')'))
        s = s.mid(1, s.size() - 2).trimmed();
    return s;
}

QString unquote(QStringView s)
{
    s = s.trimmed();
    // The size check keeps a lone quote from counting as both ends. Text without matching quotes
    // is returned trimmed, with its tildes untouched.
    if (s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) && s.back() == s.front())
        return unescapeTilde(s.mid(1, s.size() - 2));
    return s.toString();
}

} // namespace

// From (("as_cp", string),("an_ids", numberlist)) come as_cp as a String and an_ids as a Decimal
// with list set. Empty declarations are skipped, and the order is kept.
std::vector<ArgumentDef> parseArguments(QStringView group)
{
    std::vector<ArgumentDef> out;
    QStringView inner = group.trimmed();
    // Exactly one pair is removed here; stripBrackets would go on and tear the first and last
    // declaration apart.
    if (inner.size() >= 2 && inner.front() == QLatin1Char('(') && inner.back() == QLatin1Char(')'))
        inner = inner.mid(1, inner.size() - 2);
    for (QStringView part : splitTopLevel(inner)) {
        const QStringView decl = stripBrackets(part);
        if (decl.isEmpty())
            continue;
        const auto fields = splitTopLevel(decl);
        ArgumentDef a;
        // decl is not empty, so splitTopLevel returned at least one field.
        a.name = unquote(fields[0]);
        a.typeText = fields.size() > 1 ? fields[1].trimmed().toString().toLower() : QStringLiteral("string");
        // base is a view of a.typeText, so that string must not change while base is in use.
        // Chopping "list" shortens only the view; typeText keeps "numberlist" for writeArguments.
        QStringView base = a.typeText;
        if (base.endsWith(QLatin1String("list"))) {
            a.list = true;
            base.chop(4);
        }
        // "number" becomes Decimal for an argument, whereas parseColumnType makes it Double for a
        // column, so this test has to come before the fallback.
        if (base == QLatin1String("number") || base == QLatin1String("decimal"))
            a.type = Type::Decimal;
        else if (base == QLatin1String("string"))
            a.type = Type::String;
        else if (base == QLatin1String("date"))
            a.type = Type::Date;
        else if (base == QLatin1String("datetime"))
            a.type = Type::DateTime;
        else if (base == QLatin1String("time"))
            a.type = Type::Time;
        else
            a.type = parseColumnType(base).type;
        out.push_back(std::move(a));
    }
    return out;
}

// One argument as_cp of type string is written as (("as_cp", string)); no arguments give "()",
// which parseArguments reads back as an empty list.
QString writeArguments(const std::vector<ArgumentDef>& args)
{
    QString out = QStringLiteral("(");
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        // The two-argument form of arg() fills both places in one pass, so a "%2" inside a name is
        // not replaced.
        out += QStringLiteral("(\"%1\", %2)").arg(escapeTilde(args[i].name), args[i].typeText);
    }
    out += QLatin1Char(')');
    return out;
}

// Accepts both ("cp", "yw_date") and (("cp"), ("yw_date")), since each part is stripped of its own
// brackets after the split. Blank names are dropped, duplicates stay.
QStringList parseNameList(QStringView group)
{
    QStringList out;
    QStringView inner = group.trimmed();
    if (inner.size() >= 2 && inner.front() == QLatin1Char('(') && inner.back() == QLatin1Char(')'))
        inner = inner.mid(1, inner.size() - 2);
    for (QStringView part : splitTopLevel(inner)) {
        const QString name = unquote(stripBrackets(part)).trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// Matches whole keywords without regard to case. Other means "not in this table", which
// isObjectKeyword relies on.
ObjectType objectTypeOf(QStringView k)
{
    struct Kind {
        const char* keyword;
        ObjectType type;
    };
    static const Kind kinds[] = {
        {"column", ObjectType::Column},     {"text", ObjectType::Text},
        {"compute", ObjectType::Compute},   {"line", ObjectType::Line},
        {"rectangle", ObjectType::Rectangle}, {"ellipse", ObjectType::Ellipse},
        {"roundrectangle", ObjectType::RoundRectangle}, {"bitmap", ObjectType::Bitmap},
        {"groupbox", ObjectType::GroupBox}, {"report", ObjectType::Report},
        {"button", ObjectType::Button},     {"graph", ObjectType::Graph},
        {"ole", ObjectType::Ole},           {"tableblob", ObjectType::TableBlob},
    };
    for (const Kind& kind : kinds)
        if (k.compare(QLatin1String(kind.keyword), Qt::CaseInsensitive) == 0)
            return kind.type;
    return ObjectType::Other;
}

bool isObjectKeyword(QStringView keyword)
{
    // The two keywords below have no ObjectType of their own; objectTypeOf answers Other for them,
    // so they are tested by name.
    return objectTypeOf(keyword) != ObjectType::Other
        || keyword.compare(QLatin1String("inkpicture"), Qt::CaseInsensitive) == 0
        || keyword.compare(QLatin1String("animation"), Qt::CaseInsensitive) == 0;
}

bool isBlockKeyword(QStringView k)
{
    static const char* const blocks[] = {
        "release", "datawindow", "header", "summary", "footer", "detail", "table", "group",
        "crosstab", "sparse", "htmltable", "htmlgen", "xhtmlgen", "cssgen", "xmlgen", "xsltgen",
        "jsgen", "tree", "data", "style", "label",
    };
    for (const char* b : blocks)
        if (k.compare(QLatin1String(b), Qt::CaseInsensitive) == 0)
            return true;
    // These families are open-ended and matched by prefix: "export.xml" counts, a plain "export"
    // does not.
    return k.startsWith(QLatin1String("export."), Qt::CaseInsensitive)
        || k.startsWith(QLatin1String("import."), Qt::CaseInsensitive);
}

// Finds the header text that belongs to a column object, first by name and then by horizontal
// overlap. Returns an object index, or -1 for an index out of range or when nothing fits.
int headingObjectOf(const Definition& def, int objectIndex)
{
    if (objectIndex < 0 || objectIndex >= def.objectCount())
        return -1;
    const ObjectDef& column = def.objectDef(objectIndex);
    const auto isHeading = [&def](int i) {
        const ObjectDef& o = def.objectDef(i);
        // Only the exact text "0" counts as hidden.
        return o.type == ObjectType::Text && o.band == QLatin1String("header") && o.visible != QLatin1String("0");
    };
    // The name convention beats geometry: for "cp" a visible header text "cp_t" is taken wherever
    // it stands.
    const int own = def.objectIndex(QString(column.name + QLatin1String("_t")));
    if (own >= 0 && isHeading(own))
        return own;
    if (column.width <= 0)
        return -1;
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < def.objectCount(); ++i) {
        if (!isHeading(i))
            continue;
        const ObjectDef& t = def.objectDef(i);
        // Length of the shared horizontal stretch; zero or less means the two do not overlap. A
        // column at 100, 200 wide, and a text at 150, 300 wide, share 300 - 150 = 150.
        const int overlap = std::min(column.x + column.width, t.x + t.width) - std::max(column.x, t.x);
        if (overlap <= 0 || t.width <= 0)
            continue;
        // Dividing by the wider of the two marks down titles that span several columns: a text
        // 1000 wide over a column 200 wide scores at most 0.2 and is dropped. The pair with 150
        // shared and a width of 300 scores 0.5 and just passes.
        const double score = double(overlap) / double(std::max(column.width, t.width));
        if (score < 0.5)
            continue;
        const bool better = score > bestScore + 1e-9;
        // Among equal scores the text with the greater y wins; with equal y as well, the earlier
        // object stays. The 1e-9 margin absorbs rounding in the division.
        const bool alike = score >= bestScore - 1e-9 && best >= 0 && t.y > def.objectDef(best).y;
        if (best < 0 || better || alike) {
            best = i;
            // A tie may be lower by a hair, so the maximum is kept to stop the bar from sinking
            // over several ties.
            bestScore = std::max(bestScore, score);
        }
    }
    return best;
}

} // namespace rt::dw
