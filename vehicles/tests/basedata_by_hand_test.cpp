// The basic data worked by hand: a region typed into its code table in
// 基础资料维护 and saved, then offered in the unit form's drop-down; a unit
// added in 车属单位 with 新增 clicked (the keys at the form's cursor at once,
// Tab walking the fields, the region and settlement picked with the keys),
// refused while a required field is empty or its number is taken, saved,
// found in the list, offered to the vehicle form, changed with 修改 and Esc
// answered 是, and deleted after the list's question.
#include "basedata_fixture.h"
#include "by_hand.h"

#include "vehicles/archive/w_car_main_information_bak.h"

namespace {

using vehicles::basedata::w_basic_car_info_wh;
using vehicles::basedata::w_car_unit_register;
using vehicles::basedata::w_car_unit_register_list;

class BasedataByHand : public ByHand<BasedataTest> {
protected:
    // The row of the grid whose column holds the text, 0 when none does.
    static long rowOf(const rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, column) == text)
                return r;
        return 0;
    }

    // A click on the row's cell that makes the row current.
    static void clickOn(rt::dw::DataWindow& dw, long row, const QString& column)
    {
        realinput::settle();
        const QRect r = dw.itemRect(row, column);
        ASSERT_FALSE(r.isEmpty()) << column.toStdString();
        realinput::click(dw.viewport(), r.center());
        ASSERT_EQ(dw.GetRow(), row);
    }

    // 基础资料维护 opened, the catalogue item clicked and its table shown.
    static w_basic_car_info_wh* openOnItem(const QString& item)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(QStringLiteral("w_basic_car_info_wh"), nullptr, &w), 1);
        realinput::settle();
        auto* wh = qobject_cast<w_basic_car_info_wh*>(w);
        EXPECT_NE(wh, nullptr);
        if (wh)
            clickOn(*wh->dw_1, rowOf(*wh->dw_1, QStringLiteral("event_name"), item), QStringLiteral("event_name"));
        return wh;
    }

    static QStringList regions()
    {
        QStringList out;
        rt::Cursor c = rt::sqlca.DeclareCursor(QStringLiteral("SELECT region FROM ba_car_region_info ORDER BY xh"));
        EXPECT_EQ(c.Open({}), 0);
        QString region;
        while (c.Fetch({rt::Into(region)}) == 0)
            out << region;
        c.Close();
        return out;
    }
};

TEST_F(BasedataByHand, RegionTypedIntoItsTableIsOfferedToTheUnitForm)
{
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_basic_car_info_wh"), nullptr, &w), 1);
    realinput::settle();
    auto* wh = qobject_cast<w_basic_car_info_wh*>(w);
    ASSERT_NE(wh, nullptr);
    auto& catalogue = *wh->dw_1;
    auto& table = *wh->dw_2;

    // The region table chosen in the catalogue; 新增 puts the keys in the new row.
    const long regionItem = rowOf(catalogue, QStringLiteral("event_name"), QStringLiteral("所在区域"));
    ASSERT_GT(regionItem, 0);
    clickOn(catalogue, regionItem, QStringLiteral("event_name"));
    ASSERT_EQ(table.DataObject(), QStringLiteral("dw_car_region_info"));
    ASSERT_EQ(table.RowCount(), 0);
    realinput::click(wh->cb_1->widget());
    ASSERT_EQ(table.RowCount(), 1);
    ASSERT_NE(table.editor(), nullptr) << "新增 left no cell with the cursor";
    ASSERT_EQ(realinput::focused(), table.editor()) << "the new row does not take the keys";
    ASSERT_TRUE(realinput::type(QStringLiteral("武当")));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    EXPECT_EQ(regions(), QStringList({QStringLiteral("武当")}));

    // A second row typed, then another catalogue item: the question, 否
    // keeps it typed; 保存 stores it.
    realinput::click(wh->cb_1->widget());
    ASSERT_EQ(realinput::focused(), table.editor());
    ASSERT_TRUE(realinput::type(QStringLiteral("郧阳")));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    realinput::settle();
    realinput::click(catalogue.viewport(),
                     catalogue.itemRect(rowOf(catalogue, QStringLiteral("event_name"), QStringLiteral("车辆类型")),
                                        QStringLiteral("event_name"))
                         .center());
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据已修改，是否保存？")}));
    EXPECT_EQ(table.DataObject(), QStringLiteral("dw_car_region_info"));
    EXPECT_EQ(catalogue.GetRow(), regionItem) << "the catalogue marks another table than the grid shows";
    EXPECT_EQ(table.GetItemString(2, QStringLiteral("region")), QStringLiteral("郧阳"));
    EXPECT_EQ(regions(), QStringList({QStringLiteral("武当")}));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    EXPECT_EQ(regions(), QStringList({QStringLiteral("武当"), QStringLiteral("郧阳")}));

    // A row clicked and deleted after the question.
    clickOn(catalogue, regionItem, QStringLiteral("event_name"));
    ASSERT_EQ(table.RowCount(), 2);
    clickOn(table, 2, QStringLiteral("region"));
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(saidOnClick(wh->cb_2->widget()), QStringList({QStringLiteral("是否确定删除第2行“郧阳”?")}));
    EXPECT_EQ(regions(), QStringList({QStringLiteral("武当")}));
    EXPECT_EQ(table.RowCount(), 1);
    realinput::click(wh->cb_4->widget());
    EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen());

    // The unit form offers the region that was typed.
    auto* list = openWindow<w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
    ASSERT_NE(list, nullptr);
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        ASSERT_EQ(realinput::focused(), dw.editor()) << "the form does not take the keys";
        pickFromList(dw, QStringLiteral("所属区域"), QStringLiteral("武当"));
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
}

TEST_F(BasedataByHand, UnitIsAddedChangedOfferedToVehiclesAndDeletedFromItsList)
{
    exec(QStringLiteral("INSERT INTO ba_car_region_info (region) VALUES ('茅箭'), ('张湾')"));
    exec(QStringLiteral("INSERT INTO ba_car_pay_info (pay) VALUES ('月结'), ('现结')"));
    const QString name = QStringLiteral("十堰物流公司");
    auto* list = openWindow<w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
    ASSERT_NE(list, nullptr);
    auto& grid = *list->dw_report;
    ASSERT_EQ(grid.RowCount(), 3);

    // New: the cursor stands in the proposed number; Tab walks on to the
    // name, typed at once; the region missing is refused and the form
    // keeps what was typed; picked, 保存 stores it.
    QString number;
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        ASSERT_EQ(QGuiApplication::focusWindow(), f->widget()->window()->windowHandle()) << "the form does not take the keys";
        auto& dw = *f->dw_master;
        ASSERT_NE(dw.editor(), nullptr);
        ASSERT_EQ(realinput::focused(), dw.editor());
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("单位编号"));
        number = dw.GetItemString(1, QStringLiteral("单位编号"));
        EXPECT_EQ(number, QStringLiteral("0004"));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("车属单位"));
        ASSERT_EQ(realinput::focused(), dw.editor());
        ASSERT_TRUE(realinput::type(name));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("所属区域"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), name);
        typeField(dw, QStringLiteral("联系人"), QStringLiteral("周经理"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("所属区域'' 字段不能为空!")}));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), name);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("联系人")), QStringLiteral("周经理"));
        pickFromList(dw, QStringLiteral("所属区域"), QStringLiteral("张湾"));
        pickFromList(dw, QStringLiteral("结算方式"), QStringLiteral("月结"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
        EXPECT_TRUE(saidOnEsc().empty()) << "asked about a stored unit";
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the stored unit open";
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened) << "新增 opened no form";
    EXPECT_EQ(unitCount(number), 1);
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), number), name);
    EXPECT_EQ(unitText(QStringLiteral("所属区域"), number), QStringLiteral("张湾"));
    EXPECT_EQ(unitText(QStringLiteral("结算方式"), number), QStringLiteral("月结"));
    EXPECT_EQ(unitText(QStringLiteral("联系人"), number), QStringLiteral("周经理"));
    EXPECT_EQ(unitText(QStringLiteral("业务员"), number), QStringLiteral("op01"));
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_GT(rowOf(grid, QStringLiteral("单位编号"), number), 0);

    // A number another unit holds is refused and the form keeps it; Esc
    // with 否 stores nothing.
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        realinput::settle();
        auto& dw = *f->dw_master;
        ASSERT_EQ(realinput::focused(), dw.editor());
        realinput::key(Qt::Key_End);
        for (int i = 0; i < 4; ++i)
            realinput::key(Qt::Key_Backspace);
        ASSERT_TRUE(realinput::type(QStringLiteral("0002")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_TRUE(realinput::type(QStringLiteral("丹江口车队")));
        // The region by the keys alone: Tab to it, F4, the arrow, Return.
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        realinput::settle();
        ASSERT_EQ(dw.GetColumnName(), QStringLiteral("所属区域"));
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_NE(openList(dw), nullptr) << "F4 opened no list";
        realinput::key(Qt::Key_Down);
        realinput::key(Qt::Key_Return);
        realinput::settle();
        EXPECT_EQ(openList(dw), nullptr);
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("所属区域")), QStringLiteral("茅箭"));
        EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("单位编号 '0002' 已经登记，不能重复登记!")}));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("单位编号")), QStringLiteral("0002"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), QStringLiteral("丹江口车队"));
        EXPECT_EQ(saidOnEsc(2), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    clickTool(*list->dw_toolbar, QStringLiteral("新增"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 4);
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), QStringLiteral("0002")), QStringLiteral("襄阳货运分公司"));

    // Changed with 修改 on its row: a field typed, Esc asks, 是 stores it.
    clickOn(grid, rowOf(grid, QStringLiteral("单位编号"), number), QStringLiteral("车属单位"));
    opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), name);
        typeField(dw, QStringLiteral("电话"), QStringLiteral("0719-8000001"));
        EXPECT_EQ(saidOnEsc(1), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    clickTool(*list->dw_toolbar, QStringLiteral("修改"));
    ASSERT_TRUE(opened) << "修改 opened no form";
    EXPECT_EQ(unitText(QStringLiteral("电话"), number), QStringLiteral("0719-8000001"));

    // The vehicle form offers the new unit.
    rt::Window* archive = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_car_main_information_bak"), nullptr, &archive), 1);
    realinput::settle();
    auto* vehicles = qobject_cast<vehicles::w_car_main_information_bak*>(archive);
    ASSERT_NE(vehicles, nullptr);
    opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<vehicles::w_car_data_insert*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        pickFromList(*f->dw_master, QStringLiteral("车属单位"), name);
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    clickTool(*vehicles->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
    rt::Close(vehicles);
    realinput::settle();

    // Deleted from the list after its question: 否 keeps it, 是 removes it.
    clickOn(grid, rowOf(grid, QStringLiteral("单位编号"), number), QStringLiteral("车属单位"));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    clickTool(*list->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("是否确定删除指定记录?")}));
    EXPECT_EQ(unitCount(number), 1);
    rt::testing::answerNextMessageBox(1);
    clickTool(*list->dw_toolbar, QStringLiteral("删除"));
    EXPECT_EQ(unitCount(number), 0);
    EXPECT_EQ(rowOf(grid, QStringLiteral("单位编号"), number), 0);
    EXPECT_EQ(grid.RowCount(), 3);
}

} // namespace

namespace {

// Each code table that the vehicle form reads: a row typed in after 新增
// and saved is offered in the form's drop-down and stored with the vehicle.
TEST_F(BasedataByHand, RowTypedIntoACodeTableIsOfferedToTheVehicleForm)
{
    struct Case {
        const char* item;     // the catalogue's entry
        const char* column;   // the table's typed column
        const char* typed;
        const char* field;    // the vehicle form's drop-down
    };
    const Case cases[] = {
        {"车辆类型", "type", "冷藏车", "车辆类型"},
        {"油料标号", "oil_no", "-10号柴油", "燃料"},
        {"保险公司", "insurance_company", "平安保险", "保险公司"},
        {"驾驶员", "driver", "赵师傅", "司机姓名"},
    };
    auto* archive = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    ASSERT_NE(archive, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString typed = QString::fromUtf8(c.typed);
        const QString field = QString::fromUtf8(c.field);
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_basic_car_info_wh"), nullptr, &w), 1);
        realinput::settle();
        auto* wh = qobject_cast<w_basic_car_info_wh*>(w);
        ASSERT_NE(wh, nullptr);
        const long item = rowOf(*wh->dw_1, QStringLiteral("event_name"), QString::fromUtf8(c.item));
        ASSERT_GT(item, 0);
        clickOn(*wh->dw_1, item, QStringLiteral("event_name"));
        auto& table = *wh->dw_2;
        const long before = table.RowCount();
        realinput::click(wh->cb_1->widget());
        ASSERT_EQ(table.RowCount(), before + 1);
        ASSERT_EQ(realinput::focused(), table.editor()) << "the new row does not take the keys";
        ASSERT_TRUE(realinput::type(typed));
        EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
        EXPECT_GT(rowOf(table, QString::fromUtf8(c.column), typed), 0);
        realinput::click(wh->cb_4->widget());

        const QString plate = QStringLiteral("鄂C6000%1").arg(&c - cases);
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* f = dynamic_cast<vehicles::w_car_data_insert*>(&win);
            ASSERT_NE(f, nullptr);
            realinput::settle();
            auto& dw = *f->dw_master;
            ASSERT_TRUE(realinput::type(plate));
            pickFromList(dw, QStringLiteral("车属单位"), QStringLiteral("宜昌客运站"));
            pickFromList(dw, QStringLiteral("所属路线"), QStringLiteral("L01"));
            pickFromList(dw, field, typed);
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
            realinput::key(Qt::Key_Escape);
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        });
        clickTool(*archive->dw_toolbar, QStringLiteral("新增"));
        EXPECT_EQ(storedText(field, plate), typed);
    }
}

} // namespace

// 新增 on a wide code table (供应商): the new row takes the cursor in its
// first column in tab order (编号) and the grid shows its first columns,
// 序号 with them, even after the clerk went to the far right column of
// another row; the typed supplier is stored.
TEST_F(BasedataByHand, NewSupplierRowShowsTheFirstColumnsWithTheCursorInItsNumber)
{
    exec(QStringLiteral("INSERT INTO ba_car_supplier_info (supplier, ID, address, beizhu) "
                        "VALUES ('汉江配件', 'G01', '十堰', '老客户')"));
    auto* wh = openOnItem(QStringLiteral("供应商"));
    ASSERT_NE(wh, nullptr);
    auto& table = *wh->dw_2;
    ASSERT_EQ(table.DataObject(), QStringLiteral("dw_car_supplier_info"));
    ASSERT_EQ(table.RowCount(), 1);
    const auto across = [&] { return table.Describe(QStringLiteral("datawindow.horizontalscrollposition")).toInt(); };

    for (const bool farRightFirst : {false, true}) {
        SCOPED_TRACE(farRightFirst ? "after 备注 of the stored row" : "at once");
        if (farRightFirst) {
            // The clerk goes to 备注 of the stored row: the grid scrolls across to it.
            clickOn(table, 1, QStringLiteral("address"));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            ASSERT_EQ(table.GetColumnName(), QStringLiteral("beizhu"));
            ASSERT_GT(across(), 0) << "the test's grid shows every column: widen the columns or narrow the window";
        }
        realinput::click(wh->cb_1->widget());
        const long row = table.RowCount();
        EXPECT_EQ(table.GetRow(), row);
        EXPECT_EQ(table.GetColumnName(), QStringLiteral("ID"));
        EXPECT_EQ(across(), 0) << "新增 scrolled the grid across";
        EXPECT_FALSE(table.itemRect(row, QStringLiteral("ID")).isEmpty());
        ASSERT_EQ(realinput::focused(), table.editor()) << "the new row does not take the keys";
        ASSERT_TRUE(realinput::type(farRightFirst ? QStringLiteral("G03") : QStringLiteral("G02")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_TRUE(realinput::type(farRightFirst ? QStringLiteral("武当轮胎") : QStringLiteral("襄阳油品")));
        EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    }
    EXPECT_EQ(stored(QStringLiteral("ba_car_supplier_info"), QStringLiteral("ID = 'G02' AND supplier = '襄阳油品'")), 1);
    EXPECT_EQ(stored(QStringLiteral("ba_car_supplier_info"), QStringLiteral("ID = 'G03' AND supplier = '武当轮胎'")), 1);
    rt::Close(wh);
    realinput::settle();
}

namespace {

// A code-table row changed in 基础资料维护 keeps its key xh, its number
// changed too; a filling station is refused while its 编号 or 加油站 is empty
// or taken (the grid's note: 编号和名称不能重复，必须唯一), the cursor on the
// refused field and nothing stored.
TEST_F(BasedataByHand, ACodeTableRowKeepsItsKeyAndARequiredNameIsRefused)
{
    const auto openItem = [](const char* item) { return openOnItem(QString::fromUtf8(item)); };
    const auto newRow = [&](w_basic_car_info_wh& wh, const QString& first, const QString& second) {
        realinput::click(wh.cb_1->widget());
        ASSERT_EQ(realinput::focused(), wh.dw_2->editor()) << "the new row does not take the keys";
        if (!first.isEmpty()) {
            ASSERT_TRUE(realinput::type(first));
        }
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        if (!second.isEmpty()) {
            ASSERT_TRUE(realinput::type(second));
        }
        realinput::settle();
    };

    // 供应商: stored, then its number and name changed by hand.
    auto* wh = openItem("供应商");
    ASSERT_NE(wh, nullptr);
    auto& suppliers = *wh->dw_2;
    newRow(*wh, QStringLiteral("G01"), QStringLiteral("汉江配件"));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    const QString key = text(QStringLiteral("SELECT xh FROM ba_car_supplier_info WHERE ID = 'G01'"));
    ASSERT_FALSE(key.isEmpty());
    const long row = rowOf(suppliers, QStringLiteral("ID"), QStringLiteral("G01"));
    ASSERT_GT(row, 0);
    typeCell(suppliers, row, QStringLiteral("ID"), QStringLiteral("G09"));
    typeCell(suppliers, row, QStringLiteral("supplier"), QStringLiteral("汉江配件厂"));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    EXPECT_EQ(stored(QStringLiteral("ba_car_supplier_info"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT xh FROM ba_car_supplier_info WHERE ID = 'G09' AND supplier = '汉江配件厂'")), key)
        << "the changed row got another key";
    realinput::click(wh->cb_4->widget());
    realinput::settle();

    // 加油站: one station stored, then rows the grid refuses.
    wh = openItem("加油站");
    ASSERT_NE(wh, nullptr);
    EXPECT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_gasstation_info"));
    newRow(*wh, QStringLiteral("Z01"), QStringLiteral("中石化东站"));
    EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
    realinput::click(wh->cb_4->widget());
    realinput::settle();
    const struct {
        const char* number;
        const char* name;
        const char* said;
        const char* cursor;
    } refused[] = {
        {"Z02", "", "第2行,'加油站' 字段不能为空!", "Gas_station"},
        {"", "中石化西站", "第2行,'编号' 字段不能为空!", "Gas_NO"},
        {"Z02", "中石化东站", "第2行,'加油站'“中石化东站”与第1行重复，加油站必须唯一!", "Gas_station"},
        {"Z01", "中石化西站", "第2行,'编号'“Z01”与第1行重复，编号必须唯一!", "Gas_NO"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.said);
        wh = openItem("加油站");
        ASSERT_NE(wh, nullptr);
        auto& stations = *wh->dw_2;
        newRow(*wh, QString::fromUtf8(c.number), QString::fromUtf8(c.name));
        EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QString::fromUtf8(c.said)}));
        EXPECT_EQ(stations.GetRow(), 2);
        EXPECT_EQ(stations.GetColumnName(), QString::fromUtf8(c.cursor));
        EXPECT_EQ(stored(QStringLiteral("ba_car_gasstation_info"), QStringLiteral("1 = 1")), 1);
        rt::testing::answerNextMessageBox(2);
        realinput::click(wh->cb_4->widget());
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen());
    }
    EXPECT_EQ(stored(QStringLiteral("ba_car_gasstation_info"), QStringLiteral("Gas_NO = 'Z01' AND Gas_station = '中石化东站'")), 1);
}

// The catalogue marks the item whose table the grid shows: a department
// typed and another item clicked, whatever the answer to the question, the
// cursor goes back to 部门, where the grid stayed; clicked once more with
// nothing pending, the cost items show and a 养路费 typed is stored there.
TEST_F(BasedataByHand, TheCatalogueMarksTheTableTheGridKeepsAfterTheQuestion)
{
    const struct {
        int answer;
        const char* said;
        bool stored;
    } answers[] = {
        {1, "是", true},
        {2, "否", false},
        {3, "取消", false},
    };
    for (const auto& c : answers) {
        SCOPED_TRACE(c.said);
        exec(QStringLiteral("DELETE FROM ba_car_department_info"));
        exec(QStringLiteral("DELETE FROM ba_car_cost_info"));
        auto* wh = openOnItem(QStringLiteral("部门"));
        ASSERT_NE(wh, nullptr);
        auto& catalogue = *wh->dw_1;
        auto& table = *wh->dw_2;
        const long departments = rowOf(catalogue, QStringLiteral("event_name"), QStringLiteral("部门"));
        const long costs = rowOf(catalogue, QStringLiteral("event_name"), QStringLiteral("费用项目"));
        ASSERT_GT(costs, 0);
        ASSERT_EQ(table.DataObject(), QStringLiteral("dw_car_department"));
        realinput::click(wh->cb_1->widget());
        ASSERT_EQ(realinput::focused(), table.editor()) << "the new row does not take the keys";
        ASSERT_TRUE(realinput::type(QStringLiteral("D01")));
        ASSERT_TRUE(realinput::key(Qt::Key_Tab));
        ASSERT_TRUE(realinput::type(QStringLiteral("调度科")));

        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(c.answer);
        realinput::settle();
        realinput::click(catalogue.viewport(), catalogue.itemRect(costs, QStringLiteral("event_name")).center());
        realinput::settle();
        QStringList said{QStringLiteral("数据已修改，是否保存？")};
        if (c.stored)
            said << QStringLiteral("数据保存成功!");
        EXPECT_EQ(messageTexts(), said);
        EXPECT_EQ(table.DataObject(), QStringLiteral("dw_car_department"));
        EXPECT_EQ(catalogue.GetRow(), departments) << "the catalogue marks another table than the grid shows";
        EXPECT_EQ(stored(QStringLiteral("ba_car_department_info"), QStringLiteral("department = '调度科'")),
                  c.stored ? 1 : 0);
        if (!c.stored) {
            EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
        }

        // Nothing pending: the cost items show, and what is typed is stored there.
        clickOn(catalogue, costs, QStringLiteral("event_name"));
        ASSERT_EQ(table.DataObject(), QStringLiteral("dw_car_cost_info"));
        realinput::click(wh->cb_1->widget());
        ASSERT_EQ(realinput::focused(), table.editor());
        ASSERT_TRUE(realinput::type(QStringLiteral("养路费")));
        EXPECT_EQ(saidOnClick(wh->cb_3->widget()), QStringList({QStringLiteral("数据保存成功!")}));
        EXPECT_EQ(stored(QStringLiteral("ba_car_cost_info"), QStringLiteral("cost_item = '养路费'")), 1);
        EXPECT_EQ(stored(QStringLiteral("ba_car_department_info"), QStringLiteral("1 = 1")), 1);
        realinput::click(wh->cb_4->widget());
        realinput::settle();
        EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen());
    }
}

// The keys reach the buttons from any cell of a table of several columns:
// Ctrl+Tab goes on to 新增 (Space presses it), Ctrl+Shift+Tab back to the
// catalogue; Shift+Tab from 新增 comes back into the table.
TEST_F(BasedataByHand, CtrlTabTakesTheKeysFromAnyCellToTheButtonsAndBack)
{
    exec(QStringLiteral("INSERT INTO ba_car_supplier_info (supplier, ID, address, beizhu) "
                        "VALUES ('汉江配件', 'G01', '十堰', '老客户'), ('襄阳油品', 'G02', '襄阳', '')"));
    auto* wh = openOnItem(QStringLiteral("供应商"));
    ASSERT_NE(wh, nullptr);
    auto& table = *wh->dw_2;
    ASSERT_EQ(table.RowCount(), 2);
    const auto keysIn = [&](const rt::dw::DataWindow& dw) {
        return keysAt(*wh).startsWith(dw.objectName() + QLatin1Char('.'));
    };

    clickOn(table, 1, QStringLiteral("ID"));
    ASSERT_TRUE(keysIn(table));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(realinput::focused(), wh->cb_1->widget()) << "Ctrl+Tab did not reach 新增";
    ASSERT_TRUE(realinput::key(Qt::Key_Space));
    realinput::settle();
    EXPECT_EQ(table.RowCount(), 3) << "Space on 新增 added no row";
    EXPECT_TRUE(keysIn(table)) << "the new row does not take the keys";
    ASSERT_TRUE(realinput::type(QStringLiteral("G03")));

    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier));
    realinput::settle();
    EXPECT_TRUE(keysIn(*wh->dw_1)) << "Ctrl+Shift+Tab did not go back to the catalogue";
    EXPECT_EQ(table.GetItemString(3, QStringLiteral("ID")), QStringLiteral("G03")) << "the typed number was lost";

    clickOn(table, 2, QStringLiteral("supplier"));
    ASSERT_TRUE(realinput::key(Qt::Key_Tab, Qt::ControlModifier));
    realinput::settle();
    ASSERT_EQ(realinput::focused(), wh->cb_1->widget());
    ASSERT_TRUE(realinput::key(Qt::Key_Backtab, Qt::ShiftModifier));
    realinput::settle();
    EXPECT_TRUE(keysIn(table)) << "Shift+Tab from 新增 did not come back into the table";
    rt::testing::answerNextMessageBox(2);
    rt::Close(wh);
    realinput::settle();
}

} // namespace
