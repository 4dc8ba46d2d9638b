// The print options dialog w_print_setup.
#include "base/print/w_print_setup.h"

#include "base/print/print_functions.h"

#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QLineEdit>
#include <QWidget>

namespace base {

namespace {

const QString kTip = QStringLiteral("提示");
constexpr long kRed = 255;       // RGB(255, 0, 0)
constexpr long kWhite = 16777215;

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

// The whole-number value of a copies text; 0 when it is none.
int copiesOf(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

w_print_setup::w_print_setup() : rt::Window(QStringLiteral("w_print_setup"))
{
    setWindowType(rt::WindowType::Response);
    setTitle(QStringLiteral("打印机设置"));
    setTitleBar(true);
    setControlMenu(true);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setCenter(true);
    Resize(1737, 1052);

    gb_1 = place<rt::GroupBox>(this, "gb_1", QStringLiteral("页面范围"), 46, 36, 1243, 560);
    gb_1->setTabOrder(10);
    rb_all = place<rt::RadioButton>(this, "rb_all", QStringLiteral("全部(&A)"), 114, 120, 302, 76);
    rb_all->setChecked(true);
    rb_curr = place<rt::RadioButton>(this, "rb_curr", QStringLiteral("当前页(&e)"), 114, 204, 357, 76);
    rb_range = place<rt::RadioButton>(this, "rb_range", QStringLiteral("页码范围(&G)"), 110, 288, 430, 76);
    sle_page_range = place<rt::SingleLineEdit>(this, "sle_page_range", QString(), 549, 284, 654, 76);
    // The field follows the mode: rb_range enables it, the other two buttons disable it again. It
    // starts disabled because rb_all starts checked.
    sle_page_range->setEnabled(false);
    sle_page_range->setTextColor(kRed);
    sle_page_range->setBackColor(kWhite);
    sle_page_range->setTabOrder(30);
    st_1 = place<rt::StaticText>(this, "st_1", QStringLiteral("请键入页码和用“-”或“,”分隔的页码范"), 119, 412, 1111, 76);
    st_1->setEnabled(false);
    st_1->setTextColor(kRed);
    st_2 = place<rt::StaticText>(this, "st_2", QStringLiteral("围（例如：1,3,5-12）。"), 119, 492, 740, 76);
    st_2->setEnabled(false);
    st_2->setTextColor(kRed);
    gb_2 = place<rt::GroupBox>(this, "gb_2", QStringLiteral("副本"), 46, 632, 1243, 184);
    gb_2->setTabOrder(20);
    st_3 = place<rt::StaticText>(this, "st_3", QStringLiteral("打印份数"), 142, 712, 247, 64);
    st_3->setEnabled(false);
    em_copy = place<rt::EditMask>(this, "em_copy", QString(), 407, 700, 475, 76);
    // The mask is set before the text, so the starting 1 goes into a field that is already
    // numeric. Its three places also bound the number of copies at 999.
    em_copy->setMask(QStringLiteral("###"), rt::MaskDataType::Numeric);
    em_copy->setText(QStringLiteral("1"));
    em_copy->setBackColor(kWhite);
    em_copy->setTabOrder(40);
    cb_1 = place<rt::CommandButton>(this, "cb_1", QStringLiteral("确定"), 1353, 64, 334, 100);
    cb_1->setDefault(true);
    cb_1->setTabOrder(50);
    cb_2 = place<rt::CommandButton>(this, "cb_2", QStringLiteral("放弃"), 1353, 188, 334, 100);
    cb_2->setTabOrder(60);

    // Every opening starts from what the controls show: all pages, one copy. Mode 1 is all pages,
    // 2 a typed range, 3 the current page; cb_1_clicked decides by this number and hands it to the
    // caller.
    on(QStringLiteral("open"), [this] {
        ii_print_mode = 1;
        ii_print_copies = 1;
    });
    on(QStringLiteral("close"), [this] {
        // The focus leaves the dialog's fields before they go away with it.
        if (QWidget* focused = client()->focusWidget())
            focused->clearFocus();
    });
    on(QStringLiteral("key"), [this](rt::Event& e) {
        // Esc runs the handler of 放弃, so both ways out return the same -1.
        if (e.argLong(0) == rt::Key::Escape)
            cb_2->TriggerEvent(QStringLiteral("clicked"));
    });
    rb_all->on(QStringLiteral("clicked"), [this] {
        ii_print_mode = 1;
        sle_page_range->setEnabled(false);
    });
    rb_curr->on(QStringLiteral("clicked"), [this] {
        ii_print_mode = 3;
        sle_page_range->setEnabled(false);
    });
    rb_range->on(QStringLiteral("clicked"), [this] {
        ii_print_mode = 2;
        sle_page_range->setEnabled(true);
        sle_page_range->SetFocus();
    });
    sle_page_range->on(QStringLiteral("modified"), [this] { wf_check_range_chars(); });
    em_copy->on(QStringLiteral("losefocus"), [this] { wf_check_copies(); });
    cb_1->on(QStringLiteral("clicked"), [this] { cb_1_clicked(); });
    cb_2->on(QStringLiteral("clicked"), [this] { cb_2_clicked(); });
}

int w_print_setup::wf_check_range_chars()
{
    // badChar counts from 1 and is 0 when no character is refused, so one number serves the
    // message, the selection and the result. With a bad third character the message names 3 and
    // exactly that character is selected for retyping.
    const int pos = checkPageRange(sle_page_range->text()).badChar;
    if (pos == 0)
        return 0;
    rt::MessageBox(kTip, QStringLiteral("页码范围中第") + QString::number(pos) + QStringLiteral("位是非法字符，请修改!!!"));
    sle_page_range->SetFocus();
    sle_page_range->SelectText(pos, 1);
    return pos;
}

bool w_print_setup::wf_check_copies()
{
    // A text the mask cannot hold ("1.5", "1234") is no number of copies:
    // it is refused as a count below one, and stays to be mended.
    if (em_copy->holdsText() && copiesOf(em_copy->text()) >= 1)
        return true;
    // The message box can take the focus from em_copy, and its losefocus handler then enters this
    // method again. The flag makes that inner call return false at once, without a second message
    // on top of the first.
    if (m_tellingCopies)
        return false;
    m_tellingCopies = true;
    rt::MessageBox(kTip, QStringLiteral("打印份数应该是大于或等于1的数值!!!"));
    m_tellingCopies = false;
    // The focus goes back only after the message is closed and the flag is down, so that leaving
    // the field again with a bad number is reported anew.
    em_copy->SetFocus();
    return false;
}

void w_print_setup::cb_1_clicked()
{
    // All pages are handed on as the range "0", never as an empty text.
    if (ii_print_mode == 1)
        is_print_range = QStringLiteral("0");
    if (ii_print_mode == 2) {
        // The character check comes first and has already told the user and selected the place
        // when it returns a position, so nothing more is said here.
        if (wf_check_range_chars() > 0)
            return;
        const QString text = sle_page_range->text();
        if (text.trimmed().isEmpty()) {
            ii_print_mode = 1;
            is_print_range = QStringLiteral("0");
        } else {
            // Allowed characters alone do not make a range: this looks at the parts between the
            // commas, and the faulty part is selected whole, from badPartStart over badPartLength
            // characters.
            const PageRangeCheck c = checkPageRange(text);
            if (!c.ok()) {
                rt::MessageBox(kTip, QStringLiteral("页码范围格式不正确（例如：1,3,5-12），请修改!!!"));
                sle_page_range->SetFocus();
                sle_page_range->SelectText(c.badPartStart, c.badPartLength);
                return;
            }
            // "1，3" as the input method types it is handed on as 1,3.
            is_print_range = asciiPageRange(text);
        }
    }
    // Enter presses 确定 without leaving the copies field: its check runs here too.
    if (!wf_check_copies())
        return;
    // The check above lets through only a count of at least 1 that the three-place mask can hold,
    // so the value fits into 16 bits.
    ii_print_copies = std::int16_t(copiesOf(em_copy->text()));
    // The answer is one text of mode, range and copies joined by "&": pages 1,3,5-12 in two copies
    // return "2&1,3,5-12&2", and all pages once return "1&0&1". A caller splits it at the "&", so
    // the order of the three must stay.
    rt::CloseWithReturn(this, QString::number(ii_print_mode) + QLatin1Char('&') + is_print_range + QLatin1Char('&') +
                                  QString::number(ii_print_copies));
}

// Giving up returns the number -1 instead of a text, which tells it apart from any choice made
// with 确定.
void w_print_setup::cb_2_clicked() { rt::CloseWithReturn(this, -1); }

} // namespace base
