// The data store: retrieve, filter, sort, update, save as .xlsx and memory
// per row, each beside the same work done directly on the SQLite C API,
// plain loops and libxlsxwriter.
#include "bench_data.h"
#include "bench_pairs.h"

#include "runtime/decimal.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace kivu::bench {

namespace {

using rt::Decimal;
using rt::Value;
using rt::dw::DataStore;
using rt::dw::SaveAsType;

constexpr const char* kFilter = "amount > 500 and city = '北京' and qty < 30";
constexpr const char* kSort = "city A, amount D";
constexpr long kUpdateRows = 10000;
const char* const kStates[] = {"可用", "出车", "维修", "停运"};

// Every row read the plain way; false with the benchmark skipped on failure.
bool plainRows(const BenchData& bd, benchmark::State& st, std::vector<PlainRow>& rows)
{
    rows = bd.readPlain();
    if (long(rows.size()) == bd.rows())
        return true;
    st.SkipWithError("select failed");
    return false;
}

// ---- 1. retrieve ---------------------------------------------------------

void retrieveOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st, false);
    if (!ds)
        return;
    for (auto _ : st) {
        const long n = ds->Retrieve();
        if (n != bd->rows()) {
            st.SkipWithError("retrieve failed");
            break;
        }
    }
    st.counters["rows"] = double(bd->rows());
}

void retrieveDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    for (auto _ : st) {
        std::vector<PlainRow> rows = bd->readPlain();
        benchmark::DoNotOptimize(rows.data());
        if (long(rows.size()) != bd->rows()) {
            st.SkipWithError("select failed");
            break;
        }
    }
    st.counters["rows"] = double(bd->rows());
}

// ---- 2. filter -------------------------------------------------------------

void filterOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st);
    if (!ds)
        return;
    if (ds->SetFilter(QString::fromUtf8(kFilter)) != 1) {
        st.SkipWithError("filter expression refused");
        return;
    }
    // Every call evaluates the expression on every row (primary and filter
    // buffer together), so the iterations do the same work.
    for (auto _ : st)
        ds->Filter();
    st.counters["passed"] = double(ds->RowCount());
}

void filterDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    std::vector<PlainRow> rows;
    if (!plainRows(*bd, st, rows))
        return;
    std::vector<const PlainRow*> pass, fail;
    for (auto _ : st) {
        pass.clear();
        fail.clear();
        pass.reserve(rows.size());
        for (const PlainRow& r : rows) {
            const bool ok = !r.isNull(cAmount) && r.amount > 500 && !r.isNull(cCity) && r.city == "北京" &&
                            !r.isNull(cQty) && r.qty < 30;
            (ok ? pass : fail).push_back(&r);
        }
        benchmark::DoNotOptimize(pass.data());
    }
    st.counters["passed"] = double(pass.size());
}

// ---- 3. sort ---------------------------------------------------------------

void sortOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st);
    if (!ds)
        return;
    const QString byKey = QStringLiteral("id A"), criteria = QString::fromUtf8(kSort);
    for (auto _ : st) {
        // Each iteration starts from the order of the retrieve.
        st.PauseTiming();
        ds->SetSort(byKey);
        ds->Sort();
        st.ResumeTiming();
        if (ds->SetSort(criteria) != 1 || ds->Sort() != 1) {
            st.SkipWithError("sort refused");
            break;
        }
    }
    st.counters["first_id"] = double(ds->GetItemNumber(1, QStringLiteral("id")));
}

// The same values taken out of the rows beforehand (city, amount, a null
// mark each, the row), so the sort itself touches nothing else.
void sortDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    struct Key {
        std::string city;
        double amount;
        bool cityNull, amountNull;
        std::int64_t id;
    };
    std::vector<Key> base, v;
    {
        std::vector<PlainRow> rows;
        if (!plainRows(*bd, st, rows))
            return;
        base.reserve(rows.size());
        for (const PlainRow& r : rows)
            base.push_back({r.city, r.amount, r.isNull(cCity), r.isNull(cAmount), r.id});
    }
    // Nulls first, texts in byte order (UTF-8 code points), as the store orders.
    auto cmp = [](const Key& a, const Key& b) {
        if (a.cityNull != b.cityNull)
            return a.cityNull;
        if (!a.cityNull) {
            const int c = a.city.compare(b.city);
            if (c != 0)
                return c < 0;
        }
        if (a.amountNull != b.amountNull)
            return b.amountNull; // descending: nulls last
        return !a.amountNull && a.amount > b.amount;
    };
    for (auto _ : st) {
        st.PauseTiming();
        v = base;
        st.ResumeTiming();
        std::stable_sort(v.begin(), v.end(), cmp);
        benchmark::DoNotOptimize(v.data());
    }
    st.counters["first_id"] = v.empty() ? 0 : double(v.front().id);
}

// ---- 4. modify and update -------------------------------------------------

// The rows an iteration changes: every tenth row (all of them in a table of
// fewer than 10,000).
long updateCount(const BenchData& bd) { return std::min(kUpdateRows, bd.rows()); }
long updateRow(const BenchData& bd, long i) { return 1 + i * (bd.rows() / updateCount(bd)); } // 1-based
std::int64_t newCents(long i, std::int64_t round) { return 10000 + (i + round) % 90000; }

void updateOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st);
    if (!ds)
        return;
    std::array<Value, 4> states;
    for (int s = 0; s < 4; ++s)
        states[std::size_t(s)] = Value(QString::fromUtf8(kStates[s]));
    const QString amount = QStringLiteral("amount"), state = QStringLiteral("state");
    const long n = updateCount(*bd);
    std::int64_t round = 0;
    for (auto _ : st) {
        ++round;
        bool ok = true;
        for (long i = 0; i < n && ok; ++i) {
            const long row = updateRow(*bd, i);
            ok = ds->SetItem(row, amount, Value(Decimal::fromParts(newCents(i, round), 2))) == 1 &&
                 ds->SetItem(row, state, states[std::size_t((i + round) % 4)]) == 1;
        }
        if (!ok || ds->ModifiedCount() != n || ds->Update() != 1 || bd->trans().Commit() != 0) {
            st.SkipWithError("update failed");
            bd->trans().Rollback();
            break;
        }
    }
    st.counters["rows"] = double(n);
}

void updateDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    std::vector<PlainRow> rows;
    if (!plainRows(*bd, st, rows))
        return;
    sqlite3* db = bd->direct();
    sqlite3_stmt* upd = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE t_bench_trip SET amount = ?, state = ? WHERE id = ?", -1, &upd, nullptr) !=
        SQLITE_OK) {
        st.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    const long n = updateCount(*bd);
    std::int64_t round = 0;
    for (auto _ : st) {
        ++round;
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (long i = 0; i < n && ok; ++i) {
            PlainRow& r = rows[std::size_t(updateRow(*bd, i) - 1)];
            r.amount = double(newCents(i, round)) / 100.0;
            r.state = kStates[(i + round) % 4];
            r.nulls &= ~((1u << cAmount) | (1u << cState));
            sqlite3_bind_double(upd, 1, r.amount);
            sqlite3_bind_text(upd, 2, r.state.data(), int(r.state.size()), SQLITE_STATIC);
            sqlite3_bind_int64(upd, 3, r.id);
            ok = sqlite3_step(upd) == SQLITE_DONE && sqlite3_changes(db) == 1;
            sqlite3_reset(upd);
        }
        if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            st.SkipWithError(sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            break;
        }
    }
    sqlite3_finalize(upd);
    st.counters["rows"] = double(n);
}

// ---- 5. save as .xlsx -----------------------------------------------------

void xlsxOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st);
    if (!ds)
        return;
    const QString path = bd->scratch(QStringLiteral("ours.xlsx"));
    for (auto _ : st) {
        if (ds->SaveAs(path, SaveAsType::XLSX) != 1) {
            st.SkipWithError("save as failed");
            break;
        }
    }
    st.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

lxw_datetime lxwDate(std::int32_t days, std::int64_t secOfDay = 0)
{
    lxw_datetime x{};
    civilFromDays(days, x.year, x.month, x.day);
    x.hour = int(secOfDay / 3600);
    x.min = int(secOfDay / 60 % 60);
    x.sec = double(secOfDay % 60);
    return x;
}

bool writeWorkbook(const std::vector<PlainRow>& rows, const char* path)
{
    lxw_workbook_options opt{};
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path, &opt);
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "yyyy-mm-dd");
    lxw_format* dtFmt = workbook_add_format(wb);
    format_set_num_format(dtFmt, "yyyy-mm-dd hh:mm:ss");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "0.00");
    for (int c = 0; c < kColumns; ++c) {
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), double(std::clamp(int(std::strlen(columnSpec(c).heading)) / 3 * 2 + 2, 8, 50)),
                             nullptr);
        worksheet_write_string(ws, 0, lxw_col_t(c), columnSpec(c).heading, bold);
    }
    lxw_row_t row = 1;
    for (const PlainRow& r : rows) {
        auto text = [&](int c, const std::string& s) {
            if (!r.isNull(c))
                worksheet_write_string(ws, row, lxw_col_t(c), s.c_str(), nullptr);
        };
        auto number = [&](int c, double v, lxw_format* f = nullptr) {
            if (!r.isNull(c))
                worksheet_write_number(ws, row, lxw_col_t(c), v, f);
        };
        auto date = [&](int c, std::int32_t days) {
            if (!r.isNull(c)) {
                lxw_datetime d = lxwDate(days);
                worksheet_write_datetime(ws, row, lxw_col_t(c), &d, dateFmt);
            }
        };
        number(cId, double(r.id));
        text(cYwCode, r.ywCode);
        text(cCp, r.cp);
        text(cCity, r.city);
        text(cDriver, r.driver);
        text(cGoods, r.goods);
        number(cAmount, r.amount, money);
        number(cPrice, r.price, money);
        number(cFee, r.fee, money);
        number(cQty, double(r.qty));
        number(cWeight, r.weight);
        number(cDistance, r.distance);
        if (!r.isNull(cYwDate)) {
            std::int64_t days = r.ywDate / 86400;
            lxw_datetime d = lxwDate(std::int32_t(days), r.ywDate - days * 86400);
            worksheet_write_datetime(ws, row, cYwDate, &d, dtFmt);
        }
        date(cDueDate, r.dueDate);
        date(cCheckDate, r.checkDate);
        text(cUnit, r.unit);
        text(cState, r.state);
        text(cHuman, r.human);
        text(cMemo, r.memo);
        number(cMileage, double(r.mileage));
        ++row;
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

void xlsxDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    std::vector<PlainRow> rows;
    if (!plainRows(*bd, st, rows))
        return;
    const QString path = bd->scratch(QStringLiteral("direct.xlsx"));
    const QByteArray file = path.toUtf8();
    for (auto _ : st) {
        if (!writeWorkbook(rows, file.constData())) {
            st.SkipWithError("workbook not written");
            break;
        }
    }
    st.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

// ---- 6. memory per row ----------------------------------------------------

void memoryOurs(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    auto ds = benchStore(*bd, st, false);
    if (!ds)
        return;
    for (auto _ : st)
        ds->Retrieve();
    const double n = double(std::max(1L, ds->RowCount()));
    st.counters["bytes_per_row"] = double(ds->memoryUsed()) / n;
}

// The values' own size: texts as their UTF-8 bytes, numbers, money and
// datetimes 8 bytes, dates 4, nulls nothing. Beside it, for information, what
// the plain struct with std::string members takes.
void memoryDirect(benchmark::State& st)
{
    BenchData* bd = benchData(st);
    if (!bd)
        return;
    std::vector<PlainRow> rows;
    for (auto _ : st)
        rows = bd->readPlain();
    double values = 0, plain = double(rows.capacity() * sizeof(PlainRow));
    for (const PlainRow& r : rows) {
        const std::string* texts[] = {&r.ywCode, &r.cp, &r.city, &r.driver, &r.goods, &r.unit, &r.state, &r.human, &r.memo};
        const int textCols[] = {cYwCode, cCp, cCity, cDriver, cGoods, cUnit, cState, cHuman, cMemo};
        for (int t = 0; t < 9; ++t) {
            if (!r.isNull(textCols[t]))
                values += double(texts[t]->size());
            if (texts[t]->capacity() > 15) // beyond the short-string buffer
                plain += double(texts[t]->capacity() + 1);
        }
        for (int c : {cId, cAmount, cPrice, cFee, cQty, cWeight, cDistance, cYwDate, cMileage})
            values += r.isNull(c) ? 0 : 8;
        for (int c : {cDueDate, cCheckDate})
            values += r.isNull(c) ? 0 : 4;
    }
    const double n = double(std::max<std::size_t>(1, rows.size()));
    st.counters["bytes_per_row"] = values / n;
    st.counters["plain_struct_bytes_per_row"] = plain / n;
}

} // namespace

void registerStoreBenchmarks()
{
    const std::string rows = groupedCount(benchRows()) + " rows";
    const std::string changed = groupedCount(std::min(kUpdateRows, benchRows())) + " rows";
    addPair(PairSpec::timed("retrieve " + rows + " × 20 columns", "retrieve", 1.5), retrieveOurs, retrieveDirect);
    addPair(PairSpec::timed("filter (3 terms) over " + rows, "filter", 0), filterOurs, filterDirect);
    addPair(PairSpec::timed("sort " + rows + " on 2 keys", "sort", 3.0), sortOurs, sortDirect);
    addPair(PairSpec::timed("modify " + changed + ", update in one transaction", "update", 1.5), updateOurs, updateDirect);
    auto [xo, xd] = addPair(PairSpec::timed("save as .xlsx, " + rows, "xlsx", 1.3), xlsxOurs, xlsxDirect);
    xo->Iterations(3);
    xd->Iterations(3);
    auto [mo, md] = addPair(PairSpec::counted("memory per retrieved row", "memory", 2.0, "bytes_per_row", "B/row"),
                            memoryOurs, memoryDirect);
    mo->Iterations(1);
    md->Iterations(1);
}

} // namespace kivu::bench
