/*
 * Builds a list window with a row of search conditions, a date range first, between the toolbar
 * and the grid. Opening the window, the search button and an answered entry form all end in
 * wf_retrieve, while a resize goes through wf_layout. Each condition control is registered with
 * the list ancestor, which wraps the row when the window is too narrow.
 */
#include "base/register/w_date_range_list.h"

#include "base/register/s_open.h"

#include "base/global_functions.h"
#include "base/string_utils.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/transaction.h"
#include "runtime/text.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"

#include <algorithm>

namespace base {

w_date_range_list::w_date_range_list(const QString& className, const QString& title, const QString& dataObject,
                                     const QString& editEvent, const QString& dateCaption, const QString& extraCaption,
                                     const QString& extraEvent, const QString& addCaption, const QString& closeCaption)
    : w_base_template_basic_list(className)
{
    setTitle(title);
    Resize(4969, 2264);
    declare(editEvent);
    dw_report->DataObject(dataObject);
    gb_1 = new rt::GroupBox(this, QStringLiteral("gb_1"));
    gb_1->setText(QStringLiteral("条件检索区"));
    gb_1->Move(32, 168);
    gb_1->Resize(4873, 188);
    st_date = label(QStringLiteral("st_date"), dateCaption, 105, 244, 324);
    uo_1 = new base::uo_comctl_datetime(this, QStringLiteral("uo_1"));
    uo_1->Move(430, 232);
    uo_2 = new base::uo_comctl_datetime(this, QStringLiteral("uo_2"));
    uo_2->Move(951, 232);
    cb_1 = new rt::CommandButton(this, QStringLiteral("cb_1"));
    cb_1->setText(QStringLiteral("检索"));
    cb_1->Move(4471, 220);
    cb_1->Resize(329, 104);
    wf_condition_search(cb_1, [this] { wf_retrieve(wf_typed()); });
    // The label st_date is already registered, so uo_1 takes its caption from it and uo_2 then
    // derives its own from uo_1 ("日期从" gives "日期到"). Registering uo_2 before uo_1 would lose that.
    wf_condition(uo_1);
    wf_condition(uo_2);
    wf_condition(cb_1);

    if (!extraEvent.isEmpty())
        declare(extraEvent);
    wf_list_toolbar(editEvent, QStringLiteral("ue_del"), addCaption, closeCaption, extraCaption, extraEvent);

    on(QStringLiteral("open"), [this] {
        dw_report->SetTransObject(rt::sqlca);
        wf_retrieve();
    });
    on(QStringLiteral("ue_del"), [this] { wf_delete(); });
    wf_list_events();
    // 导出: the list ancestor opens the export dialog on the grid.
    on(QStringLiteral("resize"), [this](rt::Event& e) { wf_layout(int(e.argLong(1)), int(e.argLong(2))); });
}

void w_date_range_list::wf_layout(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // The condition area keeps its place under the toolbar; when the toolbar
    // is taller than the layout expects, the area and its fields move down.
    constexpr int kTop = 168, kHeight = 188, kGridGap = 18, kMargin = 32;
    const int boxWidth = std::max(0, width - gb_1->x() - kMargin);
    gb_1->Resize(boxWidth, gb_1->height());
    // The frame's width is set before this call, which keeps it and sets only top and height. The
    // grid's top is read afterwards, since wrapped rows make the frame taller: one row at the
    // designed place puts the grid at 168 + 188 + 18 = 374.
    wf_place_condition_area(gb_1, kTop, kHeight, gb_1->x() + boxWidth - kMargin); // the fields end inside the frame
    const int gridTop = gb_1->y() + gb_1->height() + kGridGap;
    dw_report->Move(0, gridTop);
    dw_report->Resize(width, std::max(0, height - gridTop));
}

rt::StaticText* w_date_range_list::label(const QString& name, const QString& text, int x, int y, int w)
{
    auto* st = new rt::StaticText(this, name);
    st->setText(text);
    st->Move(x, y);
    st->Resize(w, 72);
    // Registered only after Move and Resize, because wf_condition records the current rectangle as
    // the designed place.
    wf_condition(st);
    return st;
}

rt::SingleLineEdit* w_date_range_list::edit(const QString& name, int x, int y, int w)
{
    auto* sle = new rt::SingleLineEdit(this, name);
    sle->Move(x, y);
    sle->Resize(w, 104);
    wf_condition(sle);
    // Return in a condition field searches, as 检索 does.
    sle->declare(QStringLiteral("ue_search_key"));
    sle->setKeyDownEvent(QStringLiteral("ue_search_key"));
    sle->on(QStringLiteral("ue_search_key"), [this](rt::Event& e) -> long {
        if (e.argLong(0) != rt::Key::Enter || e.argLong(1) != 0 || !cb_1->visible() || !cb_1->enabled())
            return 0;
        // Posted, so the search runs after this key event, and through the button's own click,
        // which first accepts half-typed dates and lifts the clerk's filter.
        cb_1->PostEvent(QStringLiteral("clicked"));
        return 1;
    });
    return sle;
}

QDate w_date_range_list::wf_dates() const { return QDate::fromString(base::gf_getdate(uo_1), QStringLiteral("yyyy-MM-dd")); }

// The day after the one in uo_2: 2024-03-31 gives 2024-04-01, so a time late on the 31st still
// lies below it. Text that does not parse gives an invalid date, and addDays leaves it invalid.
QDate w_date_range_list::wf_datee() const
{
    return QDate::fromString(base::gf_getdate(uo_2), QStringLiteral("yyyy-MM-dd")).addDays(1);
}

QString w_date_range_list::wf_pattern(const QString& text)
{
    return base::likeContaining(rt::Trim(text));
}

void w_date_range_list::wf_open_form(const QString& form, const QString& event, const QString& key)
{
    // The right is asked for the form to be opened, not for this list: "ADD" needs 新增, "MOD" 修改,
    // any other event 打开.
    if (!wf_check_right(wf_form_action(event), form))
        return;
    s_open str_open;
    str_open.s_event = event;
    str_open.ywcode = key;
    rt::OpenWithParm(form, rt::Parm(str_open), this);
    // A form closed without an s_open answer leaves the list as it was; any s_open answer,
    // whatever its fields hold, reads it again.
    if (!rt::message().structure<s_open>())
        return;
    wf_retrieve();
}

} // namespace base
