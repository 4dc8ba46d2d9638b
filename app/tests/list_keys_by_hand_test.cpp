// The register lists as the menu opens them, worked with the keys alone:
// every item of a list's toolbar is at a key that its tip names, and the
// key works wherever the keys are in the list, so 新增 (Ctrl+N) begins the
// register's job from a condition date, a condition field, the 检索 button
// and the grid alike, and the keys come back where they were; the grid's
// menu key opens the toolbar's items as a menu.
#include "shell_fixture.h"
#include "m_main.h"

#include "base/register/w_base_template_basic_list.h"
#include "base/toolbar/n_toolbar_button.h"
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/focus.h"
#include "runtime/ui/frame.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The lists a clerk begins a job in.
const char* const kLists[] = {
    "w_car_oilcard_register_list",  "w_car_roadcard_list",          "w_car_roadcard_charge_list",
    "w_car_nj_register_list",       "w_car_insurance_register_list", "w_car_cost_register_list",
    "w_car_illegal_register_list",  "w_car_accident_register_list",  "w_car_insurance_expire_register_list",
    "w_scheduling_every",
};

class ListKeysByHand : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(openFrameLoggedIn());
    }
    static std::string where(const QWidget* w)
    {
        if (!w)
            return "nowhere";
        std::string out = w->metaObject()->className();
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (!p->objectName().isEmpty())
                return out + " in " + p->objectName().toStdString();
        return out;
    }
};

TEST_F(ListKeysByHand, EveryToolbarItemNamesItsKeyAndNewIsAtCtrlNFromEveryControl)
{
    for (const char* c : kLists) {
        const QString name = QString::fromLatin1(c);
        SCOPED_TRACE(c);
        ASSERT_EQ(app::openRegister(name), 1);
        realinput::settle();
        QPointer<rt::Window> sheet = rt::WindowRegistry::findOpen(name);
        auto* list = qobject_cast<base::w_base_template_basic_list*>(sheet.data());
        ASSERT_NE(list, nullptr);

        // Each item's tip names a key.
        base::qor_vo_toolbar& bar = *list->dw_toolbar;
        for (long i = 1; i <= bar.il_max; ++i)
            if (auto* b = dynamic_cast<base::n_toolbar_button*>(bar.item(i)); b && b->of_getvisible())
                EXPECT_TRUE(b->is_tips.contains(QStringLiteral(" ("))) << "no key in the tip of " << b->is_text.toStdString();

        // Ctrl+N from each control Tab reaches, from the grid round to it.
        QWidget* grid = list->dw_report->widget();
        list->dw_report->SetFocus();
        realinput::settle();
        QStringList stops;
        for (int i = 0; i < 20; ++i) {
            QWidget* at = realinput::focused();
            ASSERT_NE(at, nullptr);
            const std::string here = where(at);
            QString opened;
            shelltest::closeNextFormByEsc(opened);
            ASSERT_TRUE(realinput::key(Qt::Key_N, Qt::ControlModifier));
            realinput::settle();
            ASSERT_FALSE(opened.isEmpty()) << "Ctrl+N began nothing from " << here;
            EXPECT_EQ(realinput::focused(), at) << "the keys went from " << here << " to " << where(realinput::focused());
            stops << QString::fromStdString(here);
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            if (realinput::focused() == grid || grid->isAncestorOf(realinput::focused()))
                break;
        }
        EXPECT_GE(stops.size(), 3) << stops.join(QLatin1Char('|')).toStdString();

        // The grid's menu key opens the toolbar's items; 新增 there begins the job.
        list->dw_report->SetFocus();
        realinput::settle();
        const std::size_t popups = rt::testing::shownPopups().size();
        QString opened;
        shelltest::closeNextFormByEsc(opened);
        rt::testing::pickNextPopupItem(QStringLiteral("m_tool_1"));
        ASSERT_TRUE(realinput::key(Qt::Key_Menu));
        realinput::settle();
        ASSERT_EQ(rt::testing::shownPopups().size(), popups + 1) << "the menu key opened no menu";
        ASSERT_FALSE(opened.isEmpty()) << "新增 in the grid's menu began nothing";
        rt::Close(sheet);
        realinput::settle();
    }
}

} // namespace

namespace {

// A sheet comes back to the front with the keys where the clerk left them:
// 排班管理 left from its 线路名称 box by Ctrl+Tab from 车辆年检登记's condition
// date and back, twice; the date picker takes none of the keys that change
// sheets.
TEST_F(ListKeysByHand, ASheetComesBackWithTheKeysWhereTheyWereLeft)
{
    rt::Frame* frame = rt::currentFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_scheduling_every")), 1);
    realinput::settle();
    QPointer<rt::Window> days = rt::WindowRegistry::findOpen(QStringLiteral("w_scheduling_every"));
    auto* list = qobject_cast<base::w_base_template_basic_list*>(days.data());
    ASSERT_NE(list, nullptr);
    // From the header grid over the runs to the line box.
    list->dw_report->SetFocus();
    realinput::settle();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
        realinput::settle();
    }
    QWidget* box = realinput::focused();
    ASSERT_TRUE(qobject_cast<QComboBox*>(box)) << where(box);
    ASSERT_EQ(app::openRegister(QStringLiteral("w_car_nj_register_list")), 1);
    realinput::settle();
    QPointer<rt::Window> nj = rt::WindowRegistry::findOpen(QStringLiteral("w_car_nj_register_list"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab));
    realinput::settle();
    QWidget* date = realinput::focused();
    ASSERT_TRUE(qobject_cast<QDateTimeEdit*>(date)) << where(date);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
        realinput::settle();
        EXPECT_EQ(frame->GetActiveSheet(), days.data());
        EXPECT_EQ(realinput::focused(), box) << "the keys came back on " << where(realinput::focused());
        ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
        realinput::settle();
        EXPECT_EQ(frame->GetActiveSheet(), nj.data());
        EXPECT_EQ(realinput::focused(), date) << "the keys came back on " << where(realinput::focused());
    }
    rt::testing::answerNextMessageBox(2);
    rt::Close(days);
    rt::Close(nj);
    realinput::settle();
}

} // namespace
