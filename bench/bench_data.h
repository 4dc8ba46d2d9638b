#pragma once
// The data every benchmark works on: a table of dispatch records in an
// SQLite file in a scratch folder, built once on first use. Twenty columns of
// the kinds the registers have: an integer key, char(n) texts (licence
// plates, cities, names, goods, units and notes in Chinese), decimal(2)
// money, integers, numbers, dates and datetimes, with some nulls.
//
// The row count is 100,000, or KIVU_BENCH_ROWS when set (smaller runs under
// a profiler).
#include "runtime/dw/datastore.h"
#include "runtime/sql/transaction.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace kivu::bench {

constexpr int kColumns = 20;

// Rows of the table: 100,000 or KIVU_BENCH_ROWS.
long benchRows();
// "100,000"
std::string groupedCount(long n);

// The columns of t_bench_trip, in select order.
enum Col : int {
    cId, cYwCode, cCp, cCity, cDriver, cGoods, cAmount, cPrice, cFee, cQty,
    cWeight, cDistance, cYwDate, cDueDate, cCheckDate, cUnit, cState, cHuman, cMemo, cMileage
};

struct ColumnSpec {
    const char* name;
    const char* dwType;     // type in the definition
    const char* sqlType;    // declared type in the table
    const char* heading;    // header text (<name>_t)
};
const ColumnSpec& columnSpec(int c);

// One row read the plain way: the values in a struct, texts as UTF-8.
struct PlainRow {
    std::int64_t id = 0;
    std::string ywCode, cp, city, driver, goods;
    double amount = 0, price = 0, fee = 0;
    std::int64_t qty = 0;
    double weight = 0, distance = 0;
    std::int64_t ywDate = 0;            // seconds since 1970-01-01 (local, as stored)
    std::int32_t dueDate = 0, checkDate = 0; // days since 1970-01-01
    std::string unit, state, human, memo;
    std::int64_t mileage = 0;
    std::uint32_t nulls = 0;            // bit c: column c is null

    bool isNull(int c) const { return nulls & (1u << c); }
};

// Days since 1970-01-01 of a civil date and back.
std::int32_t daysFromCivil(int y, int m, int d);
void civilFromDays(std::int32_t z, int& y, int& m, int& d);

class BenchData {
public:
    // Built on first use; release() before the application object goes.
    static BenchData& get();
    static void release();

    long rows() const { return m_rows; }
    QString path() const { return m_path; }
    QString scratch(const QString& name) const { return m_dir.filePath(name); }
    rt::Transaction& trans() { return m_trans; }
    sqlite3* direct() const { return m_direct; }   // a second connection, for the direct side

    // The definition over t_bench_trip (update table t_bench_trip, key id).
    static QString syntax();
    static const char* selectSql();
    // A store with the definition and the transaction set; not retrieved.
    std::unique_ptr<rt::dw::DataStore> newStore();
    // Steps the select through the C API into plain rows (none on an error).
    std::vector<PlainRow> readPlain() const;

    ~BenchData();

private:
    BenchData();
    void build();

    QTemporaryDir m_dir;
    QString m_path;
    long m_rows = 0;
    rt::Transaction m_trans;
    sqlite3* m_direct = nullptr;
};

// For the benchmarks: the shared data, or null with the benchmark skipped
// and the reason given.
BenchData* benchData(benchmark::State& st);
// A store over the table, holding every row when `retrieve` (read once per
// benchmark run, not timed); null with the benchmark skipped on failure.
std::unique_ptr<rt::dw::DataStore> benchStore(BenchData& bd, benchmark::State& st, bool retrieve = true);

} // namespace kivu::bench
