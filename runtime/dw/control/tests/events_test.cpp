// Events the windows register on the control: clicks with row and object,
// the row focus events (which may refuse), header clicks, right clicks,
// scrolling in rows, and grid columns resized and moved by their headers.
#include "demo_window.h"

#include "realinput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace dwtest;

namespace {

class EventsTest : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        registerDemoObjects();
    }
    DataWindow* grid()
    {
        DataWindow* dw = place(gridSyntax(), gridRows());
        EXPECT_EQ(dw->SetRow(1), 1);
        EXPECT_EQ(dw->SetColumn(QStringLiteral("cp")), 1);
        return dw;
    }
    void watch(DataWindow* dw)
    {
        for (const char* e : {"clicked", "doubleclicked", "rbuttondown"}) {
            const QString name = QString::fromLatin1(e);
            dw->on(name, [this, name](rt::Event& ev) {
                const auto* dwo = ev.argIf<DwObject>(3);
                log << QStringLiteral("%1 row=%2 %3/%4/%5")
                           .arg(name)
                           .arg(ev.argLong(2))
                           .arg(dwo ? dwo->name : QStringLiteral("?"), dwo ? dwo->band : QString())
                           .arg(dwo ? dwo->x : -1);
                return name == QLatin1String("clicked") ? clickedAnswer : 0L;
            });
        }
        dw->on(QStringLiteral("rowfocuschanging"), [this](rt::Event& ev) {
            log << QStringLiteral("rowfocuschanging %1>%2").arg(ev.argLong(0)).arg(ev.argLong(1));
            return changingAnswer;
        });
        dw->on(QStringLiteral("rowfocuschanged"),
               [this](rt::Event& ev) { log << QStringLiteral("rowfocuschanged %1").arg(ev.argLong(0)); });
        dw->on(QStringLiteral("itemfocuschanged"), [this](rt::Event& ev) {
            const auto* dwo = ev.argIf<DwObject>(1);
            log << QStringLiteral("itemfocuschanged %1 %2").arg(ev.argLong(0)).arg(dwo ? dwo->name : QString());
        });
    }
    QPoint at(DataWindow* dw, long row, const QString& column)
    {
        const QRect r = dw->itemRect(row, column);
        EXPECT_FALSE(r.isEmpty()) << column.toStdString() << " row " << row;
        return r.center();
    }
    QStringList log;
    long clickedAnswer = 0;
    long changingAnswer = 0;
};

} // namespace

TEST_F(EventsTest, AClickOnARowMakesItCurrentAfterTheClickedEvent)
{
    DataWindow* dw = grid();
    watch(dw);
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at(dw, 2, QStringLiteral("owner")));
    EXPECT_EQ(log, (QStringList{"clicked row=2 owner/detail/418", "rowfocuschanging 1>2", "rowfocuschanged 2",
                                "itemfocuschanged 2 owner"}));
    EXPECT_EQ(dw->GetRow(), 2);
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("owner"));

    // rowfocuschanging answering 1 keeps the row.
    log.clear();
    changingAnswer = 1;
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at(dw, 3, QStringLiteral("je")));
    EXPECT_EQ(log, (QStringList{"clicked row=3 je/detail/727", "rowfocuschanging 2>3"}));
    EXPECT_EQ(dw->GetRow(), 2);
    EXPECT_EQ(dw->SetRow(3), -1);
    // clicked answering 1 keeps the row too, without asking.
    log.clear();
    changingAnswer = 0;
    clickedAnswer = 1;
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, at(dw, 3, QStringLiteral("je")));
    EXPECT_EQ(log, (QStringList{"clicked row=3 je/detail/727"}));
    EXPECT_EQ(dw->GetRow(), 2);

    // A script's SetRow raises the same focus events.
    log.clear();
    clickedAnswer = 0;
    ASSERT_EQ(dw->SetRow(1), 1);
    EXPECT_EQ(log.mid(0, 2), (QStringList{"rowfocuschanging 2>1", "rowfocuschanged 1"}));
}

TEST_F(EventsTest, HeaderClicksReachTheOwnerWithRowZeroAndTheHeading)
{
    DataWindow* dw = grid();
    watch(dw);
    const QPoint heading(int(px(727) + px(100)), int(py(40)));
    QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, heading);
    QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, heading);
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.first(), QStringLiteral("clicked row=0 je_t/header/727"));
    EXPECT_EQ(log.last(), QStringLiteral("doubleclicked row=0 je_t/header/727"));
    EXPECT_EQ(dw->GetRow(), 1);

    // The grid control sorts on a heading's double-click (its own script).
    dw->on(QStringLiteral("doubleclicked"), [dw](rt::Event& ev) {
        const auto* dwo = ev.argIf<DwObject>(3);
        if (ev.argLong(2) == 0 && dwo && dwo->band == QLatin1String("header")) {
            dw->SetSort(dwo->name.left(dwo->name.size() - 2) + QStringLiteral(" D"));
            dw->Sort();
        }
    });
    QTest::mouseDClick(dw->viewport(), Qt::LeftButton, {}, heading);
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("je"), 1)->text, QStringLiteral("1,234.50"));

    // A right click names the row and object and leaves the current row.
    log.clear();
    const long current = dw->GetRow();
    QTest::mouseClick(dw->viewport(), Qt::RightButton, {}, at(dw, 3, QStringLiteral("owner")));
    EXPECT_EQ(log, (QStringList{"rbuttondown row=3 owner/detail/418"}));
    EXPECT_EQ(dw->GetRow(), current);
    // Over empty space the object is the data window itself.
    log.clear();
    QTest::mouseClick(dw->viewport(), Qt::RightButton, {}, QPoint(dw->viewport()->width() - 5, dw->viewport()->height() - 5));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("rbuttondown row=0 datawindow/"))) << log.first().toStdString();
}

// A real double click on a cell: the first click opens the editor over the
// cell, so the second lands on the editor; the owner still hears one
// double click naming the row and the column, editable or display-only.
TEST_F(EventsTest, ADoubleClickOnTheCellsEditorIsTheDataWindowsDoubleClick)
{
    DataWindow* dw = grid();
    watch(dw);
    for (const char* column : {"owner", "cp"}) {
        SCOPED_TRACE(column);
        log.clear();
        const QPoint p = at(dw, 2, QString::fromLatin1(column));
        QTest::mouseClick(dw->viewport(), Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
        QWidget* under = dw->viewport()->childAt(p);
        ASSERT_NE(under, nullptr);
        ASSERT_NE(under, dw->viewport());
        QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(dw->viewport(), p));
        EXPECT_EQ(log.count(QStringLiteral("doubleclicked row=2 %1/detail/%2")
                                .arg(QString::fromLatin1(column))
                                .arg(dw->Describe(QString::fromLatin1(column) + QStringLiteral(".x")))),
                  1)
            << log.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(EventsTest, GridColumnsAreResizedAndMovedByTheirHeadings)
{
    DataWindow* dw = grid();
    auto x = [dw](const QString& o) { return dw->Describe(o + QStringLiteral(".x")).toInt(); };
    auto w = [dw](const QString& o) { return dw->Describe(o + QStringLiteral(".width")).toInt(); };
    // Drag the right edge of 车主 (x 418, width 300) 30 pixels to the right.
    const int edge = int(std::lround(px(418 + 300)));
    QTest::mousePress(dw->viewport(), Qt::LeftButton, {}, QPoint(edge, int(py(40))));
    QTest::mouseMove(dw->viewport(), QPoint(edge + 30, int(py(40))));
    QTest::mouseRelease(dw->viewport(), Qt::LeftButton, {}, QPoint(edge + 30, int(py(40))));
    const int grown = w(QStringLiteral("owner")) - 300;
    EXPECT_NEAR(grown, pixelsToUnits(30, Axis::X), 2);
    EXPECT_EQ(w(QStringLiteral("owner_t")), 300 + grown);
    // Everything to its right moved over by as much.
    EXPECT_EQ(x(QStringLiteral("je")), 727 + grown);
    EXPECT_EQ(x(QStringLiteral("je_t")), 727 + grown);
    EXPECT_EQ(x(QStringLiteral("cp")), 9);

    // Drag the 金额 heading onto 车牌号码: 金额 becomes the first column.
    const QPoint from(int(px(x(QStringLiteral("je_t")) + 100)), int(py(40)));
    const QPoint to(int(px(100)), int(py(40)));
    QTest::mousePress(dw->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(dw->viewport(), QPoint(from.x() - 40, from.y()));
    QTest::mouseMove(dw->viewport(), to);
    QTest::mouseRelease(dw->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(x(QStringLiteral("je")), 9);
    EXPECT_EQ(x(QStringLiteral("je_t")), 9);
    EXPECT_GT(x(QStringLiteral("cp")), x(QStringLiteral("je")));
    EXPECT_LT(x(QStringLiteral("cp")), x(QStringLiteral("owner")));
    EXPECT_EQ(x(QStringLiteral("cp_t")), x(QStringLiteral("cp")));
    // The rows show under the moved columns.
    const std::vector<DrawnItem> items = dw->view().items();
    const DrawnItem* je = findItem(items, QStringLiteral("je"), 1);
    ASSERT_NE(je, nullptr);
    EXPECT_NEAR(je->rect.left(), px(9), 0.5);
}

TEST_F(EventsTest, ScrollingGoesByRowsAndRaisesScrollVertical)
{
    QString rows;
    for (int i = 1; i <= 5000; ++i)
        rows += QStringLiteral("鄂A%1\t车主%1\t%1\t2024-01-01\tN\tD01\t1\n").arg(i);
    DataWindow* dw = place(gridSyntax(), rows);
    QList<long> positions;
    dw->on(QStringLiteral("scrollvertical"), [&positions](rt::Event& ev) { positions << ev.argLong(0); });
    auto* area = qobject_cast<QAbstractScrollArea*>(dw->widget());
    ASSERT_NE(area, nullptr);
    dw->grabImage();
    QScrollBar* vb = area->verticalScrollBar();
    EXPECT_EQ(vb->minimum(), 1);
    // The last position leaves the last row at the bottom of the screen.
    const long perScreen = dw->view().renderer().lastRowInView(dw->view().viewState(), true);
    EXPECT_NEAR(vb->maximum(), 5000 - perScreen + 1, 1);
    vb->setValue(2500);
    EXPECT_EQ(dw->view().firstRowInView(), 2500);
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), long(std::lround(2499 * py(76))));
    EXPECT_TRUE(findItem(dw->view().items(), QStringLiteral("cp"), 2500) != nullptr);
    EXPECT_EQ(dw->GetRow(), 1); // the scroll bar does not move the current row
    // ScrollToRow and the keys do.
    ASSERT_EQ(dw->ScrollToRow(4000), 1);
    EXPECT_EQ(dw->GetRow(), 4000);
    dw->SendKeyDown(rt::Key::Down);
    EXPECT_EQ(dw->GetRow(), 4001);
    dw->SendKeyDown(rt::Key::End, rt::KeyFlagCtrl);
    EXPECT_EQ(dw->GetRow(), 5000);
    EXPECT_NE(findItem(dw->view().items(), QStringLiteral("cp"), 5000), nullptr);
}

TEST_F(EventsTest, RetrieveAndTheRowEventsOfTheStoreReachTheOwner)
{
    DataWindow* dw = grid();
    QStringList seen;
    dw->on(QStringLiteral("rowfocuschanged"), [&seen](rt::Event& ev) { seen << QStringLiteral("row %1").arg(ev.argLong(0)); });
    ASSERT_EQ(dw->Reset(), 1);
    EXPECT_EQ(seen, (QStringList{"row 0"}));
    dw->InsertRow(0);
    dw->store().SetRow(1);
    EXPECT_EQ(seen.last(), QStringLiteral("row 1"));
    // A new row's first item in Tab order takes the focus.
    EXPECT_EQ(dw->GetColumnName(), QStringLiteral("cp"));
    ASSERT_NE(dw->editor(), nullptr);
}

TEST_F(EventsTest, LeavingTheControlAcceptsTheEditUnlessTheValueIsRefused)
{
    DataWindow* dw = grid();
    DataWindow* other = place(tabularSyntax(), QStringLiteral("鄂A1\t张三\n"), 1500, 600);
    other->Move(0, 1600);
    QWidget* top = dw->widget()->window();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    if (!QTest::qWaitForWindowActive(top, 1000))
        GTEST_SKIP() << "no active window on this platform";
    QStringList seen;
    dw->on(QStringLiteral("getfocus"), [&seen] { seen << QStringLiteral("getfocus"); });
    dw->on(QStringLiteral("losefocus"), [&seen] { seen << QStringLiteral("losefocus"); });
    ASSERT_EQ(dw->SetColumn(QStringLiteral("owner")), 1);
    dw->SetFocus();
    flush();
    EXPECT_EQ(seen, (QStringList{"getfocus"}));
    EXPECT_TRUE(dw->editor()->hasFocus());
    auto* e = qobject_cast<QLineEdit*>(dw->editor());
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("Li"));
    other->SetFocus();
    flush();
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("owner")), QStringLiteral("Li"));
    EXPECT_EQ(seen, (QStringList{"getfocus", "losefocus"}));

    // A refused value is told once the keys stop, and the focus goes back
    // to its item with the text as typed; the item keeps its value.
    seen.clear();
    ASSERT_EQ(dw->SetColumn(QStringLiteral("je")), 1);
    dw->SetFocus();
    flush();
    e = qobject_cast<QLineEdit*>(dw->editor());
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("-1"));
    other->SetFocus();
    ASSERT_TRUE(awaitRefusal());
    EXPECT_EQ(rt::testing::shownMessages().size(), 1u);
    ASSERT_NE(dw->editor(), nullptr);
    EXPECT_TRUE(dw->editor()->hasFocus());
    EXPECT_EQ(qobject_cast<QLineEdit*>(dw->editor())->text(), QStringLiteral("-1"));
    EXPECT_EQ(dw->GetItemNumber(1, QStringLiteral("je")), 1234.5);
    EXPECT_EQ(seen.count(QStringLiteral("getfocus")), 2);
}

TEST_F(EventsTest, WideGridsScrollAcrossAndShowTheRowIndicator)
{
    DataWindow* dw = place(gridSyntax(), gridRows(), 1500, 800);
    auto* area = qobject_cast<QAbstractScrollArea*>(dw->widget());
    dw->grabImage();
    QScrollBar* hb = area->horizontalScrollBar();
    ASSERT_GT(hb->maximum(), 0);
    const double before = findItem(dw->view().items(), QStringLiteral("je"), 1)->rect.left();
    hb->setValue(100);
    EXPECT_NEAR(findItem(dw->view().items(), QStringLiteral("je"), 1)->rect.left(), before - 100, 0.5);
    EXPECT_NEAR(findItem(dw->view().items(), QStringLiteral("je_t"), 0)->rect.left(), before - 100, 0.5);
    // Setting a column beyond the right edge scrolls it into view.
    hb->setValue(0);
    ASSERT_EQ(dw->SetRow(1), 1);
    ASSERT_EQ(dw->SetColumn(QStringLiteral("dept")), 1);
    const QRect r = dw->editor()->geometry();
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.right(), dw->viewport()->width());

    // The hand points at the current row.
    hb->setValue(0);
    dw->SetRowFocusIndicator(RowIndicator::Hand);
    ASSERT_EQ(dw->SetRow(2), 1);
    const QImage img = dw->grabImage();
    auto darkAt = [&](long row) {
        int dark = 0;
        const int top = int(py(80) + (row - 1) * py(76));
        for (int x = 0; x < 10; ++x)
            for (int y = top; y < top + int(py(76)); ++y)
                if (qGray(img.pixel(x, y)) < 60)
                    ++dark;
        return dark;
    };
    EXPECT_GT(darkAt(2), 5);
    EXPECT_EQ(darkAt(1), 0);
}

TEST_F(EventsTest, ControlsSharingRowsShowEachOthersChanges)
{
    DataWindow* dw = grid();
    DataWindow* other = place(gridSyntax(), QString(), 3000, 800);
    ASSERT_EQ(dw->ShareData(*other), 1);
    EXPECT_EQ(other->RowCount(), 3);
    ASSERT_EQ(dw->SetItem(2, QStringLiteral("owner"), Value(QStringLiteral("周七"))), 1);
    EXPECT_EQ(findItem(other->view().items(), QStringLiteral("owner"), 2)->text, QStringLiteral("周七"));
    // Each keeps its own current row.
    ASSERT_EQ(other->SetRow(3), 1);
    EXPECT_EQ(dw->GetRow(), 1);
    // A row deleted through one is gone from both.
    ASSERT_EQ(other->DeleteRow(3), 1);
    EXPECT_EQ(dw->RowCount(), 2);
    EXPECT_EQ(findItem(dw->view().items(), QStringLiteral("cp"), 3), nullptr);
    ASSERT_EQ(dw->ShareDataOff(), 1);
}

// A right click on the edit open over a cell, also with a text typed into
// it, is the grid's right click: the owner hears rbuttondown with the row
// and the column (and can show its menu), the line edit shows none of its
// own, and the typed text stays in the edit.
TEST_F(EventsTest, ARightClickOnTheCellsEditorIsTheGridsRightClick)
{
    DataWindow* dw = grid();
    dw->viewport()->window()->show();
    dw->viewport()->window()->activateWindow();
    realinput::settle();
    watch(dw);
    const QPoint p = at(dw, 2, QStringLiteral("owner"));
    realinput::click(dw->viewport(), p);
    QLineEdit* edit = qobject_cast<QLineEdit*>(dw->viewport()->childAt(p));
    ASSERT_NE(edit, nullptr) << "no edit over the clicked cell";
    ASSERT_TRUE(realinput::type(QStringLiteral("xyz")));
    const QString typed = edit->text();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        log.clear();
        QPoint inWindow = edit->rect().center();
        QWindow* win = realinput::windowOf(edit, inWindow);
        QTest::mouseClick(win, Qt::RightButton, {}, inWindow);
        realinput::settle();
        EXPECT_EQ(log, (QStringList{QStringLiteral("rbuttondown row=2 owner/detail/418")}))
            << log.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the line edit's own menu opened";
        EXPECT_EQ(edit->text(), typed);
        EXPECT_EQ(dw->GetRow(), 2);
    }
}
