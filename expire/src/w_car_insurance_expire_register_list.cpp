/*
 * Shows a list of car insurance renewals and lets a clerk search, add, change and delete them. The
 * constructor builds the search fields and binds the events; every read then goes through
 * retrieve(), which takes the day range from the two pickers and three text patterns from its
 * caller. Opening the window, a delete's callback and an answered form read through wf_retrieve(),
 * while the search button reads through wf_query(). Adding and changing share openForm(), which
 * differs only in the event word and record number it hands to the form.
 */
#include "expire/w_car_insurance_expire_register_list.h"

#include "base/register/s_open.h"

#include "base/global_functions.h"
#include "base/string_utils.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace expire {

namespace {

const QString kGrid = QStringLiteral("dw_car_insurance_expire_list");
const QString kForm = QStringLiteral("w_car_insurance_expire_register_add");

rt::StaticText* label(rt::Window* w, const QString& name, const QString& text, int x, int y, int width, int height)
{
    auto* st = new rt::StaticText(w, name);
    st->setText(text);
    st->Move(x, y);
    st->Resize(width, height);
    st->setFont(QStringLiteral("Arial"), -9);
    return st;
}

rt::SingleLineEdit* edit(rt::Window* w, const QString& name, int x, int y, int width, int height)
{
    auto* sle = new rt::SingleLineEdit(w, name);
    sle->Move(x, y);
    sle->Resize(width, height);
    sle->setFont(QStringLiteral("Arial"), -9);
    return sle;
}

} // namespace

w_car_insurance_expire_register_list::w_car_insurance_expire_register_list()
    : w_base_template_basic_list(QStringLiteral("w_car_insurance_expire_register_list"))
{
    setTitle(QStringLiteral("保险到期处理"));
    Resize(4969, 2396);
    // These two events are declared here before on() binds them further down; open, resize and
    // ue_add are overridden instead.
    for (const char* e : {"ue_mod", "ue_delete"})
        declare(QString::fromLatin1(e));

    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->setTextColor(128);
    gb_1->Move(32, 168);
    gb_1->Resize(4709, 188);
    st_4 = label(this, QStringLiteral("st_4"), QStringLiteral("日期从"), 105, 244, 224, 60);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(430, 232);
    uo_1->Resize(470, uo_1->height());
    uo_2 = new base::uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->Move(900, 232);
    uo_2->Resize(470, uo_2->height());
    st_1 = label(this, QStringLiteral("st_1"), QStringLiteral("编号"), 1380, 240, 338, 72);
    sle_1 = edit(this, QStringLiteral("sle_1"), 1722, 220, 549, 112);
    st_2 = label(this, QStringLiteral("st_2"), QStringLiteral("车牌号"), 2353, 240, 338, 72);
    sle_2 = edit(this, QStringLiteral("sle_2"), 2769, 220, 549, 112);
    st_3 = label(this, QStringLiteral("st_3"), QStringLiteral("车主"), 3373, 236, 338, 72);
    sle_3 = edit(this, QStringLiteral("sle_3"), 3729, 220, 549, 104);
    for (rt::StaticText* st : {st_1, st_2, st_3})
        st->setAlignment(rt::Alignment::Right);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(4342, 220);
    cb_1->Resize(329, 104);
    cb_1->setFont(QStringLiteral("Arial"), -9);
    wf_condition_search(cb_1, [this] { wf_query(); });
    // Listed from left to right as they stand on the row. layout() passes wf_place_conditions only
    // numbers, so a control added to the search area has to be registered here, at its place in
    // that order.
    for (rt::Control* c : std::initializer_list<rt::Control*>{st_4, uo_1, uo_2, st_1, sle_1, st_2, sle_2, st_3, sle_3, cb_1})
        wf_condition(c);

    // Starting place only: layout() sets it again on each resize, and its kGridTop repeats the 368
    // used here.
    dw_report->DataObject(kGrid);
    dw_report->Move(5, 368);
    dw_report->Resize(4347, 1716);
    dw_report->setBringToTop(true);
    // The list ancestor's delete tells its own database error, once; a read
    // that fails keeps the data window's own message.

    wf_list_toolbar(QStringLiteral("ue_mod"), QStringLiteral("ue_delete"));

    overrideEvent(QStringLiteral("open"), [this] {
        // The transaction has to be set before the first Retrieve, which the next line triggers.
        dw_report->SetTransObject(rt::sqlca);
        wf_retrieve();
        dw_report->SetFocus(); // the list's keys (Insert, Return, Delete) at once
    });
    overrideEvent(QStringLiteral("resize"), [this](rt::Event& e) { layout(e.argLong(1), e.argLong(2)); });
    overrideEvent(QStringLiteral("ue_add"), [this] { openForm(QStringLiteral("ADD"), QString()); });
    on(QStringLiteral("ue_mod"), [this] {
        const long row = dw_report->GetRow();
        // Rows count from 1, so an empty list or no current row stops here, before GetItemString
        // is asked for a row that does not exist.
        if (row < 1 || row > dw_report->RowCount())
            return;
        openForm(QStringLiteral("MOD"), dw_report->GetItemString(row, QStringLiteral("编号")));
    });
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    wf_list_events();
    // 导出: the ancestor's ue_daochu opens the export dialog on dw_report.
}

QDate w_car_insurance_expire_register_list::wf_dates() const
{
    return QDate::fromString(base::gf_getdate(uo_1), QStringLiteral("yyyy-MM-dd"));
}

// Gives the day after the one picked: a picker on 2026-02-28 yields 2026-03-01. Text that does not
// parse gives a null QDate, and addDays leaves it null.
QDate w_car_insurance_expire_register_list::wf_datee() const
{
    return QDate::fromString(base::gf_getdate(uo_2), QStringLiteral("yyyy-MM-dd")).addDays(1);
}

// Trims first, so blanks typed around a number, plate or name do not become part of the text
// searched for.
QString w_car_insurance_expire_register_list::wf_pattern(const QString& text)
{
    return base::likeContaining(text.trimmed());
}

// The arguments are positional: first day, day after the last, number, plate, owner. Changing
// their order here means changing the grid's data object too.
long w_car_insurance_expire_register_list::retrieve(const QString& no, const QString& cp, const QString& xm)
{
    return dw_report->Retrieve(rt::Value(wf_dates()), rt::Value(wf_datee()), no, cp, xm);
}

// Passes "%" for all three texts, so whatever stands in the search fields is ignored, but the two
// dates still limit the list. A record outside that range stays hidden even right after it was
// added.
long w_car_insurance_expire_register_list::wf_retrieve()
{
    const QString all = QStringLiteral("%");
    return retrieve(all, all, all);
}

long w_car_insurance_expire_register_list::wf_query()
{
    return retrieve(wf_pattern(sle_1->text()), wf_pattern(sle_2->text()), wf_pattern(sle_3->text()));
}

// Checks for a current row, then the right, then asks, so nobody is asked to confirm a delete that
// cannot go ahead. Each early exit returns 0 with nothing deleted.
int w_car_insurance_expire_register_list::wf_delete()
{
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
        return 0;
    if (!wf_check_right(QStringLiteral("删除")))
        return 0;
    if (rt::MessageBox(base::gf_appname(), QStringLiteral("是否确定删除指定记录?"), rt::Icon::Question,
                       rt::Buttons::YesNo, 1) != 1)
        return 0;
    // A failed delete is undone and said; the record comes back on the list.
    return wf_delete_row(row, [this] { wf_retrieve(); });
}

// ywcode is the 编号 of the record to change, and is empty for "ADD". The right checked depends on
// the event, through wf_form_action.
void w_car_insurance_expire_register_list::openForm(const QString& event, const QString& ywcode)
{
    if (!wf_check_right(wf_form_action(event)))
        return;
    base::s_open str_open;
    str_open.s_event = event;
    str_open.ywcode = ywcode;
    if (rt::OpenWithParm(kForm, rt::Parm(str_open), this) != 1)
        return;
    // A form closed without handing back an s_open has nothing to report, so the list keeps its
    // rows and is not read again.
    if (!rt::message().structure<base::s_open>())
        return;
    wf_retrieve();
}

void w_car_insurance_expire_register_list::layout(long newwidth, long newheight)
{
    const int w = int(newwidth), h = int(newheight);
    dw_toolbar->Move(0, 0);
    dw_toolbar->of_resize(w - dw_toolbar->x(), dw_toolbar->of_fitheight());
    // The condition area stays below the toolbar however tall its buttons
    // are, its fields take further rows on a narrow sheet, and the grid
    // fills what lies below it.
    constexpr int kTop = 168, kHeight = 188, kRowStep = 128;
    // With the toolbar's bottom at 200 the area starts at 208; up to a bottom of 160 it stays at
    // 168.
    const int top = std::max(kTop, wf_toolbar_bottom() + 8);
    // The first argument is how far the area has moved from its designed top, 40 in that case. The
    // row count that comes back sets the box height: 188 for one row, 316 for two.
    const int rows = wf_place_conditions(top - kTop, w - 64, kRowStep);
    gb_1->Move(gb_1->x(), top);
    gb_1->Resize(std::max(0, w - gb_1->x()), kHeight + (rows - 1) * kRowStep);
    // The grid keeps its place and height below a low toolbar and moves
    // down (and gives up as much height) when the area moves or grows.
    constexpr int kGridTop = 368;
    // Reads the box's place back, so it must follow the Move and Resize above. One row at the
    // designed top gives 168 + 188 + 12 = 368, exactly kGridTop; two rows from 208 give 536.
    const int gridTop = std::max(kGridTop, gb_1->y() + gb_1->height() + 12);
    dw_report->Move(5, gridTop);
    // The last term takes off what the grid moved down: with h 2396, toolbar bottom 200 and
    // gridTop 536 the height is 2396 - 200 - 250 - 168 = 1778. A very low window gives 0, not a
    // negative height.
    dw_report->Resize(w, std::max(0, h - wf_toolbar_bottom() - 250 - (gridTop - kGridTop)));
}

} // namespace expire
