// The grid driven as a clerk drives it: clicks at cells through the window
// under the pointer and keys through the window that has the focus.
#include "demo_window.h"
#include "realinput.h"

#include <QApplication>
#include <QLineEdit>

#include "runtime/ui/controls.h"

using namespace dwtest;

namespace {

class GridInput : public DwTest {
protected:
    void SetUp() override
    {
        DwTest::SetUp();
        registerDemoObjects();
    }
    DataWindow* grid(bool focusOutside = false)
    {
        DataWindow* dw = place(gridSyntax(), gridRows());
        if (focusOutside) {
            auto* sle = new rt::SingleLineEdit(host, QStringLiteral("sle_find"));
            sle->Move(0, 1600);
            sle->Resize(600, 80);
            sle->Show();
        }
        if (DataStore* dept = dw->GetChild(QStringLiteral("dept")))
            dept->ImportString(QStringLiteral("D01\t车队\nD02\t财务部\nD03\t修理厂\n"));
        EXPECT_EQ(dw->SetRow(1), 1);
        if (focusOutside)
            host->findControl(QStringLiteral("sle_find"))->SetFocus();
        else
            dw->SetFocus();
        flush();
        return dw;
    }
    static QPoint cell(DataWindow* dw, long row, const QString& column)
    {
        const QRect r = dw->itemRect(row, column);
        EXPECT_FALSE(r.isEmpty()) << column.toStdString();
        return r.center();
    }
};

} // namespace

TEST_F(GridInput, KeysTypedRightAfterAClickLandInTheClickedCell)
{
  for (const bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "focus in a field beside the grid" : "focus in the grid");
    rt::testing::closeAllWindows();
    host = nullptr;
    DataWindow* dw = grid(outside);
    ASSERT_NE(realinput::keyWindow(), nullptr);

    // From the first row's plate to the second row's owner, then to the
    // third row's amount: each time the typing goes where the click went.
    struct Step {
        long row;
        const char* column;
        const char* typed;
        const char* stored;
    };
    const Step steps[] = {{2, "owner", "Zhao", "Zhao"}, {3, "je", "77", "77"}, {1, "owner", "Qian", "Qian"}};
    for (const Step& s : steps) {
        const QString column = QString::fromLatin1(s.column);
        realinput::click(dw->viewport(), cell(dw, s.row, column));
        EXPECT_EQ(dw->GetRow(), s.row);
        EXPECT_EQ(dw->GetColumnName(), column);
        auto* edit = qobject_cast<QLineEdit*>(realinput::focused());
        ASSERT_NE(edit, nullptr) << "no edit has the keyboard after the click at " << s.column;
        edit->selectAll();
        ASSERT_TRUE(realinput::type(QString::fromLatin1(s.typed)));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        flush();
        EXPECT_EQ(dw->GetItemString(s.row, column), QString::fromLatin1(s.stored)) << s.column;
    }
    // What was there before stays where it was.
    EXPECT_EQ(dw->GetItemString(1, QStringLiteral("cp")), QStringLiteral("鄂A10001"));
    EXPECT_EQ(dw->GetItemString(2, QStringLiteral("cp")), QStringLiteral("鄂A10002"));
    EXPECT_EQ(dw->GetItemString(3, QStringLiteral("owner")), QStringLiteral("王五"));
  }
}
