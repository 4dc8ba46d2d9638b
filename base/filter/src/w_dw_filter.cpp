// The column filter dialog (w_dw_filter, w_filter) and the column sort
// dialog (w_sort), with the frame they share.
#include "base/filter/w_dw_filter.h"

#include "base/filter/filter_rules.h"
#include "base/filter/w_set_dwfilter.h"
#include "filter_internal.h"

#include "runtime/dw/expr.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace base {

namespace {

// Lets the user build a filter or a sort order for a grid by copying columns from a left list to a
// right one and completing the rows there. w_column_dialog holds the frame: it takes the target
// grid and its columns from the message at open, and its buttons call copyColumn and apply, which
// w_dw_filter and w_sort supply. Filter rows become an expression in filterText, sort rows a key
// list in sortText, and apply hands the result to the grid. The grid may vanish while the dialog
// is open, so apply checks it first and its end closes the dialog.
struct Box {
    int x, y, w, h;
};

// Where the controls of each dialog stand.
struct Layout {
    int width, height;
    // The two tables below fill these members by position, so adding or moving one means changing
    // both tables in the same order.
    Box st_1, gb_1, dw_1, cb_1, cb_2, cb_3, cb_4, gb_2, dw_2, cb_app, cb_sure, cb_esc;
};

const Layout kFilterLayout = {2857, 1808,
                              {50, 60, 1605, 48},     {32, 208, 823, 1312},    {55, 264, 773, 1232},
                              {859, 428, 178, 84},    {859, 564, 178, 84},     {859, 876, 178, 84},
                              {859, 1064, 178, 84},   {1047, 208, 1751, 1312}, {1070, 268, 1701, 1232},
                              {1641, 1552, 302, 100}, {2007, 1552, 302, 100},  {2373, 1552, 302, 100}};

const Layout kSortLayout = {2363, 1480,
                            {50, 28, 1605, 48},     {32, 204, 823, 1004},    {55, 256, 773, 924},
                            {882, 316, 178, 84},    {882, 452, 178, 84},     {882, 764, 178, 84},
                            {882, 908, 178, 84},    {1088, 204, 1211, 1004}, {1111, 256, 1161, 924},
                            {1106, 1252, 302, 100}, {1472, 1252, 302, 100},  {1838, 1252, 302, 100}};

// T needs a constructor taking the window and a name; the caller keeps the returned pointer, and
// the text may be empty and set later.
template <class T> T* place(rt::Window* w, const QString& name, const QString& text, const Box& b, int tab)
{
    auto* c = new T(w, name);
    c->setText(text);
    c->Move(b.x, b.y);
    c->Resize(b.w, b.h);
    c->setFont(QStringLiteral("宋体"), -9, 400);
    c->setTabOrder(tab);
    return c;
}

// The lists take their look from the definition named by object, so no text or font is set here as
// place does.
rt::dw::DataWindow* placeList(rt::Window* w, const QString& name, const QString& object, const Box& b, int tab)
{
    auto* dw = new rt::dw::DataWindow(w, name);
    dw->Move(b.x, b.y);
    dw->Resize(b.w, b.h);
    dw->setVScrollBar(true);
    dw->setTabOrder(tab);
    dw->DataObject(object);
    return dw;
}

void setBox(rt::Control* c, const Box& b)
{
    c->Move(b.x, b.y);
    c->Resize(b.w, b.h);
}

// The lists beside code may be shorter than it. A missing entry comes back as a null string, which
// cell turns into a null value.
QString entry(const QStringList& list, qsizetype i) { return i < list.size() ? list[i] : QString(); }

// Keeps null and empty apart: a null string becomes an unset value, while an empty one stays a
// string.
rt::Value cell(const QString& s) { return s.isNull() ? rt::Value() : rt::Value(s); }

// Red sits in the low byte and blue in the third: 128 + 128 * 65536 = 8388736.
const long kPurple = 128 + 128 * 65536;

} // namespace

// ---- the common frame -------------------------------------------------------------------

w_column_dialog::w_column_dialog(const QString& className, const QString& conditions) : w_popup(className)
{
    // Has to come before placeList asks for rpt_d_column and the conditions definition further
    // down.
    ensureFilterDefinitions();
    setMinBox(false);
    // Both dialogs start with the filter layout; w_sort moves the same controls to its own boxes
    // once this constructor is done.
    const Layout& l = kFilterLayout;
    Resize(l.width, l.height);

    st_1 = place<rt::StaticText>(this, QStringLiteral("st_1"), QString(), l.st_1, 0);
    st_1->setTextColor(kPurple);
    gb_1 = place<rt::GroupBox>(this, QStringLiteral("gb_1"), QStringLiteral("可供选择的列"), l.gb_1, 10);
    dw_1 = placeList(this, QStringLiteral("dw_1"), QStringLiteral("rpt_d_column"), l.dw_1, 20);
    cb_1 = place<u_command>(this, QStringLiteral("cb_1"), QStringLiteral(">"), l.cb_1, 40);
    cb_2 = place<u_command>(this, QStringLiteral("cb_2"), QStringLiteral("<"), l.cb_2, 50);
    cb_3 = place<u_command>(this, QStringLiteral("cb_3"), QStringLiteral(">>"), l.cb_3, 60);
    cb_4 = place<u_command>(this, QStringLiteral("cb_4"), QStringLiteral("<<"), l.cb_4, 70);
    gb_2 = place<rt::GroupBox>(this, QStringLiteral("gb_2"), QStringLiteral("组合条件"), l.gb_2, 20);
    dw_2 = placeList(this, QStringLiteral("dw_2"), conditions, l.dw_2, 30);
    cb_app = place<u_command>(this, QStringLiteral("cb_app"), QStringLiteral("应用(&A)"), l.cb_app, 80);
    cb_sure = place<u_command>(this, QStringLiteral("cb_sure"), QStringLiteral("确定(&O)"), l.cb_sure, 80);
    cb_esc = place<u_command>(this, QStringLiteral("cb_esc"), QStringLiteral("取消(Esc)"), l.cb_esc, 90);

    on(QStringLiteral("open"), [this] { takeParameter(); });
    cb_1->on(QStringLiteral("clicked"), [this] { addCurrent(); });
    cb_2->on(QStringLiteral("clicked"), [this] { removeCurrent(); });
    cb_3->on(QStringLiteral("clicked"), [this] { addAll(); });
    cb_4->on(QStringLiteral("clicked"), [this] { removeAll(); });
    cb_app->on(QStringLiteral("clicked"), [this] { apply(); });
    // Closes only after a successful apply, so a refused value leaves the dialog open with its
    // rows as entered. The apply button runs the same step and stays open either way.
    cb_sure->on(QStringLiteral("clicked"), [this] {
        if (apply())
            rt::Close(this);
    });
    cb_esc->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    // Argument 3 is the object that was hit and argument 2 the row. A nonzero row goes through the
    // clicked event of the > button, so a double click and the button share one path.
    dw_1->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        if (const auto* dwo = e.argIf<rt::dw::DwObject>(3))
            filter::headerSort(*dw_1, *dwo);
        if (e.argLong(2) != 0)
            cb_1->TriggerEvent(QStringLiteral("clicked"));
    });
    dw_2->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        if (e.argLong(2) != 0)
            cb_2->TriggerEvent(QStringLiteral("clicked"));
    });
}

// Without a parameter structure or a live grid the dialog reports the error and closes with
// idw_filter unset; targetAlive then keeps apply from going on.
void w_column_dialog::takeParameter()
{
    const rpt_s_column* parm = rt::message().structure<rpt_s_column>();
    if (!parm || !rt::IsValid(parm->adw.data())) {
        rt::MessageBox(QStringLiteral("系统错误"), QStringLiteral("参数传递错误!"), rt::Icon::StopSign);
        rt::Close(this);
        return;
    }
    istru_column = *parm;
    idw_filter = parm->adw;
    // The dialog goes with its target: when the grid or its window goes,
    // nothing is left to filter or sort.
    const QPointer<w_column_dialog> self(this);
    // Both signals below can arrive for one closing window, so a second call must find nothing to
    // do. The QPointer covers a dialog already deleted, the two state tests one that is closed or
    // closing.
    auto closeSelf = [self] {
        if (self && self->isOpen() && !self->isClosing())
            rt::Close(self.data());
    };
    // Queued, so that the dialog closes from the event loop and not in the middle of the grid's
    // destruction.
    connect(idw_filter.data(), &QObject::destroyed, this, closeSelf, Qt::QueuedConnection);
    if (rt::Window* owner = idw_filter->parentWindow())
        connect(owner, &rt::Window::windowClosed, this, closeSelf, Qt::QueuedConnection);

    // The code list decides how many rows there are; surplus entries in the other lists are
    // ignored.
    for (qsizetype i = 0; i < istru_column.code.size(); ++i) {
        // Row 0 means append, and the return value is the number of the new row.
        const long r = dw_1->InsertRow(0);
        dw_1->SetItem(r, QStringLiteral("code"), cell(istru_column.code[i]));
        dw_1->SetItem(r, QStringLiteral("name"), cell(entry(istru_column.name, i)));
        dw_1->SetItem(r, QStringLiteral("sql"), cell(entry(istru_column.sql, i)));
        dw_1->SetItem(r, QStringLiteral("sqlflag"), cell(entry(istru_column.sqlflag, i)));
    }
    dw_1->Modify(QStringLiteral("datawindow.readonly = yes"));
}

// Covers a click that is handled after the grid has gone but before the queued close has run.
// Callers must stop on false, because the dialog is then closing.
bool w_column_dialog::targetAlive()
{
    if (rt::IsValid(idw_filter.data()))
        return true;
    rt::Close(this);
    return false;
}

// The column is copied and stays in the left list, so it can be added twice, for instance to give
// it a lower and an upper bound. GetRow is below 1 when no row is current.
void w_column_dialog::addCurrent()
{
    const long from = dw_1->GetRow();
    if (from < 1)
        return;
    copyColumn(from, dw_2->InsertRow(0));
}

// Appends without looking at what the right list already holds: with three columns, using it twice
// gives six rows.
void w_column_dialog::addAll()
{
    for (long from = 1; from <= dw_1->RowCount(); ++from)
        copyColumn(from, dw_2->InsertRow(0));
}

void w_column_dialog::removeCurrent()
{
    const long row = dw_2->GetRow();
    if (row >= 1)
        dw_2->DeleteRow(row);
}

// Runs from the last row up, because deleting a row renumbers those behind it.
void w_column_dialog::removeAll()
{
    for (long row = dw_2->RowCount(); row >= 1; --row)
        dw_2->DeleteRow(row);
}

// ---- the column filter dialog ---------------------------------------------------------------

w_dw_filter::w_dw_filter(const QString& className) : w_column_dialog(className, QStringLiteral("rpt_d_filter"))
{
    setTitle(QStringLiteral("过滤条件设置"));
    st_1->setText(QStringLiteral("注：列名特殊说明为编码的，则显示为名称，实际过滤则为编码。"));
    // Argument 0 is the row and argument 2 the object; the name is compared without regard to
    // case.
    dw_2->on(QStringLiteral("buttonclicked"), [this](rt::Event& e) {
        const long row = e.argLong(0);
        const auto* dwo = e.argIf<rt::dw::DwObject>(2);
        if (row > 0 && dwo && dwo->name.compare(QLatin1String("cb_select"), Qt::CaseInsensitive) == 0)
            lookUp(row);
    });
}

// The operator, value and logic cells keep what the new row came with and are left to the user. A
// target row below 1 means that InsertRow gave no row.
void w_dw_filter::copyColumn(long from, long to)
{
    if (to < 1)
        return;
    for (const char* column : {"code", "name", "sql", "sqlflag"}) {
        const QString c = QString::fromLatin1(column);
        dw_2->SetItem(to, c, cell(dw_1->GetItemString(from, c)));
    }
}

// Offers a picker just for rows whose sqlflag is exactly Y. A null or blank answer leaves the
// value already in the row untouched.
void w_dw_filter::lookUp(long row)
{
    if (row < 1 || row > dw_2->RowCount() || dw_2->GetItemString(row, QStringLiteral("sqlflag")) != QLatin1String("Y"))
        return;
    // The sql cell holds the statement, an ampersand and the name of the result column, which the
    // picker splits in its open handler. The picker is a response window, so its answer stands in
    // the message when this call returns.
    rt::OpenWithParm(QStringLiteral("w_report_code_select"), dw_2->GetItemString(row, QStringLiteral("sql")), this);
    const QString picked = rt::message().StringParm;
    if (picked.isNull() || picked.trimmed().isEmpty())
        return;
    dw_2->SetItem(row, QStringLiteral("values"), rt::Value(picked));
}

// Writes one bracketed term per row: code qty, operator > and value 5 give (qty > 5). Terms are
// joined by the logic cell of the row before. A null result means that a value was refused and the
// user has already been told, and apply stops on it.
QString w_dw_filter::filterText()
{
    QString text = QStringLiteral(""), join;
    for (long r = 1; r <= dw_2->RowCount(); ++r) {
        const QString code = dw_2->GetItemString(r, QStringLiteral("code"));
        QString op = dw_2->GetItemString(r, QStringLiteral("operator"));
        QString value = dw_2->GetItemString(r, QStringLiteral("values"));
        if (value.isNull())
            value = QStringLiteral("");
        const QString lower = op.toLower();
        bool matching = true;
        // The three operators differ only in where the percent sign goes: for ab, like gives %ab%,
        // leftlike ab% and rightlike %ab. The expression language knows just like, so all three
        // are rewritten to it below.
        if (lower == QLatin1String("like")) {
            value = QLatin1Char('%') + value + QLatin1Char('%');
        } else if (lower == QLatin1String("leftlike")) {
            value = value + QLatin1Char('%');
        } else if (lower == QLatin1String("rightlike")) {
            value = QLatin1Char('%') + value;
        } else {
            matching = false;
        }
        if (matching) {
            op = QStringLiteral("like");
            // An empty value under like leaves %%, which is shortened to one %; leftlike and
            // rightlike give a single % by themselves.
            if (value == QLatin1String("%%"))
                value = QStringLiteral("%");
        }
        // Values are written as their column compares them.
        QString fullType;
        // The first four letters pick the class, so datetime is passed as date and treated the
        // same way. Types such as time and timestamp share their first four letters, which is why
        // the full text goes along for them.
        const QString coltype = idw_filter ? idw_filter->Describe(code + QStringLiteral(".coltype")).toLower() : QString();
        if (coltype.startsWith(QLatin1String("time")))
            fullType = coltype;
        const filter::TypeClass cls = filter::typeClassOf(coltype.left(4), fullType);
        QString left = code, right = rt::dw::quoteString(value);
        // Names the row, puts the cursor into its value cell and returns the null string that ends
        // filterText.
        auto bad = [&](const char* what) {
            rt::MessageBox(QStringLiteral("提示信息"),
                           QStringLiteral("第[%1]行").arg(r) + QString::fromUtf8(what), rt::Icon::Exclamation);
            dw_2->SetFocus();
            dw_2->SetRow(r);
            dw_2->SetColumn(QStringLiteral("values"));
            return QString();
        };
        switch (cls) {
        case filter::TypeClass::Number:
            // A pattern can be matched only against text, so the column is wrapped in string().
            // For other operators the column stays a number and the checked literal goes in
            // without quotes.
            if (matching) {
                left = QStringLiteral("string(") + code + QLatin1Char(')');
            } else if (const auto n = filter::numberLiteral(value)) {
                right = *n;
            } else {
                return bad("取值必须为数字类型，请重新输入!");
            }
            break;
        case filter::TypeClass::Date:
            // Both sides are compared as text, which works because year, month and day run from
            // large to small with fixed widths: '2026-01-31' sorts before '2026-02-01'. A time of
            // day in the column drops out of the comparison. With like, the value 2026-01 finds
            // the days of that month. The text from dateLiteral must keep this same form.
            left = QStringLiteral("string(") + code + QStringLiteral(",'yyyy-mm-dd')");
            if (!matching) {
                const auto d = filter::dateLiteral(value);
                if (!d)
                    return bad("取值必须为日期类型，请重新输入!");
                right = rt::dw::quoteString(*d);
            }
            break;
        case filter::TypeClass::Time:
            // Two digits per part make text order equal time order, as with '08:30:00' before
            // '10:00:00', so timeLiteral has to deliver the same form.
            left = QStringLiteral("string(") + code + QStringLiteral(",'hh:mm:ss')");
            if (!matching) {
                const auto t = filter::timeLiteral(value);
                if (!t)
                    return bad("取值必须为时间类型，请重新输入!");
                right = rt::dw::quoteString(*t);
            }
            break;
        // The column name and the quoted value set before the switch already fit.
        case filter::TypeClass::String:
            break;
        }
        text += join + QLatin1Char('(') + left + QLatin1Char(' ') + op + QLatin1Char(' ') + right + QLatin1Char(')');
        // Held back until the next row is written, so the logic of the last row never ends up in
        // the expression. It is inserted between the brackets just as stored.
        join = dw_2->GetItemString(r, QStringLiteral("logic"));
    }
    return text;
}

bool w_dw_filter::apply()
{
    if (!targetAlive())
        return false;
    // Moves a value still being typed into its row; filterText would otherwise read the old one.
    dw_2->AcceptText();
    const QString text = filterText();
    if (text.isNull())
        return false;
    // A null answer means success; other text is the reason and is shown behind the message.
    const QString why = filter::applyFilter(*idw_filter, text);
    if (!why.isNull()) {
        rt::MessageBox(QStringLiteral("提示信息"), QStringLiteral("过滤条件设置失败，请检查过滤条件!") + why,
                       rt::Icon::Exclamation);
        return false;
    }
    // Filtering changes which rows belong to each group, so the group breaks are worked out again.
    idw_filter->GroupCalc();
    // Setting a criterion does not run it; rows are filtered again only by a Filter call, so the
    // result just applied stays on screen.
    idw_filter->SetFilter(QStringLiteral(""));
    return true;
}

// ---- the column sort dialog -------------------------------------------------------------------

w_sort::w_sort() : w_column_dialog(QStringLiteral("w_sort"), QStringLiteral("rpt_d_sort"))
{
    setTitle(QStringLiteral("排序条件设置"));
    const Layout& l = kSortLayout;
    Resize(l.width, l.height);
    const std::pair<rt::Control*, Box> boxes[] = {
        {st_1, l.st_1}, {gb_1, l.gb_1}, {dw_1, l.dw_1},     {cb_1, l.cb_1},       {cb_2, l.cb_2},      {cb_3, l.cb_3},
        {cb_4, l.cb_4}, {gb_2, l.gb_2}, {dw_2, l.dw_2}, {cb_app, l.cb_app}, {cb_sure, l.cb_sure}, {cb_esc, l.cb_esc},
    };
    // Moves the controls that the base constructor placed for the wider filter dialog.
    for (const auto& [c, b] : boxes)
        setBox(c, b);
    st_1->setText(QStringLiteral("注：列名特殊说明为编码的，则显示为名称，实际排序则为编码。"));
    auto* st_2 = place<rt::StaticText>(this, QStringLiteral("st_2"),
                                       QStringLiteral("例：列名为‘部门（编码）’，显示为部门名称，但排序时是按照部门编码进行排序。"),
                                       {50, 104, 2098, 48}, 0);
    st_2->setTextColor(kPurple);
    int tab = 10;
    // List order is tab order here: dw_1 gets 10, cb_1 gets 20 and so on up to 90 for cb_esc,
    // replacing the numbers from the base constructor.
    for (rt::Control* c : std::initializer_list<rt::Control*>{dw_1, cb_1, cb_2, cb_3, cb_4, dw_2, cb_app, cb_sure, cb_esc}) {
        c->setTabOrder(tab);
        tab += 10;
    }
    // Reads istru_column, which takeParameter fills in the open handler added by the base
    // constructor, so that handler has to run first.
    on(QStringLiteral("open"), [this] {
        is_sort = istru_column.sort;
        is_sort_head = istru_column.sort_head;
    });
}

// sql and sqlflag serve the value picker of the filter dialog, so a sort row takes just the code
// and name. The direction is left to the user.
void w_sort::copyColumn(long from, long to)
{
    if (to < 1)
        return;
    for (const char* column : {"code", "name"}) {
        const QString c = QString::fromLatin1(column);
        dw_2->SetItem(to, c, cell(dw_1->GetItemString(from, c)));
    }
}

// Puts the caller's leading keys first, then the user's rows, then the caller's closing keys.
// Empty pieces are skipped so that no stray comma appears: head "dept A", rows "code A" and "qty
// D" and no closing keys give "dept A,code A,qty D". Without rows the caller's keys still apply.
QString w_sort::sortText()
{
    QStringList keys;
    for (long r = 1; r <= dw_2->RowCount(); ++r)
        keys << dw_2->GetItemString(r, QStringLiteral("code")) + QLatin1Char(' ') +
                    dw_2->GetItemString(r, QStringLiteral("sort"));
    QStringList parts;
    for (const QString& p : {is_sort_head, keys.join(QLatin1Char(',')), is_sort})
        if (!p.isEmpty())
            parts << p;
    return parts.join(QLatin1Char(','));
}

bool w_sort::apply()
{
    if (!targetAlive())
        return false;
    dw_2->AcceptText();
    idw_filter->SetSort(sortText());
    // SetSort only stores the keys and Sort reorders the rows. GroupCalc comes last because the
    // group breaks depend on the new order.
    idw_filter->Sort();
    idw_filter->GroupCalc();
    return true;
}

} // namespace base
