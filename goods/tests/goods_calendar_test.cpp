// The header's drop-down calendar of the receipt and the issue as a clerk
// uses it: F4 or the date's drop-down button opens the month calendar under
// the date, a click on a day writes that day, one calendar at a time, typing
// the date still works, and the header's lists still open as lists.
#include "goods_document_db.h"
#include "realinput.h"

#include <QTableView>
#include <QToolButton>

namespace {

class HeaderCalendar : public ReceiptByHand {
protected:
    // The drop-down button the date's edit shows (null when it has none).
    static QToolButton* dropButton(QWidget* editor)
    {
        if (!editor)
            return nullptr;
        for (QToolButton* b : editor->findChildren<QToolButton*>())
            if (b->isVisible())
                return b;
        return nullptr;
    }
    // The clerk clicks this day of the month the calendar shows.
    static void clickDay(base::uo_comctl_month_fordw& cal, int day)
    {
        auto* days = cal.uo_month->widget()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        QAbstractItemModel* m = days->model();
        // Day 15 and its neighbours stand once on a month's page: the days
        // of the months before and after are the first and last ones.
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                if (m->data(i, Qt::DisplayRole).toInt() == day && days->visualRect(i).isValid()) {
                    realinput::click(days->viewport(), days->visualRect(i).center());
                    flush();
                    return;
                }
            }
        ADD_FAILURE() << "day " << day << " is not shown";
    }
    static int calendarsOn(goods::goods_document& w)
    {
        int n = 0;
        for (base::uo_comctl_month_fordw* c : w.findChildren<base::uo_comctl_month_fordw*>())
            n += c->isDestroyed() ? 0 : 1;
        return n;
    }
};

// 出库日期: a click into it, F4, a click on the 15th: the day is written with
// the time the field held, and the calendar is gone. It opened at the left
// edge of the field, just under it.
TEST_F(HeaderCalendar, IssueDateTakesTheDayClickedInTheCalendar)
{
    auto* w = openIssue();
    ASSERT_NE(w, nullptr);
    const QDateTime held = w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date"));
    ASSERT_TRUE(held.isValid());
    QWidget* e = clickCell(*w->dw_1, 1, QStringLiteral("yw_date"));
    ASSERT_NE(e, nullptr);
    EXPECT_NE(dropButton(e), nullptr) << "出库日期 shows no drop-down button";
    QTest::keyClick(e, Qt::Key_F4);
    flush();
    QPointer<base::uo_comctl_month_fordw> cal = goods::goods_document::openCalendar();
    ASSERT_FALSE(cal.isNull()) << "F4 opened no calendar";
    EXPECT_TRUE(cal->visible());
    EXPECT_EQ(cal->parentWindow(), w);
    // The header at (27, 228); the date at x 1420, y 120, 68 high.
    EXPECT_EQ(cal->x(), 27 + 1420);
    EXPECT_EQ(cal->y(), 228 + 120 + 68);
    EXPECT_GE(cal->widget()->geometry().top(), e->mapTo(w->client(), QPoint(0, e->height())).y() - 2);
    EXPECT_EQ(openList(*w->dw_1), nullptr);

    clickDay(*cal, 15);
    EXPECT_TRUE(cal.isNull() || cal->isDestroyed()) << "the calendar stayed open after the click on a day";
    EXPECT_EQ(w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date")),
              QDateTime(QDate(held.date().year(), held.date().month(), 15), held.time()));
    EXPECT_EQ(goods::goods_document::openCalendar(), nullptr);
}

// 入库日期: the mouse on the drop-down button opens the calendar, F4 opens
// it anew in place of the first, Return in it takes the day it shows. The
// date can still be typed.
TEST_F(HeaderCalendar, ReceiptDateOpensOneCalendarAtATimeAndCanBeTyped)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    QWidget* e = clickCell(*w->dw_1, 1, QStringLiteral("yw_date"));
    QToolButton* button = dropButton(e);
    ASSERT_NE(button, nullptr) << "入库日期 shows no drop-down button";
    realinput::click(button);
    flush();
    QPointer<base::uo_comctl_month_fordw> first = goods::goods_document::openCalendar();
    ASSERT_FALSE(first.isNull()) << "the button opened no calendar";
    QTest::keyClick(e, Qt::Key_F4);
    flush();
    QPointer<base::uo_comctl_month_fordw> second = goods::goods_document::openCalendar();
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first.isNull() || first->isDestroyed());
    EXPECT_EQ(calendarsOn(*w), 1);

    // The calendar shows the day held; the clerk moves to the next day with
    // the arrow key and takes it with Return.
    const QDateTime held = w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date"));
    auto* days = second->uo_month->widget()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    flush();
    EXPECT_TRUE(second.isNull() || second->isDestroyed());
    EXPECT_EQ(w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date")), held.addDays(1));

    // Typing keeps working: the digits fill the mask.
    typeCell(*w->dw_1, 1, QStringLiteral("yw_date"), QStringLiteral("20200102030405"));
    EXPECT_EQ(w->dw_1->GetItemDateTime(1, QStringLiteral("yw_date")),
              QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));

    // The warehouse is no date: F4 opens its list, no calendar.
    QWidget* stock = clickCell(*w->dw_1, 1, QStringLiteral("stockcode"));
    ASSERT_NE(stock, nullptr);
    QTest::keyClick(stock, Qt::Key_F4);
    flush();
    QWidget* list = openList(*w->dw_1);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(goods::goods_document::openCalendar(), nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    flush();
    EXPECT_EQ(w->dw_1->GetItemString(1, QStringLiteral("stockcode")), QStringLiteral("A"));
}

// Where the calendar goes under a header cell: the fit at the work space's
// edges, and a cell at y 0, which only the receipt takes for no place.
TEST_F(HeaderCalendar, PlaceFollowsTheCellAndStaysInTheWorkSpace)
{
    auto* receipt = open();
    auto* issue = openIssue();
    ASSERT_TRUE(receipt && issue);
    const int h = base::uo_comctl_month_fordw::kHeight, wd = base::uo_comctl_month_fordw::kWidth;
    const int space = receipt->WorkSpaceHeight(), across = receipt->WorkSpaceWidth();
    struct Case {
        goods::goods_document* w;
        const char* column;
        const char* modify;   // on the header before placing
        int height, width;
        long y, x;
    } cases[] = {
        {receipt, "yw_date", "", h, wd, 228 + 120 + 68, 27 + 1420},
        // 合计金额 at the right: moved in to end 4 units inside.
        {receipt, "totalmoney", "", h, wd, 228 + 450 + 68, long(across) - wd - 4},
        // Taller and wider than the work space: from 1.
        {receipt, "memo", "", space + 10, across + 10, 1, 1},
        // Lower than the space left under the cell: ends 4 units above the bottom.
        {receipt, "yw_date", "", space - 300, wd, long(space) - (space - 300) - 4, 27 + 1420},
        {receipt, "yw_date", "yw_date.y='0'", h, wd, -1, 27 + 1420},
        {issue, "yw_date", "yw_date.y='0'", h, wd, 228 + 0 + 68, 27 + 1420},
        // No such column: no band, so no height under it either.
        {issue, "nosuch", "", h, wd, 0, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.modify);
        if (*c.modify) {
            ASSERT_EQ(c.w->dw_1->Modify(QString::fromUtf8(c.modify)), QString());
        }
        EXPECT_EQ(c.w->uf_get_y(QString::fromUtf8(c.column), c.height, c.w), c.y);
        EXPECT_EQ(c.w->uf_get_x(QString::fromUtf8(c.column), rt::Alignment::Left, c.width, c.w), c.x);
        if (*c.modify)
            c.w->dw_1->Modify(QStringLiteral("yw_date.y='120' yw_date.height='68'"));
    }
}

} // namespace
