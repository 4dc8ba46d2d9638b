/*
 * Gives each test a signed-in clerk on a newly opened database and puts the program's globals back
 * afterwards. SetUp registers the windows, opens the database, stores two users and then points
 * gfunc, gvar and gs_userid at the test's own values. A test plants rows with plain SQL, hands a
 * request to runForm or runFormOf, and works in the open form from a callback. The form's answer
 * is available only after that call returns, and the stored rows are then counted with SQL, past
 * the form. TearDown closes the windows first, while the globals and the database they may use are
 * still in place.
 */
#pragma once
// The standardisation register over a fresh SQLite file holding the tables
// of the setting and of this library, with the clerk's side: forms opened
// through the registry with a request, the messages they show and the
// answer they hand back, and stand-ins for the print preview and the
// filter builder.
#include "dialog_probe.h"
#include "test_database.h"
#include "registers/manual/w_manage_manual_information.h"
#include "runtime/sql/testdb.h"
#include "registers/manual/w_manage_manual_register.h"
#include "registers/registers.h"
#include "registers/standardization/w_standardization_manage_information.h"
#include "registers/standardization/w_standardization_manage_register.h"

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
#include "response.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace like QString itself. Failed comparisons then print the text in UTF-8 between quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class RegistersTest : public TestDatabase {
protected:
    using Form = registers::w_standardization_manage_register;
    using List = registers::w_standardization_manage_information;
    // SetUp puts this into gs_appname, and the list's delete question is expected to bear it as
    // its title.
    static constexpr const char* kApp = "车辆管理系统";

    void SetUp() override
    {
        vehicles::registerDataWindows();
        // Windows are opened by their class name, so the registration has to come before any test
        // opens one.
        registers::registerRegisters();
        // A fatal failure inside openDatabase leaves only that helper. The macro passes it on, so
        // SetUp stops here instead of going on without a database.
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("registers.db"), {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
            {QStringLiteral("registers"), 1, QStringLiteral(":/registers/schema/registers_001.sql")},
            {QStringLiteral("registers"), 2, QStringLiteral(":/registers/schema/registers_002.sql")},
        }));
        // zhang is the signed-in user and li the one who entered the planted rows, which lets a
        // test tell the two sources apart.
        exec(QStringLiteral("INSERT INTO t_bt_operator (vch_operID, vch_operator) VALUES ('zhang', '张三'), ('li', '李四')"));

        // Windows close before the reset, so that anything recorded while they close is cleared
        // with the rest.
        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        dialog_probe::standIn({"w_printview", "w_set_dwfilter"});
        savedFunc = gfunc;
        gfunc = &func;
        savedVar = gvar;
        global.gs_appname = QString::fromUtf8(kApp);
        gvar = &global;
        savedUser = gs_userid;
        gs_userid = QStringLiteral("zhang");
    }

    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        gfunc = savedFunc;
        gvar = savedVar;
        gs_userid = savedUser;
        closeDatabase();
    }

    // The result can exceed 1, because this table takes the same number twice; the delete test
    // stores 000003 for two items.
    static long long stored(const QString& code)
    {
        return count(QStringLiteral("SELECT count(*) FROM table_标准化管理表 WHERE yw_code = :c"), {code});
    }

    // Goes past the form's numbering, so it can store repeated numbers and ones with pattern
    // characters such as 00_%01.
    static void addItem(const QString& code, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO table_标准化管理表 (yw_code, yw_date, name, memo, salesman, human) "
                            "VALUES (:c, '2026-03-01 08:00:00', :n, '内容', 'li', 'li')"),
             {code, name});
    }

    // An event handler may post further events, so three passes are made to let short chains
    // finish. Timers that are not yet due are not waited for.
    static void flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // ADD leaves the number empty; SHOW and MOD name the item they want.
    static base::s_open request(const QString& event, const QString& ywcode = {})
    {
        base::s_open r;
        r.s_event = event;
        r.ywcode = ywcode;
        return r;
    }

    // Opens the form with the request; `clerk` works in it while it is
    // open. Answers the form's answer, if it gave one.
    template <class F>
    std::optional<base::s_open> runForm(const base::s_open& req, F&& clerk)
    {
        return runFormOf<Form>(QStringLiteral("w_standardization_manage_register"), req, std::forward<F>(clerk));
    }
    // The callback need not close the form: the MOD test clicks only save and still expects an
    // answer.
    template <class T, class F>
    std::optional<base::s_open> runFormOf(const QString& formClass, const base::s_open& req, F&& clerk)
    {
        testsupport::openResponse<T>(formClass, rt::Parm(req), clerk);
        return testsupport::answered<base::s_open>();
    }

    // Goes the way typed text goes: pick the column in the current row, fill the edit field, then
    // accept it into the row. A failing step leaves only this helper, and the caller carries on.
    static void enter(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(text), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }

    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }

    // The grid's numbers, top to bottom.
    static QStringList numbers(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        // DataWindow rows count from 1 up to and including RowCount, so an empty list gives an
        // empty result.
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("yw_code"));
        return out;
    }

    // During a test gfunc points at this member and gvar at the one below. Both die with the
    // fixture, so TearDown has to put the saved pointers back.
    base::n_func func;
    base::n_func* savedFunc = nullptr;
    base::n_global global;
    base::n_global* savedVar = nullptr;
    QString savedUser;
};
