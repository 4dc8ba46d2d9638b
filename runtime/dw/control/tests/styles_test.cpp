// The demonstration window rendered offscreen: what each presentation style
// shows on the screen of a data-window control.
#include "demo_window.h"

#include "runtime/sql/transaction.h"

#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTemporaryDir>

using namespace dwtest;

namespace {

// Opens the demonstration window anew in each test and checks one or two of its controls in two
// ways: the list of drawn items gives texts, states and places, and a grabbed image gives the
// colours. Expected places are worked out from the units of the definitions, turned into pixels by
// px and py, with half a pixel allowed for rounding. The composite test also fills a database of
// its own, which must be connected and committed before the control gets it.
class DemoTest : public DwTest {};

} // namespace

TEST_F(DemoTest, GridShowsTheCurrentRowColumnsAtTheirXFormatsAndCheckBoxes)
{
    w_dw_demo* w = openDemo();
    ASSERT_NE(w, nullptr);
    DataWindow* dw = w->dw_grid;
    ASSERT_EQ(dw->RowCount(), 3);
    // Each row takes a turn as the current one and all three are sampled every time, so a
    // highlight left behind on the previous row would be caught.
    for (long current : {1L, 2L, 3L}) {
        ASSERT_EQ(dw->SetRow(current), 1);
        const QImage img = dw->grabImage();
        ASSERT_FALSE(img.isNull());
        for (long row = 1; row <= 3; ++row) {
            // Inside the owner cell, clear of its text: the row's background.
            const double top = py(80) + (row - 1) * py(76);
            const QRgb want = row == current ? rgb(255, 213, 141) : rgb(255, 255, 255);
            // The sample lies just inside the cell's upper left corner. Row 2, for example, starts
            // one header and one row down, at py(80) + py(76), and is read one pixel below that.
            EXPECT_EQ(rgbAt(img, px(418) + 2, top + 1), want) << "row " << row << " current " << current;
        }
        EXPECT_EQ(rgbAt(img, 3, 3), rgb(192, 192, 192)); // the header band keeps its colour
    }

    const auto items = dw->view().items();
    const DrawnItem* je = findItem(items, QStringLiteral("je"), 1);
    ASSERT_NE(je, nullptr);
    EXPECT_NEAR(je->rect.left(), px(727), 0.5);
    EXPECT_EQ(je->text, QStringLiteral("1,234.50"));
    EXPECT_EQ(findItem(items, QStringLiteral("rq"), 2)->text, QStringLiteral("2024-03-02"));
    EXPECT_EQ(findItem(items, QStringLiteral("dept"), 2)->text, QStringLiteral("财务部"));
    EXPECT_EQ(findItem(items, QStringLiteral("zt"), 3)->text, QStringLiteral("维修"));
    EXPECT_EQ(findItem(items, QStringLiteral("pc"), 1)->state, 1);
    EXPECT_EQ(findItem(items, QStringLiteral("pc"), 2)->state, 0);
    // The check mark is drawn: dark pixels inside the box of row 1, none in row 2.
    const QImage img = dw->grabImage();
    // Counts dark pixels within a 13-pixel check box that stands 2 pixels in from the left and is
    // centred in height. The edge is left out so that the frame does not count as a mark: for an
    // item at 0,0 that is 13 high, x runs from 3 to 12 and y from 2 to 11.
    auto darkIn = [&](const DrawnItem* it) {
        int dark = 0;
        const QRectF box(it->rect.left() + 2, it->rect.top() + (it->rect.height() - 13) / 2 + 1, 11, 11);
        for (int x = int(box.left()) + 1; x < int(box.right()); ++x)
            for (int y = int(box.top()) + 1; y < int(box.bottom()); ++y)
                if (qGray(img.pixel(x, y)) < 100)
                    ++dark;
        return dark;
    };
    // A few dark pixels are enough, so the test does not depend on the exact shape of the mark.
    EXPECT_GT(darkIn(findItem(items, QStringLiteral("pc"), 1)), 3);
    EXPECT_EQ(darkIn(findItem(items, QStringLiteral("pc"), 2)), 0);
}

TEST_F(DemoTest, BoardShowsATilePerVehicleTenToALine)
{
    w_dw_demo* w = openDemo();
    DataWindow* dw = w->dw_board;
    ASSERT_EQ(dw->RowCount(), 25);
    const auto items = dw->view().items();
    const double stepX = px(1100), stepY = py(1100);
    int shown = 0;
    for (long row = 1; row <= 25; ++row) {
        // Tiles outside the view may have no item, so they are passed over here and the number
        // found is checked after the loop.
        const DrawnItem* it = findItem(items, QStringLiteral("车牌号码"), row);
        if (!it)
            continue;
        ++shown;
        const long line = (row - 1) / 10, col = (row - 1) % 10;
        EXPECT_NEAR(it->rect.left(), px(10) + col * stepX, 0.5) << "row " << row;
        EXPECT_NEAR(it->rect.top(), py(572) + line * stepY, 0.5) << "row " << row;
        EXPECT_EQ(it->text, QStringLiteral("鄂A%1").arg(10000 + row));
    }
    // Without this bound the loop would pass even if nothing at all were drawn.
    EXPECT_GE(shown, 10); // at least the first line of ten
    // The state band of each tile in its state's colour.
    const QImage img = dw->grabImage();
    const QRgb want[] = {rgb(0, 255, 0), rgb(255, 0, 0), rgb(255, 255, 0), rgb(255, 128, 0)};
    for (long row = 1; row <= 10; ++row) {
        const DrawnItem* st = findItem(items, QStringLiteral("车辆状态"), row);
        ASSERT_NE(st, nullptr);
        // The four colours repeat along the rows: row 6 gives index 5 % 4 = 1, red. The point is
        // near the band's corner, away from its text.
        EXPECT_EQ(rgbAt(img, st->rect.left() + 2, st->rect.top() + 1), want[(row - 1) % 4]) << "row " << row;
    }
    // Scrolling goes by lines of tiles: the bar's second position starts at row 11.
    auto* area = qobject_cast<QAbstractScrollArea*>(dw->widget());
    ASSERT_NE(area, nullptr);
    dw->grabImage();
    // The bar counts lines of tiles from 1, so position 2 puts (2 - 1) * 10 + 1 = 11 in view
    // first.
    EXPECT_EQ(area->verticalScrollBar()->minimum(), 1);
    area->verticalScrollBar()->setValue(2);
    EXPECT_EQ(dw->view().firstRowInView(), 11);
}

TEST_F(DemoTest, FreeFormPlacesItsFieldsByXAndYInsideGroupBoxes)
{
    w_dw_demo* w = openDemo();
    DataWindow* dw = w->dw_form;
    ASSERT_EQ(dw->RowCount(), 1);
    const auto items = dw->view().items();
    for (int i : {0, 5, 17}) {
        const QString name = QStringLiteral("f%1").arg(i + 1);
        const DrawnItem* it = findItem(items, name, 1);
        ASSERT_NE(it, nullptr) << name.toStdString();
        EXPECT_NEAR(it->rect.left(), px(60 + (i % 4) * 1070 + 350), 0.5);
        EXPECT_NEAR(it->rect.top(), py(70 + (i / 4) * 96), 0.5);
    }
    bool box = false;
    for (const DrawnItem& it : items)
        if (it.object == QLatin1String("gb_1"))
            box = true;
    EXPECT_TRUE(box);
    // The edit stands on the field it edits; a field further down scrolls into view.
    ASSERT_EQ(dw->SetColumn(QStringLiteral("f6")), 1);
    QWidget* ed = dw->editor();
    ASSERT_NE(ed, nullptr);
    const DrawnItem* f6 = findItem(dw->view().items(), QStringLiteral("f6"), 1);
    // Drawn places are fractional while a widget needs whole pixels, so the edit takes the
    // smallest whole rectangle that covers the field.
    EXPECT_EQ(ed->geometry(), f6->rect.toAlignedRect());
    ASSERT_EQ(dw->SetColumn(QStringLiteral("f120")), 1);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("f120"));
    // The editor is asked for again because the current column has changed, and the earlier
    // pointer need not be the widget in use now.
    ed = dw->editor();
    ASSERT_NE(ed, nullptr);
    // Both edges are checked, since an edit that is only partly scrolled into view would still
    // have a valid geometry.
    EXPECT_GE(ed->geometry().top(), 0);
    EXPECT_LE(ed->geometry().bottom(), dw->viewport()->height());
    // What shows there is that field: a click in the middle of the edit's place hits it.
    long row = 0;
    // The hit test ties the edit's place to the drawing beneath it: if the form had not scrolled
    // along with the edit, another field or none would be found here.
    EXPECT_EQ(dw->objectAt(QPointF(ed->geometry().center()), &row).name, QStringLiteral("f120"));
    EXPECT_EQ(row, 1);
}

TEST_F(DemoTest, TabularAndGroupedReportsShowTheirBands)
{
    w_dw_demo* w = openDemo();
    const QStringList tab = textsOf(w->dw_tabular->view().items());
    EXPECT_TRUE(tab.contains(QStringLiteral("驾驶员")));
    EXPECT_TRUE(tab.contains(QStringLiteral("李四")));
    const QStringList group = textsOf(w->dw_group->view().items());
    EXPECT_TRUE(group.contains(QStringLiteral("库存汇总表")));
    EXPECT_TRUE(group.contains(QStringLiteral("仓库：W1")));
    EXPECT_TRUE(group.contains(QStringLiteral("6.00"))); // the first warehouse's trailer sum
}

TEST_F(DemoTest, CompositeShowsEachNestedReport)
{
    // Declared before the transaction so that it is destroyed after it, and the database file's
    // directory is still there when the connection object goes.
    QTemporaryDir dir;
    rt::Transaction trans;
    trans.Database = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_EQ(trans.Connect(), 0);
    // Two warehouses with different goods let the texts below tell whether rows of both are shown:
    // G001 belongs to W1 and G101 to W2.
    for (const char* sql : {"CREATE TABLE m (stockcode VARCHAR(20), gdid VARCHAR(20), qty DECIMAL(12,2))",
                            "INSERT INTO m VALUES ('W1', 'G001', 1)", "INSERT INTO m VALUES ('W1', 'G002', 2)",
                            "INSERT INTO m VALUES ('W2', 'G101', 7)"})
        ASSERT_EQ(trans.ExecuteImmediate(QString::fromUtf8(sql)), 0) << trans.SQLErrText.toStdString();
    ASSERT_EQ(trans.Commit(), 0);
    w_dw_demo* w = openDemo();
    DataWindow* dw = w->dw_nested;
    // The test makes no Retrieve call on this control, so the transaction has to be set before the
    // drawn texts are read.
    dw->SetTransObject(trans);
    dw->Modify(QStringLiteral("datawindow.zoom=100"));
    const QStringList texts = textsOf(dw->view().items());
    EXPECT_TRUE(texts.contains(QStringLiteral("仓库明细")));
    EXPECT_TRUE(texts.contains(QStringLiteral("G001")));
    EXPECT_TRUE(texts.contains(QStringLiteral("G101")));
    EXPECT_FALSE(dw->grabImage().isNull());
}
