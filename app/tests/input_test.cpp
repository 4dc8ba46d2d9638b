// The shell driven with keys and clicks as a clerk gives them: typing into
// the log-in windows the moment they appear, Esc and then Shift, leaving the
// program, arranging sheets.
#include "shell_fixture.h"
#include "m_main.h"
#include "operators.h"
#include "options.h"
#include "session.h"
#include "w_login.h"
#include "w_mdi_main.h"

#include "base/globals.h"
#include "realinput.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/menu.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "base/register/docno.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ShellInput : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(start()) << session->error().toStdString();
    }

    // Logs in operator 001 (every right) by typing, and opens the frame.
    rt::Frame* frame()
    {
        addOperator();
        typeNextLogIn();
        EXPECT_TRUE(session->logIn());
        EXPECT_TRUE(session->openFrame()) << session->error().toStdString();
        realinput::settle();
        return rt::currentFrame();
    }

    // What the first operator's dialog said to a number typed into it, and
    // whether it stayed open with what was typed; nothing is stored then.
    struct Refusal {
        QStringList said;
        bool stillOpen = false;
        QString kept;
    };
    static void typeRefusedFirstOperator(app::w_first_operator& first, const QString& number, Refusal& r)
    {
        typeFirstOperator(number);
        realinput::settle();
        for (const auto& m : rt::testing::shownMessages())
            r.said << m.text;
        r.stillOpen = first.isOpen();
        r.kept = first.sle_operid->text();
        EXPECT_EQ(app::operatorCount(rt::sqlca), 0);
    }
};

TEST_F(ShellInput, FirstOperatorAndLogInTakeWhatIsTypedAsSoonAsTheyAppear)
{
    bool focusedAtFirst = false;
    rt::testing::onNextResponseWindow([&focusedAtFirst](rt::Window& w) {
        realinput::settle();
        auto& first = dynamic_cast<app::w_first_operator&>(w);
        focusedAtFirst = realinput::focused() && realinput::focused() == first.sle_operid->widget();
        typeFirstOperator(QStringLiteral("001"));
    });
    bool loginFocus = false;
    rt::testing::onNextResponseWindow([&loginFocus](rt::Window& w) {
        realinput::settle();
        auto& login = dynamic_cast<app::w_login&>(w);
        loginFocus = realinput::focused() && realinput::focused() == login.sle_operid->widget();
        realinput::type(QStringLiteral("001"));
        realinput::key(Qt::Key_Tab);
        realinput::type(QStringLiteral("s3cret!"));
        realinput::key(Qt::Key_Return);
    });
    ASSERT_TRUE(session->logIn()) << session->error().toStdString();
    EXPECT_TRUE(focusedAtFirst);
    EXPECT_TRUE(loginFocus);
    EXPECT_EQ(gs_operid, QStringLiteral("001"));
    EXPECT_EQ(gs_opername, QStringLiteral("张三"));
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// The goods documents carry the operator's number in their own numbers of
// 20 characters: a first operator whose number leaves them no room is
// refused with the reason, and the form keeps what was typed.
TEST_F(ShellInput, FirstOperatorNumberTooLongForTheDocumentNumbersIsRefused)
{
    const int room = base::docNoOperatorRoom();
    ASSERT_EQ(room, 7);
    Refusal r;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        realinput::settle();
        auto& first = dynamic_cast<app::w_first_operator&>(w);
        typeRefusedFirstOperator(first, QStringLiteral("ZHANG123"), r);
        // One character fewer fits.
        realinput::click(first.sle_operid->widget());
        realinput::key(Qt::Key_End);
        realinput::key(Qt::Key_Backspace);
        // The name and passwords are still there: Return saves at once.
        realinput::key(Qt::Key_Return);
    });
    rt::testing::onNextResponseWindow([](rt::Window&) {
        realinput::settle();
        realinput::type(QStringLiteral("ZHANG12"));
        realinput::key(Qt::Key_Tab);
        realinput::type(QStringLiteral("s3cret!"));
        realinput::key(Qt::Key_Return);
    });
    ASSERT_TRUE(session->logIn()) << session->error().toStdString();
    ASSERT_EQ(r.said.size(), 1);
    EXPECT_EQ(r.said.first(), QStringLiteral("操作员编号不能超过7位!\n单据编号由前缀、日期、操作员编号和流水号组成，最长20位，"
                                           "更长的操作员编号无法生成单据编号。"));
    EXPECT_TRUE(r.stillOpen);
    EXPECT_EQ(r.kept, QStringLiteral("ZHANG123"));
    EXPECT_EQ(gs_operid, QStringLiteral("ZHANG12"));
    // Its receipts get numbers that fit.
    const QString number =
        base::f_get_docno(*base::docNoRule(QStringLiteral("w_car_boutique_cg_storage")), QDateTime::currentDateTime());
    EXPECT_EQ(number.size(), base::kDocNoWidth) << number.toStdString();
    EXPECT_TRUE(number.contains(QStringLiteral("ZHANG12")));
}

// A number with blanks would go into every document number: the first
// operator's dialog refuses it as the operators' command does, and the form
// keeps what was typed; nothing is stored.
TEST_F(ShellInput, FirstOperatorNumberWithBlanksIsRefused)
{
    Refusal r;
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        realinput::settle();
        auto& first = dynamic_cast<app::w_first_operator&>(w);
        typeRefusedFirstOperator(first, QStringLiteral(" 0 5"), r);
        rt::Close(&first);
    });
    EXPECT_FALSE(session->logIn());
    ASSERT_EQ(r.said.size(), 1);
    EXPECT_EQ(r.said.first(), QStringLiteral("操作员编号中不能有空格!\n操作员编号写进每一张单据的编号里。"));
    EXPECT_TRUE(r.stillOpen);
    EXPECT_EQ(r.kept, QStringLiteral(" 0 5"));
    EXPECT_EQ(app::operatorCount(rt::sqlca), 0);
}

TEST_F(ShellInput, ShiftAndCtrlAfterAnEscThatClosedASheetDoNothing)
{
    rt::Frame* f = frame();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_unit_register_list")), 1);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_transit_line_list")), 1);
    realinput::settle();
    QPointer<rt::Window> lines = rt::WindowRegistry::findOpen(QStringLiteral("w_transit_line_list"));
    QPointer<rt::Window> units = rt::WindowRegistry::findOpen(QStringLiteral("w_car_unit_register_list"));
    ASSERT_TRUE(lines && units);
    ASSERT_EQ(f->GetActiveSheet(), lines.data());

    // Esc closes the sheet in front; its release never reaches a window
    // (the window system had none to give it to).
    ASSERT_TRUE(realinput::press(Qt::Key_Escape));
    realinput::settle();
    EXPECT_FALSE(lines && lines->isOpen());
    ASSERT_TRUE(units && units->isOpen());
    units->SetFocus();
    realinput::settle();
    rt::testing::clearMessages();

    for (const Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Shift}) {
        ASSERT_TRUE(realinput::key(k));
        realinput::settle();
    }
    EXPECT_TRUE(units && units->isOpen());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    EXPECT_FALSE(rt::KeyDown(rt::Key::Escape));

    // A real Esc still closes the next sheet.
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    EXPECT_FALSE(units && units->isOpen());
}

TEST_F(ShellInput, LeavingTheProgramAsksBeforeAnySheetCloses)
{
    rt::Frame* f = frame();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_unit_register_list")), 1);
    const int sheets = int(f->sheets().size());
    ASSERT_GE(sheets, 1);

    // 否: the frame and every sheet stay as they were.
    rt::testing::answerNextMessageBox(2);
    EXPECT_EQ(f->menu()->clickItem(QStringLiteral("m_exit")), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("确定要退出系统吗?"));
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(int(f->sheets().size()), sheets);

    // 是: everything closes.
    rt::testing::answerNextMessageBox(1);
    f->menu()->clickItem(QStringLiteral("m_exit"));
    EXPECT_TRUE(rt::WindowRegistry::openWindows().isEmpty());
}

TEST_F(ShellInput, CascadeKeepsTheSheetsReadable)
{
    rt::Frame* f = frame();
    ASSERT_NE(f, nullptr);
    f->widget()->resize(1600, 1000);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_unit_register_list")), 1);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_transit_line_list")), 1);
    realinput::settle();
    ASSERT_EQ(f->menu()->clickItem(QStringLiteral("m_cascade")), 1);
    realinput::settle();
    QMdiArea* area = f->mdiArea();
    const QRect client = area->viewport()->rect();
    QList<QRect> seen;
    for (rt::Window* s : f->sheets()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(s->widget());
        ASSERT_NE(sub, nullptr);
        const QRect g = sub->geometry();
        EXPECT_GT(g.height(), 200) << s->className().toStdString() << " shrank to its title bar";
        EXPECT_GT(g.width(), 300) << s->className().toStdString();
        EXPECT_TRUE(client.contains(g)) << s->className().toStdString();
        for (const QRect& o : seen)
            EXPECT_NE(o.topLeft(), g.topLeft()); // each one a step further
        seen << g;
    }
    EXPECT_GE(seen.size(), 2);
}

// The letters a list toolbar's captions show work in their sheet and win
// over the main menu's (配件管理(&P), 管理文档(&D)) while the sheet is in
// front: 新增(A) opens the form, 打印(P) the preview, 删除(D) is the sheet's, and
// 退出(X) closes it.
TEST_F(ShellInput, AListToolbarsLettersWorkInItsSheetBeforeTheMainMenus)
{
    rt::Frame* f = frame();
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* sheet;
        Qt::Key letter;
        bool opensWindow; // a response window opens (新增's form, 打印's preview)
        bool closes;      // the sheet closes (退出)
    };
    const Case cases[] = {
        {"w_car_main_information", Qt::Key_A, true, false},
        {"w_car_main_information", Qt::Key_D, false, false},
        {"w_car_main_information", Qt::Key_P, true, false},
        {"w_car_main_information", Qt::Key_X, false, true},
        {"w_car_partinfo_information", Qt::Key_A, true, false},
        {"w_car_partinfo_information", Qt::Key_D, false, false},
        {"w_car_partinfo_information", Qt::Key_X, false, true},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.sheet);
        SCOPED_TRACE(name.toStdString() + " Alt+" + char('A' + (c.letter - Qt::Key_A)));
        ASSERT_EQ(app::openRegister(name), 1);
        realinput::settle();
        QPointer<rt::Window> sheet = rt::WindowRegistry::findOpen(name);
        ASSERT_TRUE(sheet);
        ASSERT_EQ(f->GetActiveSheet(), sheet.data());
        const std::size_t responses = rt::testing::shownResponseWindows().size();
        ASSERT_TRUE(realinput::key(c.letter, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the main menu opened instead";
        if (auto* popup = QApplication::activePopupWidget())
            popup->close();
        EXPECT_EQ(rt::testing::shownResponseWindows().size() > responses, c.opensWindow);
        EXPECT_EQ(!(sheet && sheet->isOpen()), c.closes);
        if (sheet && sheet->isOpen()) {
            rt::Close(sheet);
            realinput::settle();
        }
    }
}

} // namespace
