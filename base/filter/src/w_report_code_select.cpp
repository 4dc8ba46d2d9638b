// The code picker w_report_code_select and the grid it builds from a query.
#include "base/filter/w_report_code_select.h"

#include "filter_internal.h"

#include "runtime/gbk.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace base {

namespace {

// The definition's type for a result column.
QString typeText(const rt::sql::ColumnType& declared, const QString& declaredText, rt::Type seen)
{
    // The declared type wins; the type seen in the data counts only where the declaration leaves
    // it open.
    rt::Type t = declared.type;
    if (t == rt::Type::Any)
        t = seen;
    switch (t) {
    case rt::Type::Long: return QStringLiteral("long");
    case rt::Type::Double: return QStringLiteral("number");
    case rt::Type::Decimal:
        // A known scale is kept, so scale 2 gives decimal(2). A negative one means that no scale
        // is known, and the column becomes a plain number.
        return declared.scale >= 0 ? QStringLiteral("decimal(%1)").arg(declared.scale) : QStringLiteral("number");
    case rt::Type::Date: return QStringLiteral("date");
    case rt::Type::DateTime: return QStringLiteral("datetime");
    case rt::Type::Time: return QStringLiteral("time");
    case rt::Type::Boolean: return QStringLiteral("long");
    default: break;
    }
    static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
    // The declared length can only raise the width: varchar(40) gives char(255) and varchar(2000)
    // gives char(2000). Without a single number in brackets it stays at 255.
    int n = 255;
    const auto m = length.match(declaredText);
    if (m.hasMatch())
        n = std::max(n, m.captured(1).toInt());
    return QStringLiteral("char(%1)").arg(n);
}

// The tilde is the escape sign of DataWindow syntax. It must be doubled first, or the tildes put
// before the quotes would be doubled as well. For example a"b becomes a~"b.
QString escapeSyntax(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('~'), QStringLiteral("~~"));
    out.replace(QLatin1Char('"'), QStringLiteral("~\""));
    return out;
}

// A name the definition can carry: letters (Chinese included), digits and
// underscores, not starting with a digit.
QString columnNameFor(const QString& name, int index, QSet<QString>& used)
{
    static const QRegularExpression ident(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
    // A heading that cannot serve as a name is replaced by its position: count(*) in the third
    // column becomes compute_0003.
    QString n = ident.match(name).hasMatch() ? name : QStringLiteral("compute_%1").arg(index, 4, 10, QLatin1Char('0'));
    // Names are compared without regard to case, so Code followed by code yields Code and code_1.
    while (used.contains(n.toLower()))
        n += QStringLiteral("_1");
    used.insert(n.toLower());
    return n;
}

} // namespace

bool startsAsQuery(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace() || c == QLatin1Char('(')) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    const QString word = sql.mid(i, j - i).toUpper();
    return word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

// Builds the source of a grid with one heading and one column per result column. On failure it
// returns a null string, puts the reason in error and uses refused to tell a statement that is not
// a query from one that is missing or faulty. Either pointer may be null, and error is written
// only on failure.
QString gridSyntaxFromSql(rt::Transaction& trans, const QString& select, QString* error, bool* refused)
{
    auto fail = [&](const QString& why, bool isRefusal) {
        if (error)
            *error = why;
        if (refused)
            *refused = isRefusal;
        return QString();
    };
    if (refused)
        *refused = false;
    const QString sql = select.trimmed();
    if (sql.isEmpty())
        return fail(QStringLiteral("没有查询语句"), false);
    if (!startsAsQuery(sql))
        return fail(QStringLiteral("通用选择只能执行查询语句!"), true);
    rt::Query q = trans.prepare(sql);
    if (!q.isValid())
        return fail(trans.SQLErrText.isEmpty() ? QStringLiteral("查询语句有误") : trans.SQLErrText, false);
    // Asked of the prepared statement itself, which must be read-only and yield at least one
    // column for the grid to show.
    if (!q.statement() || !q.statement()->readOnly() || q.columnCount() < 1)
        return fail(QStringLiteral("通用选择只能执行查询语句!"), true);

    const int count = q.columnCount();
    // Expression columns take their type from the first row.
    const bool hasRow = q.next();
    QString table = QStringLiteral("table(");
    QString objects;
    QSet<QString> used;
    // Each column begins 9 units past the right edge of the one before: the first at 9 and, if
    // that is 200 wide, the next at 218.
    int x = 9;
    for (int i = 0; i < count; ++i) {
        const QString heading = q.columnName(i);
        const QString name = columnNameFor(heading, i + 1, used);
        // With no row, or a null in the first one, the type falls back to String, and a column
        // without a declared type becomes char.
        const rt::Type seen = hasRow && !q.isNull(i) ? q.value(i).type() : rt::Type::String;
        const QString type = typeText(q.columnType(i), q.columnDeclaredType(i), seen);
        table += QStringLiteral("column=(type=%1 updatewhereclause=yes name=%2 dbname=\"%2\" )\n ").arg(type, name);
        // The width follows the heading, not the data, within 200 to 1200 units: length 8 gives 8
        // * 32 + 40 = 296, while length 2 gives 104 and is raised to 200.
        const int width = std::clamp(rt::gbkLength(heading) * 32 + 40, 200, 1200);
        const QString font = QStringLiteral(
            "font.face=\"宋体\" font.height=\"-9\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\" "
            "font.charset=\"134\" background.mode=\"1\" background.color=\"536870912\"");
        // The heading is named after its column with _t added and shares its x and width, so that
        // the two belong together and line up.
        objects += QStringLiteral("text(band=header alignment=\"2\" text=\"%1\" border=\"6\" color=\"0\" x=\"%2\" "
                                  "y=\"8\" height=\"60\" width=\"%3\" name=%4_t %5 )\n")
                       .arg(escapeSyntax(heading))
                       .arg(x)
                       .arg(width)
                       .arg(name, font);
        // Ids count from 1 in the order in which the columns were added to the table part, so both
        // must be written in the same loop.
        objects += QStringLiteral("column(band=detail id=%1 alignment=\"0\" tabsequence=0 border=\"0\" color=\"0\" "
                                  "x=\"%2\" y=\"4\" height=\"64\" width=\"%3\" format=\"[general]\" name=%4 "
                                  "edit.limit=0 edit.case=any edit.autoselect=yes %5 )\n")
                       .arg(i + 1)
                       .arg(x)
                       .arg(width)
                       .arg(name, font);
        x += width + 9;
    }
    // The query served just for the column data and the first row; the rows on screen come from
    // the window's own Retrieve.
    q.reset();
    // The statement travels inside the definition, which is how Retrieve finds it after Create. It
    // stands in quotes and therefore has to be escaped.
    table += QStringLiteral("retrieve=\"") + escapeSyntax(sql) + QStringLiteral("\" )\n");
    return QStringLiteral("release 9;\n"
                          "datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.documentname=\"\" "
                          "print.orientation=0 print.prompt=no grid.lines=0 selected.mouse=no )\n"
                          "header(height=80 color=\"536870912\" )\nsummary(height=0 color=\"536870912\" )\n"
                          "footer(height=0 color=\"536870912\" )\ndetail(height=76 color=\"536870912\" )\n") +
           table + objects;
}

// Shows the rows of a query passed in by the opener and returns one cell of the chosen row. The
// controls are set up here, while the grid gets its definition at open, when the parameter can be
// read.
w_report_code_select::w_report_code_select() : w_response(QStringLiteral("w_report_code_select"))
{
    setTitle(QStringLiteral("通用选择"));
    Resize(2720, 1500);

    st_1 = new rt::StaticText(this, QStringLiteral("st_1"));
    st_1->setText(QStringLiteral("可以用“鼠标单击+确定”或“双击”的方法选择数据。"));
    st_1->Move(64, 48);
    st_1->Resize(1344, 48);
    st_1->setFont(QStringLiteral("宋体"), -9, 400);
    st_1->setTextColor(33554432);
    st_1->setBackColor(67108864);
    st_1->setTabOrder(0);

    dw_1 = new rt::dw::DataWindow(this, QStringLiteral("dw_1"));
    dw_1->Move(32, 116);
    dw_1->Resize(2647, 1060);
    dw_1->setHScrollBar(true);
    dw_1->setVScrollBar(true);
    dw_1->setTabOrder(10);

    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("确定(Ent)"));
    cb_1->Move(1929, 1244);
    cb_1->Resize(297, 100);
    cb_1->setFont(QStringLiteral("宋体"), -9, 400);
    cb_1->setTabOrder(20);
    cb_1->setDefault(true);

    cb_2 = new rt::CommandButton(this, QStringLiteral("cb_2"));
    cb_2->setText(QStringLiteral("取消(Esc)"));
    cb_2->Move(2249, 1244);
    cb_2->Resize(297, 100);
    cb_2->setFont(QStringLiteral("宋体"), -9, 400);
    cb_2->setTabOrder(30);

    on(QStringLiteral("open"), [this] {
        const QString parm = rt::message().StringParm;
        // Split at the first ampersand, so the statement cannot contain one: "select id, name from
        // t&id" runs the select and returns column id. Without an ampersand the whole text is
        // taken as the column and there is no statement.
        const qsizetype amp = parm.indexOf(QLatin1Char('&'));
        const QString statement = amp < 0 ? QString() : parm.left(amp);
        is_select = amp < 0 ? parm : parm.mid(amp + 1);
        QString error;
        bool refused = false;
        const QString syntax = gridSyntaxFromSql(rt::sqlca, statement, &error, &refused);
        // A refused statement is reported; for a missing or faulty one the window just stays open
        // without a grid.
        if (syntax.isEmpty()) {
            if (refused)
                rt::MessageBox(QStringLiteral("系统错误"), error, rt::Icon::StopSign);
            return;
        }
        // Create returns the error text, so empty means success.
        if (!dw_1->Create(syntax).isEmpty())
            return;
        // Has to follow Create, because a new definition starts without a transaction, and precede
        // Retrieve, which needs one.
        dw_1->SetTransObject(rt::sqlca);
        dw_1->Retrieve();
        dw_1->Modify(QStringLiteral("datawindow.Font.Face = '宋体'"));
        dw_1->Modify(QStringLiteral("datawindow.font.height='-9'"));
        dw_1->Modify(QStringLiteral("datawindow.readOnly = yes"));
    });
    cb_1->on(QStringLiteral("clicked"), [this] { rt::CloseWithReturn(this, codeOf(dw_1->GetRow())); });
    cb_2->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    // A double click on a heading has no row, so it can sort without closing the window; one on a
    // data row returns that row's code.
    dw_1->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        if (const auto* dwo = e.argIf<rt::dw::DwObject>(3))
            filter::headerSort(*dw_1, *dwo);
        const long row = e.argLong(2);
        if (row > 0 && row <= dw_1->RowCount())
            rt::CloseWithReturn(this, codeOf(row));
    });
    // Row 0 stands for all rows in SelectRow, so the old highlight is cleared before the current
    // row gets its own.
    dw_1->on(QStringLiteral("rowfocuschanged"), [this](rt::Event& e) {
        const long row = e.argLong(0);
        if (row < 1)
            return;
        dw_1->SelectRow(0, false);
        dw_1->SelectRow(row, true);
    });
}

QString w_report_code_select::codeOf(long row) const
{
    // With an empty grid no row is current, and this answers without asking the grid for a cell.
    if (row < 1)
        return QStringLiteral("");
    return dw_1->GetItemString(row, is_select);
}

} // namespace base
