#pragma once
// The archive's list windows over the small fleet of vehicle_db.h: the
// entry fixture's forms and print-preview stand-in, a stand-in for the
// filter builder that filters its target as a clerk would, the export
// dialog itself, and the application's name as the questions' title.
#include "dialog_probe.h"
#include "entry_fixture.h"

#include "vehicles/archive/lists.h"
#include "base/register/lists.h"
#include "vehicles/archive/w_car_main_information.h"
#include "vehicles/archive/w_car_main_information_bak.h"

#include "base/export/file_services.h"
#include "base/export/w_dw_export.h"
#include "base/n_global.h"

#include <QFile>

class ListTest : public EntryTest {
protected:
    static constexpr const char* kApp = "车辆管理系统";

    void SetUp() override
    {
        EntryTest::SetUp();
        vehicles::registerListWindows();
        dialog_probe::standIn({"w_set_dwfilter"});
        w_printview_probe::plates.clear();
        w_printview_probe::dataObject.clear();
        useProgramGlobals(QString::fromUtf8(kApp));
        base::setFileSaveChooser({});
    }

    void TearDown() override
    {
        base::setFileSaveChooser({});
        EntryTest::TearDown();
    }

    template <class W> W* openWindow(const QString& className)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &w), 1);
        flush();
        auto* out = qobject_cast<W*>(w);
        EXPECT_NE(out, nullptr);
        return out;
    }

    static QStringList column(const rt::dw::DataWindow& dw, const char* name)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QString::fromUtf8(name));
        return out;
    }

    static QStringList labels(const rt::TreeView& tv)
    {
        QStringList out;
        for (long h : tv.childHandles(0)) {
            out << tv.label(h);
            for (long c : tv.childHandles(h))
                out << tv.label(c);
        }
        return out;
    }

    // The footer's count text as the grid shows it for its first row.
    static QString footer(const rt::dw::DataWindow& dw)
    {
        const QString expr = dw.Describe(QStringLiteral("compute_count.expression"));
        return dw.store().Evaluate(expr, 1).toString();
    }

    // The grid's selected rows.
    static QList<long> selected(const rt::dw::DataWindow& dw)
    {
        QList<long> out;
        for (long r = dw.GetSelectedRow(0); r > 0; r = dw.GetSelectedRow(r))
            out << r;
        return out;
    }

    // The export dialog as a clerk uses it: 导出 as a workbook to `path`.
    static void exportWorkbookTo(const QString& path)
    {
        base::setFileSaveChooser([path](const base::FileSaveRequest&) { return path; });
        rt::testing::onNextResponseWindow([](rt::Window& w) {
            auto* d = qobject_cast<base::w_dw_export*>(&w);
            ASSERT_NE(d, nullptr);
            d->rb_1->setChecked(true);
            d->rb_1->TriggerEvent(QStringLiteral("clicked"));
            d->cb_1->TriggerEvent(QStringLiteral("clicked"));
            d->cb_2->TriggerEvent(QStringLiteral("clicked"));
        });
    }

    static bool isWorkbook(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) && f.read(2) == "PK" && f.size() > 1000;
    }

    // A unit of the register with one vehicle.
    static void addUnitWithVehicle(const QString& unit, const QString& plate)
    {
        exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES (:c, :u)"), {plate, unit});
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态) VALUES (:n, :p, :u, '可用')"),
             {QStringLiteral("CL") + plate, plate, unit});
    }

};
