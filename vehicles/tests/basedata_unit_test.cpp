// The owning-unit form: numbers, the save with its checks, the answer to
// the opener, the read-only mode, renaming and deleting.
#include "basedata_fixture.h"
#include "../../base/export/tests/office_reader.h"
#include "cut_texts.h"
#include "runtime/dw/render.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using vehicles::basedata::w_car_unit_register;

namespace {

// The class name under which runForm opens the form in every test below.
const QString kForm = QStringLiteral("w_car_unit_register");

} // namespace

// Adds nothing to the base fixture; it gives the tests of the form a suite name of their own.
class UnitFormTest : public BasedataTest {};

// Opens the form for a new unit and reads the number it proposes, without saving. An empty table
// starts at 0001, and 0041 leads to 0042 with the leading zeros kept. AB12 sorts after 0001 as
// text, yet the proposal is 0002, so a number with letters does not count. 0999 and 1000 give
// 1001.
TEST_F(UnitFormTest, NextNumberFollowsTheGreatestStoredNumberAsText)
{
    struct Case {
        QStringList stored;
        QString next;
    };
    const std::vector<Case> cases = {
        {{}, QStringLiteral("0001")},
        {{QStringLiteral("0041")}, QStringLiteral("0042")},
        {{QStringLiteral("0001"), QStringLiteral("AB12")}, QStringLiteral("0002")},
        {{QStringLiteral("0999"), QStringLiteral("1000")}, QStringLiteral("1001")},
    };
    for (const Case& c : cases) {
        // Removes the units of the fixture and those of the previous case, since a number left
        // behind could raise the proposal.
        exec(QStringLiteral("DELETE FROM ba_car_unit_info"));
        for (const QString& code : c.stored)
            exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位, 所属区域) VALUES (:c, :n, '武昌')"),
                 {code, QStringLiteral("单位") + code});
        // Declared outside the handler so that the value can still be checked after the form's run
        // has ended.
        QString shown;
        runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("ADD")), [&](w_car_unit_register& f) {
            shown = item(*f.dw_master, QStringLiteral("单位编号"));
        });
        EXPECT_EQ(shown, c.next) << c.stored.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(UnitFormTest, NewUnitIsStoredWithItsNumberAndSalesman)
{
    // Starts as false so that the later check fails if the handler never runs.
    bool disabledDelete = false;
    QString salesman, stop, code;
    const auto answer = runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("ADD")), [&](w_car_unit_register& f) {
        // These defaults are read before anything is entered, so they show what the form itself
        // fills in: the number after 0003, the user in gs_userid (op01, set by the fixture) as the
        // salesman, and N as the stop state. Delete is disabled because the unit is not stored
        // yet.
        code = item(*f.dw_master, QStringLiteral("单位编号"));
        salesman = item(*f.dw_master, QStringLiteral("业务员"));
        stop = item(*f.dw_master, QStringLiteral("停用状态"));
        disabledDelete = !f.cb_delete->enabled();
        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("荆州物流公司"));
        enter(*f.dw_master, QStringLiteral("所属区域"), QStringLiteral("沙市"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        EXPECT_FALSE(item(*f.dw_master, QStringLiteral("xh")).isEmpty()) << "the stored row is read again";
        // A second click straight after a good save finds no changes and must say so instead of
        // storing the row again.
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据没有修改，无法保存"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(code, QStringLiteral("0004"));
    EXPECT_EQ(salesman, QStringLiteral("op01"));
    EXPECT_EQ(stop, QStringLiteral("N"));
    EXPECT_TRUE(disabledDelete);
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), QStringLiteral("0004")), QStringLiteral("荆州物流公司"));
    EXPECT_EQ(unitText(QStringLiteral("业务员"), QStringLiteral("0004")), QStringLiteral("op01"));
    EXPECT_EQ(unitText(QStringLiteral("停用状态"), QStringLiteral("0004")), QStringLiteral("N"));
    // The answer is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("0004"));
}

// The refusal for an empty region while no region is registered, shared by two tests. It names the
// field, says where regions are registered and ends in a question whether to open that place now,
// so it is compared as one whole text.
const QString kNoRegion = QStringLiteral("所属区域'' 字段不能为空!\n下拉列表中还没有可选的所属区域，请先在“基础资料维护”的“所在区域”中登记。"
                                         "\n\n现在打开“基础资料维护”登记“所在区域”吗?");

// Each case fills in one field more than the one before, which fixes the order of the checks:
// name, region, number. In the first case the region is empty too, yet the message speaks of the
// name. The region 沙市 passes in the third case although it is not registered; only an empty one is
// refused.
TEST_F(UnitFormTest, MissingFieldsStopTheSaveInOrder)
{
    // An empty region or code means that the field is left alone, so the number keeps the form's
    // proposal. To blank the number, the third case enters a single space, which is refused like
    // an empty value. The column is where the cursor must stand after the refusal.
    struct Case {
        QString name, region, code, message, column;
    };
    // No region is registered yet: the refusal says where regions come from.
    const std::vector<Case> cases = {
        {QStringLiteral("   "), QString(), QString(), QStringLiteral("车属单位'' 字段不能为空!"), QStringLiteral("车属单位")},
        {QStringLiteral("荆州物流公司"), QString(), QString(), kNoRegion, QStringLiteral("所属区域")},
        {QStringLiteral("荆州物流公司"), QStringLiteral("沙市"), QStringLiteral(" "), QStringLiteral("单位编号'' 字段不能为空!"),
         QStringLiteral("单位编号")},
    };
    for (const Case& c : cases) {
        runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("ADD")), [&](w_car_unit_register& f) {
            enter(*f.dw_master, QStringLiteral("车属单位"), c.name);
            if (!c.region.isEmpty())
                enter(*f.dw_master, QStringLiteral("所属区域"), c.region);
            if (!c.code.isEmpty())
                enter(*f.dw_master, QStringLiteral("单位编号"), c.code);
            f.cb_update->TriggerEvent(QStringLiteral("clicked"));
            EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("正在存盘..."));
            EXPECT_EQ(rt::testing::lastMessage().text, c.message);
            // In the first case the three spaces must still be there: the check treats them as
            // empty but does not trim what the user typed.
            EXPECT_EQ(item(*f.dw_master, QStringLiteral("车属单位")), c.name) << "the input stays";
            EXPECT_EQ(f.dw_master->GetColumnName(), c.column) << "the cursor is not in the refused field";
        });
    }
    // The three units of the fixture are still the only ones, so no refused save left a row
    // behind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 3);
}

// The proposed number may be overwritten by hand, so it can clash with a stored unit. The refused
// save sets ii_save_result to -1 and leaves the form usable: changing only the number to 0009 is
// enough for the next save. The number need not follow on from 0003, gaps are accepted.
TEST_F(UnitFormTest, NumberHeldByAnotherUnitIsRefusedAndTheInputStays)
{
    runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("ADD")), [&](w_car_unit_register& f) {
        enter(*f.dw_master, QStringLiteral("单位编号"), QStringLiteral("0002"));
        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("荆州物流公司"));
        enter(*f.dw_master, QStringLiteral("所属区域"), QStringLiteral("沙市"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("单位编号 '0002' 已经登记，不能重复登记!"));
        EXPECT_EQ(f.ii_save_result, -1);
        // Another number and the save goes through.
        enter(*f.dw_master, QStringLiteral("单位编号"), QStringLiteral("0009"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    // Unit 0002 still has its old name, so the refused save did not overwrite it.
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), QStringLiteral("0002")), QStringLiteral("襄阳货运分公司"));
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), QStringLiteral("0009")), QStringLiteral("荆州物流公司"));
}

TEST_F(UnitFormTest, ShowModeIsReadOnlyAndAnswersTheNumber)
{
    // All three start as true, so the checks for disabled buttons fail if the handler never runs.
    bool save = true, add = true, del = true;
    QString readonly, name;
    const auto answer = runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("SHOW"), QStringLiteral("0002")),
                                                     [&](w_car_unit_register& f) {
        save = f.cb_update->enabled();
        add = f.cb_new->enabled();
        del = f.cb_delete->enabled();
        readonly = f.dw_master->Describe(QStringLiteral("datawindow.readonly"));
        name = item(*f.dw_master, QStringLiteral("车属单位"));
        // Fills the print sheet with the unit and opens the print preview, which works in the
        // read-only mode too.
        f.cb_2->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(f.dw_print->RowCount(), 1) << "the sheet shows the stored unit";
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_FALSE(save);
    EXPECT_FALSE(add);
    EXPECT_FALSE(del);
    // Lower-cased first, so the check does not depend on how Describe spells the value.
    EXPECT_EQ(readonly.toLower(), QStringLiteral("yes"));
    EXPECT_EQ(name, QStringLiteral("襄阳货运分公司"));
    EXPECT_TRUE(w_printview_probe::opened);
    EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_unit_register_print"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("0002"));
}

// No unit has the number 0404, so the form opens for editing without a row. A click on save then
// passes without any message, and closing answers % in place of a number.
TEST_F(UnitFormTest, BlankNumberAnswersPercent)
{
    const auto answer = runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("MOD"), QStringLiteral("0404")),
                                                     [&](w_car_unit_register& f) {
        EXPECT_EQ(f.dw_master->RowCount(), 0);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->unit, QStringLiteral("%"));
}

// The vehicle table holds the unit's name, not only its number, so a new name has to be written to
// the vehicles as well. Unit 0001 has two vehicles: after the save both carry the new name, none
// the old one, and the two vehicles of 襄阳货运分公司 are untouched.
TEST_F(UnitFormTest, RenamedUnitTakesItsVehiclesAlong)
{
    runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("MOD"), QStringLiteral("0001")),
                                 [&](w_car_unit_register& f) {
        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("武汉运输集团"));
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
    });
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), QStringLiteral("0001")), QStringLiteral("武汉运输集团"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车属单位 = '武汉运输集团'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车属单位 = '武汉运输公司'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车属单位 = '襄阳货运分公司'")), 2);
}

// Closing with unsaved input asks whether to save. Yes runs the same checks as the save button,
// and the missing region must stop the close as well as the save, or the input would be lost.
TEST_F(UnitFormTest, AnsweringYesOnCloseWithAMissingFieldKeepsTheFormOpen)
{
    runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("ADD")), [&](w_car_unit_register& f) {
        enter(*f.dw_master, QStringLiteral("车属单位"), QStringLiteral("荆州物流公司"));
        rt::testing::answerNextMessageBox(1);   // 保存所做的改变吗? Yes
        // The message shown last is the refusal, which follows the question about saving that was
        // answered with Yes.
        EXPECT_EQ(f.cb_close->TriggerEvent(QStringLiteral("clicked")) , 0);
        EXPECT_EQ(rt::testing::lastMessage().text, kNoRegion);
        EXPECT_TRUE(f.visible()) << "the input is still on the form";
        EXPECT_EQ(item(*f.dw_master, QStringLiteral("车属单位")), QStringLiteral("荆州物流公司"));
        rt::testing::answerNextMessageBox(2);   // No: drop it
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    // Neither the refused save nor the dropped input stored a unit.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 3);
}

// The unit's sheet shows a long unit name and address whole, each wrapped
// within its box, and both lines of a remark: on the page and in the PDF's
// text, on one page.
TEST_F(UnitFormTest, TheSheetShowsLongTextsWholeAndEveryLineOfTheRemark)
{
    // The PDF is read back with pdftotext, so the tool is required before any form is opened.
    REQUIRE_READER(!officetest::popplerTool("pdftotext").isEmpty(), "pdftotext");
    const QString unit = QStringLiteral("湖北省武汉市长江汽车运输集团有限责任公司第一分公司第二车队第三班组（货运）");
    const QString address = QStringLiteral("湖北省武汉市江岸区解放大道一千二百三十四号长江汽车运输大厦十八楼一八零一室");
    // The carriage return and line feed split the remark into two lines that the sheet must keep
    // apart.
    const QString remark = QStringLiteral("费用按月结算\r\n发票寄往总公司财务部");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("unit.pdf"));
    std::vector<testsupport::CutText> cut;
    int pages = 0;
    runForm<w_car_unit_register>(kForm, unitRequest(QStringLiteral("MOD"), QStringLiteral("0002")),
                                 [&](w_car_unit_register& f) {
        enter(*f.dw_master, QStringLiteral("车属单位"), unit);
        enter(*f.dw_master, QStringLiteral("地址"), address);
        enter(*f.dw_master, QStringLiteral("备注"), remark);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
        f.cb_2->TriggerEvent(QStringLiteral("clicked"));
        ASSERT_EQ(f.dw_print->RowCount(), 1);
        // The renderer works on the rows of the form's print sheet, so it runs here, after cb_2
        // has filled the sheet and before the form closes. Page count and cut texts are copied out
        // for the checks that follow.
        rt::dw::Renderer r(f.dw_print->store());
        pages = r.pageCount();
        cut = testsupport::cutOnPage(f.dw_print->store(), r, 1);
        EXPECT_EQ(r.writePdf(pdf), 1);
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    EXPECT_EQ(pages, 1);
    // Only the name, the address and the remark are held to this; another object reported as cut
    // does not fail the test.
    for (const testsupport::CutText& c : cut)
        EXPECT_TRUE(c.object != QLatin1String("车属单位") && c.object != QLatin1String("地址") &&
                    c.object != QLatin1String("备注"))
            << c.describe().toStdString();
    const QStringList lines = officetest::pdfPages(pdf).join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    // A wrapped text is spread over several lines of the PDF's text. Joining the lines and
    // removing all white space makes it one run again, and since the name and the address contain
    // no spaces, they can be searched for as entered.
    QString flat = lines.join(QString());
    flat.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(flat.contains(unit)) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(flat.contains(address)) << lines.join(QLatin1Char('|')).toStdString();
    // The remark is searched in the separate lines, as the joined text would hide a lost line
    // break. Each part must end a line, which still lets other text, such as a label, stand before
    // it.
    for (const QString& line : {QStringLiteral("费用按月结算"), QStringLiteral("发票寄往总公司财务部")})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.trimmed().endsWith(line); }))
            << line.toStdString() << " in " << lines.join(QLatin1Char('|')).toStdString();
}
