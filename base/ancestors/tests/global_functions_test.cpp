#include "base/global_functions.h"
#include "base/globals.h"
#include "setting_db.h"

#include <gtest/gtest.h>

using namespace base;

namespace {

// The operator number is saved and put back, while the two report texts are simply emptied, so no
// test sees a name read by another.
class GlobalFunctions : public SettingDb {
protected:
    void SetUp() override
    {
        SettingDb::SetUp();
        savedOperid = gs_operid;
        gs_zgs = QStringLiteral("");
        is_报表标题 = QStringLiteral("");
    }
    void TearDown() override
    {
        gs_operid = savedOperid;
        gs_zgs = QStringLiteral("");
        is_报表标题 = QStringLiteral("");
        SettingDb::TearDown();
    }
    QString savedOperid;
};

// A date picker as gf_getdate sees it.
class Picker : public DateTimeSource {
public:
    explicit Picker(QDateTime v) : value(std::move(v)) {}
    QDateTime of_getdatetime() const override { return value; }
    QDateTime value;
};

} // namespace

TEST(GetDate, PickerStatesGiveTheirTexts)
{
    const Picker set(QDateTime(QDate(2019, 3, 5), QTime(14, 30)));
    // Braces, because with round brackets this line would declare a function and not an object.
    const Picker cleared{QDateTime()};
    const Picker newYear(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(gf_getdate(&set), QStringLiteral("2019-03-05"));
    EXPECT_EQ(gf_getdate(&cleared), QStringLiteral("1900-01-01"));
    EXPECT_EQ(gf_getdate(&newYear), QStringLiteral("2024-12-31"));
    // The cast selects the form that takes a pointer. No picker at all gives an empty text, unlike
    // a cleared picker, which gives 1900-01-01.
    const QString none = gf_getdate(static_cast<const DateTimeSource*>(nullptr));
    EXPECT_EQ(none, QStringLiteral(""));
    EXPECT_FALSE(none.isNull());
    // The value form, for a picker that has read its value already.
    EXPECT_EQ(gf_getdate(QDateTime()), QStringLiteral("1900-01-01"));
    EXPECT_EQ(gf_getdate(QDateTime(QDate(2001, 1, 2), QTime(0, 0))), QStringLiteral("2001-01-02"));
}

TEST_F(GlobalFunctions, GrantCountsOnlyGrantingRows)
{
    // Operator, function and grant flag. A nullptr flag is stored as a database null, and only "1"
    // grants.
    const char* rows[][3] = {
        {"001", "F100", "1"}, {"001", "F200", "0"}, {"001", "F300", nullptr}, {"001", "F400", "Y"},
        {"002", "F200", "1"},
        {"003", "*", "1"},                           // every function
        {"004", "*", "Y"},                           // not a granting row
        {"005", "*", "1"}, {"005", "F100", "1"},     // two granting rows
    };
    for (const auto& r : rows)
        exec(QStringLiteral("insert into sys_t_oper_grant (oper_id, func_id, grant0) values (:o, :f, :g)"),
             {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
              r[2] ? rt::Value(QString::fromLatin1(r[2])) : rt::Value::null(rt::Type::String)});
    struct Case {
        const char* oper;
        const char* func;
        int count;
    };
    // The result is a count and not a yes or no: operator 005 gets 2 for F100, from the "*" row
    // and the row of its own, but 1 for F200, from "*" alone.
    const Case cases[] = {
        {"001", "F100", 1}, {"001", "F200", 0}, {"001", "F300", 0}, {"001", "F400", 0},
        {"001", "F999", 0}, {"002", "F100", 0}, {"002", "F200", 1}, {"009", "F100", 0},
        {"003", "F100", 1}, {"003", "任意功能", 1}, {"004", "F100", 0},
        {"005", "F100", 2}, {"005", "F200", 1},
        {"001", "f100", 0},                          // function numbers compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oper) + " / " + c.func);
        EXPECT_EQ(f_get_grant(QString::fromUtf8(c.oper), QString::fromUtf8(c.func)), c.count);
    }
    EXPECT_EQ(f_get_grant(QString(), QStringLiteral("F100")), 0);

    exec(QStringLiteral("drop table sys_t_oper_grant"));
    // The operator had this grant a moment ago. When the query fails, the answer is 0, the same as
    // no grant.
    EXPECT_EQ(f_get_grant(QStringLiteral("001"), QStringLiteral("F100")), 0);
}

TEST_F(GlobalFunctions, OperatorNameNumberOrEmpty)
{
    exec(QStringLiteral("insert into t_bt_operator (vch_operID, vch_operator) values ('001', '张三')"));
    exec(QStringLiteral("insert into t_bt_operator (vch_operID, vch_operator) values ('002', null)"));
    struct Case {
        const char* operid;
        const char* name;
    };
    const Case cases[] = {
        {"001", "张三"},
        {"002", "002"},   // a row without a name: the number itself
        {"999", ""},      // no such operator
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operid);
        gs_operid = QString::fromUtf8(c.operid);
        const QString got = f_get_operator();
        EXPECT_EQ(got, QString::fromUtf8(c.name));
        EXPECT_FALSE(got.isNull());
    }
    exec(QStringLiteral("drop table t_bt_operator"));
    // 001 had a name before the table was dropped, so the empty answer comes from the failed query
    // and not from an unknown number.
    gs_operid = QStringLiteral("001");
    EXPECT_EQ(f_get_operator(), QStringLiteral(""));
}

TEST_F(GlobalFunctions, CompanyNameOrEmpty)
{
    EXPECT_EQ(f_get_company(), QStringLiteral(""));
    EXPECT_FALSE(f_get_company().isNull());
    exec(QStringLiteral("insert into sn_bt_company (vch_company) values ('宏达运输有限公司')"));
    EXPECT_EQ(f_get_company(), QStringLiteral("宏达运输有限公司"));
    exec(QStringLiteral("drop table sn_bt_company"));
    EXPECT_EQ(f_get_company(), QStringLiteral(""));
}

TEST_F(GlobalFunctions, ReportCompaniesComeFromTheRowInUse)
{
    // Neither of these rows is in use: one has tybz 'Y', the other null. Only 'N' counts, so a
    // null is not taken for a row in use.
    exec(QStringLiteral("insert into kivu_car_company (gs, zgs, tybz) values ('旧分公司', '旧总公司', 'Y')"));
    exec(QStringLiteral("insert into kivu_car_company (gs, zgs, tybz) values ('无标记', '无标记总', null)"));
    // No row in use: nothing, whatever the disabled rows say.
    EXPECT_EQ(gf_gs(), QStringLiteral(""));
    EXPECT_EQ(gf_zgs(), QStringLiteral(""));

    exec(QStringLiteral("insert into kivu_car_company (gs, zgs, tybz) values ('城南分公司', '宏达运输集团', 'N')"));
    EXPECT_EQ(gf_gs(), QStringLiteral("城南分公司"));
    EXPECT_EQ(gf_zgs(), QStringLiteral("宏达运输集团"));
    // Each function also leaves its result in a global: gf_gs in is_报表标题, gf_zgs in gs_zgs. The
    // later steps check that these are emptied along with the return value.
    EXPECT_EQ(is_报表标题, QStringLiteral("城南分公司"));
    EXPECT_EQ(gs_zgs, QStringLiteral("宏达运输集团"));

    // The row is disabled: the names read before are not passed off as
    // current.
    exec(QStringLiteral("update kivu_car_company set tybz = 'Y' where tybz = 'N'"));
    EXPECT_EQ(gf_zgs(), QStringLiteral(""));
    EXPECT_EQ(gs_zgs, QStringLiteral(""));

    // Nor when the database does not answer.
    exec(QStringLiteral("update kivu_car_company set tybz = 'N' where gs = '城南分公司'"));
    // Makes sure the name is loaded before the connection goes. Otherwise the empty texts below
    // would prove nothing.
    ASSERT_EQ(gf_gs(), QStringLiteral("城南分公司"));
    rt::sqlca.Disconnect();
    EXPECT_EQ(gf_gs(), QStringLiteral(""));
    EXPECT_EQ(is_报表标题, QStringLiteral(""));
}
