// A delete while another workstation's save holds the database: the clerk
// presses 删除 on a list, answers the question, and reads "数据删除失败"
// with the cause in Chinese (the database is busy, try again), never the
// database's own English text; the record stays, and once the other save
// is over the same 删除 deletes it.
#include "upkeep_fixture.h"

#include "busy_desk.h"
#include "realinput.h"
#include "base/register/w_date_range_list.h"
#include "base/toolbar/testing.h"

namespace {

class DeleteWhileBusy : public UpkeepTest {
protected:
    static long rowOf(const rt::dw::DataWindow& dw, const QString& column, const QString& value)
    {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, column) == value)
                return r;
        return 0;
    }
    // The clerk clicks the record in the grid, then 删除, and answers 是.
    static void deleteRecord(base::w_base_template_basic_list& list, const QString& column, const QString& value)
    {
        rt::dw::DataWindow& dw = *list.dw_report;
        const long row = rowOf(dw, column, value);
        ASSERT_GT(row, 0) << value.toStdString();
        dw.ScrollToRow(row);
        realinput::click(dw.viewport(), dw.itemRect(row, column).center());
        ASSERT_EQ(dw.GetRow(), row);
        rt::testing::clearMessages();
        rt::testing::answerNextMessageBox(1);
        base::testing::clickTool(*list.dw_toolbar, QStringLiteral("删除"));
        realinput::settle();
    }
};

TEST_F(DeleteWhileBusy, TheClerkReadsThatTheDatabaseIsBusyAndTheRecordStays)
{
    const struct {
        const char* list;
        bool dated;          // a list of a date range (the records of 2024-03-01)
        const char* rows;    // the record, as its form stores it
        const char* column;  // the column the clerk clicks
        const char* value;
        const char* stored;  // the record's count
    } cases[] = {
        // A register's list: the grid's own delete.
        {"w_car_cost_register_list", true,
         "INSERT INTO kivu_car_cost_register (yw_code, yw_date, cp, price_xm, pay_price) VALUES "
         "('JY1', '2024-03-01 08:00:00', '鄂A10001', '行驶证年审', 300)",
         "yw_code", "JY1", "SELECT count(*) FROM kivu_car_cost_register WHERE yw_code = 'JY1'"},
        // A recharge: its card gives the amount back in the same unit of work.
        {"w_car_roadcard_charge_list", true,
         "INSERT INTO kivu_car_roadcard_recharge (yw_code, yw_date, chargedate, roadcode, chargeprice, salesman) VALUES "
         "('LK1', '2024-03-01 08:00:00', '2024-03-01 08:00:00', 'LK-01', 40, 'op01')",
         "yw_code", "LK1", "SELECT count(*) FROM kivu_car_roadcard_recharge WHERE yw_code = 'LK1'"},
        // The vehicle archive's list, of a vehicle no register names.
        {"w_car_main_information_bak", false, nullptr, "车牌号码", "鄂F20004",
         "SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = '鄂F20004'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        if (c.rows)
            exec(QString::fromUtf8(c.rows));
        const QString column = QString::fromUtf8(c.column), value = QString::fromUtf8(c.value);
        const QString roadBefore = roadBalance(QStringLiteral("LK-01"));
        {
            BusyDesk other;
            ASSERT_TRUE(other.holding()) << other.why().toStdString();
            base::w_base_template_basic_list* list =
                c.dated ? openList<base::w_date_range_list>(QString::fromUtf8(c.list), QDate(2024, 3, 1), QDate(2024, 3, 1))
                        : openWindow<base::w_base_template_basic_list>(QString::fromUtf8(c.list));
            ASSERT_NE(list, nullptr);
            deleteRecord(*list, column, value);
            const auto said = rt::testing::lastMessage();
            EXPECT_TRUE(saysDeleteRefusedAsBusy(said.title, said.text));
            EXPECT_EQ(count(QString::fromUtf8(c.stored)), 1);
            EXPECT_EQ(roadBalance(QStringLiteral("LK-01")), roadBefore);
            EXPECT_GT(rowOf(*list->dw_report, column, value), 0);

            // The other save over, the same 删除 deletes the record.
            other.release();
            deleteRecord(*list, column, value);
            EXPECT_EQ(count(QString::fromUtf8(c.stored)), 0) << messageTexts().join(u'|').toStdString();
        }
        rt::testing::closeAllWindows();
    }
}

} // namespace
