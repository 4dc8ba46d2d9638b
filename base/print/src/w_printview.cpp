// The preview windows' frame: controls, opening (the private copy), sizing,
// Esc, closing, the orientation list and the export button.
#include "base/print/w_printview.h"

#include "base/globals.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace base {

namespace {

constexpr long kRed = 255;        // RGB(255, 0, 0)
constexpr int kPopupMarginX = 9;  // margins of the popup's column layout
constexpr int kPopupMarginY = 12;

template <class T> T* place(rt::Window* w, const char* name, const QString& text, int x, int y, int width, int height)
{
    auto* c = new T(w, QString::fromLatin1(name));
    if (!text.isEmpty())
        c->setText(text);
    c->Move(x, y);
    c->Resize(width, height);
    c->setFont(QStringLiteral("宋体"), -9, 400);
    return c;
}

} // namespace

const QStringList& w_preview_base::zoomPresets()
{
    // Built once, on the first call, and shared by reference from then on. The entries run from
    // the largest to the smallest, and the constructor puts them into ddlb_pre in this order.
    static const QStringList presets = {QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"),
                                        QStringLiteral("125%"), QStringLiteral("100%"), QStringLiteral("75%"),
                                        QStringLiteral("50%"),  QStringLiteral("25%"),  QStringLiteral("10%")};
    return presets;
}

// Builds both layouts from one set of controls: popup false gives the strip across the top, true
// the column at the right. ddlb_kind and cb_1 are created for the strip alone, so code serving
// both layouts has to test them before use. The controls come first and the events after, since
// the key table below copies the control pointers.
w_preview_base::w_preview_base(const QString& className, bool popup) : rt::Window(className)
{
    setWindowType(rt::WindowType::Response);
    setTitleBar(true);
    setControlMenu(true);
    setCenter(true);
    if (popup) {
        Move(247, 324);
        Resize(3758, 2384);
    } else {
        Resize(4261, 2404);
    }
    setWindowState(rt::WindowState::Maximized);

    // Design places: w_printview's strip across the top, or the popup's
    // column at the right (its x is set by the resize script).
    const int colX = 3758 - 374 + 3 * kPopupMarginX;
    // Picks one of two places, so that a shared control is placed by the same lines in both
    // layouts. at(2249, 32, colX, 880) is (2249, 32) in the strip and (3411, 880) in the popup,
    // where colX is 3758 - 374 + 27.
    auto at = [popup](int stripX, int stripY, int colX_, int colY) { return popup ? QPoint(colX_, colY) : QPoint(stripX, stripY); };
    const int bw = popup ? 320 : 251; // the paging buttons

    if (!popup) {
        ddlb_kind = place<rt::DropDownListBox>(this, "ddlb_kind", QString(), 1097, 40, 480, 500);
        ddlb_kind->setItems({QStringLiteral("纵向"), QStringLiteral("横向")});
        cb_1 = place<rt::CommandButton>(this, "cb_1", QStringLiteral("导出(&P)"), 2615, 36, 288, 108);
    }
    dw_print = new rt::dw::DataWindow(this, QStringLiteral("dw_print"));
    if (popup) {
        dw_print->Move(kPopupMarginX, kPopupMarginY);
        // The view gets the design width less the 374 wide column and a margin on either side:
        // 3758 - 374 - 18 = 3366. The resize handler sets the size anew for the width the window
        // really has.
        dw_print->Resize(3758 - 374 - 2 * kPopupMarginX, 2384 - 2 * kPopupMarginY);
    } else {
        dw_print->Move(0, 192);
        dw_print->Resize(4169, 2016);
    }
    dw_print->setHScrollBar(true);
    dw_print->setVScrollBar(true);
    dw_print->setLiveScroll(true);
    dw_print->setTabOrder(10);

    QPoint p = at(2249, 32, colX, 880);
    st_scale = place<rt::StaticText>(this, "st_scale", popup ? QStringLiteral("显示比例：") : QStringLiteral("显示比例"),
                                     p.x(), p.y(), 320, 60);
    p = at(1609, 116, colX, 600);
    cbx_rule = place<rt::CheckBox>(this, "cbx_rule", QStringLiteral("显示标尺"), p.x(), p.y(), 332, 72);
    cbx_rule->setChecked(true);
    p = at(1609, 48, colX, 520);
    st_1 = place<rt::StaticText>(this, "st_1", QStringLiteral("页号"), p.x(), p.y(), 123, 56);
    // The box starts 4 units behind its label, which is 123 wide, hence the 127. The resize
    // handler keeps the same gap.
    p = at(1737, 40, colX + 127, 520);
    em_page = place<rt::EditMask>(this, "em_page", QStringLiteral("99/99"), p.x(), p.y(), 187, 56);
    em_page->setDisplayOnly(true);
    em_page->setTextColor(kRed);
    p = at(1943, 32, colX, 700);
    st_font = place<rt::StaticText>(this, "st_font", popup ? QStringLiteral("字体缩放：") : QStringLiteral("字体缩放"),
                                    p.x(), p.y(), 283, 60);
    p = at(2249, 92, colX, 940);
    ddlb_pre = place<rt::DropDownListBox>(this, "ddlb_pre", QString(), p.x(), p.y(), 320, 352);
    ddlb_pre->setAllowEdit(true);
    ddlb_pre->setItems(zoomPresets());
    // The box ends before the zoom list beside it; its step buttons lie
    // within it.
    p = at(1952, 100, colX + 9, 768);
    cb_font_1 = place<rt::CommandButton>(this, "cb_font_1", QStringLiteral("<"), p.x(), p.y(), 69, 68);
    // The button sits 9 units inside the right end of the font box: 1943 + 300 - 73 - 9 = 2161, so
    // it ends at 2234 and the box at 2243. The resize handler repeats the 9 units at both ends.
    p = at(1943 + 300 - 73 - 9, 100, colX + 300 - 73 - 9, 768);
    cb_font_2 = place<rt::CommandButton>(this, "cb_font_2", QStringLiteral(">"), p.x(), p.y(), 73, 68);
    // The box is created after the two buttons and covers their places, so it would lie over them;
    // they are brought to the top below for that reason.
    p = at(1943, 92, colX, 760);
    em_font = place<rt::EditMask>(this, "em_font", QString(), p.x(), p.y(), 300, 80);
    em_font->setMask(QStringLiteral("###"), rt::MaskDataType::Numeric);
    // The two step buttons lie on the ends of the box; the number stands
    // between them, never under them.
    cb_font_1->setBringToTop(true);
    cb_font_2->setBringToTop(true);
    if (QLineEdit* box = em_font->lineEdit()) {
        // These are pixels of the real widgets, not window units, so the buttons and the box must
        // have been moved and resized before. The right edge of a QRect is its last pixel, hence
        // the + 1: a box starting at 100 with a button whose last pixel is 115 needs a left margin
        // of 16.
        const QRect field = box->geometry();
        const int left = cb_font_1->widget()->geometry().right() - field.left() + 1;
        const int right = field.right() - cb_font_2->widget()->geometry().left() + 1;
        // A button lying outside the box would give a negative margin; it counts as none.
        box->setTextMargins(std::max(0, left), 0, std::max(0, right), 0);
        box->setAlignment(Qt::AlignCenter);
    }

    p = at(14, 40, colX, 20);
    cb_first = place<rt::CommandButton>(this, "cb_first", QStringLiteral("首页"), p.x(), p.y(), bw, 108);
    p = at(279, 40, colX, 140);
    cb_prior = place<rt::CommandButton>(this, "cb_prior", QStringLiteral("上页"), p.x(), p.y(), bw, 108);
    p = at(539, 40, colX, 260);
    cb_next = place<rt::CommandButton>(this, "cb_next", QStringLiteral("下页"), p.x(), p.y(), bw, 108);
    p = at(800, 40, colX, 380);
    cb_last = place<rt::CommandButton>(this, "cb_last", QStringLiteral("末页"), p.x(), p.y(), bw, 108);
    // The four buttons of the row stand a little apart.
    constexpr int kRowButton = 279;
    p = at(3506, 32, colX, 1080);
    // At a width of 279 each button of the row ends before the next begins: cb_print runs from
    // 2917 to 3196 and cb_printer starts at 3214. In the popup they stand below one another and
    // take the full 320.
    cb_option = place<rt::CommandButton>(this, "cb_option", QStringLiteral("打印参数"), p.x(), p.y(), popup ? 320 : kRowButton, 108);
    p = at(3214, 32, colX, 1200);
    cb_printer = place<rt::CommandButton>(this, "cb_printer", QStringLiteral("打印机"), p.x(), p.y(), popup ? 320 : kRowButton, 108);
    p = at(2917, 32, colX, 1320);
    cb_print = place<rt::CommandButton>(this, "cb_print", QStringLiteral("打印(&P)"), p.x(), p.y(), popup ? 320 : kRowButton, 108);
    p = at(3799, 32, colX, 1440);
    cb_exit = place<rt::CommandButton>(this, "cb_exit", QStringLiteral("退出(&X)"), p.x(), p.y(), popup ? 320 : kRowButton, 108);

    // ---- events -------------------------------------------------------------
    declare(QStringLiteral("ue_set_page"));
    declare(QStringLiteral("ue_zoom"));
    declare(QStringLiteral("ue_exit"));
    on(QStringLiteral("ue_set_page"), [this] { ue_set_page(); });
    // The ratio comes as argument 0 and reads as 0.0 when it is missing or no double. A text goes
    // along only if the event says that its long parameter is a string; otherwise ue_zoom gets an
    // empty one.
    on(QStringLiteral("ue_zoom"), [this](rt::Event& e) {
        const double scale = e.argIf<double>(0) ? *e.argIf<double>(0) : 0.0;
        ue_zoom(scale, e.longParmIsString ? e.stringParm : QString());
    });

    on(QStringLiteral("open"), [this] {
        // The copy comes before all else, because every later step works on the definition and
        // rows in dw_print. Without a source the window closes and must not run on into those
        // steps.
        if (!wf_copy_caller()) {
            rt::MessageBox(QStringLiteral("警告"), QStringLiteral("没有要预览的数据窗口,不能打印！"));
            rt::Close(this);
            return;
        }
        dw_print->Modify(QStringLiteral("datawindow.print.preview=yes datawindow.print.preview.rulers=yes"));
        TriggerEvent(QStringLiteral("ue_set_page"));
        QString name = dw_print->Describe(QStringLiteral("datawindow.print.documentname"));
        // Describe answers "?" or "!" when there is no document name to give; neither may show up
        // in the title.
        if (name == QLatin1String("?") || name == QLatin1String("!"))
            name.clear();
        setTitle(name + QStringLiteral("  预览"));
        // The shown ratio, id_zoom_scale and the font number are set together to 100%, so that box
        // and stored scale agree from the start.
        ddlb_pre->setText(QStringLiteral("100%"));
        id_zoom_scale = 1.0;
        em_font->setText(QStringLiteral("100"));
        cb_exit->SetFocus();
        // The window's own part runs last, when copy, title and ratios are in place; the popup may
        // close the window in it.
        wf_opened();
    });
    on(QStringLiteral("key"), [this](rt::Event& e) {
        if (e.argLong(0) == rt::Key::Escape)
            rt::Close(this);
    });
    on(QStringLiteral("resize"), [this, popup](rt::Event& e) {
        const int newwidth = int(e.argLong(1)), newheight = int(e.argLong(2));
        if (!popup) {
            // The view takes the full width and whatever height is left below its own top edge, so
            // the strip above it stays free. A window lower than the strip gives 0, not a negative
            // height.
            dw_print->Resize(std::max(0, newwidth), std::max(0, newheight - dw_print->y()));
            return;
        }
        // The column is as wide as a button and six margins: 320 + 54 = 374, the number used in
        // the design places. For a window 3758 wide cb_first lands at 3758 - 374 + 27 = 3411,
        // which is colX again.
        const int ww = cb_first->width() + 6 * kPopupMarginX;
        dw_print->Resize(std::max(0, newwidth - ww - kPopupMarginX),
                         std::max(0, newheight - dw_print->y() - kPopupMarginY));
        cb_first->setX(newwidth - ww + 3 * kPopupMarginX);
        const int x = cb_first->x();
        for (rt::Control* c : std::initializer_list<rt::Control*>{cb_prior, cb_last, cb_next, cb_printer, cb_print, cb_exit,
                                                                  cb_option, cbx_rule, ddlb_pre, st_1, st_scale, st_font,
                                                                  em_font})
            c->setX(x);
        // The page box and the two step buttons are placed from their neighbours, so this has to
        // follow the loop that moves st_1 and em_font.
        em_page->setX(st_1->x() + st_1->width() + 4);
        cb_font_1->setX(em_font->x() + 9);
        cb_font_2->setX(em_font->x() + em_font->width() - cb_font_2->width() - 9);
    });

    // ---- controls' events ------------------------------------------------------
    ddlb_pre->on(QStringLiteral("modified"), [this] { ddlb_pre_modified(); });
    // A pick from the list takes the same way as a typed ratio, so ddlb_pre_modified is the one
    // place that handles both.
    ddlb_pre->on(QStringLiteral("selectionchanged"), [this] { ddlb_pre->TriggerEvent(QStringLiteral("modified")); });
    cbx_rule->on(QStringLiteral("clicked"), [this] { cbx_rule_clicked(); });
    cb_font_1->on(QStringLiteral("clicked"), [this] { cb_font_clicked(-5); });
    cb_font_2->on(QStringLiteral("clicked"), [this] { cb_font_clicked(+5); });
    em_font->on(QStringLiteral("modified"), [this] { em_font_modified(); });
    cb_first->on(QStringLiteral("clicked"), [this] { dw_print->ScrollToRow(0); });
    cb_prior->on(QStringLiteral("clicked"), [this] { dw_print->ScrollPriorPage(); });
    cb_next->on(QStringLiteral("clicked"), [this] { dw_print->ScrollNextPage(); });
    // A row number far beyond the usual stands for the end, so the row count need not be asked
    // for.
    cb_last->on(QStringLiteral("clicked"), [this] { dw_print->ScrollToRow(9999999); });
    cb_option->on(QStringLiteral("clicked"), [this] { cb_option_clicked(); });
    cb_printer->on(QStringLiteral("clicked"), [this] { cb_printer_clicked(); });
    cb_print->on(QStringLiteral("clicked"), [this] { cb_print_clicked(); });
    cb_exit->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
    // The pages are at the keys as well, wherever the cursor is in the
    // window, and so are 打印 and 导出 at the list's keys for them (the two
    // captions share the letter P); the buttons' tips name them.
    const std::pair<rt::CommandButton*, QKeyCombination> pageKeys[] = {
        {cb_first, QKeyCombination(Qt::ControlModifier, Qt::Key_Home)},
        {cb_prior, QKeyCombination(Qt::Key_PageUp)},
        {cb_next, QKeyCombination(Qt::Key_PageDown)},
        {cb_last, QKeyCombination(Qt::ControlModifier, Qt::Key_End)},
        {cb_print, QKeyCombination(Qt::ControlModifier, Qt::Key_P)},
        {cb_1, QKeyCombination(Qt::ControlModifier, Qt::Key_E)},
    };
    // The display ratio steps through its list at Ctrl++ and Ctrl+- and
    // goes back to 100% at Ctrl+0, wherever the cursor is; the box's tip
    // names the keys. A number typed into the box is taken as it is typed,
    // not completed to a longer entry of the list (50 is not 500%).
    const std::pair<QKeyCombination, int> zoomKeys[] = {
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 1},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus), 1},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Equal), 1},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), -1},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_0), 0},
    };
    // Each handler keeps its own copy of the step, since the table is gone once the constructor
    // returns. Plus is listed with and without Shift and as the equals key, because many keyboards
    // have both signs on one key. Returning true reports the key as used.
    for (const auto& zoom : zoomKeys) {
        const int step = zoom.second;
        setCommandKey(zoom.first, [this, step] {
            wf_step_zoom(step);
            return true;
        });
    }
    ddlb_pre->widget()->setToolTip(QStringLiteral("显示比例 (放大 Ctrl++，缩小 Ctrl+-，100% Ctrl+0)"));
    if (QComboBox* box = ddlb_pre->comboBox())
        box->setCompleter(nullptr);
    for (const auto& page : pageKeys) {
        rt::CommandButton* button = page.first;
        // cb_1 is not created for the popup, so Ctrl+E gets no handler there.
        if (!button)
            continue;
        // The tip is the caption without its "(&P)" mark, followed by the key in the platform's
        // own spelling: 打印(&P) becomes something like 打印 (Ctrl+P).
        button->widget()->setToolTip(QString(button->text()).remove(QStringLiteral("(&P)")) + QStringLiteral(" (") +
                                     QKeySequence(page.second).toString(QKeySequence::NativeText) + QLatin1Char(')'));
        setCommandKey(page.second, [button] {
            // A key does only what a click could do. For a hidden or disabled button it reports
            // false, as not handled, so switching the button off switches off its key too.
            if (!button->visible() || !button->enabled())
                return false;
            button->TriggerEvent(QStringLiteral("clicked"));
            return true;
        });
    }

    // Posted, not triggered: the page display is worked out after the scroll or row change has run
    // its course, not in the middle of it.
    dw_print->on(QStringLiteral("scrollvertical"), [this] { PostEvent(QStringLiteral("ue_set_page")); });
    dw_print->on(QStringLiteral("rowfocuschanged"), [this] { PostEvent(QStringLiteral("ue_set_page")); });
    dw_print->on(QStringLiteral("clicked"), [this] { dw_print_clicked(); });
    dw_print->on(QStringLiteral("rbuttondown"), [this] { dw_print_rbuttondown(); });
    dw_print->declare(QStringLiteral("ue_lbuttondown"));
    dw_print->declare(QStringLiteral("ue_mousemove"));
    dw_print->on(QStringLiteral("ue_lbuttondown"), [this](rt::Event& e) {
        dw_print_lbuttondown(static_cast<unsigned long>(e.argLong(0)), int(e.argLong(1)), int(e.argLong(2)));
    });
    dw_print->on(QStringLiteral("ue_mousemove"), [this](rt::Event& e) {
        dw_print_mousemove(static_cast<unsigned long>(e.argLong(0)), int(e.argLong(1)), int(e.argLong(2)));
    });
    if (QWidget* vp = dw_print->viewport()) {
        // Without tracking, Qt reports moves only while a button is held down, and ue_mousemove
        // would miss the plain hovering.
        vp->setMouseTracking(true);
        vp->installEventFilter(this);
    }
}

// The preview's left press and mouse moves, as the window system reports
// them to the control.
bool w_preview_base::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees just the viewport's events, and of these a move always goes on, but a press
    // only when it is the left button's.
    if (dw_print && watched == dw_print->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint pos = me->position().toPoint();
            // The first argument is 1 while the left button is held and 0 otherwise. On a left
            // press it is already 1, because Qt counts the pressed button among buttons(). The two
            // others are the position in viewport pixels.
            const long flags = long(me->buttons() & Qt::LeftButton ? 1 : 0);
            if (event->type() == QEvent::MouseMove)
                dw_print->TriggerEvent(QStringLiteral("ue_mousemove"), rt::Args{flags, long(pos.x()), long(pos.y())});
            else if (me->button() == Qt::LeftButton)
                dw_print->TriggerEvent(QStringLiteral("ue_lbuttondown"), rt::Args{flags, long(pos.x()), long(pos.y())});
        }
    }
    // The event is passed on and not swallowed here, so the data window still gets its own presses
    // and moves.
    return rt::Window::eventFilter(watched, event);
}

// The caller's syntax and full state into dw_print; false when there is no
// data window to copy (none passed, or the caller is gone).
bool w_preview_base::wf_copy_caller()
{
    const rt::Message& m = rt::message();
    idw_data = m.object<rt::dw::DataWindow>();
    // Only one source is kept: a DataWindow in the message wins, and a DataStore is looked for
    // when there is none. Clearing ids_data first keeps an old pointer from staying behind.
    ids_data = nullptr;
    if (!idw_data)
        if (auto* const* ds = m.structure<rt::dw::DataStore*>())
            ids_data = *ds;
    return copyGrid(idw_data.data(), ids_data, *dw_print);
}

bool w_preview_base::copyGrid(rt::dw::DataWindow* sourceDw, rt::dw::DataStore* sourceDs, rt::dw::DataWindow& target)
{
    QString syntax;
    QByteArray blob;
    // A source counts only when it has a definition; a DataWindow without one falls through to the
    // DataStore. The syntax carries the layout and the full state the data, so both are needed,
    // and a negative GetFullState ends the copy.
    if (sourceDw && rt::IsValid(sourceDw) && sourceDw->store().hasDefinition()) {
        syntax = sourceDw->Describe(QStringLiteral("datawindow.syntax"));
        if (sourceDw->GetFullState(blob) < 0)
            return false;
    } else if (sourceDs && sourceDs->hasDefinition()) {
        syntax = sourceDs->Describe(QStringLiteral("datawindow.syntax"));
        if (sourceDs->GetFullState(blob) < 0)
            return false;
    } else {
        return false;
    }
    // The definition has to exist before the state is laid over it. The result of Create is not
    // looked at; a definition that failed to come about shows in the hasDefinition test below.
    target.Create(syntax);
    return target.SetFullState(blob) >= 0 && target.store().hasDefinition();
}

// ---- w_printview -------------------------------------------------------------------

w_printview::w_printview() : w_preview_base(QStringLiteral("w_printview"), false)
{
    // Both controls exist here because the base is built with popup false; connecting them in the
    // base would meet null pointers for the popup.
    ddlb_kind->on(QStringLiteral("selectionchanged"), [this] { ddlb_kind_selectionchanged(); });
    cb_1->on(QStringLiteral("clicked"), [this] { cb_1_clicked(); });
    on(QStringLiteral("close"), [] {
        // A file dialog of the preview may have moved the current directory.
        if (!gs_currentpath.isEmpty())
            QDir::setCurrent(gs_currentpath);
    });
}

void w_printview::wf_opened()
{
    // The list shows the orientation the pages have: a layout that asks for
    // landscape, or one that leaves the orientation to the printer and
    // whose columns fit only a turned sheet, is 横向.
    const bool landscape = dw_print->view().renderer().pageSetup().landscape;
    ddlb_kind->SelectItem(landscape ? QStringLiteral("横向") : QStringLiteral("纵向"));
}

void w_printview::ddlb_kind_selectionchanged()
{
    // The orientation codes are 2 for upright and 1 for turned. Anything but 纵向 in the box counts
    // as turned.
    if (ddlb_kind->text() == QStringLiteral("纵向"))
        dw_print->Modify(QStringLiteral("datawindow.print.orientation = 2"));
    else
        dw_print->Modify(QStringLiteral("datawindow.print.orientation = 1"));
    // Other paper, other pages: the page display follows.
    PostEvent(QStringLiteral("ue_set_page"));
}

void w_printview::cb_1_clicked()
{
    // The export gets the preview's own data window, not the caller's, so it works on the copy
    // with the changes made to it here.
    rt::OpenWithParm(QStringLiteral("w_dw_export"), rt::Parm(dw_print), this);
}

// ---- w_dw_print_preview_popup ----------------------------------------------------------

w_dw_print_preview_popup::w_dw_print_preview_popup()
    : w_preview_base(QStringLiteral("w_dw_print_preview_popup"), true)
{
}

void w_dw_print_preview_popup::wf_opened()
{
    // An empty report is copied without complaint by wf_copy_caller, so the rows are tested here.
    // With rows there is nothing more to do.
    if (dw_print->RowCount() > 0)
        return;
    rt::MessageBox(QStringLiteral("警告"), QStringLiteral("没有数据,不能打印！"));
    // Printing and paging are switched off before the close is asked for; the shortcut keys of
    // these buttons then do nothing either, as they test enabled().
    for (rt::Control* c : std::initializer_list<rt::Control*>{cb_printer, cb_print, cb_first, cb_last, cb_prior, cb_next})
        c->setEnabled(false);
    rt::Close(this);
}

} // namespace base
