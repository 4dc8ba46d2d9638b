#pragma once
// The status windows over a fleet of twenty-two vehicles in four owning
// units and all four states, three vehicles the board never shows (no
// plate, no unit, no state) and dispatch slips for some of them; forms of
// the other registers stand in as probes that note the plate they were
// opened for.
#include "vehicle_db.h"

#include "vehicles/archive/board.h"
#include "vehicles/archive/uo_maintop.h"
#include "vehicles/archive/m_operate.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicle_state.h"
#include "vehicles/archive/w_sheet_pelk.h"
#include "vehicles/archive/w_sheet_pelk1.h"

#include "base/globals.h"
#include "base/n_global.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/color.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/units.h"

#include <QComboBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace boardtest {

// A form of another register: notes what it was opened with and, like a
// saved slip, may move the vehicle's state before it closes.
struct Opened {
    QString className;
    QString plate;
    base::s_open request;
};

class FormProbe : public rt::Window {
public:
    explicit FormProbe(const QString& cls) : rt::Window(cls)
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [this] {
            Opened o;
            o.className = className();
            o.plate = rt::message().StringParm;
            if (const auto* r = rt::message().structure<base::s_open>())
                o.request = *r;
            opened().push_back(o);
            if (!saveState().isEmpty()) {
                rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET 车辆状态 = :s WHERE 车牌号码 = :p"),
                                  {saveState(), o.plate});
                rt::sqlca.Commit();
            }
        });
    }
    static std::vector<Opened>& opened()
    {
        static std::vector<Opened> v;
        return v;
    }
    // The state the probe stores for its plate when it opens ("" none).
    static QString& saveState()
    {
        static QString s;
        return s;
    }
};

} // namespace boardtest

class BoardTest : public VehicleDb {
protected:
    // The forms the status windows open that these tests stand in for;
    // w_car_repair_return and w_car_vehicle_management_return are left out
    // to show the runtime's answer for a window that is not there.
    static QStringList probedForms()
    {
        return {QStringLiteral("w_car_repair_register_add"), QStringLiteral("w_car_gas_register_add"),
                QStringLiteral("w_car_vehicle_management_add"), QStringLiteral("w_car_data_insert")};
    }

    void SetUp() override
    {
        VehicleDb::SetUp();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        useProgramGlobals(QStringLiteral("运输管理"));
        vehicles::registerBoardWindows();
        for (const QString& cls : probedForms())
            rt::WindowRegistry::registerClass(cls, [cls] { return new boardtest::FormProbe(cls); });
        boardtest::FormProbe::opened().clear();
        boardtest::FormProbe::saveState().clear();
        fillBoardFleet();
    }

    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VehicleDb::TearDown();
    }

    struct Vehicle {
        const char* plate;
        const char* unit;
        const char* state;
    };
    static std::vector<Vehicle> fleet()
    {
        return {
            {"鄂A10001", "武汉运输公司", "可用"},   {"鄂A10002", "武汉运输公司", "出车"},
            {"鄂A10003", "武汉运输公司", "维修"},   {"鄂A10004", "武汉运输公司", "停运"},
            {"鄂A10005", "武汉运输公司", "可用"},   {"鄂A10006", "武汉运输公司", "出车"},
            {"鄂F20001", "襄阳货运分公司", "可用"}, {"鄂F20002", "襄阳货运分公司", "可用"},
            {"鄂F20003", "襄阳货运分公司", "出车"}, {"鄂F20004", "襄阳货运分公司", "维修"},
            {"鄂F20005", "襄阳货运分公司", "可用"}, {"鄂F20006", "襄阳货运分公司", "停运"},
            {"鄂E30001", "宜昌客运站", "出车"},     {"鄂E30002", "宜昌客运站", "出车"},
            {"鄂E30003", "宜昌客运站", "可用"},     {"鄂E30004", "宜昌客运站", "维修"},
            {"鄂E30005", "宜昌客运站", "可用"},     {"鄂D40001", "荆州物流中心", "可用"},
            {"鄂D40002", "荆州物流中心", "出车"},   {"鄂D40003", "荆州物流中心", "停运"},
            {"鄂D40004", "荆州物流中心", "可用"},   {"鄂D40005", "荆州物流中心", "维修"},
        };
    }
    static constexpr int kShown = 22;

    void fillBoardFleet()
    {
        exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位, 所属区域) VALUES "
                            "('0001', '武汉运输公司', '武昌'), ('0002', '襄阳货运分公司', '樊城'), "
                            "('0003', '宜昌客运站', '西陵'), ('0004', '荆州物流中心', '沙市')"));
        int n = 0;
        for (const Vehicle& v : fleet()) {
            ++n;
            exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态, 厂牌类型, "
                                "车辆类型, 司机姓名) VALUES (:no, :cp, :dw, :zt, '东风', '大型货车', '李师傅')"),
                 {QStringLiteral("CL2403010830%1").arg(n, 4, 10, QLatin1Char('0')), QString::fromUtf8(v.plate),
                  QString::fromUtf8(v.unit), QString::fromUtf8(v.state)});
        }
        // Never on the board: no plate, no unit, no state.
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态) VALUES "
                            "('CL240301083101', NULL, '武汉运输公司', '可用'), "
                            "('CL240301083102', '鄂A19999', NULL, '可用'), "
                            "('CL240301083103', '鄂A18888', '武汉运输公司', NULL)"));
        // Dispatch slips: 鄂A10001 one, 鄂A10002 three, 鄂A10005 seven, 鄂A10006 twelve.
        const std::vector<std::pair<const char*, int>> slips = {
            {"鄂A10001", 1}, {"鄂A10002", 3}, {"鄂A10005", 7}, {"鄂A10006", 12}};
        int code = 0;
        for (const auto& [plate, count] : slips)
            for (int i = 1; i <= count; ++i)
                exec(QStringLiteral("INSERT INTO kivu_car_Vehicle_management (yw_code, cp, cc_date, yj_date, driver, "
                                    "qs_place, md_place, cc_state) VALUES (:c, :cp, :d, :r, '李师傅', '武汉', '襄阳', :s)"),
                     {QStringLiteral("CC24030100%1").arg(++code, 2, 10, QLatin1Char('0')), QString::fromUtf8(plate),
                      QStringLiteral("2024-03-%1 08:00:00").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("2024-03-%1 18:00:00").arg(i, 2, 10, QLatin1Char('0')),
                      i == count ? QStringLiteral("已出车") : QStringLiteral("已回车")});
    }

    template <class W> W* openWindow(const QString& cls)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(cls, nullptr, &w), 1);
        auto* win = qobject_cast<W*>(w);
        EXPECT_NE(win, nullptr);
        QCoreApplication::processEvents();
        return win;
    }

    static long rowOf(const rt::dw::DataWindow& dw, const QString& plate)
    {
        for (long r = 1; r <= dw.RowCount(); ++r)
            if (dw.GetItemString(r, QStringLiteral("车牌号码")) == plate)
                return r;
        return 0;
    }

    static QStringList plates(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("车牌号码"));
        return out;
    }

    static QString stored(const QString& plate)
    {
        return text(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate});
    }

    // The centre of a vehicle's plate on the grid, in the viewport's pixels.
    static QPoint plateAt(const rt::dw::DataWindow& dw, long row)
    {
        const QRect r = dw.itemRect(row, QStringLiteral("车牌号码"));
        EXPECT_FALSE(r.isEmpty()) << "row " << row << " is not in view";
        return r.center();
    }

    static void leftClick(rt::dw::DataWindow& dw, long row)
    {
        QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, plateAt(dw, row));
    }

    // A right click on the vehicle that picks the item of that name from
    // the pop-up ("" dismisses it); answers the item picked, "" when the
    // item could not be chosen.
    static QString rightClick(rt::dw::DataWindow& dw, long row, const QString& item = {})
    {
        rt::testing::pickNextPopupItem(item);
        const auto before = rt::testing::shownPopups().size();
        QTest::mouseClick(dw.viewport(), Qt::RightButton, {}, plateAt(dw, row));
        if (rt::testing::shownPopups().size() == before)
            return QStringLiteral("<no menu>");
        return rt::testing::shownPopups().back().picked;
    }

    // The user picks an entry of a drop-down list.
    static void choose(rt::DropDownListBox& box, const QString& entry)
    {
        const int index = box.items().indexOf(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box.comboBox()->setCurrentIndex(index);
        emit box.comboBox()->activated(index);
    }

    static void click(rt::RadioButton& rb) { rb.radioButton()->click(); }

};
