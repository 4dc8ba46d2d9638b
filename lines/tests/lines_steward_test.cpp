// The stewards of the runs: their code table, kept in the code-table window
// like the others, and the drop-downs of the run grids that offer them.
#include "lines_fixture.h"

#include "vehicles/basedata/w_basic_car_info_wh.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QtTest/QTest>


namespace {

// Chinese text arrives as an input method commits it.
void typeChinese(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack; a posted one would have to be on the heap.
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

using vehicles::basedata::w_basic_car_info_wh;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class StewardTest : public LinesTest {};

TEST_F(StewardTest, CatalogueRowOpensTheStewardTableForEditing)
{
    // Stored before the window opens and without an xh, which the window never asks the clerk for
    // either.
    exec(QStringLiteral("INSERT INTO ba_car_steward_info (steward) VALUES ('王乘务')"));
    auto* w = openWindow<w_basic_car_info_wh>(QStringLiteral("w_basic_car_info_wh"));
    ASSERT_NE(w, nullptr);
    const long row = w->dw_1->Find(QStringLiteral("event_name = '乘务员'"), 1, w->dw_1->RowCount());
    ASSERT_GT(row, 0);
    // The clerk clicks the catalogue item.
    w->dw_1->ScrollToRow(row);
    // The rectangle is empty for a cell out of sight, so the scroll has to come first.
    const QRect cell = w->dw_1->itemRect(row, QStringLiteral("event_name"));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(w->dw_1->viewport(), Qt::LeftButton, {}, cell.center());
    flush();
    // The click decides which table dw_2 holds; the checks below use column names of this layout,
    // so a wrong one ends the test here.
    ASSERT_EQ(w->dw_2->DataObject(), QStringLiteral("dw_car_steward_info"));
    EXPECT_EQ(column(*w->dw_2, QStringLiteral("steward")), QStringList{QStringLiteral("王乘务")});
    EXPECT_EQ(w->dw_2->Describe(QStringLiteral("steward_t.text")), QStringLiteral("乘务员"));

    // 新增: the new row cannot take the hidden number as its column; the
    // clerk clicks the name cell and types.
    QTest::mouseClick(w->cb_1->widget(), Qt::LeftButton);
    // One stored row plus the new one, which is therefore row 2 in the calls below.
    ASSERT_EQ(w->dw_2->RowCount(), 2);
    const QRect name = w->dw_2->itemRect(2, QStringLiteral("steward"));
    ASSERT_FALSE(name.isEmpty());
    QTest::mouseClick(w->dw_2->viewport(), Qt::LeftButton, {}, name.center());
    ASSERT_EQ(w->dw_2->GetColumnName(), QStringLiteral("steward"));
    // The text is sent straight to this widget, so without an open editor the test has to stop
    // here.
    ASSERT_NE(w->dw_2->editor(), nullptr);
    typeChinese(w->dw_2->editor(), QStringLiteral("赵乘务"));
    // No Tab or Return comes first: the name is still in the editor, and the save has to pick it
    // up from there.
    QTest::mouseClick(w->cb_3->widget(), Qt::LeftButton);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(texts(QStringLiteral("SELECT steward FROM ba_car_steward_info ORDER BY xh")),
              (QStringList{QStringLiteral("王乘务"), QStringLiteral("赵乘务")}));
    EXPECT_FALSE(w->dw_2->GetItemString(2, QStringLiteral("xh")).isEmpty()) << "read back with its number";
}

TEST_F(StewardTest, RunGridsOfferTheDriversAndStewardsByName)
{
    // The third steward has an empty name; the list expected below has two names, so the blank one
    // must not be offered.
    exec(QStringLiteral("INSERT INTO ba_car_steward_info (steward) VALUES ('王乘务'), ('赵乘务'), ('')"));
    exec(QStringLiteral("INSERT INTO ba_car_driver_info (code, driver) VALUES ('D1', '李一')"));
    for (const QString& layout : {QStringLiteral("dw_scheduling_every_detail"),
                                 QStringLiteral("dw_scheduling_every_detail_account")}) {
        rt::dw::DataWindow dw(nullptr, QStringLiteral("dw_runs"));
        ASSERT_EQ(dw.DataObject(layout), 1);
        dw.SetTransObject(rt::sqlca);
        EXPECT_EQ(dw.Describe(QStringLiteral("steward.dddw.name")), QStringLiteral("ddw_car_steward"));
        EXPECT_EQ(dw.Describe(QStringLiteral("driver.dddw.name")), QStringLiteral("ddw_car_driver"));
        // This test stores no runs, so 0 rows passes and only a negative result fails.
        ASSERT_GE(dw.Retrieve(QStringLiteral("L01"), rt::Value(QDateTime(QDate(2026, 12, 1), QTime(0, 0)))), 0);
        rt::dw::DataStore* stewards = nullptr;
        ASSERT_EQ(dw.GetChild(QStringLiteral("steward"), stewards), 1);
        // The drop-down's rows are read through a connection and a Retrieve of their own, apart
        // from the grid's.
        stewards->SetTransObject(rt::sqlca);
        stewards->Retrieve();
        QStringList names;
        for (long r = 1; r <= stewards->RowCount(); ++r)
            names << stewards->GetItemString(r, QStringLiteral("steward"));
        // The names are compared unsorted, so their order counts too.
        EXPECT_EQ(names, (QStringList{QStringLiteral("王乘务"), QStringLiteral("赵乘务")})) << layout.toStdString();
    }
}
