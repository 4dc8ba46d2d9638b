// The progress bar: what a new bar shows, the figure and bar following the
// work, the window refusing input meanwhile, and the guarded repaint.
#include "base/uo_hprogressbar.h"
#include "base/w_master.h"
#include "runtime/ui/controls.h"
#include "window_fixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using base::uo_hprogressbar;

class w_export : public base::w_master {
public:
    w_export() : base::w_master(QStringLiteral("w_export"))
    {
        cb_close = new rt::CommandButton(this, QStringLiteral("cb_close"));
        cb_close->Move(20, 400);
        cb_close->Resize(300, 100);
        cb_close->setDefault(true);
        cb_close->on(QStringLiteral("clicked"), [this] { ++clicks; });
    }
    rt::CommandButton* cb_close;
    int clicks = 0;
};

class ProgressBar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        rt::WindowRegistry::registerClass<w_export>(QStringLiteral("w_export"));
        rt::Window* opened = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_export"), nullptr, &opened), 1);
        w = static_cast<w_export*>(opened);
        bar = new uo_hprogressbar(w, QStringLiteral("uo_jdt"));
    }
    // What the user tries while the work runs: a click and Enter, sent at
    // once and queued.
    void userActs()
    {
        QWidget* b = w->cb_close->widget();
        QTest::mouseClick(b, Qt::LeftButton);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &enter);
        const QPointF c = QPointF(b->rect().center());
        QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, c, b->mapToGlobal(c),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, c, b->mapToGlobal(c),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    w_export* w = nullptr;
    uo_hprogressbar* bar = nullptr;
};

TEST_F(ProgressBar, NewBarIsHiddenEmptyAndLayeredFrontToBack)
{
    EXPECT_FALSE(bar->visible());
    EXPECT_FALSE(bar->inputBlocked());
    EXPECT_EQ(bar->st_position->text(), QStringLiteral("0%"));
    EXPECT_EQ(bar->st_info->text(), QStringLiteral("正在创建WORD文档...."));
    EXPECT_EQ(bar->st_positionbar->width(), 0);
    EXPECT_FALSE(bar->st_maxbar->visible());
    QStringList names;
    for (rt::Control* c : bar->controls())
        names << c->name();
    EXPECT_EQ(names, (QStringList{"st_position", "st_positionbar", "st_maxbar", "st_info", "st_1", "st_2", "st_3"}));
    // The figure lies in front of everything, the bar in front of the trough.
    const QList<QWidget*> stack = bar->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.last(), bar->st_position->widget());
    EXPECT_GT(stack.indexOf(bar->st_positionbar->widget()), stack.indexOf(bar->st_2->widget()));
}

TEST_F(ProgressBar, FigureFollowsTheWorkAndTheWindowRefusesInputMeanwhile)
{
    ASSERT_EQ(w->OpenUserObject(bar, 100, 50), 1);
    bar->setBringToTop(true);
    bar->of_setinfo(QStringLiteral("正在生成WORD文档...."));
    EXPECT_TRUE(bar->visible());
    EXPECT_TRUE(bar->st_position->visible());
    EXPECT_TRUE(bar->inputBlocked());

    const int steps = 7;
    for (int i = 1; i <= steps; ++i) {
        userActs();
        const double f = double(i) / steps;
        bar->of_setprogress(f);
        EXPECT_EQ(bar->st_position->text(), QString::number(std::lround(f * 100)) + QLatin1Char('%'));
        EXPECT_EQ(bar->st_positionbar->width(), int(std::lround(bar->st_maxbar->width() * f)));
        EXPECT_TRUE(bar->st_position->visible());
        EXPECT_FALSE(bar->ib_painting);
    }
    EXPECT_EQ(w->clicks, 0);
    // Full: the bar reaches the right edge of the full-length measure.
    EXPECT_EQ(bar->st_positionbar->x() + bar->st_positionbar->width(),
              bar->st_maxbar->x() + bar->st_maxbar->width());
    // Past the end the bar stays full.
    bar->of_setprogress(1.2);
    EXPECT_EQ(bar->st_positionbar->width(), bar->st_maxbar->width());
    EXPECT_EQ(bar->st_info->text(), QStringLiteral("正在生成WORD文档...."));

    // The work is over: the bar goes and the window answers again; nothing
    // the user did meanwhile acts now.
    bar->Hide();
    EXPECT_FALSE(bar->inputBlocked());
    flush();
    EXPECT_EQ(w->clicks, 0);
    QTest::mouseClick(w->cb_close->widget(), Qt::LeftButton);
    EXPECT_EQ(w->clicks, 1);
    EXPECT_EQ(w->CloseUserObject(bar), 1);
}

TEST_F(ProgressBar, APaintArrivingDuringTheRepaintReturnsAtOnce)
{
    ASSERT_EQ(w->OpenUserObject(bar, 0, 0), 1);
    bool nestedSawHidden = false, nestedLeftHidden = false, guarded = false;
    int probes = 0;
    bar->st_position->on(QStringLiteral("ue_probe"), [&] {
        ++probes;
        guarded = bar->ib_painting;
        nestedSawHidden = !bar->st_position->visible();
        bar->st_position->TriggerEvent(QStringLiteral("ue_paint"));
        nestedLeftHidden = !bar->st_position->visible();
    });
    // The probe is pending when the figure is written: the repaint lets it
    // run in the middle of its sequence.
    bar->st_position->PostEvent(QStringLiteral("ue_probe"));
    bar->of_setprogress(0.5);
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(guarded);
    EXPECT_TRUE(nestedSawHidden);
    EXPECT_TRUE(nestedLeftHidden); // the nested paint changed nothing
    EXPECT_TRUE(bar->st_position->visible());
    EXPECT_FALSE(bar->ib_painting);
    bar->Hide();
}

} // namespace
