#pragma once
// The date-time picker: the driver nvo_comctl_datetime, which works one
// picker window through its DTM_ messages (base/winapi.h), and the control
// uo_comctl_datetime, whose own window is a picker and which carries a
// driver bound to it.
//
// Date-time values are the runtime's wall-clock QDateTime values (see
// rt::makeDateTime); an invalid QDateTime is null. Colours are numbers
// R + 256 * G + 65536 * B.
//
// The global function gf_getdate reads either of them (both are a
// DateTimeSource): of_getdatetime() is null while the picker has no date
// (its check box is cleared), its window is gone or it reports an error.
#include "base/global_functions.h"
#include "base/winapi.h"

#include "runtime/ui/control.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace rt::dw {
class DataWindow;
}

namespace base {

class nvo_comctl_datetime : public DateTimeSource {
public:
    // Registers the date controls (InitCommonControlsEx, ICC_DATE_CLASSES).
    nvo_comctl_datetime();
    nvo_comctl_datetime(const nvo_comctl_datetime&) = default;
    nvo_comctl_datetime& operator=(const nvo_comctl_datetime&) = default;

    static constexpr std::int32_t dts_updown = 1, dts_shownone = 2, dts_shortdateformat = 0,
                                  dts_longdateformat = 4, dts_timeformat = 9, dts_appcanparse = 0x10,
                                  dts_rightalign = 0x20;
    static constexpr std::int32_t mcsc_background = 0, mcsc_text = 1, mcsc_titlebk = 2, mcsc_titletext = 3,
                                  mcsc_monthbk = 4, mcsc_trailingtext = 5;
    static constexpr const char* datetime_class = "SysDateTimePick32";
    static constexpr std::int32_t id_datetime = 100;
    static constexpr std::int32_t icc_listview_classes = 0x1, icc_treeview_classes = 0x2, icc_bar_classes = 0x4,
                                  icc_tab_classes = 0x8, icc_updown_class = 0x10, icc_progress_class = 0x20,
                                  icc_hotkey_class = 0x40, icc_animate_class = 0x80, icc_win95_classes = 0xFF,
                                  icc_date_classes = 0x100, icc_userex_classes = 0x200, icc_cool_classes = 0x400;
    static constexpr std::int32_t gdt_error = -1, gdt_valid = 0, gdt_none = 1;
    static constexpr std::int32_t gdtr_min = 1, gdtr_max = 2;
    static constexpr std::int32_t dtm_first = 0x1000, dtm_getsystemtime = 0x1001, dtm_setsystemtime = 0x1002,
                                  dtm_getrange = 0x1003, dtm_setrange = 0x1004, dtm_setformat = 0x1005,
                                  dtm_setmccolor = 0x1006, dtm_getmccolor = 0x1007;

    // Creates a picker of its own on window alparent (style alstyle plus
    // WS_CHILD and WS_VISIBLE; position and size in pixels of the parent's
    // client area) unless one is bound already, whose handle it then
    // answers. The new handle, 0 when creation failed (the binding stays).
    std::int32_t of_create(std::int32_t alparent, std::int32_t alstyle, std::int32_t alx, std::int32_t aly,
                           std::int32_t alwidth, std::int32_t alheight);
    // Destroys the bound window; true when there was none. The handle stays
    // stored and names no window any more.
    bool of_destroy();
    // Binds a live window (destroying another window bound before); a
    // handle that names no window is ignored, and so is the bound one.
    void of_sethandle(std::int32_t alhandle);
    // The bound live window, or -1.
    std::int32_t of_gethandle() const;

    // The date and time shown, in whole seconds; null without a live
    // window, for a cleared check box or an error.
    QDateTime of_getdatetime() const override;
    // A record as a date-time (day of the week and milliseconds ignored);
    // null for a record that names no moment.
    QDateTime of_getdatetime(const systemtime& apsystemtime) const;
    // A date-time as a record: day of the week and milliseconds 0, fractions
    // of a second dropped; all fields 0 for null.
    void of_getsystemtime(const QDateTime& adtdatetime, systemtime& apsystemtime) const;
    // Shows the date-time; null clears the picker (only one with a check
    // box takes it). False without a live window or when the picker refuses.
    bool of_setdatetime(const QDateTime& adtdatetime);
    // The display format in the picker's own syntax ("yyyy-MM-dd"); a null
    // text goes back to the format of the picker's style.
    bool of_setformat(const QString& asformat);
    // The limits: 1 (minimum), 2 (maximum), 3 (both) or 0 (none) with the
    // limits set in adtmin / adtmax and null for the others; -1 and both
    // null without a live window.
    std::int32_t of_getrange(QDateTime& adtmin, QDateTime& adtmax) const;
    // Sets the limits; a null bound removes that limit.
    bool of_setrange(const QDateTime& adtmin, const QDateTime& adtmax);
    // A colour of the drop-down calendar (an mcsc_ index); -1 without a
    // live window or for a bad index.
    std::int32_t of_getmcolor(std::int16_t icolor) const;
    // Sets a colour of the drop-down calendar; false without a live window
    // or when the picker refuses it.
    bool of_setmcolor(std::int16_t icolor, std::int32_t lrgb);

    // The window-system calls the driver makes.
    static bool initcommoncontrolsex(const initcommoncontrols& lpinitcommoncontrols);
    static std::int32_t createwindowexa(std::uint32_t dwexstyle, const QString& lpclassname,
                                        const QString& lpwindowname, std::uint32_t dwstyle, std::int32_t xpos,
                                        std::int32_t ypos, std::int32_t nwidth, std::int32_t nheight,
                                        std::int32_t hwndparent, std::int32_t hmenu, std::int32_t hinstance,
                                        std::int32_t lpparam);
    static bool destroywindow(std::int32_t hwnd);
    static bool iswindow(std::int32_t hwnd);
    static std::int32_t sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                              systemtime& lpst);
    static std::int32_t sendmessagesystemtime(std::int32_t hwnd, std::int32_t umsg, std::int32_t wparam,
                                              systemtime (&lpst)[2]);

    std::int32_t ilhandle = -1;
};

// The picker control. Its window is a picker without up-down arrows or
// check box, showing the short date format of the locale and opening a
// drop-down calendar; untouched it shows the moment it was created. Its
// constructor event binds iuodatetime to its window.
//
// `dtsStyle` adds the picker's style bits to its window: dts_shownone puts
// the check box in front that clears the date, dts_longdateformat shows
// the long date format.
class uo_comctl_datetime : public rt::Control, public DateTimeSource {
    Q_OBJECT
public:
    explicit uo_comctl_datetime(rt::PowerObject* parent, const QString& name = {},
                                const QString& className = QStringLiteral("uo_comctl_datetime"),
                                std::uint32_t dtsStyle = 0);

    // WS_CHILD + WS_CLIPSIBLINGS + WS_CLIPCHILDREN.
    static constexpr std::uint32_t window_style = 0x46000000;

    nvo_comctl_datetime iuodatetime;

    QDateTime of_getdatetime() const override;
    bool of_setdatetime(const QDateTime& ad_datetime);
    bool of_setformat(const QString& as_format);
    // Copies the driver, bound to this control's window, into the caller's.
    void of_getobject(nvo_comctl_datetime& auodatetimepicker) const;

    // The field's name in the message that refuses a typed text that names
    // no date ("“预计取回”输入的值“2023-02-29”不符合要求").
    void setCaption(const QString& caption);
    QString caption() const;
    // The date the clerk is typing, taken as leaving the field takes it
    // (a search reads it while the keys are still in the field): 1 taken
    // or nothing typed, -1 refused, the refusal waiting with the window's
    // others to be told.
    int AcceptText();
    // The picker lies over the column of a form's data window and stands
    // for it: while the picker is shown and enabled, the keys that reach
    // the column (Tab, Shift+Tab, the form setting it current) go to the
    // picker, and Tab and Shift+Tab in the picker go on to the column's
    // next and previous field. Over a column that is shown only (no tab
    // stop), Tab reaches the picker in its own place in the window's tab
    // order. The refusal names the column's label.
    void liesOver(rt::dw::DataWindow& dw, const QString& column);

protected:
    // A picker that may hold no date: its field is empty then, the keys
    // (Delete, Backspace over its text) empty it, and of_getdatetime() is
    // null. Its window need not be bound yet.
    void setMayBeEmpty();
    // Shows the moment, or no date for a null one (a picker that may hold
    // none).
    void showMoment(const QDateTime& when);
};

} // namespace base
