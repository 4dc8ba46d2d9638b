// The dispatch-record table of the benchmarks: definition, data, plain reader.
#include "bench_data.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <stdexcept>

namespace kivu::bench {

namespace {

// Makes a table of invented dispatch records in a scratch SQLite file and reads it back in two
// ways: through a data store, or by readPlain() straight into structs. BenchData::get() creates
// the object and runs build() on first use; m_trans then serves the stores and m_direct the plain
// reader. These entries supply the table's columns and the store's definition. Their order must
// agree with the column constants, the values bound in build() and the list in selectSql(), since
// all of them address columns by position.
const ColumnSpec kSpecs[kColumns] = {
    {"id", "long", "INTEGER PRIMARY KEY", "编号"},
    {"yw_code", "char(20)", "VARCHAR(20)", "单号"},
    {"cp", "char(20)", "VARCHAR(20)", "车牌号码"},
    {"city", "char(20)", "VARCHAR(20)", "到达城市"},
    {"driver", "char(20)", "VARCHAR(20)", "驾驶员"},
    {"goods", "char(50)", "VARCHAR(50)", "货物名称"},
    {"amount", "decimal(2)", "DECIMAL(12,2)", "运费"},
    {"price", "decimal(2)", "DECIMAL(12,2)", "单价"},
    {"fee", "decimal(2)", "DECIMAL(12,2)", "路桥费"},
    {"qty", "long", "INTEGER", "件数"},
    {"weight", "number", "FLOAT", "重量"},
    {"distance", "number", "FLOAT", "运距"},
    {"yw_date", "datetime", "DATETIME", "业务时间"},
    {"due_date", "date", "DATE", "到期日期"},
    {"check_date", "date", "DATE", "审核日期"},
    {"unit", "char(100)", "VARCHAR(100)", "车属单位"},
    {"state", "char(10)", "VARCHAR(10)", "车辆状态"},
    {"human", "char(20)", "VARCHAR(20)", "经办人"},
    {"memo", "char(200)", "VARCHAR(200)", "备注"},
    {"mileage", "long", "INTEGER", "行驶里程"},
};

const char* const kCities[] = {"北京", "上海", "武汉", "广州", "深圳", "成都", "西安", "南京"};
const char* const kSurnames[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "军", "洋", "勇", "艳", "杰"};
const char* const kGoods[] = {"水泥", "钢材", "化肥", "粮食", "煤炭", "木材", "家用电器", "日用百货", "建筑材料", "饮料"};
const char* const kProvinces[] = {"鄂", "京", "沪", "粤", "川", "湘"};
const char* const kStates[] = {"可用", "出车", "维修", "停运"};
const char* const kMemos[] = {"按时到达，货物完好", "途中堵车，晚到两小时", "收货人签字确认", "部分包装破损，已拍照留证",
                              "回程空车"};

} // namespace

// A missing, non-numeric, zero or negative setting gives 100,000. atol stops at the first
// character that is no digit, so "5000" gives 5000 but "20k" gives 20.
long benchRows()
{
    const char* env = std::getenv("KIVU_BENCH_ROWS");
    const long n = env ? std::atol(env) : 0;
    return n > 0 ? n : 100000;
}

namespace {

// Lets the three result codes of a successful call pass, so it can follow a step as well as an
// exec or a prepare. The message is read from the connection and must be taken before another call
// on it replaces the text.
void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Holds the one object behind get() and release(). Being a static inside a function, the pointer
// is ready whenever the first caller comes, even during static initialisation.
std::unique_ptr<BenchData>& instance()
{
    static std::unique_ptr<BenchData> data;
    return data;
}

// "yyyy-mm-dd" at p.
inline int digits(const char* p, int n)
{
    // Builds the number from the left: "12" goes 0, 1, 12. The characters are not tested, so the
    // caller has to pass a place with n digits.
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

// Reads the fixed places 0, 5 and 8 and skips the separators unread. A text shorter than ten
// characters gives false and leaves days as it was; a longer one is read by its first ten, so a
// date-time serves too.
inline bool parseDate(const unsigned char* s, int n, std::int32_t& days)
{
    if (n < 10)
        return false;
    const char* p = reinterpret_cast<const char*>(s);
    days = daysFromCivil(digits(p, 4), digits(p + 5, 2), digits(p + 8, 2));
    return true;
}

inline bool parseDateTime(const unsigned char* s, int n, std::int64_t& secs)
{
    std::int32_t days = 0;
    if (!parseDate(s, n, days))
        return false;
    const char* p = reinterpret_cast<const char*>(s);
    int h = 0, m = 0, sec = 0;
    // A text too short for a full time counts as midnight of its day.
    if (n >= 19) {
        h = digits(p + 11, 2);
        m = digits(p + 14, 2);
        sec = digits(p + 17, 2);
    }
    // The days are widened before multiplying, as the seconds pass 32 bits from day 24856 on.
    // "1970-01-02 01:00:05" gives 86400 + 3600 + 5 = 90005.
    secs = std::int64_t(days) * 86400 + h * 3600 + m * 60 + sec;
    return true;
}

} // namespace

// The index is not tested; it must lie between 0 and kColumns - 1.
const ColumnSpec& columnSpec(int c) { return kSpecs[c]; }

// Puts a comma where the number of digits still to come is a multiple of three, but not in front
// of the first: 100000 has three left at index 3 and becomes 100,000. Meant for counts from zero
// up.
std::string groupedCount(long n)
{
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Counts days from 1970-01-01, which is 0, with whole-number arithmetic in the Gregorian calendar.
// The year is taken to begin in March, so a leap day falls at its end and does not shift the
// months. For 1970-01-01 the year becomes 1969, the era 4 and the day of the era 135080; 4 *
// 146097 + 135080 - 719468 is 0.
std::int32_t daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    // An era is 400 years, or 146097 days. C++ division rounds towards zero, so a negative year is
    // moved down by 399 first to land in the era below.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Months count from March as 0, and (153 * month + 2) / 5 gives the days before each: 0 for
    // March, 31 for April, 306 for January.
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int32_t(doe) - 719468;
}

// The inverse of daysFromCivil(), with the same March year. Day 0 becomes 719468, era 4 and day
// 135080 of it, then year 369, day 306 and month 10, which is 1970-01-01.
void civilFromDays(std::int32_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 is 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March year before, so the calendar year is one higher for
    // them.
    y = int(yoe) + era * 400 + (m <= 2);
}

// Hands out the same object until release(), so the cost of building falls on the first caller and
// later ones share the rows.
BenchData& BenchData::get()
{
    auto& d = instance();
    if (!d) {
        d.reset(new BenchData());
        d->build();
    }
    return *d;
}

// Destroys the object together with its connections, so references taken from get() end here. A
// later get() builds a new one.
void BenchData::release() { instance().reset(); }

// Turns an exception from building into a skipped benchmark. SkipWithError does not leave the
// calling function, so the caller must return on null.
BenchData* benchData(benchmark::State& st)
{
    try {
        return &BenchData::get();
    } catch (const std::exception& e) {
        st.SkipWithError(e.what());
        return nullptr;
    }
}

std::unique_ptr<rt::dw::DataStore> benchStore(BenchData& bd, benchmark::State& st, bool retrieve)
{
    std::unique_ptr<rt::dw::DataStore> ds;
    try {
        ds = bd.newStore();
    } catch (const std::exception& e) {
        st.SkipWithError(e.what());
        return nullptr;
    }
    // A wrong row count skips the benchmark too, so that no time is reported for a partial read.
    // With retrieve false the store comes back defined and connected but without rows.
    if (retrieve && ds->Retrieve() != bd.rows()) {
        st.SkipWithError("retrieve failed");
        return nullptr;
    }
    return ds;
}

// m_path is made from m_dir, so m_dir has to stand before it in the class, as members are
// initialised in the order of their declaration. Nothing is opened before build().
BenchData::BenchData() : m_path(m_dir.filePath(QStringLiteral("bench.db"))), m_rows(benchRows()) {}

BenchData::~BenchData()
{
    // The pointer is null when build() did not get as far as opening it. Both connections are
    // closed before the members, and with them the scratch folder, are destroyed.
    if (m_direct)
        sqlite3_close_v2(m_direct);
    m_trans.Disconnect();
}

// Writes the table's columns, the headings and the detail cells in one pass over kSpecs, so that
// the three stay in step. The cell's id is the column's place in the table counted from 1.
QString BenchData::syntax()
{
    QString cols, heads, details;
    int x = 10;
    for (int c = 0; c < kColumns; ++c) {
        const ColumnSpec& s = kSpecs[c];
        const QString name = QString::fromUtf8(s.name);
        cols += QStringLiteral(" column=(type=%1 updatewhereclause=yes %2 name=%3 dbname=\"t_bench_trip.%3\" )\n")
                    .arg(QString::fromUtf8(s.dwType),
                         c == cId ? QStringLiteral("key=yes identity=yes") : QStringLiteral("update=yes"), name);
        heads += QStringLiteral("text(band=header alignment=\"2\" text=\"%1\" x=\"%2\" y=\"8\" height=\"60\" width=\"300\" "
                                "name=%3_t )\n")
                     .arg(QString::fromUtf8(s.heading))
                     .arg(x)
                     .arg(name);
        details += QStringLiteral("column(band=detail id=%1 x=\"%2\" y=\"4\" height=\"60\" width=\"300\" name=%3 "
                                  "tabsequence=%4 )\n")
                       .arg(c + 1)
                       .arg(x)
                       .arg(name)
                       .arg((c + 1) * 10);
        // Each cell is 300 wide with a gap of 10, so the columns start at 10, 320, 630 and so on.
        x += 310;
    }
    // The SELECT is placed between double quotes, so it must not hold one itself.
    return QStringLiteral("release 9;\n"
                          "datawindow(units=0 processing=1 print.documentname=\"运输记录\" print.orientation=0 )\n"
                          "header(height=80 )\nsummary(height=0 )\nfooter(height=0 )\ndetail(height=80 )\n"
                          "table(") +
           cols + QStringLiteral(" retrieve=\"") + QString::fromUtf8(selectSql()) +
           QStringLiteral("\" update=\"t_bench_trip\" updatewhere=0 updatekeyinplace=no )\n") + heads + details;
}

// Both readers use this text, so they compare on equal terms. The list follows the column
// constants, which readPlain() uses as result indexes, and the order by id gives both the same
// sequence of rows.
const char* BenchData::selectSql()
{
    return "SELECT id, yw_code, cp, city, driver, goods, amount, price, fee, qty, weight, distance, "
           "yw_date, due_date, check_date, unit, state, human, memo, mileage FROM t_bench_trip ORDER BY id";
}

std::unique_ptr<rt::dw::DataStore> BenchData::newStore()
{
    auto ds = std::make_unique<rt::dw::DataStore>();
    const QString err = ds->Create(syntax());
    // Create() answers with an empty string on success and otherwise with the reason, which is
    // thrown on.
    if (!err.isEmpty())
        throw std::runtime_error("definition: " + err.toStdString());
    ds->SetTransObject(m_trans);
    return ds;
}

void BenchData::build()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no scratch folder");
    m_trans.DBMS = QStringLiteral("SQLite");
    m_trans.Database = m_path;
    // This connection comes first because the second one is opened without SQLITE_OPEN_CREATE and
    // needs the file to exist.
    if (m_trans.Connect() != 0)
        throw std::runtime_error("connect: " + m_trans.SQLErrText.toStdString());

    // The rows go in through the C API, in one transaction.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the benchmark database");
    // Kept in the member at once, so that the destructor closes it even when a later step throws.
    // readPlain() uses the same connection afterwards.
    m_direct = db;
    // Waits up to five seconds for a lock held by the other connection before an operation fails
    // as busy.
    sqlite3_busy_timeout(db, 5000);
    std::string ddl = "CREATE TABLE t_bench_trip (";
    for (int c = 0; c < kColumns; ++c)
        ddl += std::string(c ? ", " : "") + kSpecs[c].name + " " + kSpecs[c].sqlType;
    ddl += ")";
    check(sqlite3_exec(db, ddl.c_str(), nullptr, nullptr, nullptr), db, "create");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    // One placeholder for each column and no column names, so the values go in by the table's own
    // order.
    std::string ins = "INSERT INTO t_bench_trip VALUES (?";
    for (int c = 1; c < kColumns; ++c)
        ins += ", ?";
    ins += ")";
    check(sqlite3_prepare_v2(db, ins.c_str(), -1, &st, nullptr), db, "prepare");

    // A fixed seed repeats the same numbers in each run. All values draw from this one sequence,
    // so a draw added or removed changes what comes after it.
    std::mt19937_64 rng(20240301);
    // The array is taken by reference, so sizeof still sees its full length; a pointer would give
    // a wrong count.
    auto pick = [&](auto& arr) { return arr[rng() % (sizeof(arr) / sizeof(arr[0]))]; };
    // Draws whole cents below the limit: 200000 gives 0.00 to 1999.99.
    auto money = [&](int maxCents) { return double(rng() % std::uint64_t(maxCents)) / 100.0; };
    auto name = [&] {
        std::string s = pick(kSurnames);
        s += pick(kGiven);
        if (rng() % 2)
            s += pick(kGiven);
        return s;
    };
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because buf is used again for
    // the next column and the temporary strings are gone before the step. Parameters count from 1,
    // columns here from 0.
    auto text = [&](int c, const std::string& v) {
        sqlite3_bind_text(st, c + 1, v.data(), int(v.size()), SQLITE_TRANSIENT);
    };
    const QDateTime origin(QDate(2023, 1, 1), QTime(0, 0));
    char buf[64];
    for (long i = 1; i <= m_rows; ++i) {
        // A moment within 730 days of the origin, so the last possible day is 2024-12-30. The
        // code, the business time and both dates of a row are derived from it and therefore agree.
        const QDateTime when = origin.addSecs(qint64(rng() % (2 * 365 * 86400ULL)));
        sqlite3_bind_int64(st, cId + 1, i);
        // Twelve digits of date and time and three random ones: 2023-05-06 07:08:09 with 42 gives
        // FC230506070809042.
        std::snprintf(buf, sizeof buf, "FC%s%03d", when.toString(QStringLiteral("yyMMddhhmmss")).toLatin1().constData(),
                      int(rng() % 1000));
        text(cYwCode, buf);
        std::snprintf(buf, sizeof buf, "%sA%05d", pick(kProvinces), int(rng() % 100000));
        text(cCp, buf);
        text(cCity, pick(kCities));
        text(cDriver, name());
        std::snprintf(buf, sizeof buf, "%s 第%d批", pick(kGoods), int(rng() % 500 + 1));
        text(cGoods, buf);
        sqlite3_bind_double(st, cAmount + 1, money(200000));
        sqlite3_bind_double(st, cPrice + 1, money(50000));
        sqlite3_bind_double(st, cFee + 1, money(30000));
        sqlite3_bind_int64(st, cQty + 1, std::int64_t(rng() % 100 + 1));
        sqlite3_bind_double(st, cWeight + 1, double(rng() % 400000) / 1000.0);
        sqlite3_bind_double(st, cDistance + 1, double(rng() % 30000) / 10.0);
        text(cYwDate, when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        // Due between 30 and 364 days after the trip.
        text(cDueDate, when.date().addDays(qint64(30 + rng() % 335)).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        // About one row in ten has no check date. The null must be bound explicitly, as
        // sqlite3_reset() keeps old bindings and the row would otherwise repeat the date of the
        // one before.
        if (rng() % 10 == 0)
            sqlite3_bind_null(st, cCheckDate + 1);
        else
            text(cCheckDate, when.date().addDays(qint64(rng() % 5)).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        std::snprintf(buf, sizeof buf, "%s市汽车运输总公司第%d车队", pick(kCities), int(rng() % 12 + 1));
        text(cUnit, buf);
        text(cState, pick(kStates));
        text(cHuman, name());
        // About three rows in ten have no remark, bound as null for the same reason.
        if (rng() % 10 < 3)
            sqlite3_bind_null(st, cMemo + 1);
        else
            text(cMemo, pick(kMemos));
        sqlite3_bind_int64(st, cMileage + 1, std::int64_t(rng() % 600000));
        check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    // The file as it would be after a while in use: every page in the database, none in the log.
    check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db, "checkpoint");
}

// Reads the whole table without the data store, as plainly as the C API allows. An error gives an
// empty result and a line on stderr, not an exception.
std::vector<PlainRow> BenchData::readPlain() const
{
    std::vector<PlainRow> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_direct, selectSql(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kivu_bench: %s\n", sqlite3_errmsg(m_direct));
        return out;
    }
    auto str = [&](int c, std::string& s, std::uint32_t& nulls) {
        if (sqlite3_column_type(st, c) == SQLITE_NULL) {
            // Bit c marks column c as null, and the field keeps its initial value. The 20 columns
            // fit the 32 bits.
            nulls |= 1u << c;
            return;
        }
        // The text is copied because SQLite's pointer holds only until the next step.
        s.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), std::size_t(sqlite3_column_bytes(st, c)));
    };
    auto i64 = [&](int c, std::int64_t& v, std::uint32_t& nulls) {
        if (sqlite3_column_type(st, c) == SQLITE_NULL)
            nulls |= 1u << c;
        else
            v = sqlite3_column_int64(st, c);
    };
    auto f64 = [&](int c, double& v, std::uint32_t& nulls) {
        if (sqlite3_column_type(st, c) == SQLITE_NULL)
            nulls |= 1u << c;
        else
            v = sqlite3_column_double(st, c);
    };
    auto date = [&](int c, std::int32_t& v, std::uint32_t& nulls) {
        // Null is tested first, so parseDate() is not given a null pointer. A text too short to be
        // a date is marked as null too.
        if (sqlite3_column_type(st, c) == SQLITE_NULL ||
            !parseDate(sqlite3_column_text(st, c), sqlite3_column_bytes(st, c), v))
            nulls |= 1u << c;
    };
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        PlainRow& r = out.emplace_back();
        std::uint32_t& n = r.nulls;
        i64(cId, r.id, n);
        str(cYwCode, r.ywCode, n);
        str(cCp, r.cp, n);
        str(cCity, r.city, n);
        str(cDriver, r.driver, n);
        str(cGoods, r.goods, n);
        f64(cAmount, r.amount, n);
        f64(cPrice, r.price, n);
        f64(cFee, r.fee, n);
        i64(cQty, r.qty, n);
        f64(cWeight, r.weight, n);
        f64(cDistance, r.distance, n);
        if (sqlite3_column_type(st, cYwDate) == SQLITE_NULL ||
            !parseDateTime(sqlite3_column_text(st, cYwDate), sqlite3_column_bytes(st, cYwDate), r.ywDate))
            n |= 1u << cYwDate;
        date(cDueDate, r.dueDate, n);
        date(cCheckDate, r.checkDate, n);
        str(cUnit, r.unit, n);
        str(cState, r.state, n);
        str(cHuman, r.human, n);
        str(cMemo, r.memo, n);
        i64(cMileage, r.mileage, n);
    }
    // The loop also ends on an error, and the rows read so far are then dropped, so that a partial
    // table is not taken for the whole.
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "kivu_bench: %s\n", sqlite3_errmsg(m_direct));
        out.clear();
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace kivu::bench
