/*
 * Gives each parts test a database of its own, application globals and an empty message record,
 * and puts the globals back afterwards. Rows are not part of the setup: a derived class calls
 * fillParts once the tables exist. A card test builds an s_open with request and passes it to
 * runCard, which opens the card, lets a callback work in it and returns the answer after it has
 * closed. Inside the callback, enter puts values into fields as a clerk would, and messageTexts
 * gives back what the card said.
 */
#pragma once
// rt::sqlca on a fresh SQLite file with the tables of the setting, the
// vehicle archive and the parts archive, a few categories, units, suppliers,
// vehicle types and parts; the parts windows registered; stand-ins for the
// print preview and the filter builder; the application's name set.
#include "dialog_probe.h"
#include "test_database.h"
#include "parts/parts.h"
#include "runtime/sql/testdb.h"
#include "parts/w_car_part_stock_main.h"
#include "parts/w_car_partinfo_information.h"
#include "parts/w_car_partinfo_insert.h"

#include "base/register/s_open.h"
#include "vehicles/archive/vehicles.h"

#include "base/export/file_services.h"
#include "base/globals.h"
#include "base/n_global.h"
#include "base/w_resource.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "response.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// GoogleTest finds this function by argument lookup when a comparison of QStrings fails; the
// message then shows the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class PartsTest : public TestDatabase {
protected:
    static constexpr const char* kApp = "车辆管理系统";

    void SetUp() override
    {
        parts::registerParts();
        // A fatal assertion ends just the function it is in, so without this macro SetUp would
        // carry on with no database. The parts scripts are listed by version, 1 before 2.
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("parts.db"), {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
            {QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")},
            {QStringLiteral("parts"), 1, QStringLiteral(":/parts/schema/parts_001.sql")},
            {QStringLiteral("parts"), 2, QStringLiteral(":/parts/schema/parts_002.sql")},
            {QStringLiteral("partsdocs"), 1, QStringLiteral(":/parts/schema/purchase_001.sql")},
        }));
        // Windows go first and the record is reset after them, so that messages shown during
        // closing do not reach the test.
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        base::installResourcePictures();
        dialog_probe::standIn({"w_printview", "w_set_dwfilter", "w_set_dwsort"});
        // The old pointer is kept before gvar is turned to the fixture's own global, so that
        // TearDown can restore it.
        savedVar = gvar;
        global.gs_appname = QString::fromUtf8(kApp);
        gvar = &global;
        base::setFileSaveChooser({});
    }

    void TearDown() override
    {
        // Windows are closed while the database and the globals are still there, since closing
        // runs window code that may use them.
        rt::testing::closeAllWindows();
        rt::testing::reset();
        base::setFileSaveChooser({});
        // global ends with the fixture, so gvar must not keep pointing at it.
        gvar = savedVar;
        closeDatabase();
    }

    // Categories 发动机, 轮胎, 电_器; four parts, one without a category and
    // one without a vehicle type.
    void fillParts()
    {
        exec(QStringLiteral("INSERT INTO sys_sp_type (spname) VALUES ('发动机'), ('轮胎'), ('电_器')"));
        exec(QStringLiteral("INSERT INTO ba_car_part_unit_info (part_unit) VALUES ('个'), ('条')"));
        exec(QStringLiteral("INSERT INTO ba_car_supplier_info (supplier) VALUES ('武汉配件厂')"));
        exec(QStringLiteral("INSERT INTO ba_car_type_info (type) VALUES ('大型货车'), ('中型客车')"));
        // The category 电器 of part 00000003 is not among the three in sys_sp_type. The one there,
        // 电_器, contains the LIKE wildcard for a single character; as a pattern it needs three
        // characters and does not match 电器.
        exec(QStringLiteral(
            "INSERT INTO ba_car_partinfo_list (商品类别, 配件编码, 配件名称, 配件规格, 单位, 所属车型, 供应商, 进货单价, "
            "当前数量, 拼音码) VALUES "
            "('发动机', '00000001', '机油滤清器', 'JX0810', '个', '大型货车', '武汉配件厂', 25.5, 10, 'JYLQQ'), "
            "('轮胎', '00000002', '子午线轮胎', '11R22.5', '条', '中型客车', '武汉配件厂', 980, 4, 'ZWXLT'), "
            "('电器', '00000003', '蓄电池', '6-QW-120', '个', NULL, NULL, 450, 2, 'XDC'), "
            "(NULL, '00000004', '雨刮片', NULL, '个', '大型货车', NULL, 30, 8, 'YGP')"));
    }

    static void flush()
    {
        // Handling one event can post another, so a single pass might stop too early.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    template <class W> W* openWindow(const QString& className)
    {
        rt::Window* w = nullptr;
        EXPECT_EQ(rt::Open(className, nullptr, &w), 1);
        flush();
        // The cast gives null when the window is of another class. The expectations here do not
        // stop the test, so callers check the pointer.
        auto* out = qobject_cast<W*>(w);
        EXPECT_NE(out, nullptr);
        return out;
    }

    // Opens the card with the request; `clerk` works in it while it is
    // open. Answers the card's answer, if it gave one.
    template <class F> std::optional<base::s_open> runCard(const base::s_open& req, F&& clerk)
    {
        // The callback runs while the card is open; the answer can be fetched only afterwards, and
        // is empty if the card gave none.
        testsupport::openResponse<parts::w_car_partinfo_insert>(QStringLiteral("w_car_partinfo_insert"), rt::Parm(req), clerk);
        return testsupport::answered<base::s_open>();
    }

    static base::s_open request(const QString& event, const QString& code = {}, const QString& category = {})
    {
        base::s_open r;
        // The part's code travels in userid and the category in deptid.
        r.s_event = event;
        r.userid = code;
        r.deptid = category;
        return r;
    }

    static void enter(rt::dw::DataWindow& dw, const QString& column, const QString& value)
    {
        // SetText fills the edit of the current column, so the column is set first, and AcceptText
        // then moves the text into the row. A failure here leaves enter, not the test that called
        // it.
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(value), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }

    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }

    static QStringList column(const rt::dw::DataWindow& dw, const char* name)
    {
        QStringList out;
        // DataWindow rows count from 1.
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QString::fromUtf8(name));
        return out;
    }

    base::n_global global;
    base::n_global* savedVar = nullptr;
};
