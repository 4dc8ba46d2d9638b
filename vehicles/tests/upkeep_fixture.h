#pragma once
// The upkeep and card registers over the list fixture's fleet: their
// tables, the fuel cards (K001 of 鄂A10001 with 50.00, K002 of 鄂A10002
// with 500.00), two road-toll cards (LK-01 with 80.00, LK-02 with 0.00),
// the code tables of their drop-downs, operator "op01", and a certificate
// folder of the test's own. The clerk's hands: typing into a field and
// pressing a button with the mouse.
#include "list_fixture.h"

#include "vehicles/fuel/fuel.h"
#include "vehicles/upkeep/upkeep.h"
#include "vehicles/upkeep/upkeep_forms.h"
#include "vehicles/records/w_car_record_form.h"
#include "vehicles/records/w_car_record_list.h"

#include "base/globals.h"
#include "base/uo_comctl_datetime.h"
#include "runtime/ui/controls.h"

#include <QTest>

class UpkeepTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 1, QStringLiteral(":/vehicles/schema/fuel_001.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 2, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("fuel"), 3, QStringLiteral(":/vehicles/schema/fuel_003_card_unique.sql")));
        ASSERT_TRUE(schema.add(QStringLiteral("upkeep"), 1, QStringLiteral(":/vehicles/schema/upkeep_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerFuel();
        vehicles::registerUpkeep();
        for (const char* table : {"ba_car_pay_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, pay VARCHAR(20))",
                                  "ba_car_cgs_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, cgs VARCHAR(50))",
                                  "ba_car_Charging_unit_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, charging_unit VARCHAR(50))",
                                  "ba_car_cost_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, cost_item VARCHAR(50), memo VARCHAR(200))",
                                  "ba_car_roadcard_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, cardtype VARCHAR(50))"})
            exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + QString::fromUtf8(table));
        exec(QStringLiteral("INSERT INTO ba_car_pay_info (pay) VALUES ('现金'), ('转账')"));
        exec(QStringLiteral("INSERT INTO ba_car_cgs_info (cgs) VALUES ('武汉车管所'), ('襄阳车管所')"));
        exec(QStringLiteral("INSERT INTO ba_car_Charging_unit_info (charging_unit) VALUES ('武汉运管处')"));
        exec(QStringLiteral("INSERT INTO ba_car_cost_info (cost_item) VALUES ('行驶证年审'), ('二级维护年审'), ('营运证年审'), ('养路费')"));
        exec(QStringLiteral("INSERT INTO ba_car_roadcard_info (cardtype) VALUES ('粤通卡'), ('鄂通卡')"));
        exec(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, oil_lb, oil_car, price) VALUES "
                            "('K001', '中石化', '鄂A10001', 50.00), ('K002', '中石化', '鄂A10002', 500.00)"));
        exec(QStringLiteral("INSERT INTO kivu_car_roadcard (code, card_type, buydate, cp, qc_price, dq_price) VALUES "
                            "('LK-01', '鄂通卡', '2024-01-05 09:00:00', '鄂A10001', 80.00, 80.00), "
                            "('LK-02', '粤通卡', '2024-01-06 09:00:00', '鄂A10002', 0.00, 0.00)"));
        ASSERT_TRUE(files.isValid());
        vehicles::setRecordFileRoot(files.path());
        savedUser = gs_userid;
        gs_userid = QStringLiteral("op01");
        // The operators, whom the handlers' drop-downs list: op01 is signed in.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t_bt_operator (vch_operID VARCHAR(20))"));
        exec(QStringLiteral("INSERT INTO t_bt_operator (vch_operID) VALUES ('op01'), ('op02')"));
    }

    void TearDown() override
    {
        vehicles::setRecordFileRoot(QString());
        gs_userid = savedUser;
        ListTest::TearDown();
    }

    static base::s_open ask(const QString& event, const QString& key = {})
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = key;
        return r;
    }

    // The clerk clicks into the field, types and leaves it with Tab.
    static void type(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        typeCell(dw, dw.GetRow() > 0 ? dw.GetRow() : 1, column, text);
    }

    // Whether typing into the field changes it: the clerk clicks it, types
    // and leaves it.
    static bool takesTyping(rt::dw::DataWindow& dw, const QString& column)
    {
        flush();
        const QRect r = dw.itemRect(1, column);
        if (r.isEmpty())
            return false;
        const rt::Value was = dw.GetItemValue(1, column);
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, r.center());
        if (dw.GetColumnName() != column || !dw.editor())
            return false;
        typeInto(dw.editor(), QStringLiteral("9"));
        QTest::keyClick(dw.editor(), Qt::Key_Tab);
        flush();
        const rt::Value now = dw.GetItemValue(1, column);
        return now.isNull() != was.isNull() || (!now.isNull() && !(now == was));
    }

    // The clerk presses the button (with the mouse, when it can be pressed).
    static void press(rt::Control& button)
    {
        rt::testing::clearMessages();
        ASSERT_NE(button.widget(), nullptr);
        QTest::mouseClick(button.widget(), Qt::LeftButton);
        flush();
    }

    static QString money(const QString& sql, const rt::Values& inputs = {})
    {
        return text(QStringLiteral("SELECT printf('%.2f', (") + sql + QStringLiteral("))"), inputs);
    }

    static QString fuelBalance(const QString& card)
    {
        return money(QStringLiteral("SELECT price FROM ba_car_fuel_card_info WHERE Fuel_card = :c"), {card});
    }

    static QString roadBalance(const QString& code)
    {
        return money(QStringLiteral("SELECT dq_price FROM kivu_car_roadcard WHERE code = :c"), {code});
    }

    static QString shown(const rt::dw::DataWindow& dw, const QString& column)
    {
        const rt::Value v = dw.GetItemValue(dw.GetRow() > 0 ? dw.GetRow() : 1, column);
        return v.isNull() ? QStringLiteral("(null)") : v.toDecimal().toString(2);
    }

    // A list over the range, the first day to the last.
    template <class W> W* openList(const QString& className, const QDate& from, const QDate& to)
    {
        W* list = openWindow<W>(className);
        if (list) {
            list->uo_1->of_setdatetime(QDateTime(from, QTime(0, 0)));
            list->uo_2->of_setdatetime(QDateTime(to, QTime(0, 0)));
            list->wf_retrieve();
        }
        return list;
    }

    static QStringList keys(const rt::dw::DataWindow& dw, const QString& column = QStringLiteral("yw_code"))
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, column);
        return out;
    }

    QTemporaryDir files;
    QString savedUser;
};
