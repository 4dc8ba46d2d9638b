#include "base/register/w_public_window.h"

#include "base/register/record_reread.h"
#include "base/register/record_start.h"
#include "base/register/rights.h"

#include "runtime/dw/datastore.h"

#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>


namespace base {

namespace {

uo_supperbutton* makeButton(w_public_window* w, const QString& name, const QString& caption,
                            const QString& picture, int tab)
{
    auto* b = new uo_supperbutton(w, name);
    b->setFace(caption, picture);
    b->setTabOrder(tab);
    return b;
}

// The code tables' window as it opens over an entry form, on one table.
const QString kCodeTablesOver = QStringLiteral("w_basic_car_info_wh_over");

// The code tables' window's own right, as the main menu grants it.
const QString kCodeTablesRight = QStringLiteral("w_basic_car_info_wh");

// A register kept in a window of its own: its caption, the class of its
// entry form, which opens by itself on a new record, and the menu
// functions whose right opens that form (any of them).
struct keptIn {
    QString window;
    QString entryForm;
    QStringList rights;
};

// Where the entries of a drop-down are registered, for a clerk who finds
// it empty: the window (its entry form and rights in *register_), or the
// item of the code tables' window (its name in *codeTable).
QString entriesKeptIn(const QString& dropDown, QString* codeTable = nullptr, keptIn* register_ = nullptr)
{
    static const QHash<QString, keptIn> windows = {
        {QStringLiteral("ddw_car_transit_line"),
         {QStringLiteral("客运线路"), QStringLiteral("w_transit_line_register"), {QStringLiteral("w_transit_line_list")}}},
        {QStringLiteral("ddw_car_unit"),
         {QStringLiteral("车属单位"), QStringLiteral("w_car_unit_register"), {QStringLiteral("w_car_unit_register_list")}}},
        {QStringLiteral("ddw_car_fuel_card"),
         {QStringLiteral("加油卡管理"), QStringLiteral("w_car_fuel_card_add"), {QStringLiteral("w_car_fuel_card_list")}}},
        {QStringLiteral("ddw_car_roadcode"),
         {QStringLiteral("路卡管理"), QStringLiteral("w_car_roadcard_register"), {QStringLiteral("w_car_roadcard_list")}}},
        {QStringLiteral("ddw_car_part"),
         {QStringLiteral("配件档案"), QStringLiteral("w_car_partinfo_insert"),
          {QStringLiteral("w_car_partinfo_information"), QStringLiteral("w_car_partinfo_information_bak")}}},
    };
    static const QHash<QString, QString> codeTables = {
        {QStringLiteral("ddw_car_type"), QStringLiteral("车辆类型")},
        {QStringLiteral("ddw_car_insurance"), QStringLiteral("保险类型")},
        {QStringLiteral("ddw_car_insurance_company"), QStringLiteral("保险公司")},
        {QStringLiteral("ddw_car_oilno"), QStringLiteral("油料标号")},
        {QStringLiteral("ddw_car_pay"), QStringLiteral("付款方式")},
        {QStringLiteral("ddw_pay_type"), QStringLiteral("付款方式")},
        {QStringLiteral("ddw_car_repair"), QStringLiteral("修理厂")},
        {QStringLiteral("ddw_car_maintain"), QStringLiteral("保养项目")},
        {QStringLiteral("ddw_car_accident"), QStringLiteral("事故责任")},
        {QStringLiteral("ddw_car_illegalitem"), QStringLiteral("违章项目")},
        {QStringLiteral("ddw_car_cgs"), QStringLiteral("车管所")},
        {QStringLiteral("ddw_car_charging_unit"), QStringLiteral("收费单位")},
        {QStringLiteral("ddw_car_region"), QStringLiteral("所在区域")},
        {QStringLiteral("ddw_car_roadcard"), QStringLiteral("路卡类别")},
        {QStringLiteral("ddw_car_department"), QStringLiteral("部门")},
        {QStringLiteral("ddw_car_driver"), QStringLiteral("驾驶员")},
        {QStringLiteral("ddw_car_steward"), QStringLiteral("乘务员")},
        {QStringLiteral("ddw_car_meterunit"), QStringLiteral("计量单位")},
        {QStringLiteral("ddw_car_cost"), QStringLiteral("费用项目")},
        {QStringLiteral("ddw_car_reason"), QStringLiteral("货物名称")},
        {QStringLiteral("ddw_car_transportline"), QStringLiteral("运输路线")},
        {QStringLiteral("ddw_car_place"), QStringLiteral("行车地点")},
        {QStringLiteral("ddw_car_gasstation"), QStringLiteral("加油站")},
        {QStringLiteral("ddw_car_supplier"), QStringLiteral("供应商")},
        {QStringLiteral("d_jh_fb_ck"), QStringLiteral("仓库")},
    };
    const QString name = dropDown.trimmed().toLower();
    if (const auto w = windows.constFind(name); w != windows.constEnd()) {
        if (register_)
            *register_ = *w;
        return QStringLiteral("“%1”").arg(w->window);
    }
    if (const auto t = codeTables.constFind(name); t != codeTables.constEnd()) {
        if (codeTable)
            *codeTable = *t;
        return QStringLiteral("“基础资料维护”的“%1”").arg(*t);
    }
    return QString();
}

} // namespace

w_public_window::w_public_window(const QString& className) : base::w_master(className)
{
    setWindowType(rt::WindowType::Response);
    setMinBox(false);
    setMaxBox(false);
    setResizable(true);
    setCenter(true);
    Resize(4050, 2380);

    dw_master = new rt::dw::DataWindow(this, QStringLiteral("dw_master"));
    dw_master->setTabOrder(10);
    dw_master->setVScrollBar(true);
    dw_master->setHScrollBar(true);
    dw_master->setLiveScroll(true);
    dw_master->setBorder(rt::dw::DwBorder::Lowered);

    cb_new = makeButton(this, QStringLiteral("cb_new"), QStringLiteral("新增(&N)"), QStringLiteral("New!"), 20);
    cb_update = makeButton(this, QStringLiteral("cb_update"), QStringLiteral("保存(&U)"), QStringLiteral("save!"), 30);
    cb_delete = makeButton(this, QStringLiteral("cb_delete"), QStringLiteral("删除(&D)"), QStringLiteral("Notfound!"), 40);
    cb_2 = makeButton(this, QStringLiteral("cb_2"), QStringLiteral("打印(&P)"), QStringLiteral("print!"), 50);
    cb_close = makeButton(this, QStringLiteral("cb_close"), QStringLiteral("关闭(&C)"), QStringLiteral("Close!"), 60);
    // Ctrl+S saves as 保存 does, from wherever the cursor stands.
    cb_update->setKey(Qt::CTRL | Qt::Key_S);

    const struct {
        uo_supperbutton** slot;
        const char* name;
        const char* caption;
    } spare[] = {
        {&cb_add, "cb_add", "新增"},         {&cb_save, "cb_save", "保存"},   {&cb_del, "cb_del", "删除"},
        {&cb_retrieve, "cb_retrieve", "刷新"}, {&cb_exit, "cb_exit", "关闭"},
    };
    for (const auto& s : spare) {
        *s.slot = makeButton(this, QString::fromUtf8(s.name), QString::fromUtf8(s.caption), QString(), 0);
        (*s.slot)->setVisible(false);
    }

    // A drop-down opened while its list is still empty offers to register
    // an entry over the form, as the save's refusal does (bound as the form
    // opens, unless the form binds a drop-down event of its own).
    dw_master->declare(QStringLiteral("ue_dropdown"));
    dw_master->on(QStringLiteral("ue_dropdown"), [this]() -> long { return f_offer_empty_list(*dw_master); });
    // A payment kind is a code: its drop-down keeps only a kind its list
    // offers, though the clerk may type to find one.
    wf_listed_only({});
    // A value refused in such a drop-down says so as well.
    dw_master->on(QStringLiteral("itemerror"), [this](rt::Event& e) -> std::optional<long> {
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (dwo && f_refuse_typed_unlisted(*dw_master, e.argLong(0), dwo->name, e.argString(2)) == 1)
            return 1L;
        return std::nullopt;
    });

    declare(QStringLiteral("ue_add"));
    // The start of a record: what it asks of the database is counted, so
    // that a start the database did not answer is completed at the save.
    m_start = new RecordStart(*this, *dw_master, [this] { TriggerEvent(QStringLiteral("ue_add")); });
    on(QStringLiteral("ue_add"), [this] { m_start->begin(); });
    declare(QStringLiteral("ue_before_update"));
    declare(QStringLiteral("ue_after_add"));
    declare(QStringLiteral("closequery"));
    declare(QStringLiteral("close"));

    on(QStringLiteral("open"), [this] {
        // It serves the lists only: a date field shows no calendar button for it.
        if (dw_master->dropDownEvent().isEmpty())
            dw_master->setDropDownEvent(QStringLiteral("ue_dropdown"), false);
        istr_open = s_open();
        ib_hasrequest = false;
        if (const s_open* request = rt::message().structure<s_open>()) {
            istr_open = *request;
            ib_hasrequest = true;
        }
        m_closeTries = 0;
        // After every script of a start, the form's included: what it gave
        // the record.
        on(QStringLiteral("ue_add"), [this] {
            m_start->end();
            startCursor();
        });
        if (ib_arrange)
            wf_arrange();
        // The close that a click on cb_close asks for runs after every
        // script of the click, the form's included.
        // After every script of a click on 保存, the form's own included: the
        // record shows as stored (a field another workstation changed
        // meanwhile shows its stored value); a refused save keeps the typing.
        cb_update->on(QStringLiteral("clicked"), [this] {
            if (isOpen() && !isClosing())
                f_show_stored(f_record_grids(*this));
        });
        cb_close->on(QStringLiteral("clicked"), [this] {
            const bool untouched = m_closeTries == m_closeTriesAtClick;
            m_closeTriesAtClick = -1;
            if (untouched && isOpen() && !isClosing())
                rt::Close(this);
        });
    });
    // The record shows from its top when the window first shows, however
    // the control scrolled while it was still hidden and without its size.
    on(QStringLiteral("show"), [this] {
        if (m_shown)
            return;
        m_shown = true;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(dw_master->widget()))
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    });
    on(QStringLiteral("closequery"), [this] { ++m_closeTries; });
    on(QStringLiteral("resize"), [this] {
        if (ib_arrange)
            wf_arrange();
    });
    cb_close->on(QStringLiteral("clicked"), [this] { m_closeTriesAtClick = m_closeTries; });
    // 新增 after a save starts the next record; unsaved changes are asked
    // about first.
    cb_new->on(QStringLiteral("clicked"), [this]() -> long {
        return wf_new_asking([this] { return wf_has_changes(); },
                             [this] { return int(cb_update->TriggerEvent(QStringLiteral("clicked"))); });
    });
    wf_arrange();
}

void w_public_window::wf_arrange()
{
    const int ww = WorkSpaceWidth();
    const int wh = WorkSpaceHeight();
    const int bh = cb_update->height();
    const int by = std::max(kMargin, wh - bh - kMargin);
    int x = ww - kMargin;
    for (uo_supperbutton* b : {cb_close, cb_2, cb_delete, cb_update, cb_new}) {
        if (!b->visible())
            continue;
        x -= b->width();
        b->Move(x, by);
        x -= kButtonGap;
    }
    dw_master->Move(kMargin, kMargin);
    dw_master->Resize(std::max(0, ww - 2 * kMargin), std::max(0, by - 2 * kMargin));
    // The second row lies below the visible area.
    int sx = kMargin;
    for (uo_supperbutton* b : {cb_add, cb_save, cb_del, cb_retrieve, cb_exit}) {
        b->Move(sx, wh + 200);
        sx += b->width() + kButtonGap;
    }
}

void w_public_window::startCursor()
{
    const long row = dw_master->GetRow();
    if (row < 1 || row > dw_master->RowCount() || !rt::dw::isNewRow(*dw_master, row) || f_shown_readonly(*dw_master))
        return;
    const QString start = wf_start_column();
    int column = start.isEmpty() ? 0 : dw_master->store().columnNumber(start);
    if (column < 1 || dw_master->SetColumn(column) != 1) {
        column = dw_master->firstEnterableColumn(row);
        if (column < 1 || dw_master->SetColumn(column) != 1)
            return;
    }
    // A form being opened gives the keys to the record as it shows.
    if (widget() && widget()->isVisible())
        f_cursor_to(*dw_master, row, dw_master->GetColumnName());
}

bool w_public_window::wf_complete_start(QString* why) { return f_complete_start(*this, why); }

bool w_public_window::wf_save_start()
{
    QString why;
    if (wf_complete_start(&why))
        return true;
    rt::MessageBox(QStringLiteral("存盘失败..."), why, rt::Icon::StopSign);
    return false;
}

bool w_public_window::wf_started_away() const { return m_start->startedAway(); }

bool f_shown_readonly(const rt::dw::DataWindow& dw)
{
    return dw.Describe(QStringLiteral("datawindow.readonly")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

long w_public_window::wf_ask_save(std::initializer_list<rt::dw::DataWindow*> records, const std::function<int()>& save)
{
    // A record shown read-only is never saved by closing.
    if (f_shown_readonly(*dw_master))
        return 0;
    long changes = 0;
    for (rt::dw::DataWindow* dw : records) {
        // A value the field refuses keeps the form open on it, as typed.
        if (dw->AcceptText() != 1)
            return 1;
        changes += dw->ModifiedCount() + dw->DeletedCount();
    }
    return changes < 1 ? 0 : f_close_question(save);
}

int w_public_window::wf_new_asking(const std::function<bool()>& hasChanges, const std::function<int()>& save)
{
    if (dw_master->AcceptText() != 1)
        return -1;
    if (hasChanges()) {
        const int answer = rt::MessageBox(QStringLiteral("提示"), QStringLiteral("保存所做的改变吗?"), rt::Icon::Question,
                                          rt::Buttons::YesNoCancel, 3);
        if (answer == 3)
            return 0;
        if (answer == 1 && save() != 1)
            return -1;
    }
    TriggerEvent(QStringLiteral("ue_add"));
    return 1;
}

bool w_public_window::wf_has_changes()
{
    return !f_shown_readonly(*dw_master) && dw_master->ModifiedCount() + dw_master->DeletedCount() > 0;
}

int w_public_window::wf_print_record()
{
    if (dw_master->AcceptText() != 1 || dw_master->RowCount() < 1)
        return 0;
    return rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(dw_master), this);
}

int w_public_window::wf_closewith(const s_open& str_close)
{
    return rt::CloseWithReturn(this, rt::Parm(str_close));
}

void w_public_window::wf_setanswer(const s_open& str_close)
{
    rt::SetCloseReturn(this, rt::Parm(str_close));
}

namespace {
// The offer of the code tables' window on one table, when that window is
// there to open; empty otherwise.
QString codeTableOffer(const QString& codeTable)
{
    if (codeTable.isEmpty() || !rt::WindowRegistry::isRegistered(kCodeTablesOver))
        return {};
    return QStringLiteral("\n\n现在打开“基础资料维护”登记“%1”吗?").arg(codeTable);
}

// The code tables' window over `over` on one table, as it opens from the
// menu: only for a clerk with its right.
int openCodeTable(rt::Window* over, const QString& codeTable)
{
    if (!gf_may_open({kCodeTablesRight}, QStringLiteral("基础资料维护")))
        return 0;
    return rt::OpenWithParm(kCodeTablesOver, rt::Parm(codeTable), over);
}
// An empty drop-down list read once more, without the database's own
// message: -1 when the database did not answer (the list is then not
// known to be empty), else the rows read.
long readAgainQuietly(rt::dw::DataStore& list)
{
    if (!list.transObject())
        return 0;
    list.setQuietRead(true);
    const long read = list.Retrieve();
    list.setQuietRead(false);
    return read;
}
} // namespace

int f_offer_code_table(rt::Window* over, const QString& title, const QString& text, const QString& codeTable)
{
    const QString offer = codeTableOffer(codeTable);
    const int answer = rt::MessageBox(title, text + offer, rt::Icon::Information,
                                      offer.isEmpty() ? rt::Buttons::OK : rt::Buttons::YesNo, 1);
    if (offer.isEmpty() || answer != 1)
        return 0;
    return openCodeTable(over, codeTable) == 1 ? 1 : 0;
}

int f_refuse_unlisted(rt::dw::DataWindow& dw, long row, const QString& column, const QString& label,
                      const QString& title, const QString& refusal, rt::Icon icon, bool cursorWhenOffered)
{
    QString text = refusal;
    rt::dw::DataStore* list = nullptr;
    QString codeTable;
    keptIn kept;
    QString where;
    if (dw.GetChild(column, list) == 1 && list && list->RowCount() + list->FilteredCount() == 0 &&
        readAgainQuietly(*list) == 0) {
        where = entriesKeptIn(dw.Describe(column + QStringLiteral(".dddw.name")), &codeTable, &kept);
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("下拉列表中还没有可选的") + label +
                (where.isEmpty() ? QStringLiteral("。") : QStringLiteral("，请先在") + where + QStringLiteral("中登记。"));
    }
    // An empty list is filled without leaving the form: the code tables'
    // window opens over it on that table, or the register's own entry form
    // on a new record, and the drop-down then offers what was registered
    // there; everything typed stays.
    bool offer = false;
    if (const QString offerNow = codeTableOffer(codeTable); !offerNow.isEmpty()) {
        offer = true;
        text += offerNow;
    } else if (!kept.entryForm.isEmpty() && rt::WindowRegistry::isRegistered(kept.entryForm)) {
        offer = true;
        text += QStringLiteral("\n\n现在打开%1登记%2吗?").arg(where, label);
    }
    const int answer = rt::MessageBox(title, text, icon, offer ? rt::Buttons::YesNo : rt::Buttons::OK, 1);
    int read = 0;
    QPointer<rt::dw::DataWindow> lines(&dw);
    if (offer && answer == 1) {
        // The window opens as it opens from its own list: only for a clerk
        // with its right.
        rt::Window* over = dw.parentWindow();
        int opened = 0;
        if (!codeTable.isEmpty()) {
            opened = openCodeTable(over, codeTable);
        } else if (gf_may_open(kept.rights, kept.window.isEmpty() ? where : kept.window)) {
            s_open str_open;
            str_open.s_event = QStringLiteral("ADD");
            opened = rt::OpenWithParm(kept.entryForm, rt::Parm(str_open), over);
        }
        if (opened == 1 && lines && (!over || over->isOpen()) && dw.GetChild(column, list) == 1 && list) {
            list->SetTransObject(rt::sqlca);
            list->Retrieve();
            read = list->RowCount() > 0 ? 1 : 0;
        }
    }
    if (!lines || (cursorWhenOffered && read != 1))
        return read;
    // The clerk goes on in the refused field; what is typed elsewhere stays.
    f_cursor_to(dw, row, column);
    return read;
}

void f_cursor_to(rt::dw::DataWindow& dw, long row, const QString& column)
{
    dw.SetFocus();
    if (row >= 1 && row <= dw.RowCount() && row != dw.GetRow())
        dw.SetRow(row);
    if (row >= 1 && row <= dw.RowCount())
        dw.ScrollToRow(row);
    dw.SetColumn(column);
}

void w_public_window::wf_listed_only(const QStringList& dropDowns)
{
    dw_master->store().SetListedOnly(QStringList{QStringLiteral("ddw_car_pay"), QStringLiteral("ddw_pay_type")} + dropDowns);
}

int w_public_window::wf_refuse_empty(long row, const QString& column, const QString& label, rt::Icon icon,
                                     rt::dw::DataWindow* dw)
{
    f_refuse_unlisted(dw ? *dw : *dw_master, row, column, label, QStringLiteral("正在存盘..."),
                      label + QStringLiteral("'' 字段不能为空!"), icon);
    return -1;
}

namespace {
// The label of a drop-down column whose list is still empty and whose
// entries are registered somewhere known; empty for any other column.
QString emptyListLabel(rt::dw::DataWindow& dw, const QString& column)
{
    rt::dw::DataStore* list = nullptr;
    if (column.isEmpty() || f_shown_readonly(dw) || dw.GetChild(column, list) != 1 || !list ||
        list->RowCount() + list->FilteredCount() > 0)
        return QString();
    QString codeTable;
    if (entriesKeptIn(dw.Describe(column + QStringLiteral(".dddw.name")), &codeTable).isEmpty())
        return QString();
    // The field's name as its caption shows it.
    QString label = dw.Describe(column + QStringLiteral("_t.text")).trimmed();
    while (label.endsWith(u':') || label.endsWith(u'：'))
        label.chop(1);
    if (label.isEmpty() || label == QLatin1String("!") || label == QLatin1String("?"))
        label = codeTable.isEmpty() ? column : codeTable;
    return label;
}
} // namespace

long f_offer_empty_list(rt::dw::DataWindow& dw)
{
    const QString column = dw.GetColumnName();
    // Opened by the clerk, an empty list is read once more; one the
    // database does not answer says so (once, for this drop) and stays
    // closed: it is not taken for a list without entries.
    rt::dw::DataStore* list = nullptr;
    if (!column.isEmpty() && !f_shown_readonly(dw) && dw.GetChild(column, list) == 1 && list &&
        list->RowCount() + list->FilteredCount() == 0 && readAgainQuietly(*list) < 0) {
        rt::MessageBox(QStringLiteral("提示"), rt::sql::failedText(*list->transObject()), rt::Icon::Exclamation);
        return 1;
    }
    const QString label = emptyListLabel(dw, column);
    if (label.isEmpty())
        return 0;
    // The list opens when it offers an entry now; the cursor stays put.
    return f_refuse_unlisted(dw, dw.GetRow(), column, label, QStringLiteral("提示"), QString(), rt::Icon::Question) == 1
               ? 0
               : 1;
}

long f_refuse_typed_unlisted(rt::dw::DataWindow& dw, long row, const QString& column, const QString& data)
{
    const QString label = emptyListLabel(dw, column);
    if (label.isEmpty())
        return 0;
    f_refuse_unlisted(dw, row, column, label, QStringLiteral("提示"), dw.refusalText(column, data), rt::Icon::StopSign,
                      true);
    return 1;
}

long f_close_question(const std::function<int()>& save)
{
    const int answer = rt::MessageBox(QStringLiteral("正在关闭..."), QStringLiteral("保存所做的改变吗?"), rt::Icon::Question,
                                      rt::Buttons::YesNoCancel, 3);
    if (answer == 2)
        return 0;
    if (answer == 3)
        return 1;
    return save() == 1 ? 0 : 1;
}

bool w_public_window::wf_number_taken(long row, const QString& table, const QString& numberColumn,
                                      const QString& keyColumn, const QString& caption, const QString& number,
                                      bool* failed)
{
    *failed = false;
    long long n = 0;
    rt::Values inputs{rt::Value(number)};
    // The table and column names are the form's own, never typed text.
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :as_number").arg(table, numberColumn);
    if (!rt::dw::isNewRow(*dw_master, row)) {
        sql += QStringLiteral(" AND %1 <> :al_key").arg(keyColumn);
        inputs.push_back(dw_master->store().GetItemValue(row, keyColumn, rt::dw::Buffer::Primary, true));
    }
    if (rt::sqlca.SelectInto(sql, inputs, {rt::Into(n)}) < 0) {
        *failed = true;
        rt::MessageBox(QStringLiteral("存盘失败..."),
                       QStringLiteral("检查") + caption + QStringLiteral("是否重复失败: ") + rt::sql::saveFailedText(rt::sqlca),
                       rt::Icon::StopSign);
        return true;
    }
    return n > 0;
}

void w_public_window::wf_open_mode(const QString& event, const QString& key, std::initializer_list<rt::Control*> showOff)
{
    if (event == QLatin1String("ADD")) {
        cb_delete->setEnabled(false);
        TriggerEvent(QStringLiteral("ue_add"));
    } else if (event == QLatin1String("SHOW")) {
        dw_master->Retrieve(key);
        cb_update->setEnabled(false);
        cb_new->setEnabled(false);
        cb_delete->setEnabled(false);
        for (rt::Control* c : showOff)
            c->setEnabled(false);
        dw_master->Modify(QStringLiteral("datawindow.Readonly = yes"));
    } else if (event == QLatin1String("MOD")) {
        dw_master->Retrieve(key);
        cb_update->setEnabled(true);
        cb_new->setEnabled(false);
        cb_delete->setEnabled(false);
    }
}

void f_save_failed(rt::Control* on, const QString& title, rt::Icon icon, const QString& text)
{
    const QString cause = text.isEmpty() ? rt::sql::saveFailedText(rt::sqlca) : text;
    rt::Window* form = on ? on->parentWindow() : nullptr;
    if (!form || rt::sql::lastFailure(rt::sqlca) != rt::sql::Failure::Changed) {
        rt::MessageBox(title, cause, icon);
        return;
    }
    if (rt::MessageBox(title,
                       cause + QStringLiteral("\n是否重新读取该记录？您修改过的内容会保留在表单上，可以再次保存。"),
                       rt::Icon::Question, rt::Buttons::YesNo, 1) != 1)
        return;
    // Once the save's script has ended: it rolls back and puts its own
    // state back first.
    QTimer::singleShot(0, form, [form] { f_reread_form(*form); });
}

void f_save_tells_changed_rows(rt::dw::DataWindow& dw)
{
    dw.on(QStringLiteral("dberror"), [](rt::Event& e) -> std::optional<long> {
        if (e.argLong(0) == rt::sql::kChangedCode && e.argLong(4) > 0)
            return 1L;
        return std::nullopt;
    });
}

int f_reread_form(rt::Window& form)
{
    if (!form.isOpen() || form.isClosing())
        return -1;
    rt::sqlca.Rollback();   // nothing of the refused save is pending
    switch (f_reread_keeping_changes(f_record_grids(form))) {
    case Reread::Done:
        return 1;
    case Reread::NotRead:
        return 0;
    case Reread::Deleted:
        rt::MessageBox(QStringLiteral("提示"),
                       QStringLiteral("该记录已被其他用户删除，不能重新读取。表单上保留您输入的内容。"),
                       rt::Icon::Exclamation);
        return -1;
    case Reread::Failed:
        rt::MessageBox(QStringLiteral("提示"), rt::sql::saveFailedText(rt::sqlca), rt::Icon::Exclamation);
        return -1;
    }
    return -1;
}

void w_public_window::wf_save_failed(const QString& title, rt::Icon icon, const QString& text)
{
    f_save_failed(dw_master, title, icon, text);
}

} // namespace base
