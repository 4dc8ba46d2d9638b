#pragma once
// The repair windows over the fleet of vehicle_db.h and the fuel module's
// payables ledger: the repair slip tables, the parts archive (with its stock
// mirror, kivu_car_part_stock, empty) with four parts
// (P001 机油滤芯 stock 10 at 12.50, P002 刹车片 5 at 80.00, P003 O'Ring密封圈
// with no stock, P004 空气滤芯 1 at 45.00), two repair shops and one
// maintenance item.
#include "fuel_fixture.h"

#include "vehicles/archive/board.h"
#include "vehicles/archive/w_sheet_pelk.h"
#include "vehicles/repair/repairs.h"
#include "vehicles/repair/w_car_repair_register_add.h"
#include "vehicles/repair/w_car_repair_register_list.h"
#include "vehicles/repair/w_car_repair_return.h"

#include "runtime/ui/control.h"

#include <QTest>

class RepairTest : public FuelTest {
protected:
    void SetUp() override
    {
        FuelTest::SetUp();
        rt::sql::SchemaRegistry schema;
        ASSERT_TRUE(schema.add(QStringLiteral("parts"), 1, QStringLiteral(KIVU_PARTS_SCHEMA)));
        ASSERT_TRUE(schema.add(QStringLiteral("partsdocs"), 1, QStringLiteral(KIVU_PARTS_DOCS_SCHEMA)));
        ASSERT_TRUE(schema.add(QStringLiteral("repairs"), 1, QStringLiteral(":/vehicles/schema/repairs_001.sql")));
        const auto r = schema.apply(rt::sqlca);
        ASSERT_TRUE(r.ok) << r.message().toStdString();
        vehicles::registerRepairs();
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_repair_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, repair VARCHAR(50))"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_maintain_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, maintain VARCHAR(50))"));
        exec(QStringLiteral("INSERT INTO ba_car_repair_info (repair) VALUES ('东风特约维修站'), ('光谷汽修厂')"));
        exec(QStringLiteral("INSERT INTO ba_car_maintain_info (maintain) VALUES ('更换机油')"));
        exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码, 配件名称, 配件规格, 单位, 进货单价, 当前数量) VALUES "
                            "('P001', '机油滤芯', 'JX0810', '个', 12.50, 10), ('P002', '刹车片', 'FD-2', '副', 80.00, 5), "
                            "('P003', 'O''Ring密封圈', 'M12', '个', 3.00, NULL), ('P004', '空气滤芯', 'KL-1', '个', 45.00, 1)"));
        // The operator holds every right (a test that takes it away logs in
        // another operator).
        savedOperator = gs_operid;
        if (gs_operid.isEmpty())
            gs_operid = QStringLiteral("0001");
        exec(QStringLiteral("INSERT OR IGNORE INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES (:op, '*', '1')"),
             {gs_operid});
    }

    void TearDown() override
    {
        gs_operid = savedOperator;
        FuelTest::TearDown();
    }

    // The board opens the slip form for the plate; `clerk` works in it.
    template <class F>
    std::optional<base::s_open> registerRepair(const QString& plate, F&& clerk)
    {
        return openWithText<vehicles::w_car_repair_register_add>(QStringLiteral("w_car_repair_register_add"), plate, clerk);
    }
    template <class F>
    std::optional<base::s_open> pickUp(const QString& plate, F&& clerk)
    {
        return openWithText<vehicles::w_car_repair_return>(QStringLiteral("w_car_repair_return"), plate, clerk);
    }
    template <class F>
    std::optional<base::s_open> pickUpFromList(const QString& code, F&& clerk)
    {
        return openWithText<vehicles::w_car_repair_list_return>(QStringLiteral("w_car_repair_list_return"), code, clerk);
    }
    template <class F>
    std::optional<base::s_open> slipFromList(const QString& event, const QString& code, F&& clerk)
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = code;
        return runForm<vehicles::w_car_repair_register_list_add>(QStringLiteral("w_car_repair_register_list_add"), r, clerk);
    }

    template <class Form, class F>
    std::optional<base::s_open> openWithText(const QString& cls, const QString& text, F&& clerk)
    {
        testsupport::openResponse<Form>(cls, rt::Parm(text), [&](Form& form) {
            flush();
            clerk(form);
        });
        return testsupport::answered<base::s_open>();
    }

public:
    // A click with the mouse on a button of the form.
    static void click(rt::Control* button)
    {
        rt::testing::clearMessages();
        ASSERT_NE(button->widget(), nullptr);
        QTest::mouseClick(button->widget(), Qt::LeftButton);
        flush();
    }

    // A right click on the lines grid and a choice in its menu.
    static void lineMenu(vehicles::w_car_repair_register_form& f, const QString& item)
    {
        rt::testing::pickNextPopupItem(item);
        QTest::mouseClick(f.dw_detail->viewport(), Qt::RightButton, {},
                          QPoint(f.dw_detail->viewport()->width() / 2, f.dw_detail->viewport()->height() - 5));
        flush();
    }

    // Fills a line: repair item, part code, quantity, labour cost.
    static void fillLine(rt::dw::DataWindow& dw, long row, const QString& item, const QString& part, const QString& num,
                         const QString& labour = {})
    {
        dw.SetRow(row);
        enter(dw, QStringLiteral("wxxm"), item);
        if (!part.isEmpty())
            enter(dw, QStringLiteral("pjbm"), part);
        if (!num.isEmpty())
            enter(dw, QStringLiteral("num"), num);
        if (!labour.isEmpty())
            enter(dw, QStringLiteral("wx_price"), labour);
    }

    // Header fields every slip needs.
    static void fillHeader(rt::dw::DataWindow& dw, const QString& shop = QStringLiteral("东风特约维修站"), bool internal = false)
    {
        enter(dw, QStringLiteral("repair_name"), shop);
        if (internal)
            enter(dw, QStringLiteral("inrepair"), QStringLiteral("Y"));
    }

protected:
    static QString stock(const QString& part)
    {
        return text(QStringLiteral("SELECT COALESCE(printf('%.2f', 当前数量), '<null>') FROM ba_car_partinfo_list WHERE 配件编码 = :c"),
                    {part});
    }
    static QString state(const QString& plate) { return storedText(QStringLiteral("车辆状态"), plate); }
    static long long repairPayables(const QString& code)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main WHERE yw_code = :c AND billtype = '应付维修'"),
                     {code});
    }
    static QString slipText(const QString& code, const QString& column)
    {
        return text(QStringLiteral("SELECT COALESCE(CAST(%1 AS TEXT), '<null>') FROM kivu_car_repair_main WHERE yw_code = :c").arg(column),
                    {code});
    }
    static long long lines(const QString& code)
    {
        return count(QStringLiteral("SELECT count(*) FROM kivu_car_repair_detail WHERE yw_code = :c"), {code});
    }
    // A stored slip, as a save leaves it.
    static void storeSlip(const QString& code, const QString& plate, const QString& when, const QString& shop,
                          const QString& take = QStringLiteral("N"), const QString& internal = QStringLiteral("N"),
                          const QString& total = QStringLiteral("100.00"))
    {
        exec(QStringLiteral("INSERT INTO kivu_car_repair_main (yw_code, yw_date, cp, sx_date, repair_name, totalmoney, human, "
                            "take, inrepair, checkstates) VALUES (:c, :d, :p, :d2, :s, :t, 'op01', :k, :i, 'Y')"),
             {code, when, plate, when, shop, rt::Value(rt::Decimal::parse(total).value_or(rt::Decimal(0))), take, internal});
    }

    QString savedOperator;
};

// The status board over the repair windows (the first ten tiles in view):
// its right-click menu opens them for the vehicle clicked.
class RepairBoardTest : public RepairTest {
protected:
    void SetUp() override
    {
        RepairTest::SetUp();
        vehicles::registerBoardWindows();
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_sheet_pelk"), nullptr, &w), 1);
        board = qobject_cast<vehicles::w_sheet_pelk*>(w);
        ASSERT_NE(board, nullptr);
        board->dw_1->Resize(12000, 2176);
        flush();
    }
    long rowOf(const QString& plate) const
    {
        for (long r = 1; r <= board->dw_1->RowCount(); ++r)
            if (board->dw_1->GetItemString(r, QStringLiteral("车牌号码")) == plate)
                return r;
        return 0;
    }
    // A right click on the vehicle's tile and the menu item.
    void rightClick(const QString& plate, const QString& menuItem)
    {
        const long row = rowOf(plate);
        ASSERT_GT(row, 0);
        const QRect tile = board->dw_1->itemRect(row, QStringLiteral("车牌号码"));
        ASSERT_FALSE(tile.isEmpty());
        rt::testing::pickNextPopupItem(menuItem);
        QTest::mouseClick(board->dw_1->viewport(), Qt::RightButton, {}, tile.center());
        flush();
    }
    QString boardState(const QString& plate) const
    {
        return board->dw_1->GetItemString(rowOf(plate), QStringLiteral("车辆状态"));
    }

    vehicles::w_sheet_pelk* board = nullptr;
};
