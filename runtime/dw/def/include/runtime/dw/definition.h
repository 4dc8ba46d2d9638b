#pragma once
// A data-window definition held as data: the presentation style, the bands
// with their heights, the table (columns, select, arguments, update
// settings), the groups and the layout objects in order, each with its
// attributes. The generic elements keep everything that was written, known
// or not, so a definition reads and writes back unchanged; the typed views
// (columns, table, groups, objects) are what the engine and the renderer use.
#include "runtime/dw/syntax.h"
#include "runtime/value.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace rt::dw {

// The tab sequence a layout gives a column that is shown only: it is no tab
// stop and cannot be clicked into for editing.
inline constexpr int kShownOnlyTabSequence = 32766;

enum class Style : std::uint8_t { Freeform, Tabular, Grid, Group, Label, Composite, Graph, Crosstab, Other };
const char* styleName(Style s);   // "freeform", "grid", ...

// One entry of a code table (`values="男\t男/女\t女/"`): what the list shows
// and what the column stores.
struct CodeEntry {
    QString display;
    QString data;
    bool operator==(const CodeEntry& o) const { return display == o.display && data == o.data; }
};
// Reads a values text "display<TAB>data/display<TAB>data/"; an entry without
// a display shows its data. Writes the same form back.
std::vector<CodeEntry> parseCodeTable(QStringView values);
QString writeCodeTable(const std::vector<CodeEntry>& entries);

enum class EditKind : std::uint8_t { Edit, EditMask, CheckBox, RadioButtons, Ddlb, Dddw };
const char* editKindName(EditKind k);            // "edit", "editmask", "checkbox", "radiobuttons", "ddlb", "dddw"
std::optional<EditKind> editKindFromName(QStringView name);

// The edit style of a column object with the sub-attributes of its kind.
struct EditStyle {
    EditKind kind = EditKind::Edit;
    int limit = 0;                 // edit.limit, ddlb.limit, dddw.limit (0: no limit)
    bool codeTable = false;        // edit/editmask: show the display values of `values`
    bool validateCode = false;     // only values of the code table are accepted
    bool displayOnly = false;
    bool required = false;
    bool autoSelect = true;
    bool nullIfEmpty = false;      // edit.nilisnull
    bool password = false;
    bool multiLine = false;        // edit.autovscroll or edit.vscrollbar: lines typed one under another
    bool allowEdit = false;        // ddlb, dddw: the user may type a value
    QString caseMode = QStringLiteral("any");   // any, upper, lower
    QString mask;                  // editmask.mask
    bool spin = false;             // editmask.spin
    bool dropCalendar = false;     // editmask.ddcalendar
    QString checkOn, checkOff, checkOther, checkText;
    bool threeStates = false;
    int radioColumns = 1;
    QString dddwName, dddwDataColumn, dddwDisplayColumn;
    int dddwPercentWidth = 0;
    int dddwLines = 0;
};

// A column of the table with what its column object shows.
struct ColumnDef {
    int id = 0;                    // 1-based column number, as `#n` and `id=` count
    QString name;
    QString dbName;                // "table.column" as declared
    QString typeText;              // "char(20)", "decimal(2)", "long", "datetime"
    Type type = Type::Any;
    int length = 0;                // char(n): n
    int scale = -1;                // decimal(n): n places; -1 when the type has none
    bool key = false;
    bool updatable = false;
    bool identity = false;
    bool updateWhereClause = false;
    bool hasInitial = false;
    QString initial;
    QString validation;
    QString validationMsg;
    std::vector<CodeEntry> values;
    // From the column object (defaults when the column has none).
    int objectIndex = -1;
    QString band;
    QString format;
    EditStyle edit;
    int tabSequence = 0;           // as the column object's; 0 when it has no tab stop

    QString dbColumn() const;      // the part of dbName after its last '.'
};

struct ArgumentDef {
    QString name;
    QString typeText;              // "string", "number", "date", "datetime", "time", "stringlist" ...
    Type type = Type::Any;         // number -> Decimal (bound exactly)
    bool list = false;
    bool operator==(const ArgumentDef& o) const { return name == o.name && typeText == o.typeText; }
};
std::vector<ArgumentDef> parseArguments(QStringView group);          // (("as_cp", string),("ad", date))
QString writeArguments(const std::vector<ArgumentDef>& args);

struct TableDef {
    QString select;                // retrieve=
    QString procedure;
    QString updateTable;           // update=
    int updateWhere = 0;           // 0 key, 1 key and updatable, 2 key and modified
    bool updateKeyInPlace = false;
    QString sort;
    QString filter;
    std::vector<ArgumentDef> arguments;
};

struct GroupDef {
    int level = 0;                 // 1-based
    QStringList by;                // break columns (or expressions)
    int headerHeight = 0;
    int trailerHeight = 0;
    bool newPage = false;
    bool resetPageCount = false;
};
QStringList parseNameList(QStringView group);     // ("cp" , "yw_date") -> cp, yw_date; (("a"),("b")) -> a, b

enum class ObjectType : std::uint8_t {
    Column, Text, Compute, Line, Rectangle, Ellipse, RoundRectangle, Bitmap,
    GroupBox, Report, Button, Graph, Ole, TableBlob, Other
};
ObjectType objectTypeOf(QStringView keyword);
// Keywords of layout objects (the ones that `datawindow.objects` lists).
bool isObjectKeyword(QStringView keyword);
// Keywords of blocks that are settings of the whole data window rather than
// objects (crosstab, sparse, htmltable, export.xml ...).
bool isBlockKeyword(QStringView keyword);

// Position and kind of a layout object (lines have x1/y1/x2/y2 instead).
struct ObjectDef {
    ObjectType type = ObjectType::Other;
    QString keyword;
    QString name;
    QString band;                  // lower case: detail, header, footer, summary, header.1, trailer.1, background, foreground
    int x = 0, y = 0, width = 0, height = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString visible;               // default value ("1", "0")
    QString visibleExpression;     // empty when constant
    int columnIndex = -1;          // column objects: the 0-based column shown
    int tabSequence = 0;           // 0: no tab stop (a layout's 0 or kShownOnlyTabSequence)
};

struct LabelDef {
    int columns = 1;
    int rows = 1;
    int width = 0;
    int height = 0;
    int columnSpacing = 0;
    int rowSpacing = 0;
    bool topDown = false;
};

class Definition {
public:
    Definition();                  // empty: four bands, no table, no objects

    // Reads a definition; on failure returns nullopt and fills `error`.
    static std::optional<Definition> parse(QStringView syntax, ParseError* error = nullptr);
    // Writes the syntax back; parse(toSyntax()) gives an equal definition.
    QString toSyntax() const;

    bool operator==(const Definition& o) const;
    bool operator!=(const Definition& o) const { return !(*this == o); }

    // The data-object name the definition was loaded under ("d_car_list").
    const QString& name() const { return m_name; }
    void setName(const QString& n) { m_name = n; }
    int release() const { return m_release; }
    void setRelease(int r) { m_release = r; }

    // --- Raw elements (read) ---
    const Element& datawindow() const { return m_datawindow; }
    // "header", "summary", "footer", "detail"; nullptr when not written.
    const Element* band(QStringView name) const;
    const Element& table() const { return m_table; }
    bool hasTable() const { return m_hasTable; }
    const std::vector<Element>& tableColumns() const { return m_columns; }
    const std::vector<Element>& groups() const { return m_groups; }
    const std::vector<Element>& objects() const { return m_objects; }
    const std::vector<Element>& extras() const { return m_extras; }
    const Element* extra(QStringView keyword) const;

    // --- Typed views ---
    int processing() const;
    Style style() const;
    int units() const;
    bool readOnly() const;
    LabelDef label() const;
    // Height of a band: "header", "detail", "summary", "footer", "header.N",
    // "trailer.N"; -1 when the band does not exist.
    int bandHeight(QStringView band) const;
    bool bandExists(QStringView band) const { return bandHeight(band) >= 0; }
    // Bands as `datawindow.bands` lists them: header, detail, summary,
    // footer, then header.N and trailer.N of each group.
    QStringList bandNames() const;

    const TableDef& tableDef() const;
    int columnCount() const { return int(m_columns.size()); }
    const ColumnDef& column(int index) const;          // 0-based
    int columnIndex(QStringView name) const;           // -1 when no column has that name
    const std::vector<ColumnDef>& columnDefs() const;
    const std::vector<GroupDef>& groupDefs() const;
    int objectCount() const { return int(m_objects.size()); }
    const ObjectDef& objectDef(int index) const;
    int objectIndex(QStringView name) const;           // -1 when no object has that name
    // The column object of column `index`, or -1.
    int columnObject(int index) const;
    QStringList objectNames() const;

    // --- Changes (each drops the typed views, rebuilt when next read) ---
    Element& datawindowElement();
    Element& bandElement(QStringView name);            // header/summary/footer/detail, created when missing
    Element& tableElement();
    Element& tableColumnElement(int index);
    Element& groupElement(int index);
    Element& objectElement(int index);
    Element& extraElement(QStringView keyword);        // created when missing

    // Adds a layout object; an object without a name gets one ("compute_3").
    // Returns its index.
    int addObject(Element object);
    void removeObject(int index);
    // Adds a table column (`type=`, `name=`, `dbname=` ...); returns its index.
    int addColumn(Element column);
    // Removes a column, its column objects, and renumbers the later ids.
    void removeColumn(int index);
    int addGroup(Element group);
    void addExtra(Element extra);

    void setSelect(const QString& select);
    void setSort(const QString& sort);
    void setFilter(const QString& filter);

    // A name no object or column uses yet: prefix + "_" + n.
    QString uniqueName(const QString& prefix) const;

private:
    friend class SyntaxReader;
    struct Cache;
    void touch() { m_cacheValid = false; }
    void rebuild() const;
    void nameObject(Element& e) const;
    void nameUnnamed();

    QString m_name;
    int m_release = 0;
    Element m_datawindow;
    std::array<Element, 4> m_bands;       // header, summary, footer, detail
    std::array<bool, 4> m_bandPresent{};
    Element m_table;
    bool m_hasTable = false;
    std::vector<Element> m_columns;
    std::vector<Element> m_groups;
    std::vector<Element> m_objects;
    std::vector<Element> m_extras;

    mutable bool m_cacheValid = false;
    mutable TableDef m_tableDef;
    mutable std::vector<ColumnDef> m_columnDefs;
    mutable std::vector<ObjectDef> m_objectDefs;
    mutable std::vector<GroupDef> m_groupDefs;
    mutable QHash<QString, int> m_columnByName;   // lower-case name -> index
    mutable QHash<QString, int> m_objectByName;
};

// Column types: "char(20)" -> String, 20; "decimal(2)" -> Decimal, scale 2;
// long/int/ulong -> Long; number/real -> Double; date, time, datetime,
// timestamp; anything else -> Any.
struct ColumnType {
    Type type = Type::Any;
    int length = 0;
    int scale = -1;
};
ColumnType parseColumnType(QStringView typeText);

// The heading a grid shows above the object at `objectIndex` (a column or
// computed field of the detail band): the header text named after it
// ("<name>_t"), else the header band's text covering the same stretch of
// the row (the best match, spanning at least half of the wider of the two;
// of two alike the lower one, nearest the rows; a title across the whole
// report does not count). Its object index, or -1 when none stands there.
int headingObjectOf(const Definition& def, int objectIndex);

} // namespace rt::dw
