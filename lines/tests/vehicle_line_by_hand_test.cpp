// A vehicle typed in 车辆信息设置 before any transit line exists: the save
// refused at 所属路线 offers to open the transit line's own entry form over
// the vehicle form. 否 leaves the form as typed; 是 opens the line form on a
// new line, and when it closes the drop-down offers the line just stored,
// with the plate still typed; the vehicle is then stored with it.
#include "lines_fixture.h"

#include "by_hand.h"
#include "realinput.h"

#include "lines/w_transit_line_register.h"
#include "vehicles/archive/vehicles.h"
#include "vehicles/archive/w_car_data_insert.h"
#include "vehicles/basedata/w_car_unit_register.h"

#include <QGuiApplication>

namespace {

// Both tests drive the real forms with simulated keys and clicks, so focus, drop-downs and message
// boxes are exercised along with the stored rows. The helpers work on row 1 alone, which is the
// row each entry form opens on.
class VehicleLineByHand : public LinesTest {
protected:
    static void typeField(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        lines_by_hand::typeCell(dw, 1, column, text);
    }

    // The field's drop-down list when it is open.
    static QWidget* openList(rt::dw::DataWindow& dw)
    {
        // A list can remain among the children while hidden, so being found is not enough: only a
        // visible one counts as open. The result is null when the field's list is closed.
        for (QWidget* list : dw.widget()->findChildren<QWidget*>(QStringLiteral("dw_dropdown")))
            if (list->isVisible())
                return list;
        return nullptr;
    }

    // Its first entry picked from the field's drop-down: F4, Up, Return.
    static void pickFirst(rt::dw::DataWindow& dw, const QString& column)
    {
        realinput::settle();
        // The click is skipped when the cursor is already in the column, as it is after a refusal
        // has put it there.
        if (dw.GetColumnName() != column)
            realinput::click(dw.viewport(), dw.itemRect(1, column).center());
        // A failed ASSERT here returns from this helper only, not from the test, so callers check
        // the picked value themselves afterwards.
        ASSERT_EQ(dw.GetColumnName(), column);
        realinput::settle();
        // Entering the field may already have opened its list, so F4 is sent only when none is
        // showing.
        if (!openList(dw)) {
            ASSERT_TRUE(realinput::key(Qt::Key_F4));
            realinput::settle();
        }
        ASSERT_NE(openList(dw), nullptr) << "F4 did not open " << column.toStdString();
        // Both callers have exactly one row to choose from, L08 in the first test and L09 in the
        // second, so Up followed by Return can land on no other entry.
        ASSERT_TRUE(realinput::key(Qt::Key_Up));
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
    }
};

TEST_F(VehicleLineByHand, AVehicleBeforeAnyLineGetsItsLineTypedOverTheFormAndKeepsWhatWasTyped)
{
    vehicles::registerWindows();
    // With a unit on record and passed in below, 所属路线 is the only required field left empty, so
    // the refusal can only be about the line.
    exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES ('0001', '十堰客运站')"));
    const QString plate = QStringLiteral("鄂C80001");
    const QString refusal = QStringLiteral("正在存盘.../所属路线'' 字段不能为空!\n下拉列表中还没有可选的所属路线，"
                                           "请先在“客运线路”中登记。\n\n现在打开“客运线路”登记所属路线吗?");
    // The checks run inside callbacks that might not be called at all. These flags turn a window
    // that never opened into a failure instead of a silent pass.
    bool opened = false;
    bool lineOpened = false;
    // The callback has to be registered before OpenWithParm, which opens the form and runs it. The
    // locals captured by reference outlive it because that call is made further down in this same
    // test.
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<vehicles::w_car_data_insert*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        realinput::settle();
        // Simulated keys need the form to hold the focus, so this is checked first; otherwise a
        // later failure would look like a fault in the save.
        ASSERT_EQ(QGuiApplication::focusWindow(), f->widget()->window()->windowHandle()) << "the form does not take the keys";
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("车牌号码"));
        ASSERT_EQ(realinput::focused(), dw.editor());
        ASSERT_TRUE(realinput::type(plate));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();

        // 否: the form stays as typed, the cursor in 所属路线.
        rt::testing::clearMessages();
        // The box comes up while Alt+U is being handled, so its answer must be queued beforehand.
        // Button 2 is 否 and button 1 is 是.
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({refusal}));
        // IsValid comes first because f would dangle if the save had closed and destroyed the
        // form.
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("所属路线"));
        EXPECT_EQ(realinput::focused(), dw.editor()) << "the refused field does not take the keys";
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), plate);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kivu_transit_line_main")), 0);

        // 是: the line's entry form opens over the vehicle on a new line.
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            // This callback is registered while the vehicle form's own callback is still running,
            // so the next response window it catches is the one opened over that form.
            auto* l = dynamic_cast<lines::w_transit_line_register*>(&over);
            ASSERT_NE(l, nullptr);
            lineOpened = true;
            typeField(*l->dw_master, QStringLiteral("line_name"), QStringLiteral("十堰-武当山"));
            typeField(*l->dw_master, QStringLiteral("starts"), QStringLiteral("十堰"));
            // Saved without its code: refused, the cursor in 线路代号.
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../线路'' 字段不能为空!")}));
            EXPECT_EQ(l->dw_master->GetColumnName(), QStringLiteral("line"));
            EXPECT_EQ(realinput::focused(), l->dw_master->editor()) << "the refused field does not take the keys";
            ASSERT_TRUE(realinput::type(QStringLiteral("L08")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            // Without this the earlier refusal would still be in the list printed on failure. The
            // first attempt used Alt+U and this one uses the button, so both ways of saving are
            // covered.
            rt::testing::clearMessages();
            realinput::click(l->cb_update->widget());
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
            // The line form has to close before control returns to the vehicle form, whose Alt+U
            // is still being handled.
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(l) && l->isOpen()) << "Esc left the line form open";
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        ASSERT_TRUE(lineOpened) << "是 opened no line form: " << messageTexts().join('|').toStdString();
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), plate) << "the typed plate was lost";
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("所属路线"));
        EXPECT_EQ(realinput::focused(), dw.editor()) << "the cursor is not back in 所属路线";
        // The list was empty at the first refusal, so one row shows it was read again after the
        // line form closed.
        ASSERT_EQ(dw.GetChild(QStringLiteral("所属路线"))->RowCount(), 1) << "the drop-down did not read the new line";
        pickFirst(dw, QStringLiteral("所属路线"));
        // The field holds the line's code, L08, not its name 十堰-武当山.
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("所属路线")), QStringLiteral("L08"));
        // Nobody typed the unit: it comes from deptid, set before the form was opened.
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), QStringLiteral("十堰客运站"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("正在存盘.../存盘成功!")}));
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    base::s_open str_open;
    str_open.s_event = QStringLiteral("ADD");
    // The unit chosen in the list's tree.
    str_open.deptid = QStringLiteral("十堰客运站");
    rt::OpenWithParm(QStringLiteral("w_car_data_insert"), rt::Parm(str_open), nullptr);
    ASSERT_TRUE(opened);
    // The count is read from the table, so it proves that plate, line and unit were stored
    // together and that the refused attempts left no second row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = :p AND 所属路线 = 'L08' "
                                   "AND 车属单位 = '十堰客运站'"),
                    {rt::Value(plate)}),
              1);
}

// Before any owning unit is registered, the refusal at 车属单位 offers the
// unit's entry form the same way; 是 opens it on a new unit over the vehicle.
TEST_F(VehicleLineByHand, AVehicleBeforeAnyUnitIsOfferedTheUnitsEntryForm)
{
    vehicles::registerWindows();
    // This is the reverse setup: one line exists and no unit does, so the save gets past 所属路线 and
    // stops at 车属单位.
    exec(QStringLiteral("INSERT INTO kivu_transit_line_main (line, line_name) VALUES ('L09', '十堰-房县')"));
    const QString plate = QStringLiteral("鄂C80002");
    bool opened = false;
    bool unitOpened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<vehicles::w_car_data_insert*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        auto& dw = *f->dw_master;
        realinput::settle();
        ASSERT_EQ(realinput::focused(), dw.editor());
        ASSERT_TRUE(realinput::type(plate));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        pickFirst(dw, QStringLiteral("所属路线"));
        ASSERT_EQ(dw.GetItemString(1, QStringLiteral("所属路线")), QStringLiteral("L09"));
        QStringList refusal;
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            auto* u = dynamic_cast<vehicles::basedata::w_car_unit_register*>(&over);
            ASSERT_NE(u, nullptr);
            unitOpened = true;
            // The texts are copied here, before Esc can add another message, and compared once the
            // unit form has closed.
            refusal = messageTexts();
            realinput::settle();
            // One row with an empty name means the form opened on a new unit, not on a stored one.
            EXPECT_EQ(u->dw_master->RowCount(), 1);
            EXPECT_EQ(u->dw_master->GetItemString(1, QStringLiteral("车属单位")), QString());
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(u) && u->isOpen());
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        ASSERT_TRUE(unitOpened) << "是 opened no unit form: " << messageTexts().join('|').toStdString();
        EXPECT_EQ(refusal, QStringList({QStringLiteral("正在存盘.../车属单位'' 字段不能为空!\n下拉列表中还没有可选的车属单位，"
                                                       "请先在“车属单位”中登记。\n\n现在打开“车属单位”登记车属单位吗?")}));
        // No unit was stored, yet the vehicle form must keep both the plate and the picked line,
        // with the cursor in the refused field.
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), plate);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("所属路线")), QStringLiteral("L09"));
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("车属单位"));
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    // deptid is left unset here, unlike in the first test, so 车属单位 starts empty.
    base::s_open str_open;
    str_open.s_event = QStringLiteral("ADD");
    rt::OpenWithParm(QStringLiteral("w_car_data_insert"), rt::Parm(str_open), nullptr);
    ASSERT_TRUE(opened);
    // The only save was refused and the form was then left with Esc, so the typed plate must not
    // reach the table.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = :p"), {rt::Value(plate)}), 0);
}

} // namespace
