// The six lists of the upkeep and card registers, through one table: the
// date range (a record stamped at midnight after the last day is not in
// it), a typed fragment, the totals line, delete with its question, print
// and export. Then each list's own rule.
#include "upkeep_fixture.h"

#include "vehicles/cards/w_car_roadcard_register.h"

#include "realinput.h"
#include "runtime/format.h"

#include <algorithm>

namespace {

struct ListCase {
    const char* list;
    const char* title;
    const char* rows;        // three records: in range, in range, stamped at 00:00 after the range
    const char* key;         // the column the list names a record by
    int field;               // the text field typed into
    const char* fragment;
    const char* found;       // the record the fragment finds
    const char* sum;         // summed column
    const char* total;       // of the two records in range
};

const ListCase kLists[] = {
    {"w_car_insurance_register_list", "车辆保险登记",
     "INSERT INTO kivu_car_insurance_register (yw_code, yw_date, cp, policy_no, tb_price) VALUES "
     "('BX1', '2024-03-01 08:00:00', '鄂A10001', 'PA-1', 1200), ('BX2', '2024-03-02 23:59:00', '鄂A10002', 'PB-2', 800.5), "
     "('BX3', '2024-03-03 00:00:00', '鄂A10001', 'PA-3', 100)",
     "yw_code", 2, "PB", "BX2", "tb_price", "2000.50"},
    {"w_car_cost_register_list", "车辆固费登记",
     "INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp, price_xm, pay_price) VALUES "
     "('JY1', '2024-03-01 08:00:00', '鄂A10001', '行驶证年审', 300), ('JY2', '2024-03-02 23:59:00', '鄂A10002', '养路费', 150), "
     "('JY3', '2024-03-03 00:00:00', '鄂A10001', '养路费', 10)",
     "yw_code", 2, "养路", "JY2", "pay_price", "450.00"},
    {"w_car_nj_register_list", "车辆年检登记",
     "INSERT INTO kivu_car_nj_register (yw_code, yw_date, cp, cgs, nj_price) VALUES "
     "('NJ1', '2024-03-01 08:00:00', '鄂A10001', '武汉车管所', 260), ('NJ2', '2024-03-02 23:59:00', '鄂A10002', '襄阳车管所', 240), "
     "('NJ3', '2024-03-03 00:00:00', '鄂A10001', '武汉车管所', 1)",
     "yw_code", 1, "A10002", "NJ2", "nj_price", "500.00"},
    {"w_car_oilcard_register_list", "加油卡充值管理",
     "INSERT INTO ba_car_oilcard_Recharge (yw_code, yw_date, originaldate, oilcode, chargeprice, selfman) VALUES "
     "('CZ1', '2024-03-01 08:00:00', '2024-02-01 08:00:00', 'K001', 100, 'op01'), "
     "('CZ2', '2024-03-02 23:59:00', '2024-02-01 08:00:00', 'K002', 50, 'op02'), "
     "('CZ3', '2024-03-03 00:00:00', '2024-03-01 08:00:00', 'K001', 1, 'op01')",
     "yw_code", 2, "op02", "CZ2", "chargeprice", "150.00"},
    {"w_car_roadcard_list", "路卡管理",
     "INSERT INTO kivu_car_roadcard (code, buydate, cp, dq_price) VALUES "
     "('R1', '2024-03-01 08:00:00', '鄂A10001', 10), ('R2', '2024-03-02 23:59:00', '鄂F20003', 20.25), "
     "('R3', '2024-03-03 00:00:00', '鄂A10001', 1)",
     "code", 1, "F2000", "R2", "dq_price", "30.25"},
    {"w_car_roadcard_charge_list", "路卡充值管理",
     "INSERT INTO kivu_car_roadcard_recharge (yw_code, yw_date, chargedate, roadcode, chargeprice, salesman) VALUES "
     "('LK1', '2024-03-01 08:00:00', '2024-02-01 08:00:00', 'LK-01', 40, 'op01'), "
     "('LK2', '2024-03-02 23:59:00', '2024-02-01 08:00:00', 'LK-02', 60, 'op01'), "
     "('LK3', '2024-03-03 00:00:00', '2024-03-01 08:00:00', 'LK-01', 1, 'op01')",
     "yw_code", 1, "LK-02", "LK2", "chargeprice", "100.00"},
};

class UpkeepListTest : public UpkeepTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(UpkeepListTest, RangeFragmentTotalsDeletePrintAndExport)
{
    const ListCase c = GetParam();
    exec(QString::fromUtf8(c.rows));
    const QString key = QString::fromUtf8(c.key);
    auto* list = openList<vehicles::w_car_record_list>(QString::fromUtf8(c.list), QDate(2024, 3, 1), QDate(2024, 3, 2));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), QString::fromUtf8(c.title));
    auto& dw = *list->dw_report;
    QStringList inRange = keys(dw, key);
    inRange.sort();
    const QString first = QString::fromUtf8(c.found).left(QString::fromUtf8(c.found).size() - 1) + QLatin1Char('1');
    EXPECT_EQ(inRange, (QStringList{first, QString::fromUtf8(c.found)}));
    EXPECT_EQ(dw.store().Evaluate(QStringLiteral("sum( %1 for all )").arg(QString::fromUtf8(c.sum)), 1).toDecimal().toString(2),
              QString::fromUtf8(c.total));
    const QString counted = dw.store().Evaluate(dw.Describe(QStringLiteral("compute_2.expression")), 1).toString();
    EXPECT_TRUE(counted.startsWith(QStringLiteral("共")) && counted.contains(QLatin1Char('2'))) << counted.toStdString();

    // The clerk types a fragment and presses 检索.
    ASSERT_LT(c.field, int(list->sle.size()));
    typeInto(list->sle[std::size_t(c.field)]->widget(), QString::fromUtf8(c.fragment));
    press(*list->cb_1);
    EXPECT_EQ(keys(dw, key), QStringList{QString::fromUtf8(c.found)});

    list->TriggerEvent(QStringLiteral("ue_print"));
    EXPECT_TRUE(w_printview_probe::opened);
    EXPECT_EQ(w_printview_probe::dataObject, dw.DataObject());

    const QString path = files.filePath(QStringLiteral("列表.xlsx"));
    exportWorkbookTo(path);
    list->TriggerEvent(QStringLiteral("ue_daochu"));
    EXPECT_TRUE(isWorkbook(path));

    // 删除 asks under the application's name; No keeps the record.
    dw.SetRow(1);
    rt::testing::answerNextMessageBox(2);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QString::fromUtf8(kApp));
    EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("是否确定删除指定记录?"));
    const QString table = dw.Describe(QStringLiteral("datawindow.table.update"));
    const long long stored = count(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    EXPECT_EQ(list->dw_report->RowCount(), 1);
    // A card with recharges stays; every other record goes.
    const bool kept = QLatin1String(c.list) == QLatin1String("w_car_roadcard_list");
    if (kept)
        exec(QStringLiteral("INSERT INTO kivu_car_roadcard_recharge (yw_code, roadcode, chargeprice) VALUES ('LKX', 'R2', 5)"));
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), kept ? stored : stored - 1)
        << messageTexts().join('|').toStdString();
    if (kept) {
        EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("该路卡已有充值记录,不能删除!"));
    }
    // After a delete the list reads its whole range again; the card that
    // stays is still the one found.
    EXPECT_EQ(keys(dw, key), QStringList{kept ? QString::fromUtf8(c.found) : first});
}

TEST_P(UpkeepListTest, AFailedDeleteIsReportedAndTheRecordShownAgain)
{
    const ListCase c = GetParam();
    exec(QString::fromUtf8(c.rows));
    auto* list = openList<vehicles::w_car_record_list>(QString::fromUtf8(c.list), QDate(2024, 3, 1), QDate(2024, 3, 2));
    ASSERT_NE(list, nullptr);
    auto& dw = *list->dw_report;
    const QString table = dw.Describe(QStringLiteral("datawindow.table.update"));
    const long long stored = count(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    exec(QStringLiteral("CREATE TRIGGER keep_rows BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, '记录已锁定'); END").arg(table));
    dw.SetRow(1);
    rt::testing::answerNextMessageBox(1);
    list->TriggerEvent(QStringLiteral("ue_del"));
    EXPECT_EQ(rt::testing::lastMessage().title, QStringLiteral("错误"));
    EXPECT_TRUE(rt::testing::lastMessage().text.startsWith(QStringLiteral("数据删除失败"))) << rt::testing::lastMessage().text.toStdString();
    EXPECT_TRUE(rt::testing::lastMessage().text.endsWith(QStringLiteral("数据库操作失败，请与系统管理员联系。")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), stored);
    EXPECT_EQ(dw.RowCount(), 2);
    EXPECT_EQ(fuelBalance(QStringLiteral("K001")), QStringLiteral("50.00"));
    EXPECT_EQ(roadBalance(QStringLiteral("LK-01")), QStringLiteral("80.00"));
}

// A delete the database does not take, at a moment when the list could not
// be read again either (its table out of reach): the list keeps showing the
// rows it showed, the cursor on the row, nothing pending, instead of an
// empty grid that looks like no data; once the table answers, the Delete
// key deletes the record and the list shows what is left.
TEST_P(UpkeepListTest, ARefusedDeleteKeepsTheRowsShownWhenTheListCannotBeReadEither)
{
    const ListCase c = GetParam();
    exec(QString::fromUtf8(c.rows));
    const QString key = QString::fromUtf8(c.key);
    auto* list = openList<vehicles::w_car_record_list>(QString::fromUtf8(c.list), QDate(2024, 3, 1), QDate(2024, 3, 2));
    ASSERT_NE(list, nullptr);
    auto& dw = *list->dw_report;
    const QString table = dw.Describe(QStringLiteral("datawindow.table.update"));
    const long long stored = count(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    const QStringList shown = keys(dw, key);
    ASSERT_EQ(shown.size(), 2);
    realinput::settle();
    realinput::click(dw.viewport(), dw.itemRect(2, key).center());
    ASSERT_EQ(dw.GetRow(), 2);

    exec(QStringLiteral("ALTER TABLE %1 RENAME TO kivu_out_of_reach").arg(table));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    ASSERT_TRUE(realinput::key(Qt::Key_Delete));
    realinput::settle();
    QStringList said;
    for (const auto& m : rt::testing::shownMessages())
        said << m.text;
    ASSERT_EQ(said.size(), 2) << said.join('|').toStdString();
    EXPECT_EQ(said.first(), QStringLiteral("是否确定删除指定记录?"));
    EXPECT_TRUE(said.last().startsWith(QStringLiteral("数据删除失败"))) << said.last().toStdString();
    EXPECT_EQ(keys(dw, key), shown);
    EXPECT_EQ(dw.GetRow(), 2);
    EXPECT_EQ(dw.DeletedCount() + dw.ModifiedCount(), 0);
    EXPECT_FALSE(rt::sqlca.hasPendingWork());

    exec(QStringLiteral("ALTER TABLE kivu_out_of_reach RENAME TO %1").arg(table));
    rt::testing::clearMessages();
    rt::testing::answerNextMessageBox(1);
    ASSERT_TRUE(realinput::key(Qt::Key_Delete));
    realinput::settle();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), stored - 1) << rt::testing::lastMessage().text.toStdString();
    EXPECT_EQ(keys(dw, key), QStringList{shown.first()});
}

INSTANTIATE_TEST_SUITE_P(Lists, UpkeepListTest, ::testing::ValuesIn(kLists), [](const auto& info) {
    return std::string(info.param.list).substr(6);
});

// The line below the rows of a list, as the clerk reads it: each object of
// the summary band from left to right, a text as written, a computed field
// in its display format.
QStringList summaryLine(const rt::dw::DataWindow& dw)
{
    QList<std::pair<int, QString>> shown;
    for (const QString& name : dw.Describe(QStringLiteral("datawindow.objects")).split(QLatin1Char('\t'))) {
        if (dw.Describe(name + QStringLiteral(".band")) != QLatin1String("summary"))
            continue;
        const QString type = dw.Describe(name + QStringLiteral(".type"));
        QString text;
        if (type == QLatin1String("text"))
            text = dw.Describe(name + QStringLiteral(".text"));
        else
            text = rt::String(dw.store().Evaluate(dw.Describe(name + QStringLiteral(".expression")), 1),
                              dw.Describe(name + QStringLiteral(".format")));
        shown.push_back({dw.Describe(name + QStringLiteral(".x")).toInt(), text});
    }
    std::sort(shown.begin(), shown.end());
    QStringList out;
    for (const auto& s : shown)
        out << s.second;
    return out;
}

struct FooterCase {
    const char* list;
    QStringList line;   // of the two records in range
};

// The count and sum below the rows of the six lists: the recharges' "合计：" with 条数据
// and the recharged amount in two decimals, the road cards' count alone,
// the policies' count with its space after 共.
TEST_F(UpkeepTest, ListsSumUpTheirRowsInTheirOwnWords)
{
    const FooterCase cases[] = {
        {"w_car_oilcard_register_list", {QStringLiteral("合计："), QStringLiteral("共2条数据"), QStringLiteral("150.00")}},
        {"w_car_roadcard_list", {QStringLiteral("共2条数据")}},
        {"w_car_insurance_register_list", {QStringLiteral("共 2行数据"), QStringLiteral("2,000.50")}},
        {"w_car_cost_register_list", {QStringLiteral("共2行数据"), QStringLiteral("450.00")}},
        {"w_car_nj_register_list", {QStringLiteral("共2行数据"), QStringLiteral("500.00")}},
        {"w_car_roadcard_charge_list", {QStringLiteral("共2行数据"), QStringLiteral("100.00")}},
    };
    for (const FooterCase& c : cases) {
        SCOPED_TRACE(c.list);
        const auto* l = std::find_if(std::begin(kLists), std::end(kLists),
                                     [&](const ListCase& lc) { return std::string(lc.list) == c.list; });
        ASSERT_NE(l, std::end(kLists));
        exec(QString::fromUtf8(l->rows));
        auto* list = openList<vehicles::w_car_record_list>(QString::fromUtf8(c.list), QDate(2024, 3, 1), QDate(2024, 3, 2));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(summaryLine(*list->dw_report), c.line);
        rt::Close(list);
    }
}

// The fee list names its number 固费单号, beside the first condition field
// and over the number's column.
TEST_F(UpkeepTest, TheFeeListNamesItsNumberAsAFeeNumber)
{
    exec(QString::fromUtf8(kLists[1].rows));
    auto* list = openList<vehicles::w_car_record_list>(QStringLiteral("w_car_cost_register_list"), QDate(2024, 3, 1),
                                                       QDate(2024, 3, 2));
    ASSERT_NE(list, nullptr);
    auto* caption = qobject_cast<rt::StaticText*>(list->findControl(QStringLiteral("st_1")));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("固费单号"));
    QStringList headings;
    for (const auto& it : list->dw_report->view().items())
        if (it.object == QLatin1String("yw_code_t"))
            headings << it.text;
    EXPECT_EQ(headings, QStringList{QStringLiteral("固费单号")});
    rt::Close(list);
}

class RoadCardTest : public UpkeepTest {};

// A road-toll card: its typed code is unique, its opening and its current
// amount are typed and stored apart, and a card with recharges keeps its code.
TEST_F(RoadCardTest, CodeIsUniqueAndKeptWhileRechargesNameIt)
{
    const auto answer = runForm<vehicles::w_car_roadcard_register>(
        QStringLiteral("w_car_roadcard_register"), ask(QStringLiteral("ADD")), [&](vehicles::w_car_roadcard_register& f) {
            auto& dw = *f.dw_master;
            ASSERT_EQ(dw.RowCount(), 1);
            EXPECT_TRUE(dw.GetItemDateTime(1, QStringLiteral("buydate")).isValid());
            type(dw, QStringLiteral("cp"), QStringLiteral("鄂F20003"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("路卡号'' 字段不能为空!"));
            type(dw, QStringLiteral("code"), QStringLiteral("LK-01"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("路卡号 'LK-01' 已经登记，不能重复登记!"));
            type(dw, QStringLiteral("code"), QStringLiteral("LK-03"));
            type(dw, QStringLiteral("qc_price"), QStringLiteral("500"));
            type(dw, QStringLiteral("dq_price"), QStringLiteral("0"));
            EXPECT_EQ(shown(dw, QStringLiteral("qc_price")), QStringLiteral("500.00"));
            EXPECT_EQ(shown(dw, QStringLiteral("dq_price")), QStringLiteral("0.00"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!")) << messageTexts().join('|').toStdString();
            EXPECT_EQ(shown(dw, QStringLiteral("qc_price")), QStringLiteral("500.00"));
            EXPECT_EQ(shown(dw, QStringLiteral("dq_price")), QStringLiteral("0.00"));
            // 保存 again without a change says nothing and writes nothing.
            rt::testing::clearMessages();
            press(*f.cb_update);
            EXPECT_EQ(messageTexts(), QStringList());
            press(*f.cb_close);
        });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->ywcode, QStringLiteral("LK-03"));
    EXPECT_EQ(roadBalance(QStringLiteral("LK-03")), QStringLiteral("0.00"));
    EXPECT_EQ(money(QStringLiteral("SELECT qc_price FROM kivu_car_roadcard WHERE code = 'LK-03'")), QStringLiteral("500.00"));

    exec(QStringLiteral("INSERT INTO kivu_car_roadcard_recharge (yw_code, roadcode, chargeprice) VALUES ('LK9', 'LK-03', 5)"));
    runForm<vehicles::w_car_roadcard_register>(
        QStringLiteral("w_car_roadcard_register"), ask(QStringLiteral("MOD"), QStringLiteral("LK-03")),
        [&](vehicles::w_car_roadcard_register& f) {
            auto& dw = *f.dw_master;
            ASSERT_EQ(dw.RowCount(), 1);
            // A recharge since the form opened stays on the card.
            exec(QStringLiteral("UPDATE kivu_car_roadcard SET dq_price = dq_price + 5 WHERE code = 'LK-03'"));
            type(dw, QStringLiteral("code"), QStringLiteral("LK-04"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("路卡 'LK-03' 已有充值记录,不能修改路卡号!"));
            type(dw, QStringLiteral("code"), QStringLiteral("LK-03"));
            type(dw, QStringLiteral("memo"), QStringLiteral("备用卡"));
            press(*f.cb_update);
            EXPECT_EQ(rt::testing::lastMessage().text, QStringLiteral("存盘成功!"));
            press(*f.cb_close);
        });
    EXPECT_EQ(roadBalance(QStringLiteral("LK-03")), QStringLiteral("5.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT memo FROM kivu_car_roadcard WHERE code = 'LK-03'")), QStringLiteral("备用卡"));
}

} // namespace

namespace {

// An operator without the right to a register can neither add, change nor
// delete its records from the list.
TEST_F(RoadCardTest, ListsNeedTheOperatorsRightToTheRegister)
{
    const QString savedOperator = gs_operid;
    gs_operid = QStringLiteral("op09");
    exec(QStringLiteral("INSERT INTO kivu_car_nj_register (yw_code, yw_date, cp, cgs) VALUES ('NJ1', '2024-03-01 08:00:00', "
                        "'鄂A10001', '武汉车管所')"));
    exec(QStringLiteral("INSERT INTO ba_car_oilcard_Recharge (yw_code, yw_date, originaldate, oilcode, chargeprice) VALUES "
                        "('CZ1', '2024-03-01 08:00:00', '2024-03-01 08:00:00', 'K001', 10)"));
    const struct {
        const char* cls;
        const char* edit;
        const char* caption;   // the register the refusals name
    } lists[] = {{"w_car_nj_register_list", "ue_mod", "车辆年检登记"},
                 {"w_car_oilcard_register_list", "ue_modify", "加油卡充值管理"}};
    for (const auto& [cls, edit, caption] : lists) {
        SCOPED_TRACE(cls);
        auto* list = openList<vehicles::w_car_record_list>(QString::fromUtf8(cls), QDate(2024, 3, 1), QDate(2024, 3, 1));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->dw_report->RowCount(), 1);
        list->dw_report->SetRow(1);
        bool opened = false;
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            opened = true;
            rt::Close(&w);
        });
        for (const auto& [event, action] : {std::pair{"ue_add", "新增"}, std::pair{edit, "修改"}, std::pair{"ue_del", "删除"}}) {
            rt::testing::clearMessages();
            list->TriggerEvent(QString::fromUtf8(event));
            EXPECT_EQ(rt::testing::lastMessage().text,
                      QStringLiteral("您没有“%1”的权限，不能%2!").arg(QString::fromUtf8(caption), QString::fromUtf8(action)))
                << event;
        }
        EXPECT_FALSE(opened);
        EXPECT_EQ(list->dw_report->RowCount(), 1);
        // Granted the register as the main menu grants it (the list's
        // function), the clerk deletes.
        exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES ('op09', :f, '1')"),
             {QString::fromUtf8(cls)});
        rt::testing::answerNextMessageBox(1);
        list->TriggerEvent(QStringLiteral("ue_del"));
        EXPECT_EQ(list->dw_report->RowCount(), 0) << messageTexts().join('|').toStdString();
    }
    EXPECT_EQ(fuelBalance(QStringLiteral("K001")), QStringLiteral("40.00"));
    gs_operid = savedOperator;
}

} // namespace
