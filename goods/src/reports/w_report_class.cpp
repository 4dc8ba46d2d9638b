/*
 * Gives the report windows their common frame: toolbar, two date pickers, search button and grid,
 * with the handlers for filter, sort, export, print and close. Derived constructors run after this
 * one, move the controls, choose the DataObject and connect the button to their own search.
 * Opening binds the grid to rt::sqlca and posts ue_open; resizing goes through layout. The
 * remaining methods are helpers that turn the controls' contents into retrieval arguments, load
 * captions and warehouse names from the database, and set the Tab order.
 */
#include "goods/reports/w_report_class.h"

#include "base/global_functions.h"
#include "base/register/w_base_template_basic_list.h"
#include "base/string_utils.h"
#include "base/u_dw_grid.h"
#include "base/uo_comctl_datetime.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/syntax.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QCheckBox>

#include <vector>

namespace goods {

namespace {
const QString kAllItem = QStringLiteral("全部");

// Text that is not a yyyy-MM-dd date gives an invalid QDate, and callers have to expect that.
QDate pickedDate(const base::uo_comctl_datetime& picker)
{
    return QDate::fromString(base::gf_getdate(&picker), QStringLiteral("yyyy-MM-dd"));
}
} // namespace

// The title, size and positions set here are defaults that a derived constructor may replace. The
// grid gets no DataObject here; the derived class has to set one before open binds the
// transaction.
w_report_class::w_report_class(const QString& className) : w_public_window_new(className)
{
    setTitle(QStringLiteral("散件入库汇总表"));
    Resize(4101, 2612);
    setWindowState(rt::WindowState::Maximized);
    dw_button->Move(18, 20);
    dw_button->Resize(4014, dw_button->height());

    st_1 = place(new rt::StaticText(this, QStringLiteral("st_1")), 859, 280, 247, 76);
    st_1->setText(QStringLiteral("日期从:"));
    st_2 = place(new rt::StaticText(this, QStringLiteral("st_2")), 1678, 288, 105, 76);
    st_2->setText(QStringLiteral("至:"));
    // Long dates, and a check box in front that clears the date.
    constexpr std::uint32_t kPickerStyle =
        base::nvo_comctl_datetime::dts_shownone | base::nvo_comctl_datetime::dts_longdateformat;
    const QString pickerClass = QStringLiteral("uo_comctl_datetime");
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"), pickerClass, kPickerStyle);
    uo_1->Move(1129, 264);
    uo_2 = new base::uo_comctl_datetime(this, QStringLiteral("uo_2"), pickerClass, kPickerStyle);
    uo_2->Move(1792, 264);
    dw_report = new base::u_dw_grid(this, QStringLiteral("dw_report"));
    dw_report->Move(18, 436);
    dw_report->Resize(3950, 1712);
    cb_1 = place(new rt::CommandButton(this, QStringLiteral("cb_1")), 2327, 264, 279, 104);
    cb_1->setText(QStringLiteral("查询"));
    cb_1->setDefault(true);

    // ue_zbs, ue_graph, ue_abc_graph and ue_statistic are only declared in this constructor; the
    // others in the list get a handler further down.
    for (const char* ev : {"ue_zbs", "ue_graph", "ue_abc_graph", "ue_statistic", "ue_totalcount", "ue_daochu",
                           "ue_sort", "ue_filter"})
        declare(QString::fromLatin1(ev));

    dw_button->of_setbkbmp(QStringLiteral("res\\back1.bmp"));
    // Every item is at a key as well, the stock queries' one for it, named
    // in its tip: it works wherever the cursor is in the window (the
    // toolbar takes no focus). Esc closes the window, as 关闭 does.
    dw_button->of_addkeyed(QStringLiteral("pics\\wtb_find.bmp"), QStringLiteral("检索"), QStringLiteral("ue_filter"),
                           Qt::CTRL | Qt::Key_F, true);
    dw_button->of_addkeyed(QStringLiteral("pics\\wtb_sort.bmp"), QStringLiteral("排序"), QStringLiteral("ue_sort"),
                           base::w_base_template_basic_list::kSortKeys, true);
    dw_button->of_add();
    dw_button->of_addkeyed(QStringLiteral("pics\\export.bmp"), QStringLiteral("导出"), QStringLiteral("ue_daochu"),
                           Qt::CTRL | Qt::Key_E, true);
    dw_button->of_addkeyed(QStringLiteral("pics\\wtb_print.bmp"), QStringLiteral("打印"), QStringLiteral("ue_print"),
                           Qt::CTRL | Qt::Key_P, true);
    dw_button->of_add();
    dw_button->of_addkeyed(QStringLiteral("pics\\wtb_close.bmp"), QStringLiteral("关闭"), QStringLiteral("ue_close"),
                           QKeyCombination(Qt::Key_Escape), false);
    // The toolbar sends its items' events to this window, so the names given to of_addkeyed have
    // to match the handlers registered below.
    dw_button->igo_event = this;

    // The frame lays its controls out itself; the ancestor's resize service
    // stays off.
    overrideEvent(QStringLiteral("open"), [this] {
        // The height is fitted here once; layout later keeps it and changes only the width.
        dw_button->of_resize(dw_button->width(), dw_button->of_fitheight());
        dw_report->Modify(QStringLiteral("datawindow.Readonly = yes"));
        dw_report->SetTransObject(rt::sqlca);
        // Posted, not triggered: ue_open runs after the open handlers have finished, those added
        // by derived classes included.
        PostEvent(QStringLiteral("ue_open"));
    });
    on(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });
    on(QStringLiteral("ue_filter"),
       [this] { rt::OpenWithParm(QStringLiteral("w_set_dwfilter"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this); });
    on(QStringLiteral("ue_sort"), [this] {
        // The message object is shared, so an old string is cleared first. Otherwise a dialog
        // closed without an answer could leave an earlier value to be taken for a sort order.
        rt::message().StringParm.clear();
        rt::OpenWithParm(QStringLiteral("w_set_dwsort"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this);
        const QString sort = rt::message().StringParm;
        // A blank answer keeps the current order.
        if (sort.trimmed().isEmpty())
            return;
        dw_report->SetSort(sort);
        dw_report->Sort();
    });
    on(QStringLiteral("ue_daochu"),
       [this] { rt::OpenWithParm(QStringLiteral("w_dw_export"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this); });
    on(QStringLiteral("ue_print"), [this] {
        // RowCount leaves out rows hidden by a filter, so a filter that matches nothing also leads
        // to the message.
        if (dw_report->RowCount() > 0)
            rt::OpenWithParm(QStringLiteral("w_printview"), rt::Parm(static_cast<rt::PowerObject*>(dw_report)), this);
        else
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("无打印数据"));
    });
    on(QStringLiteral("ue_totalcount"), [this] {
        rt::MessageBox(QStringLiteral("统计"),
                       QStringLiteral("记录总数：  ") + QString::number(dw_report->RowCount()) + QStringLiteral(" 条"),
                       rt::Icon::Information);
    });
    overrideEvent(QStringLiteral("ue_close"), [this] { rt::Close(this); });
}

// Places label, picker, label, picker from left to right, each position derived from the one
// before. With x = 600 the first picker starts at 930, the second label at 1655 and the second
// picker at 1775. The labels sit 16 lower than the pickers.
void w_report_class::wf_place_dates(int x, int y)
{
    constexpr int kLabel = 315, kPicker = 700, kGap = 25, kTo = 95;
    st_1->Move(x, y + 16);
    st_1->Resize(kLabel, st_1->height());
    st_1->setText(QStringLiteral("开单日期从:"));
    uo_1->Move(x + kLabel + 15, y);
    uo_1->Resize(kPicker, uo_1->height());
    st_2->Move(uo_1->x() + kPicker + kGap, y + 16);
    uo_2->Move(st_2->x() + kTo + kGap, y);
    uo_2->Resize(kPicker, uo_2->height());
}

QDate w_report_class::fromBound() const
{
    // Unlike toBound, a cleared or unreadable date is not replaced here; the caller gets it as
    // parsed.
    return pickedDate(*uo_1);
}

QDate w_report_class::toBound() const
{
    // A to-date cleared with its check box sets no end: everything from
    // the from-date on is listed (not nothing after 1900-01-01).
    const QDate to = pickedDate(*uo_2);
    if (!to.isValid() || to <= QDate(1900, 1, 1))
        return QDate(9999, 12, 31);
    // The bound is the day after the picked one, so it lies beyond any time on the picked day
    // itself: picking a Monday gives Tuesday at its start.
    return to.addDays(1);
}

QString w_report_class::likePattern(const QString& text)
{
    return base::likeContaining(text.trimmed());
}

// Fills the list with 全部 followed by the distinct warehouse names. If the cursor cannot be opened,
// the list holds 全部 alone and can still be used.
void w_report_class::wf_fill_warehouses(rt::DropDownListBox& ddlb)
{
    ddlb.setAllowEdit(true);
    // Sorting stays off so that 全部 remains the first entry.
    ddlb.setSorted(false);
    // Emptying the list first keeps a second call from doubling the entries.
    ddlb.Reset();
    ddlb.AddItem(kAllItem);
    rt::Cursor cur = rt::sqlca.DeclareCursor(QStringLiteral("SELECT DISTINCT mc FROM ba_qxqp_cangku_info"));
    if (cur.Open() != 0)
        return;
    for (;;) {
        QString name;
        // Any nonzero answer ends the loop, the end of the rows as well as an error; names read up
        // to then stay in the list.
        if (cur.Fetch({rt::Into(name)}) != 0)
            break;
        ddlb.AddItem(name);
    }
    cur.Close();
}

QString w_report_class::warehousePattern(const rt::DropDownListBox& ddlb)
{
    // The box can be edited, so its text is read and not the index of a list entry. 全部 is treated
    // like a blank box; passed on as it is, it would be searched for as a warehouse name.
    const QString t = ddlb.text().trimmed();
    return likePattern(t == kAllItem ? QString() : t);
}

// Reads pairs of object name and heading from the database and sets them on the grid. A row with
// column_c = pjmc_t and newname = 配件 becomes pjmc_t.text="配件". Loading another DataObject discards
// the result, so this has to run again after one.
void w_report_class::wf_apply_captions()
{
    rt::dw::DataStore captions;
    captions.DataObject(QStringLiteral("dw_sys_column"));
    captions.SetTransObject(rt::sqlca);
    const long n = captions.Retrieve();
    // Rows count from 1. A failed retrieval answers a negative number, so the loop does not run
    // and the headings stay.
    for (long i = 1; i <= n; ++i) {
        const QString object = captions.GetItemString(i, QStringLiteral("column_c")).trimmed();
        if (object.isEmpty())
            continue;
        // The text goes in quoted, every character of it kept.
        dw_report->Modify(object + QStringLiteral(".text=\"") +
                          rt::dw::escapeTilde(captions.GetItemString(i, QStringLiteral("newname"))) +
                          QStringLiteral("\""));
    }
}

void w_report_class::wf_tab_chain(std::initializer_list<rt::Control*> conditions)
{
    std::vector<rt::Control*> chain;
    // Null entries are allowed, so callers can pass a condition that a report does not show.
    for (rt::Control* c : conditions)
        if (c)
            chain.push_back(c);
    chain.push_back(cb_1);
    chain.push_back(dw_report);
    // Steps of ten: eight controls get 10, 20 and so on up to 80.
    int order = 10;
    for (rt::Control* c : chain) {
        c->setTabOrder(order);
        order += 10;
    }
    // The chain by the widgets that take the keys, made once the window's
    // own is: a date picker by its date, then its check box (which clears
    // the date); from the grid Tab comes round to the first condition.
    on(QStringLiteral("open"), [this, chain] {
        std::vector<QWidget*> keys;
        for (rt::Control* c : chain) {
            QWidget* w = c->widget();
            if (!w)
                continue;
            // The check box is looked up before w is moved to its focus proxy, which may be an
            // inner widget that does not contain the box.
            QCheckBox* box = qobject_cast<base::uo_comctl_datetime*>(c) ? w->findChild<QCheckBox*>() : nullptr;
            while (w->focusProxy())
                w = w->focusProxy();
            keys.push_back(w);
            if (box && !box->isHidden())
                keys.push_back(box);
        }
        // Each call links one widget to the next, so the pairs have to be joined from front to
        // back.
        for (std::size_t i = 1; i < keys.size(); ++i)
            QWidget::setTabOrder(keys[i - 1], keys[i]);
        if (keys.size() > 1)
            QWidget::setTabOrder(keys.back(), keys.front());
    });
}

void w_report_class::layout(long newwidth, long newheight)
{
    if (newwidth <= 0 || newheight <= 0) {
        newwidth = WorkSpaceWidth();
        newheight = WorkSpaceHeight();
    }
    dw_button->Move(0, 0);
    dw_button->of_resize(newwidth - dw_button->x(), dw_button->height());
    // The toolbar's height and a fixed 250 are taken off. A window height of 2324 with a toolbar
    // of 180 leaves 1894; a height of 500 would leave 70, which the next line raises to 200.
    const long h = newheight - dw_button->y() - dw_button->height() - 250;
    dw_report->Resize(int(newwidth) - dw_report->x(), int(std::max(h, 200L)));
}

} // namespace goods
