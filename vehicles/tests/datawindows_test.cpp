// The data-window objects of the vehicle archive over a small fleet.
#include "vehicle_db.h"

#include "base/register/docno.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/library.h"
#include "runtime/datetime.h"
#include "runtime/format.h"

#include <QSet>
#include <memory>

using rt::dw::DataStore;

namespace {

// Exercises the vehicle archive's data-window definitions against a freshly filled fleet: that
// they load, what they retrieve, how they colour their rows, and what they write. Each test takes
// its DataStore from store(), which binds it to the shared rt::sqlca. Saves therefore go through
// that one connection, and a test that calls Update must end the work with Commit or Rollback
// itself. The row counts and ids expected below all rest on the four vehicles of the fleet.
class DataWindowTest : public VehicleDb {
protected:
    void SetUp() override
    {
        VehicleDb::SetUp();
        fillFleet();
    }

    // Returns a store that is bound to the connection but holds no rows yet. The name is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value; a wrong name
    // is reported and the caller goes on.
    static std::unique_ptr<DataStore> store(const QString& name)
    {
        auto ds = std::make_unique<DataStore>();
        EXPECT_EQ(ds->DataObject(name), 1) << name.toStdString();
        ds->SetTransObject(rt::sqlca);
        return ds;
    }

    // Asks for the attribute by column number, for example #3.key, counting from 1, and collects
    // the names that answer yes. The result is in column order, so expected key lists must be
    // written in that order too.
    static QStringList columnsWhere(const DataStore& ds, const QString& attribute)
    {
        QStringList out;
        for (int c = 1; c <= ds.columnCountOf(); ++c)
            if (ds.Describe(QStringLiteral("#%1.%2").arg(c).arg(attribute)) == QLatin1String("yes"))
                out << ds.columnName(c);
        return out;
    }
};

TEST_F(DataWindowTest, LibraryHoldsEveryObject)
{
    const QStringList expected = {
        QStringLiteral("ddw_car_driver"),          QStringLiteral("ddw_car_insurance"),
        QStringLiteral("ddw_car_insurance_company"), QStringLiteral("ddw_car_oilno"),
        QStringLiteral("ddw_car_transit_line"),    QStringLiteral("ddw_car_type"),
        QStringLiteral("ddw_car_unit"),            QStringLiteral("dw_car_data_information"),
        QStringLiteral("dw_car_data_information_print"), QStringLiteral("dw_car_data_insert"),
        QStringLiteral("dw_car_data_insert2"),     QStringLiteral("dw_car_data_list"),
        QStringLiteral("dw_car_data_print"),       QStringLiteral("dw_car_data_print2"),
        QStringLiteral("dw_car_data_query"),       QStringLiteral("dw_car_data_tip"),
        QStringLiteral("dw_car_data_view"),
    };
    // The archive's own objects are all there; the other registers of the
    // library add theirs to the same folder.
    const QStringList names = vehicles::dataWindowNames();
    // Only containment is checked, so further objects in the folder do not fail the test.
    for (const QString& name : expected)
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
    vehicles::registerDataWindows();
    // The folder has just been registered, so adding it again must yield 0.
    EXPECT_EQ(rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/vehicles/dw")), 0);
    for (const QString& name : expected) {
        QString error;
        // Loading each definition here reports a broken one by its name and error text.
        EXPECT_TRUE(rt::dw::DefinitionLibrary::instance().load(name, &error).has_value())
            << name.toStdString() << ": " << error.toStdString();
    }
}

// Every object retrieves the fleet with its arguments and names its update
// table, keys and written columns as the archive's forms and lists rely on.
TEST_F(DataWindowTest, RetrieveAndUpdateSettings)
{
    const QString table = QStringLiteral("table_车辆登记表");
    // What Describe answers for the update table of an object that has none.
    const QString none = QStringLiteral("?");
    // One retrieve and the settings expected with it: rows returned, total columns, update table,
    // key columns in column order, and the number of columns that are written.
    struct Case {
        QString name;
        rt::Values args;
        long rows;
        int columns;
        QString updateTable;
        QStringList keys;
        int written;
    };
    // The written count separates the entry layouts from the print ones. dw_car_data_insert writes
    // 100 of its 101 columns, all but id, while dw_car_data_print names the same table and writes
    // none. dw_car_data_insert2 is keyed on 登记编号 instead of id. An unknown plate such as 鄂Z99999
    // is no error: it retrieves 0 rows.
    const Case cases[] = {
        {"dw_car_data_insert", {QStringLiteral("鄂A10001")}, 1, 101, table, {"id"}, 100},
        {"dw_car_data_insert", {QStringLiteral("鄂Z99999")}, 0, 101, table, {"id"}, 100},
        {"dw_car_data_insert2", {QStringLiteral("鄂A10001")}, 1, 134, table, {"登记编号"}, 133},
        {"dw_car_data_print", {QStringLiteral("鄂A10001")}, 1, 135, table, {"id"}, 0},
        {"dw_car_data_print2", {QStringLiteral("鄂F20003")}, 1, 134, table, {"id"}, 0},
        {"dw_car_data_information", {QStringLiteral("%")}, 4, 20, table, {"id"}, 17},
        {"dw_car_data_information", {QStringLiteral("武汉运输公司")}, 2, 20, table, {"id"}, 17},
        {"dw_car_data_information", {QStringLiteral("宜昌客运站")}, 0, 20, table, {"id"}, 17},
        {"dw_car_data_information_print", {QStringLiteral("襄阳货运分公司")}, 2, 17, none, {}, 0},
        {"dw_car_data_query", {QStringLiteral("%"), QStringLiteral("%")}, 4, 3, none, {}, 0},
        {"dw_car_data_query", {QStringLiteral("%%"), QStringLiteral("%A1%")}, 2, 3, none, {}, 0},
        {"dw_car_data_query", {QStringLiteral("%襄阳%"), QStringLiteral("%%")}, 2, 3, none, {}, 0},
        // A vehicle without a state matches no pattern.
        {"dw_car_data_list", {QStringLiteral("%")}, 3, 12, none, {}, 0},
        {"dw_car_data_list", {QStringLiteral("可用"), QStringLiteral("%"), QStringLiteral("%")}, 1, 12, none, {}, 0},
        {"dw_car_data_view", {QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%")}, 3, 3, none, {}, 0},
        {"dw_car_data_view", {QStringLiteral("%"), QStringLiteral("武汉运输公司"), QStringLiteral("%")}, 2, 3, none, {}, 0},
        {"dw_car_data_tip", {QStringLiteral("鄂A10002")}, 2, 7, none, {}, 0},
        {"dw_car_data_tip", {QStringLiteral("鄂F20003")}, 0, 7, none, {}, 0},
        {"ddw_car_unit", {}, 3, 2, none, {}, 0},
        {"ddw_car_type", {}, 2, 1, none, {}, 0},
        {"ddw_car_oilno", {}, 2, 1, none, {}, 0},
        {"ddw_car_insurance", {}, 2, 1, none, {}, 0},
        {"ddw_car_insurance_company", {}, 2, 1, none, {}, 0},
        {"ddw_car_driver", {}, 2, 2, none, {}, 0},
        {"ddw_car_plate", {}, 4, 2, none, {}, 0},
        {"ddw_car_transit_line", {}, 1, 2, none, {}, 0},
    };
    for (const Case& c : cases) {
        // Several objects appear more than once, so the first argument is added to tell the cases
        // apart. The drop-down lists take no arguments, hence the test for empty before args[0].
        SCOPED_TRACE(c.name.toStdString() + " " + (c.args.empty() ? std::string() : c.args[0].toString().toStdString()));
        auto ds = store(c.name);
        EXPECT_EQ(ds->RetrieveArgs(c.args), c.rows) << rt::sqlca.SQLErrText.toStdString();
        EXPECT_EQ(ds->columnCountOf(), c.columns);
        EXPECT_EQ(ds->Describe(QStringLiteral("datawindow.table.update")), c.updateTable);
        EXPECT_EQ(columnsWhere(*ds, QStringLiteral("key")), c.keys);
        EXPECT_EQ(columnsWhere(*ds, QStringLiteral("update")).size(), c.written);
        // The id must not be written by any layout that has it. Where the column does not exist,
        // columnNumber gives 0 and Describe answers with an exclamation mark.
        EXPECT_EQ(ds->Describe(QStringLiteral("id.update")), ds->columnNumber(QStringLiteral("id")) ? "no" : "!");
    }
}

// What the grids show: the rows of the like-patterns, in the columns the
// print copy takes by position, and the colours of the current row.
TEST_F(DataWindowTest, GridsShowTheFleet)
{
    auto info = store(QStringLiteral("dw_car_data_information"));
    ASSERT_EQ(info->Retrieve(QStringLiteral("武汉运输公司")), 2);
    // Sorting by plate fixes which vehicle is in row 1, so the checks do not depend on the order
    // in which the database returned the rows.
    info->SetSort(QStringLiteral("车牌号码 A"));
    info->Sort();
    EXPECT_EQ(info->GetItemString(1, QStringLiteral("车牌号码")), QStringLiteral("鄂A10001"));
    EXPECT_EQ(info->GetItemString(1, QStringLiteral("司机姓名")), QStringLiteral("李师傅"));
    EXPECT_EQ(info->GetItemString(1, QStringLiteral("车主地址")), QStringLiteral("武汉市武昌区"));
    EXPECT_EQ(info->GetItemDecimal(1, QStringLiteral("核定吨数")).toString(2), QStringLiteral("10.50"));

    // The print copy's seventeen columns are the grid's first seventeen.
    auto print = store(QStringLiteral("dw_car_data_information_print"));
    // Rows are copied by position, so a column moved in one object alone would put values under
    // the wrong heading. The grid's columns 18 to 20 have no counterpart in the print.
    for (int c = 1; c <= print->columnCountOf(); ++c)
        EXPECT_EQ(print->columnName(c), info->columnName(c));
    // The copy keeps the sorted order, so 鄂A10002 is still the second row.
    ASSERT_EQ(info->RowsCopy(1, info->RowCount(), rt::dw::Buffer::Primary, *print, 1, rt::dw::Buffer::Primary), 1);
    EXPECT_EQ(print->GetItemString(2, QStringLiteral("车牌号码")), QStringLiteral("鄂A10002"));
    EXPECT_EQ(print->GetItemString(2, QStringLiteral("车辆状态")), QStringLiteral("出车"));

    // An object of a grid and the background it must have on the current row.
    struct Colour {
        QString dw;
        QString object;
        long long current;
    };
    // Colours are packed as red + green * 256 + blue * 65536, so 255, 213, 141 becomes 9295359.
    const Colour colours[] = {
        {"dw_car_data_information", "车属单位", 255 + 213 * 256 + 141 * 65536},
        {"dw_car_data_information", "compute_1", 255 + 213 * 256 + 141 * 65536},
        {"dw_car_data_list", "车属单位", 102 + 147 * 256 + 251 * 65536},
        {"dw_car_data_list", "compute_1", 102 + 147 * 256 + 251 * 65536},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE((c.dw + " " + c.object).toStdString());
        auto ds = store(c.dw);
        // The list leaves out the vehicle without a state, so it has 3 rows where the grid has 4.
        ASSERT_EQ(ds->Retrieve(QStringLiteral("%")), c.dw == QLatin1String("dw_car_data_list") ? 3 : 4);
        QString expr = ds->Describe(c.object + QStringLiteral(".background.color"));
        ASSERT_TRUE(expr.startsWith(QLatin1Char('"')) && expr.contains(QLatin1Char('\t'))) << expr.toStdString();
        // Describe returns a default value, a tab and the expression, all within one pair of
        // quotes. Taking the text after the tab and dropping the last character, the closing
        // quote, leaves an expression that Evaluate can run.
        expr = expr.mid(expr.indexOf(QLatin1Char('\t')) + 1).chopped(1);
        // The colour depends on the current row, so with row 2 current the same expression is
        // evaluated for both rows: row 2 gives the highlight and row 1 gives 16777215, which is
        // white.
        ds->SetRow(2);
        EXPECT_EQ(ds->Evaluate(expr, 2).toLong(), c.current);
        EXPECT_EQ(ds->Evaluate(expr, 1).toLong(), 16777215);
    }

    // The status board's tiles take the colour of the state.
    auto view = store(QStringLiteral("dw_car_data_view"));
    ASSERT_EQ(view->Retrieve(QStringLiteral("%"), QStringLiteral("%"), QStringLiteral("%")), 3);
    QString state = view->Describe(QStringLiteral("车辆状态.background.color"));
    state = state.mid(state.indexOf(QLatin1Char('\t')) + 1).chopped(1);
    for (long row = 1; row <= view->RowCount(); ++row) {
        const QString value = view->GetItemString(row, QStringLiteral("车辆状态"));
        // 255 is red for a vehicle that is out, 65280 (255 * 256) green for one that is available,
        // and 65535, red and green together, yellow for any other state.
        const long long expected = value == QStringLiteral("出车") ? 255 : value == QStringLiteral("可用") ? 65280 : 65535;
        EXPECT_EQ(view->Evaluate(state, row).toLong(), expected) << value.toStdString();
    }
}

// A new vehicle through the passenger entry layout, then edited through the
// goods layout, which finds the row by its registration number.
TEST_F(DataWindowTest, EntryLayoutsInsertAndUpdate)
{
    auto form = store(QStringLiteral("dw_car_data_insert"));
    // No vehicle has this plate yet, so the form stays empty and the row inserted next is row 1.
    ASSERT_EQ(form->Retrieve(QStringLiteral("鄂A99999")), 0);
    ASSERT_EQ(form->InsertRow(0), 1);
    // Nothing has been set so far; the state comes with the new row.
    EXPECT_EQ(form->GetItemString(1, QStringLiteral("车辆状态")), QStringLiteral("可用"));

    base::DocNoSources sources;
    // A fixed server time keeps the numbering independent of the day the test runs. The number is
    // later compared with what was returned here, not with a literal.
    sources.serverTime = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
    QString why;
    const QString number = vehicles::f_get_vehicle_docno(&why, sources);
    ASSERT_FALSE(number.isEmpty()) << why.toStdString();
    ASSERT_EQ(form->SetItem(1, QStringLiteral("登记编号"), rt::Value(number)), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("车牌号码"), rt::Value(QStringLiteral("鄂A99999"))), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("车属单位"), rt::Value(QStringLiteral("武汉运输公司"))), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("所属路线"), rt::Value(QStringLiteral("L01"))), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("路线名称"), rt::Value(QStringLiteral("武汉至襄阳"))), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("座位数量"), rt::Value(45)), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("年审到期时间"), rt::Value(rt::makeDateTime(QDate(2025, 6, 30), QTime(0, 0)))), 1);
    // Update sends the row, and the Commit after it makes the save final. They report success
    // differently: Update with 1, Commit with 0.
    ASSERT_EQ(form->Update(), 1) << form->lastDbError().text.toStdString();
    ASSERT_EQ(rt::sqlca.Commit(), 0);

    const QString plate = QStringLiteral("鄂A99999");
    EXPECT_EQ(text(QStringLiteral("SELECT 登记编号 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate}), number);
    EXPECT_EQ(text(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate}),
              QStringLiteral("可用"));
    EXPECT_EQ(count(QStringLiteral("SELECT 座位数量 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate}), 45);
    const long long id = count(QStringLiteral("SELECT id FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate});
    // The fleet's four vehicles were stored first, so the new id lies above 4.
    EXPECT_GT(id, 4);
    // The form must take over the id the database gave the row, because id is this layout's key
    // and a later save from the same form has to find the row by it.
    EXPECT_EQ(form->GetItemValue(1, QStringLiteral("id")).toLong(), id);

    auto goods = store(QStringLiteral("dw_car_data_insert2"));
    ASSERT_EQ(goods->Retrieve(plate), 1);
    EXPECT_EQ(goods->GetItemDateTime(1, QStringLiteral("年审到期时间")).date(), QDate(2025, 6, 30));
    ASSERT_EQ(goods->SetItem(1, QStringLiteral("车身颜色"), rt::Value(QStringLiteral("白色"))), 1);
    ASSERT_EQ(goods->SetItem(1, QStringLiteral("挂车车牌号"), rt::Value(QStringLiteral("鄂A9999挂"))), 1);
    ASSERT_EQ(goods->Update(), 1) << goods->lastDbError().text.toStdString();
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT 车身颜色 || '/' || 挂车车牌号 FROM table_车辆登记表 WHERE id = :id"), {id}),
              QStringLiteral("白色/鄂A9999挂"));
    // The seat count entered through the first layout must survive a save through the second.
    EXPECT_EQ(count(QStringLiteral("SELECT 座位数量 FROM table_车辆登记表 WHERE id = :id"), {id}), 45);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表")), 5);

    // The drop-downs of the layouts list their code tables.
    EXPECT_EQ(form->GetChild(QStringLiteral("车属单位"))->RowCount(), 3);
    EXPECT_EQ(form->GetChild(QStringLiteral("所属路线"))->RowCount(), 1);
    EXPECT_EQ(goods->GetChild(QStringLiteral("司机姓名"))->RowCount(), 2);
    EXPECT_EQ(goods->GetChild(QStringLiteral("货运险保险公司"))->RowCount(), 2);
}

// A second vehicle with a stored plate is refused by the database; after the
// roll-back the register holds one row of the plate and the form keeps its
// new row for the clerk to correct.
TEST_F(DataWindowTest, DuplicatePlateIsRefused)
{
    auto form = store(QStringLiteral("dw_car_data_insert2"));
    ASSERT_EQ(form->InsertRow(0), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("登记编号"), rt::Value(QStringLiteral("CL2403051407091234"))), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("车牌号码"), rt::Value(QStringLiteral("鄂A10001"))), 1);
    ASSERT_EQ(form->SetItem(1, QStringLiteral("车属单位"), rt::Value(QStringLiteral("宜昌客运站"))), 1);
    // The values are accepted by the form itself; the refusal arrives only when the row is sent,
    // as -1 with the database's text in lastDbError.
    EXPECT_EQ(form->Update(), -1);
    EXPECT_FALSE(form->lastDbError().text.isEmpty());
    // Ends the failed unit of work before the register is read again and the row is saved a second
    // time.
    ASSERT_EQ(rt::sqlca.Rollback(), 0);

    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10001'")), 1);
    // The unit tells the two vehicles apart: 武汉运输公司 shows that the stored vehicle was not
    // overwritten by the refused one.
    EXPECT_EQ(text(QStringLiteral("SELECT 车属单位 FROM table_车辆登记表 WHERE 车牌号码 = '鄂A10001'")),
              QStringLiteral("武汉运输公司"));
    EXPECT_EQ(form->RowCount(), 1);
    // The row must still count as modified after the failed Update. Had its status been cleared,
    // the corrected save below would not insert it.
    EXPECT_EQ(form->ModifiedCount(), 1);

    // Corrected, the same row saves.
    ASSERT_EQ(form->SetItem(1, QStringLiteral("车牌号码"), rt::Value(QStringLiteral("鄂E30001"))), 1);
    EXPECT_EQ(form->Update(), 1) << form->lastDbError().text.toStdString();
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT 车属单位 FROM table_车辆登记表 WHERE 车牌号码 = '鄂E30001'")),
              QStringLiteral("宜昌客运站"));
}

} // namespace

// What the layouts show of a zero and of the print's date: the tyre's
// kilometres and price of 0 as "0.00", the dispatch slip's print date with
// the time it was printed.
TEST_F(DataWindowTest, ZerosAndThePrintDateShowAsTheirFormatsSay)
{
    // Pairs of an object and one of its number columns.
    const std::pair<const char*, const char*> shown[] = {{"dw_car_tyre_manage_register", "travelkilometer"},
                                                         {"dw_car_tyre_manage_register", "salesprice"},
                                                         {"dw_car_tyre_manage_list", "salesprice"}};
    for (const auto& [dw, column] : shown) {
        auto tyre = store(QString::fromLatin1(dw));
        {
            SCOPED_TRACE(std::string(dw) + " " + column);
            const QString format = tyre->Describe(QString::fromLatin1(column) + QStringLiteral(".format"));
            // fromParts takes the digits and the number of decimals, so 0 with 2 is 0.00 and
            // 123456 with 2 is 1234.56. The zero catches a format that would show nothing for it,
            // the larger number one without the thousands comma.
            EXPECT_EQ(rt::String(rt::Value(rt::Decimal::fromParts(0, 2)), format), QStringLiteral("0.00"));
            EXPECT_EQ(rt::String(rt::Value(rt::Decimal::fromParts(123456, 2)), format), QStringLiteral("1,234.56"));
        }
    }
    // The clock is replaced for the whole process, so it is put back as soon as the expression has
    // been evaluated; the result is kept in a variable for the checks. An evening time is used so
    // that a print date without its time, which would read as midnight, fails.
    rt::setClockForTesting(rt::makeDateTime(QDate(2026, 12, 31), QTime(20, 15, 30)));
    auto print = store(QStringLiteral("dw_car_vehicle_management_print"));
    // The expression is evaluated for row 1, so the empty print needs a row first.
    print->InsertRow(0);
    const rt::Value when = print->Evaluate(print->Describe(QStringLiteral("printdate.expression")), 1);
    rt::setClockForTesting(std::nullopt);
    // The expected text is built with the same kind of format instead of being written out, so the
    // check holds whatever the short date looks like on the machine.
    EXPECT_EQ(rt::String(when, print->Describe(QStringLiteral("printdate.format"))),
              rt::String(rt::Value(rt::makeDateTime(QDate(2026, 12, 31), QTime(20, 15, 30))), QStringLiteral("[shortdate] [time]")));
    EXPECT_EQ(when.toDateTime().time(), QTime(20, 15, 30));
}
