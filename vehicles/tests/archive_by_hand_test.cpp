// The vehicle archive worked by hand from both of its lists, 车辆档案 and
// 车辆信息设置: a vehicle added with 新增 clicked, its plate typed at once,
// Tab walking the fields in the layout's order, the unit, type and line
// picked with F4 and the arrow keys, a save refused for a missing line and
// for a plate already registered (the form keeps what was typed), 保存
// clicked, the vehicle found in the tree's unit and in the grid; then
// changed with 修改 and Esc answered 是, shown read-only by a double-click,
// and deleted after the list's question.
#include "basedata_fixture.h"
#include "by_hand.h"

#include "base/u_dw_base.h"

#include <QTreeWidget>

namespace {

// One list of the archive: how its toolbar, grid and tree are reached, and
// the question its delete asks.
struct Archive {
    const char* sheet;
    base::u_toolbar* (*toolbar)(rt::Window&);
    rt::dw::DataWindow* (*grid)(rt::Window&);
    base::u_tv* (*tree)(rt::Window&);
    QString (*deleteQuestion)(const QString& plate);
    const char* add;      // the toolbar's captions
    const char* modify;
    const char* remove;
    const char* newUnit;  // the unit a new vehicle takes while the tree shows 武汉运输公司
};

vehicles::w_car_main_information& sheet(rt::Window& w) { return dynamic_cast<vehicles::w_car_main_information&>(w); }
vehicles::w_car_main_information_bak& list(rt::Window& w) { return dynamic_cast<vehicles::w_car_main_information_bak&>(w); }

const Archive kArchives[] = {
    {"w_car_main_information", [](rt::Window& w) { return sheet(w).toolbar(); },
     [](rt::Window& w) -> rt::dw::DataWindow* { return sheet(w).dw_list; }, [](rt::Window& w) { return sheet(w).tv_list; },
     [](const QString& plate) { return QStringLiteral("真的要删除这条 '") + plate + QStringLiteral(" '吗?"); },
     "新增(&A)", "修改(&M)", "删除(&D)", ""},
    {"w_car_main_information_bak", [](rt::Window& w) -> base::u_toolbar* { return list(w).dw_toolbar; },
     [](rt::Window& w) -> rt::dw::DataWindow* { return list(w).dw_report; }, [](rt::Window& w) { return list(w).tv_list; },
     [](const QString&) { return QStringLiteral("是否确定删除指定记录?"); }, "新增", "修改", "删除", "武汉运输公司"},
};

class ArchiveByHand : public ByHand<BasedataTest> {
protected:
    // The grid's row of the plate, 0 when it does not show it.
    static long rowOf(const rt::dw::DataWindow& grid, const QString& plate)
    {
        for (long r = 1; r <= grid.RowCount(); ++r)
            if (grid.GetItemString(r, QStringLiteral("车牌号码")) == plate)
                return r;
        return 0;
    }

    // A click on the plate's row of the grid, which makes it current.
    static void clickRow(rt::dw::DataWindow& grid, const QString& plate)
    {
        const long row = rowOf(grid, plate);
        ASSERT_GT(row, 0) << plate.toStdString() << " is not in the grid";
        realinput::click(grid.viewport(), grid.itemRect(row, QStringLiteral("车牌号码")).center());
        ASSERT_EQ(grid.GetRow(), row);
    }

    static QString current(const base::u_tv& tree) { return tree.label(tree.currentHandle()); }

    // A click on the tree's item with this label.
    static void clickUnit(base::u_tv& tree, const QString& label)
    {
        QTreeWidget* t = tree.tree();
        const auto found = t->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        t->scrollToItem(found.first());
        realinput::click(t->viewport(), t->visualItemRect(found.first()).center());
        ASSERT_EQ(current(tree), label);
    }

    // The form that the list opened takes the keys, with the cursor in its
    // field.
    static void takesTheKeys(vehicles::w_car_data_insert& f)
    {
        realinput::settle();
        ASSERT_EQ(QGuiApplication::focusWindow(), f.widget()->window()->windowHandle()) << "the form does not take the keys";
        ASSERT_NE(f.dw_master->editor(), nullptr) << "no field shows the cursor";
        ASSERT_EQ(realinput::focused(), f.dw_master->editor()) << "the cursor's field does not take the keys";
    }

    static QString storedOf(const QString& column, const QString& plate) { return storedText(column, plate); }

    // The next window opened is the vehicle form: it takes the keys, then
    // goes through the steps; `opened` says whether it came.
    static void onTheVehicleForm(bool& opened, std::function<void(vehicles::w_car_data_insert* f)> steps)
    {
        onNextForm<vehicles::w_car_data_insert>(opened, [steps = std::move(steps)](vehicles::w_car_data_insert* f) {
            takesTheKeys(*f);
            steps(f);
        });
    }
};

TEST_F(ArchiveByHand, VehicleIsAddedChangedShownAndDeletedFromEitherList)
{
    exec(QStringLiteral("DELETE FROM kivu_car_Vehicle_management"));
    for (const Archive& a : kArchives) {
        SCOPED_TRACE(a.sheet);
        const QString plate = QStringLiteral("鄂E30005");
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QString::fromUtf8(a.sheet), nullptr, &w), 1);
        realinput::settle();
        ASSERT_NE(w, nullptr);
        base::u_toolbar* bar = a.toolbar(*w);
        rt::dw::DataWindow* grid = a.grid(*w);
        base::u_tv* tree = a.tree(*w);
        ASSERT_TRUE(bar && grid && tree);
        ASSERT_EQ(grid->RowCount(), 4);
        clickUnit(*tree, QStringLiteral("武汉运输公司"));
        ASSERT_EQ(grid->RowCount(), 2);

        // New, while the tree shows another unit: the plate typed at once, Tab through the next fields, the
        // drop-downs picked; a missing line is refused and the form keeps
        // what was typed; with the line, 保存 stores it.
        bool opened = false;
        onTheVehicleForm(opened, [&](vehicles::w_car_data_insert* f) {
            auto& dw = *f->dw_master;
            ASSERT_EQ(dw.GetColumnName(), QStringLiteral("车牌号码"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), QString::fromUtf8(a.newUnit));
            ASSERT_TRUE(realinput::type(plate));
            for (const char* next : {"自编号", "车属单位", "车辆类型"}) {
                ASSERT_TRUE(realinput::key(Qt::Key_Tab));
                realinput::settle();
                EXPECT_EQ(dw.GetColumnName(), QString::fromUtf8(next));
                ASSERT_EQ(realinput::focused(), dw.editor()) << "Tab left the keys nowhere";
            }
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), plate);
            pickFromList(dw, QStringLiteral("车属单位"), QStringLiteral("宜昌客运站"));
            pickFromList(dw, QStringLiteral("车辆类型"), QStringLiteral("中型客车"));
            typeField(dw, QStringLiteral("车主姓名"), QStringLiteral("钱七"));
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("所属路线'' 字段不能为空!")}));
            ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
            EXPECT_EQ(dw.GetColumnName(), QStringLiteral("所属路线")) << "the refusal left the cursor elsewhere";
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), plate);
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车主姓名")), QStringLiteral("钱七"));
            pickFromList(dw, QStringLiteral("所属路线"), QStringLiteral("L01"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("路线名称")), QStringLiteral("武汉至襄阳"));
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("存盘成功!")}));
            EXPECT_TRUE(saidOnEsc().empty()) << "asked about a stored vehicle";
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Esc left the stored vehicle open";
        });
        clickTool(*bar, QString::fromUtf8(a.add));
        ASSERT_TRUE(opened) << "新增 opened no form";
        ASSERT_EQ(storedCount(plate), 1);
        EXPECT_EQ(storedOf(QStringLiteral("车属单位"), plate), QStringLiteral("宜昌客运站"));
        EXPECT_EQ(storedOf(QStringLiteral("车辆类型"), plate), QStringLiteral("中型客车"));
        EXPECT_EQ(storedOf(QStringLiteral("车主姓名"), plate), QStringLiteral("钱七"));
        EXPECT_EQ(storedOf(QStringLiteral("所属路线"), plate), QStringLiteral("L01"));
        // The list turns to the new vehicle's unit and shows it there.
        EXPECT_EQ(current(*tree), QStringLiteral("宜昌客运站"));
        EXPECT_EQ(numbers(*grid, QStringLiteral("车牌号码")), QStringList({plate}));
        EXPECT_EQ(grid->GetRow(), 1);
        clickUnit(*tree, QStringLiteral("全部"));
        EXPECT_EQ(grid->RowCount(), 5);

        // A plate already registered is refused; the form keeps it and Esc
        // with 否 stores nothing.
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* f = dynamic_cast<vehicles::w_car_data_insert*>(&win);
            ASSERT_NE(f, nullptr);
            takesTheKeys(*f);
            auto& dw = *f->dw_master;
            ASSERT_TRUE(realinput::type(QStringLiteral("鄂A10001")));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            pickFromList(dw, QStringLiteral("车属单位"), QStringLiteral("武汉运输公司"));
            pickFromList(dw, QStringLiteral("所属路线"), QStringLiteral("L01"));
            EXPECT_EQ(saidOnClick(f->cb_update->widget()), QStringList({QStringLiteral("车牌号码 '鄂A10001' 已经登记，不能重复登记!")}));
            ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), QStringLiteral("鄂A10001"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), QStringLiteral("武汉运输公司"));
            // Esc and 是 meet the same refusal and keep the form.
            EXPECT_EQ(saidOnEsc(1), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("车牌号码 '鄂A10001' 已经登记，不能重复登记!")}));
            ASSERT_TRUE(rt::IsValid(f) && f->isOpen()) << "a refused save closed the form";
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("所属路线")), QStringLiteral("L01"));
            EXPECT_EQ(saidOnEsc(2), QStringList({QStringLiteral("保存所做的改变吗?")}));
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        });
        clickTool(*bar, QString::fromUtf8(a.add));
        EXPECT_EQ(storedCount(QStringLiteral("鄂A10001")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表")), 5);

        // Changed with 修改 under its unit, moved to another unit: Esc asks,
        // 是 stores it, and the tree follows it to its new unit.
        clickUnit(*tree, QStringLiteral("宜昌客运站"));
        clickRow(*grid, plate);
        onTheVehicleForm(opened, [&](vehicles::w_car_data_insert* f) {
            auto& dw = *f->dw_master;
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), plate);
            typeField(dw, QStringLiteral("车身颜色"), QStringLiteral("白色"));
            pickFromList(dw, QStringLiteral("车属单位"), QStringLiteral("襄阳货运分公司"));
            EXPECT_EQ(saidOnEsc(1), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        });
        clickTool(*bar, QString::fromUtf8(a.modify));
        ASSERT_TRUE(opened) << "修改 opened no form";
        EXPECT_EQ(storedOf(QStringLiteral("车身颜色"), plate), QStringLiteral("白色"));
        EXPECT_EQ(storedOf(QStringLiteral("车属单位"), plate), QStringLiteral("襄阳货运分公司"));
        EXPECT_EQ(current(*tree), QStringLiteral("襄阳货运分公司"));
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_GT(rowOf(*grid, plate), 0);

        // A double-click shows the vehicle: typing changes nothing, Esc
        // closes without a question.
        opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* f = dynamic_cast<vehicles::w_car_data_insert*>(&win);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            auto& dw = *f->dw_master;
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车身颜色")), QStringLiteral("白色"));
            realinput::click(dw.viewport(), dw.itemRect(1, QStringLiteral("车主姓名")).center());
            realinput::type(QStringLiteral("X"));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车主姓名")), QStringLiteral("钱七"));
            EXPECT_TRUE(saidOnEsc().empty());
            EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
        });
        const long row = rowOf(*grid, plate);
        ASSERT_GT(row, 0);
        realinput::doubleClick(grid->viewport(), grid->itemRect(row, QStringLiteral("车牌号码")).center());
        ASSERT_TRUE(opened) << "the double-click opened no form";
        EXPECT_EQ(storedOf(QStringLiteral("车主姓名"), plate), QStringLiteral("钱七"));

        // Deleted: the list asks; 否 keeps it, 是 removes it.
        clickRow(*grid, plate);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(2);
        clickTool(*bar, QString::fromUtf8(a.remove));
        EXPECT_EQ(messageTexts(), QStringList({a.deleteQuestion(plate)}));
        EXPECT_EQ(storedCount(plate), 1);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        clickTool(*bar, QString::fromUtf8(a.remove));
        EXPECT_EQ(messageTexts().value(0), a.deleteQuestion(plate));
        EXPECT_EQ(storedCount(plate), 0);
        EXPECT_EQ(rowOf(*grid, plate), 0);

        rt::Close(w);
        realinput::settle();
    }
}

} // namespace

namespace {

// Tab from the plate walks every field the clerk can type into, row by row
// as the form draws them, left to right; Esc on an open list closes the list
// and leaves the form and what was typed.
TEST_F(ArchiveByHand, TabWalksTheVehicleFormAsItIsLaidOutAndEscClosesAnOpenListFirst)
{
    auto* w = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    ASSERT_NE(w, nullptr);
    bool opened = false;
    onTheVehicleForm(opened, [&](vehicles::w_car_data_insert* f) {
        auto& dw = *f->dw_master;
        // A click opens a list, Esc shuts only the list.
        ASSERT_TRUE(realinput::type(QStringLiteral("鄂C50001")));
        realinput::click(dw.viewport(), dw.itemRect(1, QStringLiteral("车辆类型")).center());
        ASSERT_NE(openList(dw), nullptr);
        EXPECT_TRUE(saidOnEsc().empty());
        EXPECT_EQ(openList(dw), nullptr);
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen()) << "Esc on the list closed the form";
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), QStringLiteral("鄂C50001"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车辆类型")), QString());
        clickField(dw, QStringLiteral("车牌号码"));

        struct Field {
            int y, x;
            QString name;
        };
        std::vector<Field> fields;
        const int n = dw.Describe(QStringLiteral("datawindow.column.count")).toInt();
        for (int i = 1; i <= n; ++i) {
            const QString name = dw.Describe(QStringLiteral("#%1.name").arg(i));
            const int tab = dw.Describe(name + QStringLiteral(".tabsequence")).toInt();
            if (tab <= 0 || tab == 32766 ||
                dw.Describe(name + QStringLiteral(".visible")) == QLatin1String("0") ||
                dw.Describe(name + QStringLiteral(".protect")) == QLatin1String("1"))
                continue;
            fields.push_back({dw.Describe(name + QStringLiteral(".y")).toInt(), dw.Describe(name + QStringLiteral(".x")).toInt(), name});
        }
        std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
        QStringList laidOut;
        for (const Field& fl : fields)
            laidOut << fl.name;
        ASSERT_GT(laidOut.size(), 20);
        const long at = laidOut.indexOf(QStringLiteral("车牌号码"));
        ASSERT_GE(at, 0);
        QStringList walked{dw.GetColumnName()};
        for (qsizetype i = at + 1; i < laidOut.size(); ++i) {
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            realinput::settle();
            ASSERT_EQ(realinput::focused(), dw.editor()) << "Tab left the keys nowhere after " << walked.last().toStdString();
            walked << dw.GetColumnName();
        }
        EXPECT_EQ(walked, laidOut.mid(at));

        // Esc on the form itself asks about what was typed.
        EXPECT_EQ(saidOnEsc(2), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    clickTool(*w->dw_toolbar, QStringLiteral("新增"));
    ASSERT_TRUE(opened);
}

// The archive sheet by the keys alone: Ctrl+A in its grid opens a new
// vehicle with the keys at its plate; Esc on the form asks, Esc on the sheet
// closes it.
TEST_F(ArchiveByHand, CtrlAOnTheSheetStartsAVehicleAndEscClosesTheSheet)
{
    auto* w = openWindow<vehicles::w_car_main_information>(QStringLiteral("w_car_main_information"));
    ASSERT_NE(w, nullptr);
    const QPointer<vehicles::w_car_main_information> sheet(w);
    clickRow(*w->dw_list, QStringLiteral("鄂A10002"));
    bool opened = false;
    onTheVehicleForm(opened, [&](vehicles::w_car_data_insert* f) {
        EXPECT_EQ(f->istr_open.s_event, QStringLiteral("ADD"));
        EXPECT_EQ(f->dw_master->GetColumnName(), QStringLiteral("车牌号码"));
        ASSERT_TRUE(realinput::type(QStringLiteral("鄂C70001")));
        EXPECT_EQ(saidOnEsc(2), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    realinput::settle();
    ASSERT_TRUE(opened) << "Ctrl+A opened no form";
    EXPECT_EQ(storedCount(QStringLiteral("鄂C70001")), 0);
    EXPECT_EQ(w->dw_list->RowCount(), 4);
    EXPECT_TRUE(saidOnEsc().empty());
    EXPECT_TRUE(sheet.isNull() || !sheet->isOpen()) << "Esc left the sheet open";
}

// Before any transit line is registered, 所属路线 has nothing to offer: the
// refusal says where lines come from and leaves the cursor in 所属路线,
// with everything typed kept; Esc and 否 then store nothing.
TEST_F(ArchiveByHand, AVehicleBeforeAnyLineIsRefusedAtItsLineSayingWhereLinesAreKept)
{
    exec(QStringLiteral("UPDATE table_车辆登记表 SET 所属路线 = NULL"));
    exec(QStringLiteral("DELETE FROM kivu_transit_line_main"));
    auto* w = openWindow<vehicles::w_car_main_information>(QStringLiteral("w_car_main_information"));
    ASSERT_NE(w, nullptr);
    clickRow(*w->dw_list, QStringLiteral("鄂A10002"));
    bool opened = false;
    onTheVehicleForm(opened, [&](vehicles::w_car_data_insert* f) {
        auto& dw = *f->dw_master;
        ASSERT_TRUE(realinput::type(QStringLiteral("鄂C70002")));
        realinput::key(Qt::Key_Tab);
        pickFromList(dw, QStringLiteral("车属单位"), QStringLiteral("宜昌客运站"));
        typeField(dw, QStringLiteral("车主姓名"), QStringLiteral("钱七"));
        EXPECT_EQ(dw.GetChild(QStringLiteral("所属路线"))->RowCount(), 0);
        EXPECT_EQ(saidOnClick(f->cb_update->widget()),
                  QStringList({QStringLiteral("所属路线'' 字段不能为空!\n下拉列表中还没有可选的所属路线，请先在“客运线路”中登记。")}));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        realinput::settle();
        EXPECT_EQ(dw.GetColumnName(), QStringLiteral("所属路线"));
        EXPECT_EQ(realinput::focused(), dw.editor()) << "the refused field does not take the keys";
        EXPECT_FALSE(dw.itemRect(1, QStringLiteral("所属路线")).isEmpty());
        EXPECT_TRUE(dw.viewport()->rect().contains(dw.itemRect(1, QStringLiteral("所属路线")).center()))
            << "the refused field is out of sight";
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), QStringLiteral("鄂C70002"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), QStringLiteral("宜昌客运站"));
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车主姓名")), QStringLiteral("钱七"));
        EXPECT_EQ(saidOnEsc(2), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
    realinput::settle();
    ASSERT_TRUE(opened) << "Ctrl+A opened no form";
    EXPECT_EQ(storedCount(QStringLiteral("鄂C70002")), 0);
}

// A vehicle out (出车) or in repair (维修) keeps its plate: its open slip is
// kept by the plate. The change is refused with the plate and the state,
// the form keeps what was typed and nothing is stored; the state is the one
// stored at the save, so a vehicle another workstation sent out while the
// form was open is refused too. An available vehicle takes its new plate.
TEST_F(ArchiveByHand, APlateChangeIsRefusedWhileTheVehicleIsOutOrInRepair)
{
    const QString plate = QStringLiteral("鄂A10001");
    const QString changed = QStringLiteral("鄂A19999");
    const struct {
        const char* state;       // when the form opens
        const char* meanwhile;   // set by another workstation while it is open
        const char* refusal;     // "" when the plate is changed
    } cases[] = {
        {"维修", "", "车辆“鄂A10001”当前状态为“维修”，不能修改车牌号码!请在车辆回到“可用”后再修改。"},
        {"出车", "", "车辆“鄂A10001”当前状态为“出车”，不能修改车牌号码!请在车辆回到“可用”后再修改。"},
        {"可用", "出车", "车辆“鄂A10001”当前状态为“出车”，不能修改车牌号码!请在车辆回到“可用”后再修改。"},
        {"可用", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + "/" + c.meanwhile);
        exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :s WHERE 车牌号码 = :p"), {QString::fromUtf8(c.state), plate});
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_car_main_information_bak"), nullptr, &w), 1);
        realinput::settle();
        auto& l = list(*w);
        clickRow(*l.dw_report, plate);
        bool opened = false;
        onNextForm<vehicles::w_car_data_insert>(opened, [&](vehicles::w_car_data_insert* f) {
            realinput::settle();
            auto& dw = *f->dw_master;
            typeCell(dw, 1, QStringLiteral("车牌号码"), changed);
            if (*c.meanwhile)
                exec(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :s WHERE 车牌号码 = :p"),
                     {QString::fromUtf8(c.meanwhile), plate});
            const QString refusal = QString::fromUtf8(c.refusal);
            EXPECT_EQ(saidOnClick(f->cb_update->widget()),
                      QStringList({refusal.isEmpty() ? QStringLiteral("存盘成功!") : refusal}));
            EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车牌号码")), changed);
            rt::testing::answerNextMessageBox(2);
            rt::Close(f);
        });
        clickTool(*l.dw_toolbar, QStringLiteral("修改"));
        ASSERT_TRUE(opened) << "修改 opened no form";
        EXPECT_EQ(storedCount(plate), *c.refusal ? 1 : 0);
        EXPECT_EQ(storedCount(changed), *c.refusal ? 0 : 1);
        rt::Close(w);
        realinput::settle();
    }
}

// An amount is kept with the places its field shows: 商险保险金额 shows two,
// so a third or fourth place typed is refused in the field's words, the
// cursor back on the text, and the amount mended to two places is stored.
TEST_F(ArchiveByHand, AnAmountWithMorePlacesThanItsFieldShowsIsRefused)
{
    auto* w = openWindow<vehicles::w_car_main_information>(QStringLiteral("w_car_main_information"));
    ASSERT_NE(w, nullptr);
    clickRow(*w->dw_list, QStringLiteral("鄂A10002"));
    bool opened = false;
    onTheVehicleForm(opened, [&](vehicles::w_car_data_insert* f) {
        auto& dw = *f->dw_master;
        const QString column = QStringLiteral("保险金额");
        const struct {
            const char* typed;
            const char* said;    // empty: taken
            const char* held;    // the amount the field holds then
        } cases[] = {
            {"1234.5678", "“商险保险金额”输入的值“1234.5678”不符合要求", ""},
            {"12.345", "“商险保险金额”输入的值“12.345”不符合要求", ""},
            {"1234.560", "", "1234.56"},
            {"1234.56", "", "1234.56"},
        };
        const QString before = dw.GetItemString(1, column);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            rt::testing::clearMessages();
            clickField(dw, column);
            ASSERT_TRUE(realinput::key(Qt::Key_A, Qt::ControlModifier));
            ASSERT_TRUE(realinput::type(QString::fromLatin1(c.typed)));
            ASSERT_TRUE(realinput::key(Qt::Key_Tab));
            if (*c.said) {
                EXPECT_EQ(awaitMessages(), QStringList({QString::fromUtf8(c.said)}));
                realinput::settle();
                EXPECT_EQ(dw.GetColumnName(), column) << "the refusal left the cursor elsewhere";
                EXPECT_EQ(dw.GetText(), QString::fromLatin1(c.typed));
                EXPECT_EQ(dw.GetItemString(1, column), before);
            } else {
                EXPECT_TRUE(awaitNoRefusal(dw));
                EXPECT_EQ(messageTexts(), QStringList());
                EXPECT_EQ(dw.GetItemDecimal(1, column).toString(2), QString::fromLatin1(c.held));
            }
        }
        pickFromList(dw, QStringLiteral("所属路线"), QStringLiteral("L01"));
        EXPECT_EQ(saidOnEsc(1), QStringList({QStringLiteral("保存所做的改变吗?"), QStringLiteral("存盘成功!")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen());
    });
    clickTool(*w->toolbar(), QStringLiteral("修改(&M)"));
    ASSERT_TRUE(opened) << "修改 opened no form";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10002' AND 保险金额 = 1234.56")), 1);
}

} // namespace
