// The operator picker: what it lists, how a row is chosen, confirmed and
// cancelled, and what the opener receives.
#include "base/globals.h"
#include "base/n_global.h"
#include "base/w_operator_list.h"
#include "setting_db.h"
#include "window_fixture.h"

#include "runtime/ui/message.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace {

// Adds two departments, six operators and an n_global of its own to the settings database. Each
// test opens the picker through pick(), acts on it inside the callback and closes it there; the
// opener's answer is checked afterwards.
class OperatorList : public SettingDb {
protected:
    void SetUp() override
    {
        SettingDb::SetUp();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        // Makes the picker known under its name, which the later rt::Open by text relies on.
        base::registerOperatorPicker();
        saved = gvar;
        global = std::make_unique<base::n_global>();
        // In place before any picker opens, because the window takes its message title and its
        // list colour from gvar.
        gvar = global.get();
        gvar->gs_appname = QStringLiteral("运输管理");
        gvar->gs_backcolor_list = QStringLiteral("15780518");
        exec(QStringLiteral("INSERT INTO t_bt_dept (ch_deptno, vch_deptname) VALUES ('D1', '车队'), ('D2', '财务')"));
        // 003, 004 and 005 are not active operators.
        exec(QStringLiteral(
            "INSERT INTO t_bt_operator (vch_operID, vch_operator, Ch_sex, Ch_deptno, Vch_duty, Ch_flag, ch_type) VALUES "
            "('001', '张三', '男', 'D1', '司机', 'Y', 'Y'), ('002', '李四', '女', 'D2', '会计', 'Y', 'Y'), "
            "('003', '王五', '男', 'D1', '司机', 'N', 'Y'), ('004', '钱七', '男', 'D1', '司机', 'Y', 'N'), "
            "('005', '孙八', '女', 'D2', '出纳', NULL, 'Y'), ('006', '赵六', '男', 'D1', '经理', 'Y', 'Y')"));
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::detail::setKeyHeld(rt::Key::Escape, false);
        // processEvents alone does not carry out Qt's deferred deletes, so they are sent
        // explicitly. The closed windows are then gone before gvar is switched back and the
        // database is taken down.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gvar = saved;
        SettingDb::TearDown();
    }

    // Opens the picker; `use` runs while it is open. Answers what the
    // opener reads when the call returns.
    QString pick(const std::function<void(base::w_operator_list&)>& use)
    {
        // A leftover value, so an empty answer after cancelling proves that the picker cleared it
        // and did not merely leave the parameter alone.
        rt::message().StringParm = QStringLiteral("stale");
        bool ran = false;
        // Has to be registered before Open, which returns only once the response window is closed.
        // The flag catches the case that no window came up and none of the checks in the callback
        // ran.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            ran = true;
            auto* dlg = qobject_cast<base::w_operator_list*>(&w);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                use(*dlg);
        });
        EXPECT_EQ(rt::Open(QStringLiteral("w_operator_list")), 1);
        EXPECT_TRUE(ran);
        return rt::message().StringParm;
    }

    // Reads the stored values, with rows counted from 1. For a department this would give the
    // code, where shown() gives the name.
    static QStringList column(rt::dw::DataWindow* dw, const char* name)
    {
        QStringList out;
        for (long r = 1; r <= dw->RowCount(); ++r)
            out << dw->GetItemString(r, QString::fromLatin1(name));
        return out;
    }
    // What the grid shows for a column, row by row.
    static QStringList shown(rt::dw::DataWindow* dw, const char* name)
    {
        // Collects what is drawn in the detail band, so it also covers computed fields and display
        // texts: a row that stores D1 shows 车队.
        QStringList out;
        for (const rt::dw::DrawnItem& i : dw->view().items())
            if (i.object == QLatin1String(name) && i.band == QLatin1String("detail"))
                out << i.text;
        return out;
    }
    static void mouse(rt::dw::DataWindow* dw, QPointF at, bool twice)
    {
        QWidget* vp = dw->viewport();
        const QPointF g = vp->mapToGlobal(at);
        // Sent in Qt's own order for a double click: press, release, double click, release. The
        // second press is replaced by the double-click event, so the list sees a normal first
        // click before it.
        QMouseEvent press(QEvent::MouseButtonPress, at, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &press);
        QCoreApplication::sendEvent(vp, &release);
        if (twice) {
            QCoreApplication::sendEvent(vp, &dbl);
            QCoreApplication::sendEvent(vp, &release);
        }
    }
    static void clickRow(rt::dw::DataWindow* dw, long row, bool twice = false)
    {
        // The rectangle is empty for a row that is not drawn, and a click at its centre would hit
        // something else, so the helper stops there.
        const QRect r = dw->itemRect(row, QStringLiteral("vch_operator"));
        ASSERT_FALSE(r.isEmpty()) << "row " << row << " is not in view";
        mouse(dw, r.center(), twice);
    }
    static void doubleClickHeading(rt::dw::DataWindow* dw, const char* heading)
    {
        for (const rt::dw::DrawnItem& i : dw->view().items())
            if (i.object == QLatin1String(heading)) {
                // Clicks four pixels inside the heading's left edge at half its height, and stops
                // at the first match so that the heading gets one double click only.
                mouse(dw, QPointF(i.rect.left() + 4, i.rect.center().y()), true);
                return;
            }
        ADD_FAILURE() << heading << " is not shown";
    }
    // Asks every row, so that a selection left behind on another row is noticed as well.
    static long selectedCount(rt::dw::DataWindow* dw)
    {
        long n = 0;
        for (long r = 1; r <= dw->RowCount(); ++r)
            n += dw->IsSelected(r) ? 1 : 0;
        return n;
    }

    base::n_global* saved = nullptr;
    std::unique_ptr<base::n_global> global;
};

TEST_F(OperatorList, ListsTheActiveOperatorsReadOnlyInTheListColours)
{
    const QString answer = pick([](base::w_operator_list& dlg) {
        EXPECT_EQ(dlg.title(), QStringLiteral("人员选择"));
        EXPECT_EQ(dlg.cb_sure->text(), QStringLiteral("确定(Ent)"));
        EXPECT_EQ(dlg.cb_cancel->text(), QStringLiteral("取消(Esc)"));
        rt::dw::DataWindow* dw = dlg.dw_list;
        // 003 has flag N, 004 has type N and 005 has no flag at all; a NULL flag does not count as
        // Y. The other three come in the order of their numbers.
        EXPECT_EQ(column(dw, "vch_operid"), (QStringList{"001", "002", "006"}));
        EXPECT_EQ(shown(dw, "compute_1"), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(shown(dw, "vch_operator"), (QStringList{"张三", "李四", "赵六"}));
        EXPECT_EQ(shown(dw, "ch_deptno"), (QStringList{"车队", "财务", "车队"}));
        EXPECT_EQ(dw->Describe(QStringLiteral("datawindow.readonly")), QStringLiteral("yes"));
        EXPECT_EQ(dw->Describe(QStringLiteral("datawindow.color")), QStringLiteral("15780518"));
        // The first row is current and the one selected row.
        EXPECT_EQ(dw->GetRow(), 1);
        EXPECT_TRUE(dw->IsSelected(1));
        EXPECT_EQ(selectedCount(dw), 1);
        // Nothing can be typed into a cell.
        dw->SetColumn(QStringLiteral("vch_operator"));
        // Typing is tried the way an editor would do it, with text set and then accepted; the
        // stored name must stay the same.
        dw->SetText(QStringLiteral("改名"));
        dw->AcceptText();
        EXPECT_EQ(dw->GetItemString(1, QStringLiteral("vch_operator")), QStringLiteral("张三"));
        dlg.cb_cancel->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_FALSE(dlg.isOpen());
    });
    // Holds for a null as well as an empty text, since Qt compares the two as equal.
    EXPECT_EQ(answer, QString());
    EXPECT_TRUE(rt::testing::shownMessages().empty());
}

// Clicks three different times to show that the selection moves and does not add up: one row is
// selected after each click, and the last one clicked, row 3, is returned as 006.
TEST_F(OperatorList, AClickedRowIsTheOneSelectedAndConfirmingReturnsIt)
{
    const QString answer = pick([](base::w_operator_list& dlg) {
        clickRow(dlg.dw_list, 3);
        EXPECT_EQ(dlg.dw_list->GetRow(), 3);
        EXPECT_TRUE(dlg.dw_list->IsSelected(3));
        EXPECT_EQ(selectedCount(dlg.dw_list), 1);
        clickRow(dlg.dw_list, 2);
        EXPECT_TRUE(dlg.dw_list->IsSelected(2));
        EXPECT_EQ(selectedCount(dlg.dw_list), 1);
        clickRow(dlg.dw_list, 3);
        dlg.cb_sure->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_FALSE(dlg.isOpen());
    });
    EXPECT_EQ(answer, QStringLiteral("006"));
}

TEST_F(OperatorList, HeadingDoubleClickSortsAndRowDoubleClickConfirms)
{
    const QString answer = pick([](base::w_operator_list& dlg) {
        doubleClickHeading(dlg.dw_list, "vch_operid_t");
        // The list already starts in ascending order, so the second double click is the one that
        // visibly turns it round to 006, 002, 001. Neither of them may confirm the picker.
        doubleClickHeading(dlg.dw_list, "vch_operid_t");
        EXPECT_EQ(column(dlg.dw_list, "vch_operid"), (QStringList{"006", "002", "001"}));
        EXPECT_TRUE(dlg.isOpen());
        // A double click in a row chooses that row and confirms in one go, without the button.
        clickRow(dlg.dw_list, 2, true);
        EXPECT_FALSE(dlg.isOpen());
    });
    EXPECT_EQ(answer, QStringLiteral("002"));
}

TEST_F(OperatorList, EnterInTheListConfirmsTheCurrentRow)
{
    const QString answer = pick([](base::w_operator_list& dlg) {
        clickRow(dlg.dw_list, 2);
        // When a cell editor is open it takes the keys, otherwise the viewport does. Enter has to
        // confirm in both cases.
        QWidget* target = dlg.dw_list->editor() ? dlg.dw_list->editor() : dlg.dw_list->viewport();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_FALSE(dlg.isOpen());
    });
    EXPECT_EQ(answer, QStringLiteral("002"));
}

// A current row alone is no choice: row 2 is clicked first, and its 002 must not reach the opener
// when the picker is left with Escape.
TEST_F(OperatorList, EscClosesWithoutAValueAlsoWithARowCurrent)
{
    const QString answer = pick([](base::w_operator_list& dlg) {
        clickRow(dlg.dw_list, 2);
        rt::testing::pressKey(dlg, rt::Key::Escape);
        EXPECT_FALSE(dlg.isOpen());
    });
    EXPECT_EQ(answer, QString());
}

TEST_F(OperatorList, AnEmptyListSaysSoAndStaysOpen)
{
    // Changed before the picker opens, so that its list comes up without any operator.
    exec(QStringLiteral("UPDATE t_bt_operator SET Ch_flag = 'N'"));
    const QString answer = pick([](base::w_operator_list& dlg) {
        EXPECT_EQ(dlg.dw_list->RowCount(), 0);
        // With no row to return, confirming shows one message titled with the application's name
        // and leaves the picker open, so the user can still cancel.
        dlg.cb_sure->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_TRUE(dlg.isOpen());
        ASSERT_EQ(rt::testing::shownMessages().size(), 1u);
        EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("运输管理"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("没有选择操作员!"));
        EXPECT_EQ(rt::testing::lastMessage().buttons, rt::Buttons::OK);
        dlg.cb_cancel->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_FALSE(dlg.isOpen());
    });
    EXPECT_EQ(answer, QString());
}

} // namespace
