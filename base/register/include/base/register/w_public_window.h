#pragma once
// The entry-window ancestor: a modal window holding one record (or one
// document) in the data-window control dw_master, with a row of buttons
// along its bottom edge.
//
//   dw_master                    the record; each form sets its object and binds it
//   cb_new cb_update cb_delete   "新增(&N)" "保存(&U)" "删除(&D)"
//   cb_2 cb_close                "打印(&P)" "关闭(&C)"
//   cb_add cb_save cb_del        a second row ("新增" "保存" "删除" "刷新" "关闭")
//   cb_retrieve cb_exit          that no form uses: hidden below the visible area
//
// The ancestor's own scripts do no work on the record: its open, closequery,
// close, ue_add and the buttons' clicked events leave dw_master's rows,
// current row, update flags and transaction as they were, save and delete
// nothing and leave the window open, so that a form's extension (registered
// with on(), running after the ancestor's part) does all the work. Two
// conveniences:
//  - open keeps the request: istr_open is the s_open the opener passed (an
//    empty one when it passed none), and the message object keeps its
//    parameters as the opener set them;
//  - a click on cb_close that the form's own scripts did not turn into a
//    close (no close was tried while the click ran) closes the window once
//    the form's scripts have run; a form that closes with CloseWithReturn,
//    or whose close question was answered Cancel, is left as it is.
//
// 新增 (cb_new) is the ancestor's: the record on the form gives way to a
// new one (ue_add), asked about first when it holds unsaved changes
// (wf_has_changes: "保存所做的改变吗?"; 是 saves through cb_update's click,
// whose result is the save's, 1 stored). A form whose own 新增 differs
// replaces the click with overrideEvent.
//
// User events: ue_add (no arguments: starts a new record), ue_before_update
// (no arguments, long result) and ue_after_add (al_row, long result); the
// ancestor declares them with no work of its own on the record (around
// ue_add it only notes whether the database answered the start and what
// the start gave the record, see wf_complete_start), and nothing here
// triggers them but the completion of a start: forms do.
//
// After every script of a start (the form's included), a new record on the
// form takes the cursor in the field it starts in (wf_start_column), the
// keys in dw_master: whatever field the last record was typed in, the
// next record's typing begins there.
//
// The window is a response window (modal: the opener's open call returns
// when it has closed); a form shown as a sheet sets another window type in
// its constructor. Its answer: wf_closewith() closes it with an s_open;
// wf_setanswer() sets the answer from the close event, so a window closed by
// its close box or Esc answers as well.
#include "base/register/record_reread.h"
#include "base/register/s_open.h"
#include "base/register/uo_supperbutton.h"

#include "base/w_master.h"
#include "runtime/ui/messagebox.h"

#include "runtime/value.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace rt {
class Control;
class Window;
}
namespace rt::dw {
class DataStore;
class DataWindow;
}

namespace base {

class RecordStart;

// The question of a closing window with changes, "保存所做的改变吗?", as
// its closequery answers it: 否 lets it close (0), 取消 keeps it open (1),
// 是 runs `save` and lets it close only when that stored the work
// (answered 1).
long f_close_question(const std::function<int()>& save);

// The record of `dw` is shown read-only ("datawindow.Readonly = yes", as in
// "SHOW" mode): nothing may be written into it, and it has nothing to save.
bool f_shown_readonly(const rt::dw::DataWindow& dw);

// A save that failed, told to the clerk: the cause in the clerk's words
// under `title` (`text` in its place when the form says more; the
// database's own text goes to the log). A record that another workstation
// changed or deleted since the form read it is told so with the question
// whether to read it again: 是 shows the stored record with the fields the
// clerk changed typed over it again, ready to be saved (w_public_window::
// f_reread_form, once the save's script has ended); a record deleted
// meanwhile is said so and the form keeps what was typed. `on` is a control
// of the form that saved.
void f_save_failed(rt::Control* on, const QString& title, rt::Icon icon = rt::Icon::StopSign,
                   const QString& text = QString());
// The grid's own message of a row another workstation changed or deleted
// stays away: the form's save tells it once, through f_save_failed, with
// the offer to read the record again. Every other database error of the
// grid keeps its message.
void f_save_tells_changed_rows(rt::dw::DataWindow& dw);
// Reads the form's records again keeping what the clerk changed (the grids
// of f_record_grids, see record_reread.h): 1 read, 0 nothing was read from
// the database, -1 the record was deleted meanwhile or the read failed
// (said so; the form keeps what was typed).
int f_reread_form(rt::Window& form);

// The refusal of a field of `dw` (its `column` of `row`, named `label`) that
// is still empty: `refusal` under `title`, and, when the field's drop-down
// has nothing to offer yet, where its entries are registered (所属路线
// before any transit line: “客运线路”), with the offer to register one now
// over the form (是 opens the code tables' window on that table, or the
// register's entry form on a new record, each only for a clerk with its
// right, and the drop-down reads its list again when it closes). The cursor
// then stands in that field, scrolled into sight, so the clerk types or
// picks it there and nothing typed elsewhere is touched. Answers 1 when the
// list was read again and offers an entry now, else 0.
// With `cursorWhenOffered`, the cursor moves into the field only when the
// list offers an entry now (a refusal told after the clerk went on leaves
// the keys where they are otherwise).
// The cursor in `column` of `row` of `dw`, scrolled into sight, with the
// keys there: where a refusal sends the clerk to mend the field it names.
void f_cursor_to(rt::dw::DataWindow& dw, long row, const QString& column);

int f_refuse_unlisted(rt::dw::DataWindow& dw, long row, const QString& column, const QString& label,
                      const QString& title, const QString& refusal, rt::Icon icon = rt::Icon::StopSign,
                      bool cursorWhenOffered = false);

// For a picker that finds its code table empty: `text` under `title`, with
// the offer to register entries now in the code tables' window on
// `codeTable` over `over` (是 opens it for a clerk with its right), as
// f_refuse_unlisted offers it for a drop-down. Answers 1 when the window
// was opened (the picker then reads its list again), else 0.
int f_offer_code_table(rt::Window* over, const QString& title, const QString& text, const QString& codeTable);

// The drop-down of dw's current column opened while its list is empty:
// says where its entries are registered and offers to register one now
// over the form, as f_refuse_unlisted does for a save; answers 1 to keep
// the list closed (still empty), 0 to open it (a list with entries, a
// column whose entries are kept nowhere known, or the entry just
// registered). The entry forms and the goods documents bind it to their
// grids' drop-down event.
long f_offer_empty_list(rt::dw::DataWindow& dw);

// A value refused in a drop-down of `dw` whose list is still empty (柴油 typed
// into 燃料 before any grade is registered): the field's refusal with where
// the entries are registered and the offer to register one now, as
// f_refuse_unlisted says it; answers 1 when it was said so (the itemerror
// event's "no message"), 0 for any other column. The entry forms bind it to
// their record's itemerror event.
long f_refuse_typed_unlisted(rt::dw::DataWindow& dw, long row, const QString& column, const QString& data);

class w_public_window : public base::w_master {
    Q_OBJECT
public:
    explicit w_public_window(const QString& className = QStringLiteral("w_public_window"));

    rt::dw::DataWindow* dw_master = nullptr;
    uo_supperbutton* cb_new = nullptr;
    uo_supperbutton* cb_update = nullptr;
    uo_supperbutton* cb_delete = nullptr;
    uo_supperbutton* cb_2 = nullptr;
    uo_supperbutton* cb_close = nullptr;
    uo_supperbutton* cb_add = nullptr;
    uo_supperbutton* cb_save = nullptr;
    uo_supperbutton* cb_del = nullptr;
    uo_supperbutton* cb_retrieve = nullptr;
    uo_supperbutton* cb_exit = nullptr;

    // Set by a form when it changes the record by script; nothing here reads it.
    bool ib_save = false;

    // The drop-downs of dw_master (by name) that keep only an entry their
    // list offers, though the clerk may type to find one, besides the
    // payment kinds every form keeps so: a text typed that names no entry
    // is refused in the field's words ("“保险公司”输入的值“XX”不符合要求").
    // A form names the drop-downs whose fields are chosen from their list;
    // one whose field takes any text is left out.
    void wf_listed_only(const QStringList& dropDowns);

    // The request of the opener, taken when the window opened.
    s_open istr_open;
    bool ib_hasrequest = false;   // the opener passed an s_open

    // The ancestor lays dw_master and the button row out in the work space
    // whenever the window's size changes (dw_master fills it above the
    // buttons, the visible buttons of the first row stand right-aligned
    // along the bottom edge). A form that places them itself sets this
    // false in its constructor.
    bool ib_arrange = true;
    void wf_arrange();

    // Closes the window with str_close as the opener's answer (its
    // closequery asked first): 1, or -1 when the close was refused.
    int wf_closewith(const s_open& str_close);
    // From the close event: str_close becomes the answer of this close.
    void wf_setanswer(const s_open& str_close);
    // The opener's mode for a one-record form: ADD starts a new record
    // (ue_add) with 删除 off; SHOW reads the record `key` read-only with 保存,
    // 新增, 删除 and `showOff` off; MOD reads it with 保存 on and 新增, 删除 off.
    void wf_open_mode(const QString& event, const QString& key, std::initializer_list<rt::Control*> showOff = {});
    // The close question of a form whose records hold unsaved changes
    // (rows modified or deleted in any of `records`, pending text taken
    // first): "保存所做的改变吗?". 是 runs `save` and lets the window close
    // only when it stored (1), so a refused save keeps the form with what
    // the clerk typed; 否 closes and drops the changes; Cancel keeps the
    // form. A value that a field refuses (its message shown) keeps the form
    // open on it without the question. Answers closequery's result: 1 keeps
    // the window open.
    long wf_ask_save(std::initializer_list<rt::dw::DataWindow*> records, const std::function<int()>& save);
    // 新增 on a form that holds a record: with unsaved changes
    // (`hasChanges`, after dw_master took its pending text) it asks
    // "保存所做的改变吗?" first: 是 runs `save` and goes on only when that
    // stored (1), 否 drops the changes, 取消 stays. Then ue_add starts the
    // new record. 1 started, 0 stayed, -1 a refused value or a failed save
    // kept the record on the form.
    int wf_new_asking(const std::function<bool()>& hasChanges, const std::function<int()>& save);
    // The field a new record starts in: empty for the first field of the
    // record in the tab order. A column the clerk may not enter counts as
    // empty.
    virtual QString wf_start_column() const { return QString(); }
    // The record on the form holds changes worth saving: rows of dw_master
    // modified or deleted (a form with more grids adds theirs).
    virtual bool wf_has_changes();
    // 打印 of a form without a print layout of its own: the record as
    // dw_master shows it, in the print preview w_printview. 0 when there is
    // nothing to print or a value the field refuses is pending.
    int wf_print_record();
    // Whether `number` is stored in `numberColumn` of `table` on another row
    // than dw_master's `row` (a stored row is told by its `keyColumn`). A
    // check that fails says "检查<caption>是否重复失败" with the reason, sets
    // *failed and counts as taken.
    bool wf_number_taken(long row, const QString& table, const QString& numberColumn, const QString& keyColumn,
                         const QString& caption, const QString& number, bool* failed);

    // The refusal of a save whose required field `column` of `row` is
    // empty: "<label>'' 字段不能为空!" titled "正在存盘...", with where its
    // entries are registered and the offer to register one over the form
    // when its drop-down is still empty (f_refuse_unlisted), the cursor
    // then in that field (of `dw`, dw_master by default). Answers -1, the
    // save's result.
    int wf_refuse_empty(long row, const QString& column, const QString& label, rt::Icon icon = rt::Icon::StopSign,
                        rt::dw::DataWindow* dw = nullptr);
    // Space between the buttons and around dw_master, layout units.
    static constexpr int kMargin = 18;
    static constexpr int kButtonGap = 27;

    // The same for a save of this form (f_save_failed).
    void wf_save_failed(const QString& title, rt::Icon icon = rt::Icon::StopSign, const QString& text = QString());

    // A record started (ue_add) while the database did not answer lacks
    // the defaults its start would have given it: its save completes the
    // start first (base::RecordStart, record_start.h), with what the clerk
    // typed kept. true when there is nothing to complete or it was
    // completed; false while the server still does not answer, with the
    // reason in *why, the form as it was. It is the first step of every
    // save of a new record, before any check of what the record holds
    // (f_complete_start); wf_save_start says the refusal as well.
    bool wf_complete_start(QString* why = nullptr);
    // The save's first step with its refusal said: a box "存盘失败..." with
    // the reason, and false.
    bool wf_save_start();
    // The record on the form was started while the database did not answer
    // and its start is not completed yet.
    bool wf_started_away() const;

private:
    // The cursor and the keys to the start field of a new record.
    void startCursor();

    // The start of a record (ue_add), completed at the save when the
    // database did not answer it.
    RecordStart* m_start = nullptr;

    int m_closeTries = 0;       // closequery runs since the window opened
    int m_closeTriesAtClick = -1;
    bool m_shown = false;
};

} // namespace base
