/*
 * Builds the two dialogs that let an operator in: the log-in, and the form that creates the first
 * operator in an empty database. Each constructor lays out its controls with the shared helpers
 * and ties the buttons to tryLogin() or save(), which pass the typed text to the operator
 * functions over rt::sqlca. Success closes the window with the operator's number; cancelling
 * closes it without a value. Only the log-in sets the operator globals, so creating the first
 * operator does not log anyone in.
 */
#include "w_login.h"

#include "base/globals.h"
#include "base/n_global.h"
#include "operators.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace app {

namespace {

QString appTitle()
{
    // gvar may still be null or its name empty; a box then gets a general title.
    return gvar && !gvar->gs_appname.isEmpty() ? gvar->gs_appname : QStringLiteral("提示");
}

rt::StaticText* label(rt::Window* w, const QString& name, const QString& text, int x, int y)
{
    auto* st = new rt::StaticText(w, name);
    st->setText(text);
    st->Move(x, y);
    // A label at x 60 ends at 390, which leaves 30 before the fields at 420; right alignment puts
    // the text next to its field.
    st->Resize(330, 72);
    st->setAlignment(rt::Alignment::Right);
    return st;
}

rt::SingleLineEdit* edit(rt::Window* w, const QString& name, int x, int y, int tab, int limit)
{
    auto* e = new rt::SingleLineEdit(w, name);
    e->Move(x, y);
    e->Resize(800, 84);
    e->setTabOrder(tab);
    e->setLimit(limit);
    return e;
}

rt::CommandButton* button(rt::Window* w, const QString& name, const QString& text, int x, int y, int tab)
{
    auto* b = new rt::CommandButton(w, name);
    b->setText(text);
    b->Move(x, y);
    b->Resize(320, 100);
    b->setTabOrder(tab);
    return b;
}

// Both dialogs share the width of 1400, which holds the fields (420 + 800 = 1220) and the second
// button (900 + 320 = 1220); only the height differs.
void setupDialog(rt::Window* w, const QString& title, int height)
{
    w->setWindowType(rt::WindowType::Response);
    w->setTitle(title);
    w->setMinBox(false);
    w->setMaxBox(false);
    w->setResizable(false);
    w->setCenter(true);
    w->Resize(1400, height);
}

} // namespace

w_login::w_login() : rt::Window(QStringLiteral("w_login"))
{
    setupDialog(this, QStringLiteral("操作员登录"), 560);
    label(this, QStringLiteral("st_operid"), QStringLiteral("操作员编号:"), 60, 80);
    sle_operid = edit(this, QStringLiteral("sle_operid"), 420, 72, 10, 20);
    label(this, QStringLiteral("st_password"), QStringLiteral("密码:"), 60, 200);
    sle_password = edit(this, QStringLiteral("sle_password"), 420, 192, 20, 40);
    sle_password->setPassword(true);
    cb_ok = button(this, QStringLiteral("cb_ok"), QStringLiteral("登录(&O)"), 420, 360, 30);
    cb_ok->setDefault(true);
    cb_cancel = button(this, QStringLiteral("cb_cancel"), QStringLiteral("取消(&C)"), 900, 360, 40);

    on(QStringLiteral("open"), [this] { sle_operid->SetFocus(); });
    cb_ok->on(QStringLiteral("clicked"), [this] { tryLogin(); });
    cb_cancel->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
}

// Runs one attempt: an accepted one fills the globals and closes, a failed one explains itself and
// leaves the window open until the refusals are used up.
void w_login::tryLogin()
{
    OperatorInfo op;
    const LoginResult r = checkLogin(rt::sqlca, sle_operid->text(), sle_password->text(), &op);
    if (r == LoginResult::Ok) {
        // Set before the window closes, so whoever opened it finds them filled on return. The
        // number and the name are each kept under two globals, and both of a pair must change
        // together.
        gs_operid = op.operId;
        gs_userid = op.operId;
        gs_opername = op.name;
        gs_user = op.name;
        sle_password->setText({});
        rt::CloseWithReturn(this, rt::Parm(op.operId));
        return;
    }
    // Only a refusal counts; an empty number or another failure leaves the count alone. Nothing
    // sets it back either: refused, empty number, refused, refused closes the window at the fourth
    // try.
    if (r == LoginResult::Refused)
        ++m_attempts;
    sle_password->setText({});
    rt::MessageBox(appTitle(), loginResultText(r), rt::Icon::Exclamation);
    // Tested after the reason was shown, so the last refusal brings two boxes. The window then
    // closes without a value, as on cancel; attempts() holds the count.
    if (m_attempts >= maxAttempts) {
        rt::MessageBox(appTitle(), QStringLiteral("登录失败次数过多，系统将退出!"), rt::Icon::StopSign);
        rt::Close(this);
        return;
    }
    // The password was cleared above, so the cursor goes there unless the number itself is
    // missing.
    if (r == LoginResult::EmptyId)
        sle_operid->SetFocus();
    else
        sle_password->SetFocus();
}

w_first_operator::w_first_operator() : rt::Window(QStringLiteral("w_first_operator"))
{
    setupDialog(this, QStringLiteral("建立第一个操作员"), 920);
    auto* hint = new rt::StaticText(this, QStringLiteral("st_hint"));
    hint->setText(QStringLiteral("数据库中还没有操作员，请建立第一个操作员。"));
    hint->Move(60, 30);
    hint->Resize(1280, 68);
    auto* hint2 = new rt::StaticText(this, QStringLiteral("st_hint2"));
    hint2->setText(QStringLiteral("第一个操作员拥有全部权限。"));
    hint2->Move(60, 100);
    hint2->Resize(1280, 68);
    label(this, QStringLiteral("st_operid"), QStringLiteral("操作员编号:"), 60, 210);
    sle_operid = edit(this, QStringLiteral("sle_operid"), 420, 202, 10, 20);
    label(this, QStringLiteral("st_name"), QStringLiteral("姓名:"), 60, 330);
    // The name's limit is the shared constant operatorNameWidth rather than a number of its own,
    // so a change there reaches this field.
    sle_name = edit(this, QStringLiteral("sle_name"), 420, 322, 20, operatorNameWidth);
    label(this, QStringLiteral("st_password"), QStringLiteral("密码:"), 60, 450);
    sle_password = edit(this, QStringLiteral("sle_password"), 420, 442, 30, 40);
    sle_password->setPassword(true);
    label(this, QStringLiteral("st_confirm"), QStringLiteral("确认密码:"), 60, 570);
    sle_confirm = edit(this, QStringLiteral("sle_confirm"), 420, 562, 40, 40);
    sle_confirm->setPassword(true);
    cb_ok = button(this, QStringLiteral("cb_ok"), QStringLiteral("确定(&O)"), 420, 720, 50);
    cb_ok->setDefault(true);
    cb_cancel = button(this, QStringLiteral("cb_cancel"), QStringLiteral("取消(&C)"), 900, 720, 60);

    on(QStringLiteral("open"), [this] { sle_operid->SetFocus(); });
    cb_ok->on(QStringLiteral("clicked"), [this] { save(); });
    cb_cancel->on(QStringLiteral("clicked"), [this] { rt::Close(this); });
}

void w_first_operator::save()
{
    // Checked before the database is touched. Only the confirmation is cleared, so the first
    // password stays as typed.
    if (sle_password->text() != sle_confirm->text()) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("两次输入的密码不一致!"), rt::Icon::Exclamation);
        sle_confirm->setText({});
        sle_confirm->SetFocus();
        return;
    }
    bool othersExist = false;
    const QString error =
        createFirstOperator(rt::sqlca, sle_operid->text(), sle_name->text(), sle_password->text(), &othersExist);
    // Must come before the general error test: error holds a text in this case too, but it is
    // shown as information and the window closes instead of staying open.
    if (othersExist) {
        // Another workstation made the first operator meanwhile: the log-in
        // comes next, with the operators there are.
        rt::MessageBox(QStringLiteral("提示"), error, rt::Icon::Information);
        sle_password->setText({});
        sle_confirm->setText({});
        // The typed number is handed back although this window created no operator for it.
        rt::CloseWithReturn(this, rt::Parm(sle_operid->text().trimmed()));
        return;
    }
    // The window stays open with its entries kept, so the clerk can correct them and try again.
    if (!error.isEmpty()) {
        rt::MessageBox(QStringLiteral("错误"), error, rt::Icon::StopSign);
        return;
    }
    sle_password->setText({});
    sle_confirm->setText({});
    // Outer blanks are dropped from the returned number: " 001 " gives "001".
    rt::CloseWithReturn(this, rt::Parm(sle_operid->text().trimmed()));
}

} // namespace app
