// An entry form worked with the keyboard alone: Tab walks the fields, goes
// on to the buttons and round to the first field (Shift+Tab back), Return
// on a button presses it, Alt+letter presses a button by its caption; and a
// save refused because a drop-down's code table is still empty opens the
// code tables' window over the form, whose new entry the drop-down offers
// when it closes, with everything typed still on the form. A list's buttons
// are at the keys as well, and so are the code tables' window's.
#include "basedata_fixture.h"
#include "by_hand.h"

#include "vehicles/archive/w_car_data_form.h"
#include "vehicles/archive/w_car_main_information_bak.h"
#include "vehicles/basedata/w_car_unit_register_list.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

using vehicles::basedata::w_basic_car_info_wh;
using vehicles::basedata::w_car_unit_register;

class KeysByHand : public ByHand<BasedataTest> {
protected:
    static QStringList column(const QString& sql)
    {
        QStringList out;
        rt::Cursor c = rt::sqlca.DeclareCursor(sql);
        EXPECT_EQ(c.Open({}), 0);
        QString v;
        while (c.Fetch({rt::Into(v)}) == 0)
            out << v;
        c.Close();
        return out;
    }

    // Tab (or Shift+Tab) once; where the keys went.
    static QString tab(rt::Window& w, bool back = false)
    {
        realinput::key(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        realinput::settle();
        return keysAt(w);
    }
};

TEST_F(KeysByHand, TabWalksTheFieldsOnToTheButtonsAndRoundToTheFirstField)
{
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        ASSERT_EQ(keysAt(*f), QStringLiteral("dw_master.单位编号"));
        // The fields, in their order, up to 备注, the last.
        QStringList fields;
        QString at = keysAt(*f);
        for (int i = 0; i < 40 && at.startsWith(QLatin1String("dw_master.")); ++i) {
            fields << at;
            at = tab(*f);
        }
        ASSERT_GE(fields.size(), 3);
        EXPECT_EQ(fields.back(), QStringLiteral("dw_master.备注")) << fields.join(QLatin1Char(' ')).toStdString();
        // Then the buttons the clerk can press, left to right, and round.
        QStringList buttons;
        for (base::uo_supperbutton* b : {f->cb_new, f->cb_update, f->cb_delete, f->cb_2, f->cb_close})
            if (b->visible() && b->enabled())
                buttons << b->text();
        ASSERT_FALSE(buttons.isEmpty());
        QStringList walked{at};
        for (int i = 1; i < buttons.size(); ++i)
            walked << tab(*f);
        EXPECT_EQ(walked, buttons);
        EXPECT_EQ(tab(*f), QStringLiteral("dw_master.单位编号")) << "Tab from the last button did not come round";
        // Shift+Tab goes the same way back.
        EXPECT_EQ(tab(*f, true), buttons.back());
        for (int i = int(buttons.size()) - 2; i >= 0; --i)
            EXPECT_EQ(tab(*f, true), buttons.at(i));
        EXPECT_EQ(tab(*f, true), QStringLiteral("dw_master.备注"));
        // Typed text is taken on the way out, and Return on 关闭 closes.
        ASSERT_TRUE(realinput::type(QStringLiteral("夜班车队")));
        EXPECT_EQ(tab(*f), buttons.front());
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("备注")), QStringLiteral("夜班车队"));
        while (keysAt(*f) != f->cb_close->text() && keysAt(*f) != QStringLiteral("dw_master.单位编号"))
            tab(*f);
        ASSERT_EQ(keysAt(*f), f->cb_close->text());
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Return));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("保存所做的改变吗?")}));
        EXPECT_FALSE(rt::IsValid(f) && f->isOpen()) << "Return on 关闭 did not close";
    });
    rt::OpenWithParm(QStringLiteral("w_car_unit_register"), rt::Parm(unitRequest(QStringLiteral("ADD"))), nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 3);
}

// 基础资料维护 by the keys alone: the catalogue has them at the open, Down
// picks a table and Tab goes on to it (Shift+Tab back, and on to the
// buttons); Insert adds a row wherever the cursor is in the window, in the
// catalogue, in the table or on a button, with the cursor in the new row;
// Ctrl+S saves, Ctrl+Delete deletes the row after the question, and Esc
// asks about rows typed and not yet saved.
TEST_F(KeysByHand, TheCodeTablesAreWorkedWithTheKeysAlone)
{
    rt::Window* w = nullptr;
    ASSERT_EQ(rt::Open(QStringLiteral("w_basic_car_info_wh"), nullptr, &w), 1);
    realinput::settle();
    auto* wh = qobject_cast<w_basic_car_info_wh*>(w);
    ASSERT_NE(wh, nullptr);
    auto& table = *wh->dw_2;
    ASSERT_EQ(keysAt(*wh), QStringLiteral("dw_1.event_name"));
    ASSERT_EQ(table.DataObject(), QStringLiteral("dw_car_type_info"));
    const QString types = QStringLiteral("SELECT type FROM ba_car_type_info ORDER BY xh");
    const QStringList stored = column(types);
    ASSERT_EQ(table.RowCount(), stored.size());
    // The captions stay as they are; the tips name the keys.
    EXPECT_EQ(QStringList({wh->cb_1->text(), wh->cb_2->text(), wh->cb_3->text(), wh->cb_4->text()}),
              QStringList({QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("保存"), QStringLiteral("关闭")}));
    EXPECT_EQ(QStringList({wh->cb_1->button()->toolTip(), wh->cb_2->button()->toolTip(), wh->cb_3->button()->toolTip()}),
              QStringList({QStringLiteral("新增 (Ins)"), QStringLiteral("删除 (Ctrl+Del)"), QStringLiteral("保存 (Ctrl+S)")}));

    // Tab leaves the catalogue for the table; Shift+Tab comes back and goes
    // on to the last button.
    EXPECT_EQ(tab(*wh), QStringLiteral("dw_2.type"));
    EXPECT_EQ(tab(*wh, true), QStringLiteral("dw_1.event_name"));
    EXPECT_EQ(tab(*wh, true), wh->cb_4->text());
    EXPECT_EQ(tab(*wh), QStringLiteral("dw_1.event_name")) << "Tab from 关闭 did not come round";
    EXPECT_EQ(wh->dw_1->GetRow(), 1) << "Tab walked the catalogue";

    // Insert from the catalogue, from the table and from a button.
    struct Case {
        const char* where;
        const char* typed;
    };
    const Case cases[] = {{"catalogue", "大客车"}, {"table", "货车"}, {"button", "面包车"}};
    for (const Case& c : cases) {
        const std::string where = c.where;
        if (where == "button") {
            while (keysAt(*wh) != wh->cb_2->text() && keysAt(*wh) != QStringLiteral("dw_1.event_name"))
                tab(*wh);
            ASSERT_EQ(keysAt(*wh), wh->cb_2->text());
        }
        const long before = table.RowCount();
        ASSERT_TRUE(realinput::key(Qt::Key_Insert)) << where;
        realinput::settle();
        ASSERT_EQ(table.RowCount(), before + 1) << where;
        ASSERT_EQ(table.GetRow(), before + 1) << where;
        ASSERT_EQ(keysAt(*wh), QStringLiteral("dw_2.type")) << where;
        ASSERT_TRUE(realinput::type(QString::fromUtf8(c.typed))) << where;
    }
    rt::testing::clearMessages();
    ASSERT_TRUE(realinput::key(Qt::Key_S, Qt::ControlModifier));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据保存成功!")}));
    EXPECT_EQ(column(types), stored + QStringList({QStringLiteral("大客车"), QStringLiteral("货车"), QStringLiteral("面包车")}));

    // Ctrl+Delete on the row before the last: 否 keeps it, 是 deletes it.
    ASSERT_TRUE(realinput::key(Qt::Key_End, Qt::ControlModifier));
    ASSERT_TRUE(realinput::key(Qt::Key_Up));
    realinput::settle();
    const long row = table.GetRow();
    ASSERT_EQ(table.GetItemString(row, QStringLiteral("type")), QStringLiteral("货车"));
    for (int answer : {2, 1}) {
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(answer);
        ASSERT_TRUE(realinput::key(Qt::Key_Delete, Qt::ControlModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("是否确定删除第%1行“货车”?").arg(row)}));
    }
    EXPECT_EQ(column(types), stored + QStringList({QStringLiteral("大客车"), QStringLiteral("面包车")}));

    // Back to the catalogue by Shift+Tab over the table's rows, another
    // table by Down; a row typed and Esc: the question, 是 saves and closes.
    QString at = keysAt(*wh);
    for (int i = 0; i < 10 && at.startsWith(QLatin1String("dw_2.")); ++i)
        at = tab(*wh, true);
    ASSERT_EQ(at, QStringLiteral("dw_1.event_name"));
    ASSERT_TRUE(realinput::key(Qt::Key_Down));
    realinput::settle();
    ASSERT_EQ(table.DataObject(), QStringLiteral("dw_car_insurance_info"));
    const QString kinds = QStringLiteral("SELECT insurance FROM ba_car_insurance_info ORDER BY xh");
    const QStringList kindsBefore = column(kinds);
    ASSERT_TRUE(realinput::key(Qt::Key_Insert));
    realinput::settle();
    ASSERT_EQ(keysAt(*wh), QStringLiteral("dw_2.insurance"));
    ASSERT_TRUE(realinput::type(QStringLiteral("承运人责任险")));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    ASSERT_TRUE(realinput::key(Qt::Key_Escape));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据已修改，是否保存？"), QStringLiteral("数据保存成功!")}));
    EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen()) << "Esc left 基础资料维护 open";
    EXPECT_EQ(column(kinds), kindsBefore + QStringList({QStringLiteral("承运人责任险")}));
}

// No region registered yet: Alt+U is refused with where regions come from
// and the offer to register one now; 是 opens 基础资料维护 over the form on
// the regions, with a new row under the cursor; typed, a second row added
// by Insert and typed, saved by Tab and
// Return on 保存, closed with Esc; the form's drop-down offers it, the
// name typed before is still there, and Alt+U stores the unit.
TEST_F(KeysByHand, AnEmptyCodeTableIsFilledOverTheFormAndTheFormKeepsItsWork)
{
    const QString name = QStringLiteral("十堰物流公司");
    bool opened = false;
    bool overOpened = false;
    QStringList refusal;
    QString number;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        auto& dw = *f->dw_master;
        number = dw.GetItemString(1, QStringLiteral("单位编号"));
        ASSERT_EQ(tab(*f), QStringLiteral("dw_master.车属单位"));
        ASSERT_TRUE(realinput::type(name));
        rt::testing::onNextResponseWindow([&](rt::Window& over) {
            auto* wh = dynamic_cast<w_basic_car_info_wh*>(&over);
            ASSERT_NE(wh, nullptr);
            overOpened = true;
            refusal = messageTexts();
            realinput::settle();
            EXPECT_EQ(wh->dw_2->DataObject(), QStringLiteral("dw_car_region_info"));
            ASSERT_EQ(wh->dw_2->RowCount(), 1);
            ASSERT_EQ(keysAt(*wh), QStringLiteral("dw_2.region")) << "the new row does not take the keys";
            ASSERT_TRUE(realinput::type(QStringLiteral("茅箭")));
            // Insert adds a second row over the form as well.
            ASSERT_TRUE(realinput::key(Qt::Key_Insert));
            realinput::settle();
            ASSERT_EQ(wh->dw_2->RowCount(), 2);
            ASSERT_EQ(keysAt(*wh), QStringLiteral("dw_2.region"));
            ASSERT_TRUE(realinput::type(QStringLiteral("张湾")));
            // Tab leaves the table for the buttons: 新增 删除 保存.
            EXPECT_EQ(tab(*wh), wh->cb_1->text());
            EXPECT_EQ(tab(*wh), wh->cb_2->text());
            EXPECT_EQ(tab(*wh), wh->cb_3->text());
            rt::testing::clearMessages();
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("数据保存成功!")}));
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
            EXPECT_FALSE(rt::IsValid(wh) && wh->isOpen()) << "Esc left 基础资料维护 open";
        });
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        ASSERT_TRUE(overOpened) << "the refusal opened no code table: " << messageTexts().join(QLatin1Char('|')).toStdString() << " keys at " << keysAt(*f).toStdString();
        EXPECT_EQ(refusal.join(QLatin1Char('|')),
                  QStringLiteral("所属区域'' 字段不能为空!\n下拉列表中还没有可选的所属区域，请先在“基础资料维护”的“所在区域”中登记。"
                                 "\n\n现在打开“基础资料维护”登记“所在区域”吗?"));
        ASSERT_TRUE(rt::IsValid(f) && f->isOpen());
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("车属单位")), name) << "the typed name was lost";
        EXPECT_EQ(keysAt(*f), QStringLiteral("dw_master.所属区域"));
        // The drop-down offers the new region: F4, Down, Return.
        ASSERT_TRUE(realinput::key(Qt::Key_F4));
        realinput::settle();
        ASSERT_NE(openList(dw), nullptr) << "F4 opened no list";
        realinput::key(Qt::Key_Down);
        realinput::key(Qt::Key_Return);
        realinput::settle();
        EXPECT_EQ(dw.GetItemString(1, QStringLiteral("所属区域")), QStringLiteral("茅箭"));
        rt::testing::clearMessages();
        ASSERT_TRUE(realinput::key(Qt::Key_U, Qt::AltModifier));
        realinput::settle();
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("存盘成功!")}));
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    rt::OpenWithParm(QStringLiteral("w_car_unit_register"), rt::Parm(unitRequest(QStringLiteral("ADD"))), nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(unitText(QStringLiteral("车属单位"), number), name);
    EXPECT_EQ(unitText(QStringLiteral("所属区域"), number), QStringLiteral("茅箭"));
    EXPECT_EQ(column(QStringLiteral("SELECT region FROM ba_car_region_info ORDER BY xh")),
              QStringList({QStringLiteral("茅箭"), QStringLiteral("张湾")}));
}

// A list by the keys: Insert is 新增, Return on a row 修改 (the form on that
// row's unit), Delete 删除 with its question; each as its toolbar button.
TEST_F(KeysByHand, TheListsButtonsAreAtTheKeys)
{
    auto* list = openWindow<vehicles::basedata::w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
    ASSERT_NE(list, nullptr);
    auto& grid = *list->dw_report;
    ASSERT_EQ(grid.RowCount(), 3);
    realinput::settle();
    realinput::click(grid.viewport(), grid.itemRect(2, QStringLiteral("车属单位")).center());
    ASSERT_EQ(grid.GetRow(), 2);
    const QString unit = grid.GetItemString(2, QStringLiteral("车属单位"));
    struct Case {
        Qt::Key key;
        QString shown;   // the unit the form shows; empty for a new one
    };
    for (const Case& c : {Case{Qt::Key_Return, unit}, Case{Qt::Key_Insert, QString()}}) {
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* f = dynamic_cast<w_car_unit_register*>(&win);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("车属单位")), c.shown);
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        });
        ASSERT_TRUE(realinput::key(c.key));
        realinput::settle();
        EXPECT_TRUE(opened) << "the key opened no form";
    }
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(2);
    ASSERT_TRUE(realinput::key(Qt::Key_Delete));
    realinput::settle();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("是否确定删除指定记录?")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ba_car_unit_info")), 3);
    rt::Close(list);
}

// A list with a tree beside its grid, the keys in the tree: the arrows
// choose a unit and show its vehicles, Insert there is 新增 of a
// vehicle of that unit, Return takes the keys on to the unit's vehicles in
// the grid, where Return opens the current one.
TEST_F(KeysByHand, AListsTreeTakesTheListsKeysAsItsGridDoes)
{
    auto* list = openWindow<vehicles::w_car_main_information_bak>(QStringLiteral("w_car_main_information_bak"));
    ASSERT_NE(list, nullptr);
    realinput::settle();
    QTreeWidget* tree = list->tv_list->tree();
    auto& grid = *list->dw_report;
    // The list opens with the keys in its grid; Shift+Tab takes them to the
    // tree, and Tab back.
    ASSERT_TRUE(keysAt(*list).startsWith(QLatin1String("dw_report."))) << "the keys are at " << keysAt(*list).toStdString();
    EXPECT_EQ(tab(*list, true), QStringLiteral("QTreeWidget"));
    EXPECT_TRUE(tab(*list).startsWith(QLatin1String("dw_report."))) << "Tab from the tree went to " << keysAt(*list).toStdString();
    EXPECT_EQ(tab(*list, true), QStringLiteral("QTreeWidget"));
    ASSERT_EQ(realinput::focused(), tree) << "the keys are at " << keysAt(*list).toStdString();
    const QString unit = QStringLiteral("武汉运输公司");
    for (int i = 0; i < 10 && !(tree->currentItem() && tree->currentItem()->text(0) == unit); ++i) {
        ASSERT_TRUE(realinput::key(Qt::Key_Down));
        realinput::settle();
    }
    ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == unit);
    ASSERT_EQ(grid.RowCount(), 2);

    struct Case {
        const char* where;   // the control that has the keys
        QString shown;       // the plate the form shows, empty for a new vehicle
    };
    const Case cases[] = {{"tree", QString()}, {"grid", grid.GetItemString(1, QStringLiteral("车牌号码"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* f = dynamic_cast<vehicles::w_car_data_form*>(&win);
            ASSERT_NE(f, nullptr);
            opened = true;
            realinput::settle();
            EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("车牌号码")), c.shown);
            EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("车属单位")), unit);
            rt::testing::answerNextMessageBox(2);
            ASSERT_TRUE(realinput::key(Qt::Key_Escape));
            realinput::settle();
        });
        if (std::string(c.where) == "tree") {
            ASSERT_TRUE(realinput::key(Qt::Key_Insert));
        } else {
            // Return on the unit takes the keys to its vehicles; Return there
            // opens the current one.
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
            realinput::settle();
            ASSERT_TRUE(keysAt(*list).startsWith(QLatin1String("dw_report."))) << keysAt(*list).toStdString();
            ASSERT_EQ(grid.GetRow(), 1);
            ASSERT_TRUE(realinput::key(Qt::Key_Return));
        }
        realinput::settle();
        EXPECT_TRUE(opened) << "the key opened no form";
    }
    rt::Close(list);
}

// A click on a toolbar item leaves the keys where the clerk works: after
// 刷新, Return in the grid still opens the current row's unit.
TEST_F(KeysByHand, AClickOnTheToolbarLeavesTheKeysInTheGrid)
{
    auto* list = openWindow<vehicles::basedata::w_car_unit_register_list>(QStringLiteral("w_car_unit_register_list"));
    ASSERT_NE(list, nullptr);
    auto& grid = *list->dw_report;
    realinput::settle();
    realinput::click(grid.viewport(), grid.itemRect(2, QStringLiteral("车属单位")).center());
    ASSERT_EQ(grid.GetRow(), 2);
    const QString unit = grid.GetItemString(2, QStringLiteral("车属单位"));
    clickTool(*list->dw_toolbar, QStringLiteral("刷新"));
    realinput::settle();
    ASSERT_TRUE(keysAt(*list).startsWith(QLatin1String("dw_report."))) << "the keys are at " << keysAt(*list).toStdString();
    bool opened = false;
    rt::testing::onNextResponseWindow([&](rt::Window& win) {
        auto* f = dynamic_cast<w_car_unit_register*>(&win);
        ASSERT_NE(f, nullptr);
        opened = true;
        realinput::settle();
        EXPECT_EQ(f->dw_master->GetItemString(1, QStringLiteral("车属单位")), unit);
        rt::testing::answerNextMessageBox(2);
        ASSERT_TRUE(realinput::key(Qt::Key_Escape));
        realinput::settle();
    });
    ASSERT_TRUE(realinput::key(Qt::Key_Return));
    realinput::settle();
    EXPECT_TRUE(opened) << "Return opened no form";
    rt::Close(list);
}

} // namespace
