/*
 * Gives each test a database of its own and known global state, and offers shortcuts for opening
 * windows, filling cells and reading back results. SetUp lays the schemas, registers the windows
 * and points the program's globals at objects held by the fixture; TearDown puts the old values
 * back. Tests open a window through openWindow or runForm, act on it, then compare grids, messages
 * and query results as string lists.
 */
#pragma once
// rt::sqlca on a fresh SQLite file with the tables of the setting, the
// vehicle archive, the code tables and the lines; the windows of the lines registered, the
// clerk's answers scripted.
#include "test_database.h"
#include "lines/lines.h"
#include "runtime/sql/testdb.h"

#include "vehicles/basedata/basedata.h"
#include "base/register/s_open.h"
#include "vehicles/archive/vehicles.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "base/n_global.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/window.h"
#include "response.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// Stands in the global namespace like QString itself, so that gtest finds it by argument and
// prints readable text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class LinesTest : public TestDatabase {
protected:
    void SetUp() override
    {
        // A fatal failure while the tables are made ends SetUp here. The second script for the
        // lines builds on the first, so their order matters.
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("lines.db"), {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
            {QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")},
            {QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql")},
            {QStringLiteral("lines"), 1, QStringLiteral(":/lines/schema/lines_001.sql")},
            {QStringLiteral("lines"), 2, QStringLiteral(":/lines/schema/lines_002.sql")},
        }));
        vehicles::registerDataWindows();
        lines::registerLines();
        vehicles::basedata::registerWindows();
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        // The old pointers are kept, since `func` and `global` live only as long as this test and
        // must not be left behind in the globals.
        savedFunc = gfunc;
        gfunc = &func;
        savedVar = gvar;
        global.gs_appname = QStringLiteral("运输管理");
        gvar = &global;
        savedUser = gs_user;
        savedUserid = gs_userid;
        gs_user = QStringLiteral("张排班");
        gs_userid = QStringLiteral("zpb");
    }

    void TearDown() override
    {
        // Windows go first, while the globals and the database they may use during closing are
        // still in place.
        rt::testing::closeAllWindows();
        rt::testing::reset();
        gfunc = savedFunc;
        gvar = savedVar;
        gs_user = savedUser;
        gs_userid = savedUserid;
        closeDatabase();
    }

    static void flush()
    {
        // Handling one event can post another, so a single pass might leave some waiting.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static QStringList texts(const QString& sql, const rt::Values& inputs = {})
    {
        QStringList out;
        rt::Cursor c = rt::sqlca.DeclareCursor(sql);
        c.Open(inputs);
        QString s;
        while (c.Fetch({rt::Into(s)}) == 0)
            out << s;
        c.Close();
        return out;
    }

    static QStringList column(const rt::dw::DataWindow& dw, const QString& name)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, name);
        return out;
    }

    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.title + QLatin1Char('/') + m.text;
        return out;
    }

    // The clerk types a value into a cell and leaves it.
    static void enter(rt::dw::DataWindow& dw, long row, const QString& column, const QString& value)
    {
        // Works through calls and not keys. Each step must return 1, so a value refused by
        // AcceptText fails right here.
        ASSERT_EQ(dw.SetRow(row), 1);
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(value), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }

    // Opens a response window with the request; `clerk` works in it.
    template <class W, class F>
    std::optional<base::s_open> runForm(const QString& className, const base::s_open& req, F&& clerk)
    {
        testsupport::openResponse<W>(className, rt::Parm(req), clerk);
        return testsupport::answered<base::s_open>();
    }

    template <class W> W* openWindow(const QString& className)
    {
        rt::Window* w = nullptr;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // result may be null, so callers check it.
        EXPECT_EQ(rt::Open(className, nullptr, &w), 1);
        flush();
        auto* out = qobject_cast<W*>(w);
        EXPECT_NE(out, nullptr);
        return out;
    }

    base::n_func func;
    base::n_func* savedFunc = nullptr;
    base::n_global global;
    base::n_global* savedVar = nullptr;
    QString savedUser, savedUserid;
};
