// Document numbers: formats, uniqueness, refusals and sequence numbers.
#include "vehicle_db.h"
#include "runtime/sql/testdb.h"

#include "base/register/docno.h"

#include "base/globals.h"
#include "base/n_func.h"

#include <QRegularExpression>
#include <QSet>
#include <deque>
#include <memory>

using base::DocNoSources;
using base::f_get_docno;
using base::f_get_seqno;

namespace {

const QDateTime kServerNow = rt::makeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));

class DocNoTest : public VehicleDb {
protected:
    // Sources that answer the fixed server time and the queued random values
    // (the last one again when the queue runs dry), counting the draws.
    DocNoSources fixed(std::deque<int> randoms = {})
    {
        queue = std::move(randoms);
        draws = 0;
        DocNoSources s;
        s.serverTime = [] { return kServerNow; };
        if (!queue.empty())
            s.random = [this](int lowest, int highest) {
                EXPECT_EQ(lowest, 1);
                EXPECT_EQ(highest, expectedHighest);
                ++draws;
                const int v = queue.front();
                if (queue.size() > 1)
                    queue.pop_front();
                return v;
            };
        return s;
    }

    static void saveVehicleNumber(const QString& number)
    {
        static int plate = 0;
        exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码) VALUES (:n, :p)"),
             {number, QStringLiteral("鄂T%1").arg(++plate, 5, 10, QLatin1Char('0'))});
    }

    // A second workstation on the same database file.
    struct Desk {
        rt::Transaction tr;
        explicit Desk(const QString& database)
        {
            rt::sql::testing::sameDatabase(tr, rt::sqlca);
            tr.DBParm += QStringLiteral(",BusyTimeout=1");
            EXPECT_EQ(tr.Connect(), 0) << tr.SQLErrText.toStdString();
        }
        ~Desk()
        {
            tr.Rollback();
            tr.Disconnect();
        }
    };

    std::deque<int> queue;
    int draws = 0;
    int expectedHighest = 9999;
};

TEST_F(DocNoTest, FormatsOfTheRules)
{
    exec(QStringLiteral("CREATE TABLE kivu_boutique_storage_main (yw_code VARCHAR(20))"));
    exec(QStringLiteral("CREATE TABLE kivu_boutique_return_main (yw_code VARCHAR(20))"));
    const QDateTime ywDate = rt::makeDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    struct Case {
        const char* form;
        QDateTime ywDate;
        int random;
        const char* expected;
    };
    const Case cases[] = {
        {"w_car_data_insert", {}, 7, "CL24030514070907"},
        {"w_car_data_insert2", ywDate, 57, "CL24030514070957"},   // the vehicle forms take the server time
        {"w_car_data_insert", {}, 123, "CL240305140709123"},
        {"w_car_data_insert", {}, 9999, "CL2403051407099999"},
        {"w_car_vehicle_management_add", ywDate, 7, "CC2402290007"},
        {"w_car_vehicle_management_add", {}, 123, "CC2403050123"},  // no document time: the server's
        {"w_car_vehicle_add_update", ywDate, 1, "CC24022923595801"},
        {"w_car_boutique_cg_return", ywDate, 42, "JPC2402290042"},
    };
    for (const Case& c : cases) {
        const base::DocNoRule* rule = base::docNoRule(QString::fromUtf8(c.form));
        ASSERT_NE(rule, nullptr) << c.form;
        QString why;
        EXPECT_EQ(f_get_docno(*rule, c.ywDate, &why, fixed({c.random})), QString::fromUtf8(c.expected))
            << c.form << " " << why.toStdString();
        EXPECT_TRUE(why.isEmpty());
    }
    // Returns of parts: "TH" + 12 digits + a draw of 1 to 99, looked up
    // among the returns.
    exec(QStringLiteral("CREATE TABLE kivu_car_part_return_main (yw_code VARCHAR(20))"));
    exec(QStringLiteral("INSERT INTO kivu_car_part_return_main (yw_code) VALUES ('TH24022923595807')"));
    expectedHighest = 99;
    QString why;
    EXPECT_EQ(f_get_docno(*base::docNoRule(QStringLiteral("w_car_part_return")), ywDate, &why, fixed({7, 99})),
              QStringLiteral("TH24022923595899"))
        << why.toStdString();
    EXPECT_EQ(draws, 2);
    expectedHighest = 9999;
    // Tyres are numbered in tyre_code.
    exec(QStringLiteral("CREATE TABLE kivu_car_tyre_manage (tyre_code VARCHAR(50))"));
    EXPECT_EQ(f_get_docno(*base::docNoRule(QStringLiteral("w_car_tyre_manage_register")), ywDate, &why, fixed({5})),
              QStringLiteral("LT24030514070905"))
        << why.toStdString();
    // Goods receipts carry the operator's number between date and draw.
    const QString operatorBefore = gs_operid;
    gs_operid = QStringLiteral("007");
    EXPECT_EQ(f_get_docno(*base::docNoRule(QStringLiteral("w_car_boutique_cg_storage")), ywDate, &why, fixed({42})),
              QStringLiteral("JPC2402290070042"));
    gs_operid = operatorBefore;

    EXPECT_EQ(base::docNoRandomPart(7, 2), QStringLiteral("07"));
    EXPECT_EQ(base::docNoRandomPart(7, 4), QStringLiteral("0007"));
}

// Numbers drawn in one second by one workstation differ: the generator is
// not seeded from the clock, and a number already saved is never handed out.
TEST_F(DocNoTest, NumbersOfOneSecondDiffer)
{
    DocNoSources sameSecond;
    sameSecond.serverTime = [] { return kServerNow; };
    QSet<QString> unsaved;
    for (int i = 0; i < 20; ++i)
        unsaved.insert(vehicles::f_get_vehicle_docno(nullptr, sameSecond));
    EXPECT_GT(unsaved.size(), 1);

    QSet<QString> saved;
    const QRegularExpression format(QStringLiteral("^CL240305140709(0[1-9]|[1-9][0-9]{1,3})$"));
    for (int i = 0; i < 40; ++i) {
        QString why;
        const QString number = vehicles::f_get_vehicle_docno(&why, sameSecond);
        ASSERT_TRUE(format.match(number).hasMatch()) << number.toStdString() << " " << why.toStdString();
        EXPECT_FALSE(saved.contains(number));
        saved.insert(number);
        saveVehicleNumber(number);
    }
}

TEST_F(DocNoTest, TakenNumberIsDrawnAgain)
{
    saveVehicleNumber(QStringLiteral("CL24030514070905"));
    saveVehicleNumber(QStringLiteral("CL24030514070906"));
    QString why;
    // The second candidate is taken as well: drawing goes on until one is free.
    EXPECT_EQ(vehicles::f_get_vehicle_docno(&why, fixed({5, 6, 8})), QStringLiteral("CL24030514070908"));
    EXPECT_EQ(draws, 3);

    // Nothing free among the draws: refused, never a taken number.
    EXPECT_EQ(vehicles::f_get_vehicle_docno(&why, fixed({6})), QString());
    EXPECT_EQ(why, QStringLiteral("无法生成不重复的单号，请稍后再试!"));
    EXPECT_EQ(draws, base::kMaxDocNoDraws);
}

TEST_F(DocNoTest, RefusesWithoutATime)
{
    QString why;
    DocNoSources noServer = fixed({7});
    noServer.serverTime = [] { return QDateTime(); };
    EXPECT_EQ(vehicles::f_get_vehicle_docno(&why, noServer), QString());
    EXPECT_EQ(why, QStringLiteral("无法读取服务器时间，不能生成单号!"));
    EXPECT_EQ(draws, 0);

    // A register that takes the document time alone refuses an empty one.
    const base::DocNoRule* goods = base::docNoRule(QStringLiteral("w_car_boutique_xs_storage"));
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(f_get_docno(*goods, QDateTime(), &why, fixed({7})), QString());
    EXPECT_EQ(why, QStringLiteral("单据时间为空，不能生成单号!"));

    // The default source: gfunc's server time, which a missing service
    // object cannot answer.
    base::n_func* saved = gfunc;
    gfunc = nullptr;
    EXPECT_EQ(vehicles::f_get_vehicle_docno(&why), QString());
    EXPECT_EQ(why, QStringLiteral("无法读取服务器时间，不能生成单号!"));

    // With the service object the server's clock stamps the number.
    base::n_func func;
    gfunc = &func;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    const QString number = vehicles::f_get_vehicle_docno(&why);
    gfunc = saved;
    ASSERT_FALSE(number.isEmpty()) << why.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^CL\\d{14,16}$")).match(number).hasMatch()) << number.toStdString();
    const QDateTime stamped = QDateTime::fromString(QStringLiteral("20") + number.mid(2, 12), QStringLiteral("yyyyMMddHHmmss"));
    EXPECT_TRUE(stamped.isValid()) << number.toStdString();
    EXPECT_LE(std::abs(stamped.secsTo(before)), 2 * 86400) << number.toStdString();
}

// Only the number columns of the rules are looked up; any other text is
// refused before it reaches the database.
TEST_F(DocNoTest, RefusesOtherTablesAndColumns)
{
    struct Case {
        const char* table;
        const char* column;
    };
    const Case cases[] = {
        {"table_车辆登记表; DROP TABLE ba_car_unit_info", "登记编号"},
        {"table_车辆登记表", "车牌号码"},
        {"sqlite_master", "name"},
        {"ba_car_unit_info", "单位编号 or 1=1"},
    };
    for (const Case& c : cases) {
        QString why;
        const QString table = QString::fromUtf8(c.table), column = QString::fromUtf8(c.column);
        EXPECT_EQ(f_get_docno(QStringLiteral("CL"), table, column, kServerNow, {}, &why, fixed({7})), QString());
        EXPECT_EQ(why, QStringLiteral("不能生成单号: %1.%2 不是单号字段!").arg(table, column));
        EXPECT_EQ(f_get_seqno(table, column, 4, &why), QString());
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'ba_car_unit_info'")), 1);
    EXPECT_FALSE(rt::sqlca.hasPendingWork());

    // Names compare without regard to letter case, as the database's do.
    EXPECT_TRUE(base::isNumberColumn(QStringLiteral("KIVU_CAR_VEHICLE_MANAGEMENT"), QStringLiteral("YW_CODE")));
    EXPECT_EQ(f_get_docno(QStringLiteral("CC"), QStringLiteral("KIVU_CAR_VEHICLE_MANAGEMENT"), QStringLiteral("YW_CODE"),
                          kServerNow, {base::DocDatePart::Date, 4, {}}, nullptr, fixed({12})),
              QStringLiteral("CC2403050012"));

    // A look-up that fails refuses rather than hand out an unchecked number.
    QString why;
    EXPECT_EQ(f_get_docno(*base::docNoRule(QStringLiteral("w_car_gas_register_add")), kServerNow, &why, fixed({7})),
              QString());
    EXPECT_TRUE(why.startsWith(QStringLiteral("检查单号是否重复失败: "))) << why.toStdString();
}

TEST_F(DocNoTest, SequenceNumbers)
{
    const base::SeqNoRule* unit = base::seqNoRule(QStringLiteral("w_car_unit_register"));
    const base::SeqNoRule* line = base::seqNoRule(QStringLiteral("w_transit_line_register"));
    ASSERT_TRUE(unit && line);
    QString why;
    EXPECT_EQ(f_get_seqno(*unit, &why), QStringLiteral("0001")) << why.toStdString();
    EXPECT_EQ(f_get_seqno(*line, &why), QStringLiteral("000001")) << why.toStdString();
    ASSERT_EQ(rt::sqlca.Rollback(), 0);

    struct Case {
        QStringList stored;
        QString next;
    };
    const Case cases[] = {
        {{"0041"}, "0042"},
        {{"0001", "0002", "ABCD"}, "0003"},   // an unreadable largest value counts as 0; stored ones are passed over
        {{"U0007"}, "0008"},                  // the rightmost four characters
        {{"9999"}, ""},                       // four digits used up
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM ba_car_unit_info"));
        for (const QString& s : c.stored)
            exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES (:c, :n)"), {s, QStringLiteral("单位") + s});
        EXPECT_EQ(f_get_seqno(*unit, &why), c.next) << c.stored.join(u',').toStdString();
        EXPECT_EQ(why.isEmpty(), !c.next.isEmpty()) << why.toStdString();
        ASSERT_EQ(rt::sqlca.Rollback(), 0);
    }
    EXPECT_EQ(why, QStringLiteral("编号已用完，不能生成新编号!"));
}

// The part codes: the numeric largest of the codes of exactly eight digits;
// codes of other forms that clerks typed do not count, and the next code
// may grow to nine digits.
TEST_F(DocNoTest, PartCodesFollowTheLargestEightDigitCode)
{
    exec(QStringLiteral("CREATE TABLE ba_car_partinfo_list (配件编码 VARCHAR(50))"));
    const base::SeqNoRule* part = base::seqNoRule(QStringLiteral("w_car_partinfo_insert"));
    ASSERT_NE(part, nullptr);
    struct Case {
        QStringList stored;
        QString next;
    };
    const Case cases[] = {
        {{}, "00000001"},
        {{"00000041", "00000007"}, "00000042"},
        {{"A100", "00000003"}, "00000004"},           // A100 sorts above every number
        {{"X12345678", "00000002"}, "00000003"},      // not an 8-digit code
        {{"99999999"}, "100000000"},
        {{"99999999", "100000000"}, "100000001"},     // a stored code is passed over
        {{"0000000A", "00000012"}, "00000013"},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM ba_car_partinfo_list"));
        for (const QString& code : c.stored)
            exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (配件编码) VALUES (:c)"), {code});
        QString why;
        // A proposal holds nothing; the save's take holds the lock.
        EXPECT_EQ(base::f_propose_seqno(*part, &why), c.next) << c.stored.join(u',').toStdString();
        EXPECT_FALSE(rt::sqlca.hasPendingWork());
        EXPECT_EQ(f_get_seqno(*part, &why), c.next) << why.toStdString();
        ASSERT_EQ(rt::sqlca.Rollback(), 0);
    }
}

// A number drawn when the form opened and saved meanwhile by another desk
// is drawn again inside the save; a free one is kept. Until the save ends
// no other desk can save.
TEST_F(DocNoTest, TheSaveTakesItsNumberUnderTheLock)
{
    const base::DocNoRule& gas = *base::docNoRule(QStringLiteral("w_car_gas_register_add"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS kivu_car_gas_register (yw_code VARCHAR(20) UNIQUE)"));
    const QString shown = QStringLiteral("JY24030514070907");
    QString why;
    EXPECT_EQ(base::f_take_docno(gas, shown, kServerNow, &why, fixed({8})), shown) << why.toStdString();
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(rt::sqlca.connection()->inTransaction());
    {
        // The other desk waits for the lock and is told so.
        Desk other(rt::sqlca.Database);
        QString busy;
        EXPECT_FALSE(base::f_lock_for_save(&busy, &other.tr));
        EXPECT_TRUE(busy == QStringLiteral("其他用户正在存盘，数据库暂时忙，请稍后再试。")) << busy.toStdString();
    }
    ASSERT_EQ(rt::sqlca.Rollback(), 0);

    // Saved by another desk meanwhile: drawn again from the same rule.
    {
        Desk other(rt::sqlca.Database);
        ASSERT_EQ(other.tr.Execute(QStringLiteral("INSERT INTO kivu_car_gas_register (yw_code) VALUES (:c)"), {shown}), 0);
        ASSERT_EQ(other.tr.Commit(), 0);
    }
    EXPECT_EQ(base::f_take_docno(gas, shown, kServerNow, &why, fixed({7, 8})), QStringLiteral("JY24030514070908"))
        << why.toStdString();
    ASSERT_EQ(rt::sqlca.Rollback(), 0);
    // Nothing shown (the draw failed when the form opened): drawn now.
    EXPECT_EQ(base::f_take_docno(gas, QString(), kServerNow, &why, fixed({9})), QStringLiteral("JY24030514070909"));
    ASSERT_EQ(rt::sqlca.Rollback(), 0);

    // Sequence numbers alike.
    const base::SeqNoRule& unit = *base::seqNoRule(QStringLiteral("w_car_unit_register"));
    exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES ('0001', '甲'), ('0002', '乙')"));
    EXPECT_EQ(base::f_take_seqno(unit, QStringLiteral("0005"), &why), QStringLiteral("0005"));
    ASSERT_EQ(rt::sqlca.Rollback(), 0);
    EXPECT_EQ(base::f_take_seqno(unit, QStringLiteral("0002"), &why), QStringLiteral("0003"));
    ASSERT_EQ(rt::sqlca.Rollback(), 0);
}

// Eight desks draw the same proposal; each saves through the take: every
// save succeeds and every stored number differs.
TEST_F(DocNoTest, DesksSavingOneProposalAllSucceed)
{
    const base::SeqNoRule& unit = *base::seqNoRule(QStringLiteral("w_car_unit_register"));
    QString why;
    const QString proposal = base::f_propose_seqno(unit, &why);
    ASSERT_EQ(proposal, QStringLiteral("0001")) << why.toStdString();
    std::vector<std::unique_ptr<Desk>> desks;
    for (int i = 0; i < 8; ++i)
        desks.push_back(std::make_unique<Desk>(rt::sqlca.Database));
    QSet<QString> numbers;
    for (auto& d : desks) {
        const QString code = base::f_take_seqno(unit, proposal, &why, &d->tr);
        ASSERT_FALSE(code.isEmpty()) << why.toStdString();
        ASSERT_EQ(d->tr.Execute(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES (:c, :n)"),
                                {code, QStringLiteral("单位") + code}),
                  0)
            << d->tr.SQLErrText.toStdString();
        ASSERT_EQ(d->tr.Commit(), 0);
        numbers.insert(code);
    }
    EXPECT_EQ(numbers.size(), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT 单位编号) FROM ba_car_unit_info")), 8);
}

// The number is taken inside the saving transaction: another workstation
// cannot take the same one until the first save has committed.
TEST_F(DocNoTest, SequenceNumberHoldsUntilTheSaveEnds)
{
    const base::SeqNoRule* unit = base::seqNoRule(QStringLiteral("w_car_unit_register"));
    ASSERT_NE(unit, nullptr);
    QString why;
    const QString first = f_get_seqno(*unit, &why);
    ASSERT_EQ(first, QStringLiteral("0001")) << why.toStdString();
    EXPECT_TRUE(rt::sqlca.hasPendingWork());

    rt::Transaction other;
    rt::sql::testing::sameDatabase(other, rt::sqlca);
    other.DBParm += QStringLiteral(",BusyTimeout=1");
    ASSERT_EQ(other.Connect(), 0) << other.SQLErrText.toStdString();
    EXPECT_EQ(f_get_seqno(*unit, &why, &other), QString());
    EXPECT_FALSE(why.isEmpty());
    other.Rollback();

    ASSERT_EQ(rt::sqlca.Execute(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位) VALUES (:c, '武汉运输公司')"),
                                {first}),
              0);
    ASSERT_EQ(rt::sqlca.Commit(), 0);
    EXPECT_EQ(f_get_seqno(*unit, &why, &other), QStringLiteral("0002")) << why.toStdString();
    other.Rollback();
    other.Disconnect();
}

} // namespace
