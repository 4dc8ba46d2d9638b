// The vehicle archive list w_car_main_information_bak as a clerk uses it:
// the unit tree choosing the grid's vehicles, the forms it opens, delete,
// filter, clear, print and export.
#include "list_fixture.h"

#include "runtime/sql/transaction.h"

using vehicles::w_car_main_information_bak;

namespace {

// Drives the archive list by selecting units in its tree and triggering its events, and compares
// the grid with the plates stored by the fixture. A selection in the tree sets the unit text,
// which chooses the rows that the grid reads. Adding and modifying go through the vehicle form,
// whose answer brings tree and grid to a unit again, while delete, filter, reset, print and export
// work on the grid as it stands. Dialog handlers and message answers are queued before the event
// that needs them.
const QString kList = QStringLiteral("w_car_main_information_bak");
const QString kWuhan = QStringLiteral("武汉运输公司");
const QString kXiangyang = QStringLiteral("襄阳货运分公司");
const QString kYichang = QStringLiteral("宜昌客运站");

class ListWindow : public ListTest {
protected:
    w_car_main_information_bak* open() { return openWindow<w_car_main_information_bak>(kList); }

    static long unitItem(w_car_main_information_bak& w, const QString& unit)
    {
        // Searches the tree by label; a handle above 0 means that the unit was found.
        return base::gf_findtreeitem(*w.tv_list, true, unit);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after a
    // call still run and may fail as a consequence.
    static void select(w_car_main_information_bak& w, const QString& unit)
    {
        const long h = unitItem(w, unit);
        ASSERT_GT(h, 0) << unit.toStdString();
        ASSERT_EQ(w.tv_list->SelectItem(h), 1);
    }

    // Opens the vehicle form through the list; `clerk` works in it. The
    // request the form was given comes back.
    template <class F> base::s_open throughForm(w_car_main_information_bak& w, const char* event, F&& clerk)
    {
        base::s_open seen;
        // Without this flag an event that opens no form would return an empty request, which a
        // test expecting an empty unit could take for the right one.
        bool ran = false;
        rt::testing::onNextResponseWindow([&](rt::Window& win) {
            auto* form = dynamic_cast<vehicles::w_car_data_insert*>(&win);
            ASSERT_NE(form, nullptr);
            ran = true;
            // Copied before the clerk's part runs, because that part may save, change or close the
            // form.
            seen = form->istr_open;
            clerk(*form);
        });
        w.TriggerEvent(QString::fromLatin1(event));
        EXPECT_TRUE(ran);
        return seen;
    }
};

// Checks the state that the other tests start from: root selected, no restriction by unit, and all
// four vehicles read.
TEST_F(ListWindow, OpensWithEveryUnitInTheTreeAndEveryVehicleInTheGrid)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("车辆信息设置"));
    EXPECT_EQ(labels(*w->tv_list), QStringList({QStringLiteral("全部"), kWuhan, kXiangyang, kYichang}));
    EXPECT_EQ(w->tv_list->currentHandle(), 1);
    EXPECT_EQ(w->il_handle(), 1);
    // Under the root the unit is "%", the SQL pattern that matches any text, and not the root's
    // label.
    EXPECT_EQ(w->ls_deptid(), QStringLiteral("%"));
    EXPECT_EQ(w->dw_report->DataObject(), QStringLiteral("dw_car_data_information"));
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    // Three groups of buttons: 新增 修改 删除 | 过滤 刷新 | 打印 导出 | 关闭.
    EXPECT_EQ(w->dw_toolbar->il_max, 11);
    // The toolbar sends its buttons' events to the window held here.
    EXPECT_EQ(w->dw_toolbar->igo_event.data(), w);
    EXPECT_EQ(w->dw_toolbar->y(), 0);
    EXPECT_GE(w->dw_report->y(), w->wf_toolbar_bottom());
}

TEST_F(ListWindow, SelectingAUnitReadsItsVehiclesAndTheFooterCountsThem)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        QString unit;
        QStringList plates;
        QString footer;
    } cases[] = {
        {kXiangyang, {QStringLiteral("鄂F20003"), QStringLiteral("鄂F20004")}, QStringLiteral("该襄阳货运分公司2条数据")},
        {kWuhan, {QStringLiteral("鄂A10001"), QStringLiteral("鄂A10002")}, QStringLiteral("该武汉运输公司2条数据")},
        {kYichang, {}, QString()},
    };
    // The units are visited one after another in the same window, so each pass also shows that
    // nothing is left over from the unit before, down to the one without vehicles.
    for (const Case& c : cases) {
        select(*w, c.unit);
        EXPECT_EQ(w->ls_deptid(), c.unit);
        EXPECT_EQ(w->sle_deptid->text(), c.unit);
        QStringList plates = column(*w->dw_report, "车牌号码");
        // Sorted because the test is about which vehicles are read, not their order; the expected
        // lists are already in sorted order.
        plates.sort();
        EXPECT_EQ(plates, c.plates) << c.unit.toStdString();
        // The footer is evaluated for row 1, which an empty grid does not have.
        if (!c.plates.isEmpty()) {
            EXPECT_EQ(footer(*w->dw_report), c.footer);
        }
    }
    // The root lists every unit again.
    ASSERT_EQ(w->tv_list->SelectItem(1), 1);
    EXPECT_EQ(w->dw_report->RowCount(), 4);
}

TEST_F(ListWindow, UnitNamesWithPatternCharactersOrQuotesMatchThemselvesOnly)
{
    // In a LIKE comparison "%" stands for any text and "_" for one character. Taken as patterns,
    // the first name would also match the stored Wuhan unit and the second the stored Xiangyang
    // unit, each with two more vehicles. The quote in the third name would end a text literal if
    // the name were pasted into the statement.
    addUnitWithVehicle(QStringLiteral("武汉%"), QStringLiteral("鄂A30001"));
    addUnitWithVehicle(QStringLiteral("襄阳货运分公_"), QStringLiteral("鄂F50001"));
    addUnitWithVehicle(QStringLiteral("O'Neil运输"), QStringLiteral("鄂A40001"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("武汉%"), QStringLiteral("鄂A30001")},
        {QStringLiteral("襄阳货运分公_"), QStringLiteral("鄂F50001")},
        {QStringLiteral("O'Neil运输"), QStringLiteral("鄂A40001")},
    };
    for (const auto& [unit, plate] : cases) {
        select(*w, unit);
        // Exactly one plate: the two vehicles of the similarly named unit must not come along.
        EXPECT_EQ(column(*w->dw_report, "车牌号码"), QStringList({plate})) << unit.toStdString();
    }
    // With the root selected, a form's answer of the quoted unit makes its
    // first row current.
    ASSERT_EQ(w->tv_list->SelectItem(1), 1);
    // Four vehicles of the fixture and the three added above.
    ASSERT_EQ(w->dw_report->RowCount(), 7);
    w->wf_refresh_cur(QStringLiteral("O'Neil运输"));
    // The row is not fixed in advance, since the place of the added vehicle depends on the grid's
    // order; what counts is that the current row is that vehicle and the only one selected.
    const long row = w->dw_report->GetRow();
    EXPECT_EQ(w->dw_report->GetItemString(row, QStringLiteral("车牌号码")), QStringLiteral("鄂A40001"));
    EXPECT_EQ(selected(*w->dw_report), QList<long>({row}));
}

TEST_F(ListWindow, NewVehicleTakesTheSelectedUnitAndNoneUnderTheRoot)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    auto unitOnForm = [](vehicles::w_car_data_insert& f) { return f.dw_master->GetItemString(1, QStringLiteral("车属单位")); };
    // Starts with a text that no form shows, so that an empty result can only come from the form
    // itself.
    QString shown = QStringLiteral("?");
    base::s_open req = throughForm(*w, "ue_add", [&](vehicles::w_car_data_insert& f) { shown = unitOnForm(f); });
    EXPECT_EQ(req.s_event, QStringLiteral("ADD"));
    EXPECT_EQ(req.deptid, QString());
    EXPECT_EQ(shown, QString());

    select(*w, kXiangyang);
    req = throughForm(*w, "ue_add", [&](vehicles::w_car_data_insert& f) { shown = unitOnForm(f); });
    // Checked both on the request and, next, on the form's first row: the unit must be passed on
    // and also be put into the new record.
    EXPECT_EQ(req.deptid, kXiangyang);
    EXPECT_EQ(shown, kXiangyang);
}

TEST_F(ListWindow, SavedVehicleOfAnotherUnitBringsTreeAndGridToThatUnit)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // Starts from the unit without vehicles, so whatever the grid lists at the end was read for
    // another unit.
    select(*w, kYichang);
    ASSERT_EQ(w->dw_report->RowCount(), 0);
    throughForm(*w, "ue_add", [&](vehicles::w_car_data_insert& f) {
        enter(*f.dw_master, QStringLiteral("车牌号码"), QStringLiteral("鄂E60006"));
        enter(*f.dw_master, QStringLiteral("所属路线"), QStringLiteral("L01"));
        // The clerk overrules the unit that the form took from the tree; the unit of the saved
        // record is the one that must reach the list.
        enter(*f.dw_master, QStringLiteral("车属单位"), kXiangyang);
        f.cb_update->TriggerEvent(QStringLiteral("clicked"));
        // The save stores the vehicle, but only the closing of the form hands its unit back to the
        // list.
        f.cb_close->TriggerEvent(QStringLiteral("clicked"));
    });
    ASSERT_EQ(storedCount(QStringLiteral("鄂E60006")), 1);
    EXPECT_EQ(w->tv_list->currentHandle(), unitItem(*w, kXiangyang));
    EXPECT_EQ(w->ls_deptid(), kXiangyang);
    QStringList plates = column(*w->dw_report, "车牌号码");
    plates.sort();
    EXPECT_EQ(plates, QStringList({QStringLiteral("鄂E60006"), QStringLiteral("鄂F20003"), QStringLiteral("鄂F20004")}));
    // The first row of that unit is made current, which need not be the vehicle just saved.
    EXPECT_EQ(w->dw_report->GetRow(), 1);
    EXPECT_EQ(selected(*w->dw_report), QList<long>({1}));
}

TEST_F(ListWindow, ModifyOpensTheCurrentVehicleAndAnEmptyAnswerOnlyRereads)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    select(*w, kWuhan);
    w->dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{2L});
    const QString plate = w->dw_report->GetItemString(2, QStringLiteral("车牌号码"));
    const base::s_open req = throughForm(*w, "ue_mod", [](vehicles::w_car_data_insert& f) {
        // Closes the form with an empty request as its answer: there is no unit to go to, so the
        // list must keep the selected one.
        f.wf_closewith(base::s_open{});
    });
    EXPECT_EQ(req.s_event, QStringLiteral("MOD"));
    EXPECT_EQ(req.userid, plate);
    // Two rows, not four: the reread still keeps to the selected unit.
    EXPECT_EQ(w->dw_report->RowCount(), 2);
    EXPECT_EQ(w->ls_deptid(), kWuhan);
}

TEST_F(ListWindow, DeleteAsksThenDeletesAndListsEveryUnit)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    select(*w, kXiangyang);
    ASSERT_EQ(w->dw_report->SetRow(1), 1);
    const QString plate = w->dw_report->GetItemString(1, QStringLiteral("车牌号码"));

    rt::testing::answerNextMessageBox(2);   // No
    w->TriggerEvent(QStringLiteral("ue_delete"));
    // Copied at once, since the second delete shows further messages.
    const auto asked = rt::testing::lastMessage();
    EXPECT_EQ(asked.title, QString::fromUtf8(kApp));
    EXPECT_EQ(asked.text, QStringLiteral("是否确定删除指定记录?"));
    EXPECT_EQ(asked.buttons, rt::Buttons::YesNo);
    // After No both the stored vehicle and the grid's two rows are untouched.
    EXPECT_EQ(storedCount(plate), 1);
    EXPECT_EQ(w->dw_report->RowCount(), 2);

    rt::testing::answerNextMessageBox(1);   // Yes
    w->TriggerEvent(QStringLiteral("ue_delete"));
    EXPECT_EQ(storedCount(plate), 0);
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    // Every unit, although the tree still shows 襄阳.
    EXPECT_EQ(w->dw_report->RowCount(), 3);
    // Grid and tree part here on purpose of the rule tested: four vehicles less one are listed,
    // while the selection stays on a unit that had two.
    EXPECT_EQ(w->tv_list->currentHandle(), unitItem(*w, kXiangyang));
}

TEST_F(ListWindow, FailedDeleteIsRolledBackShownAndTheGridReadAgain)
{
    // No dispatch slip names the fleet here, so the delete reaches the database.
    exec(QStringLiteral("DELETE FROM kivu_car_Vehicle_management"));
    exec(QStringLiteral("CREATE TRIGGER keep_vehicles BEFORE DELETE ON table_车辆登记表 "
                        "BEGIN SELECT RAISE(ABORT, '车辆仍有出车记录'); END"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_report->SetRow(1), 1);
    // Drops the messages of opening the window, so that the count below covers the delete alone.
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    EXPECT_EQ(w->wf_delete(), -1);
    const QStringList texts = messageTexts();
    // The question comes first, then one message about the failure.
    ASSERT_EQ(texts.size(), 2);
    // Only the beginning and the end are fixed; the text between them is left open.
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("数据删除失败\n"))) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。"))) << texts[1].toStdString();
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_FALSE(rt::sqlca.hasPendingWork());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表")), 4);
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    // The row must not wait among the grid's deleted rows, from where a later update would try to
    // delete it again.
    EXPECT_EQ(w->dw_report->DeletedCount(), 0);
}

TEST_F(ListWindow, FilterPrintAndClearWorkOnTheRowsRead)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    dialog_probe::condition = QStringLiteral("车辆状态 = '出车' or 车辆状态 = '维修'");
    w->TriggerEvent(QStringLiteral("ue_query"));
    EXPECT_EQ(dialog_probe::opened, QStringList{QStringLiteral("w_set_dwfilter")});
    EXPECT_EQ(dialog_probe::target, w->dw_report);
    // Kept as the measure for the print below: the preview must show the filtered rows in the same
    // order.
    const QStringList shown = column(*w->dw_report, "车牌号码");
    EXPECT_EQ(shown.size(), 2);

    w->TriggerEvent(QStringLiteral("ue_print"));
    EXPECT_TRUE(w_printview_probe::opened);
    EXPECT_EQ(w_printview_probe::dataObject, QStringLiteral("dw_car_data_information_print"));
    EXPECT_EQ(w_printview_probe::plates, shown);
    // The print uses a second object, dw_print, which must be filled from the grid; one column is
    // compared to show that values arrive in their own place.
    EXPECT_EQ(w->dw_print->GetItemString(1, QStringLiteral("车属单位")),
              w->dw_report->GetItemString(1, QStringLiteral("车属单位")));

    // 刷新 shows every row that was read, without reading the database.
    exec(QStringLiteral("DELETE FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10001'"));
    w->TriggerEvent(QStringLiteral("ue_reset"));
    EXPECT_EQ(w->dw_report->RowCount(), 4);
    EXPECT_EQ(w->dw_report->FilteredCount(), 0);
}

TEST_F(ListWindow, ExportWritesTheGridToAWorkbook)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    const QString path = dir.filePath(QStringLiteral("车辆.xlsx"));
    exportWorkbookTo(path);
    w->TriggerEvent(QStringLiteral("ue_daochu"));
    EXPECT_TRUE(isWorkbook(path));
    // Here the list also reports the export; other messages are allowed beside it.
    EXPECT_TRUE(messageTexts().contains(QStringLiteral("文件导出成功！"))) << messageTexts().join('|').toStdString();
}

TEST_F(ListWindow, DatabaseErrorsAreShownNotTakenForNoRows)
{
    // Renaming the table makes the query for the units fail, which is something other than a table
    // without units.
    exec(QStringLiteral("ALTER TABLE ba_car_unit_info RENAME TO ba_car_unit_info_old"));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(labels(*w->tv_list), QStringList({QStringLiteral("全部")}));
    // The failure is told once, and the tree keeps just its root.
    EXPECT_TRUE(messageTexts().filter(QStringLiteral("车属单位读取失败")).size() == 1) << messageTexts().join('|').toStdString();
    // The vehicles come from a table of their own, so the failed units do not keep the grid from
    // filling.
    EXPECT_EQ(w->dw_report->RowCount(), 4);

    rt::testing::clearMessages();
    exec(QStringLiteral("ALTER TABLE table_车辆登记表 RENAME TO table_车辆登记表_old"));
    w->wf_list_refresh();
    // Now the vehicle table is gone too; rereading the list reports that in a single message.
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(QStringLiteral("车辆数据读取失败\n"))) << messageTexts()[0].toStdString();
}

TEST_F(ListWindow, ResizeLaysTheGridOutBesideTheTree)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    // Fixes the tree's left edge, on which the grid's position depends, so that the numbers below
    // can be exact.
    w->tv_list->setX(23);
    w->TriggerEvent(QStringLiteral("resize"), rt::Args{0L, 3593L, 2472L});
    const int y = w->wf_toolbar_bottom();
    EXPECT_EQ(w->dw_report->x(), 1043);
    // The window's 3593 less the grid's x of 1043 and a margin of 20 on the right.
    EXPECT_EQ(w->dw_report->width(), 2530);
    EXPECT_EQ(w->tv_list->y(), y + 4);
    EXPECT_EQ(w->gb_1->y(), y - 20);
    EXPECT_EQ(w->dw_report->y(), y + 30);
    EXPECT_EQ(w->dw_detail->height(), 0);
}

TEST_F(ListWindow, ClickOnTheSelectedRowNeitherAsksNorMoves)
{
    auto* w = open();
    ASSERT_NE(w, nullptr);
    w->dw_report->TriggerEvent(QStringLiteral("rowfocuschanged"), rt::Args{3L});
    EXPECT_EQ(w->dw_report->GetRow(), 3);
    // Sets the mark for unsaved changes by hand; from here on, leaving the row has to raise the
    // question.
    w->ib_modify = true;
    rt::testing::clearMessages();
    // Row 3 is current already, so there is nothing to leave and nothing to ask. The handler
    // answers 1, the same as for a click that was cancelled.
    EXPECT_EQ(w->dw_report->TriggerEvent(QStringLiteral("clicked"), rt::Args{0L, 0L, 3L, rt::dw::DwObject{}}), 1);
    EXPECT_TRUE(rt::testing::shownMessages().empty());
    // Another row asks first; Cancel keeps the row.
    rt::testing::answerNextMessageBox(3);
    EXPECT_EQ(w->dw_report->TriggerEvent(QStringLiteral("clicked"), rt::Args{0L, 0L, 1L, rt::dw::DwObject{}}), 1);
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("数据有改动，是否保存?"));
    EXPECT_EQ(w->dw_report->GetRow(), 3);
    // No drops the changes and moves.
    rt::testing::answerNextMessageBox(2);
    // The answer 0 lets the click go on. The mark must be cleared with it, or the next move would
    // ask about changes that are already dropped.
    EXPECT_EQ(w->dw_report->TriggerEvent(QStringLiteral("clicked"), rt::Args{0L, 0L, 1L, rt::dw::DwObject{}}), 0);
    EXPECT_FALSE(w->ib_modify);
    EXPECT_EQ(w->dw_report->GetRow(), 1);
    EXPECT_EQ(selected(*w->dw_report), QList<long>({1}));
}

} // namespace
