/*
 * Drives the renewal entry form through its own events against a database seeded with one insured
 * and one uninsured vehicle. SetUp registers the windows, opens and fills the database, then
 * points the shared globals at objects the fixture owns; TearDown undoes this. A test hands
 * runForm a request and a lambda, and the picking and typing helpers work inside that lambda while
 * the form is open. Results are read back with plain SQL, so a check does not depend on what the
 * form itself displays.
 */
#pragma once
// The insurance renewal register over a fresh SQLite file holding the
// tables of the setting, of the vehicle archive and of this library, with
// the clerk's side: forms opened through the registry with a request, the
// vehicle picker answered, the messages shown, and stand-ins for the print
// preview and the filter builder.
#include "dialog_probe.h"
#include "test_database.h"
#include "expire/expire.h"
#include "runtime/sql/testdb.h"
#include "expire/w_car_insurance_expire_register_add.h"
#include "expire/w_car_insurance_expire_register_list.h"

#include "base/register/s_open.h"
#include "vehicles/archive/vehicles.h"
#include "vehicles/archive/w_car_data_query.h"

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
#include <ostream>

// gtest finds this overload by argument type and uses it in failure messages; without it a QString
// would be printed as a container of characters rather than as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ExpireTest : public TestDatabase {
protected:
    using Form = expire::w_car_insurance_expire_register_add;
    using List = expire::w_car_insurance_expire_register_list;
    static constexpr const char* kApp = "车辆管理系统";

    void SetUp() override
    {
        vehicles::registerDataWindows();
        vehicles::registerWindows();
        expire::registerExpire();
        // A fatal assertion inside openDatabase only leaves that function. The wrapper ends SetUp
        // as well, so no seeding is tried on a database that did not open.
        ASSERT_NO_FATAL_FAILURE(openDatabase(QStringLiteral("expire.db"), {
            {QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA)},
            {QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql")},
            {QStringLiteral("expire"), 1, QStringLiteral(":/expire/schema/expire_001.sql")},
        }));
        // CL1 carries both a commercial and a compulsory policy, CL2 has NULL in all those
        // columns. Tests use the pair to tell a copied policy from an absent one.
        exec(QStringLiteral(
            "INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车主姓名, 车属单位, 保险单号, 保险公司, 商险投保日期, "
            "保险到期时间, 保险金额, 投保险种, 交强险保单号, 强保险保险公司, 投保日期, 强险到期时间, 强险保额, 车辆状态) VALUES "
            "('CL1', '鄂A12301', '王五', '宜昌客运站', 'SY-OLD', '人保', '2025-03-01 00:00:00', '2026-02-28 00:00:00', 3200.5, "
            "'三者险', 'JQ-OLD', '平安', '2025-03-02 00:00:00', '2026-03-01 00:00:00', 950, '可用'), "
            "('CL2', '鄂E11234', '赵六', '宜昌客运站', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '可用')"));
        // The insurers and kinds of cover a renewal chooses from.
        exec(QStringLiteral("INSERT INTO ba_car_insurance_company_info (insurance_company) VALUES ('人保'), ('太平洋'), ('人寿'), ('平安')"));
        exec(QStringLiteral("INSERT INTO ba_car_insurance_info (insurance) VALUES ('三者险'), ('车损险')"));

        rt::testing::closeAllWindows();
        rt::testing::reset();
        rt::dw::installMessageSink();
        dialog_probe::standIn({"w_printview", "w_set_dwfilter"});
        // The globals are plain pointers and will refer to members of this fixture, so the old
        // values are kept first and must be put back before the fixture is destroyed.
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
        // Windows go first, while the globals and the database their closing code may use are
        // still in place.
        rt::testing::closeAllWindows();
        rt::testing::reset();
        gfunc = savedFunc;
        gvar = savedVar;
        gs_userid = savedUser;
        closeDatabase();
    }

    // Reads one value. SQL NULL comes back as "<null>", which keeps it apart from an empty string;
    // a failed query is recorded with its error text, but the test goes on.
    static QString text(const QString& sql, const rt::Values& inputs = {})
    {
        QString s;
        bool isNull = false;
        EXPECT_EQ(rt::sqlca.SelectInto(sql, inputs, {rt::Into(s, &isNull)}), 0) << rt::sqlca.SQLErrText.toStdString();
        return isNull ? QStringLiteral("<null>") : s;
    }

    // A stored renewal record entered at `when`.
    static void addRecord(const QString& code, const QString& plate, const QString& owner, const QString& when)
    {
        // The name :c appears twice but is supplied once, so four values fill the statement. Code
        // 000005 gets the new policy number N-000005, a value a test can recognise if it ever
        // reaches the archive.
        exec(QStringLiteral("INSERT INTO table_保险历史记录表 (编号, 车牌号, 车主姓名, 录入时间, 登记人, 新保单号) "
                            "VALUES (:c, :p, :o, :w, 'li', 'N-' || :c)"),
             {code, plate, owner, when});
    }

    static void flush()
    {
        // Several rounds, so that events posted while handling one round still get a later one.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // ADD requests leave `ywcode` empty; MOD and SHOW carry the number of the record to load in
    // it.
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
        testsupport::openResponse<Form>(QStringLiteral("w_car_insurance_expire_register_add"), rt::Parm(req), clerk);
        return testsupport::answered<base::s_open>();
    }

    // The clerk presses "..." and double-clicks `plate` in the picker (or
    // closes it when plate is empty).
    static void pick(Form& f, const QString& plate)
    {
        // The handler is set before the click, because the click itself opens the picker and the
        // answer has to be waiting by then.
        rt::testing::onNextResponseWindow([&](rt::Window& w) {
            auto* q = qobject_cast<vehicles::w_car_data_query*>(&w);
            ASSERT_NE(q, nullptr);
            if (plate.isEmpty()) {
                rt::Close(q);
                return;
            }
            for (long r = 1; r <= q->dw_1->RowCount(); ++r)
                if (q->dw_1->GetItemString(r, QStringLiteral("车牌号码")) == plate) {
                    q->wf_choose(r);
                    return;
                }
            // The picker is closed even on this failure, so that the click that opened it can
            // return.
            ADD_FAILURE() << "plate not listed";
            rt::Close(q);
        });
        f.cb_1->TriggerEvent(QStringLiteral("clicked"));
    }

    // Follows the path of typed input, column, edit text, accept, instead of writing the buffer
    // with SetItem. A failed step leaves only this helper; the caller carries on.
    static void enter(rt::dw::DataWindow& dw, const QString& column, const QString& text)
    {
        ASSERT_EQ(dw.SetColumn(column), 1) << column.toStdString();
        ASSERT_EQ(dw.SetText(text), 1) << column.toStdString();
        ASSERT_EQ(dw.AcceptText(), 1) << column.toStdString();
    }

    // Types the new policy of a renewal.
    static void enterNewPolicy(Form& f)
    {
        // Fills both policies, five commercial columns and four compulsory ones. All nine values
        // differ from those seeded for CL1, so a column that was not written back shows up in a
        // comparison. The start times are left as the form set them.
        enter(*f.dw_master, QStringLiteral("新保单号"), QStringLiteral("SY-NEW"));
        enter(*f.dw_master, QStringLiteral("新保险公司"), QStringLiteral("太平洋"));
        enter(*f.dw_master, QStringLiteral("新保险到期时间"), QStringLiteral("2027-02-28 00:00:00"));
        enter(*f.dw_master, QStringLiteral("新投保金额"), QStringLiteral("3500.25"));
        enter(*f.dw_master, QStringLiteral("新投保险种"), QStringLiteral("车损险"));
        enter(*f.dw_master, QStringLiteral("新强险单号"), QStringLiteral("JQ-NEW"));
        enter(*f.dw_master, QStringLiteral("新强险保险公司"), QStringLiteral("人寿"));
        enter(*f.dw_master, QStringLiteral("新强险到期时间"), QStringLiteral("2027-03-01 00:00:00"));
        enter(*f.dw_master, QStringLiteral("新强险保险金额"), QStringLiteral("1100"));
    }

    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }

    // Sorted, so a comparison does not depend on the row order of the list.
    static QStringList numbers(const rt::dw::DataWindow& dw)
    {
        QStringList out;
        for (long r = 1; r <= dw.RowCount(); ++r)
            out << dw.GetItemString(r, QStringLiteral("编号"));
        out.sort();
        return out;
    }

    base::n_func func;
    base::n_func* savedFunc = nullptr;
    base::n_global global;
    base::n_global* savedVar = nullptr;
    QString savedUser;
};
