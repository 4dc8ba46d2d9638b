// The data store: retrieve, filter, sort, update, save as .xlsx and memory
// per row, each beside its floor: the same work written by hand on the
// SQLite C API, plain loops over row blocks and libxlsxwriter.
#include "bench_data.h"
#include "bench_floor.h"
#include "bench_pairs.h"

#include "runtime/decimal.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

namespace kivu::bench {

namespace {

using rt::Decimal;
using rt::Value;
using rt::dw::DataStore;
using rt::dw::SaveAsType;

// The floor's filter repeats these three terms by hand, so a change here has to be made there too.
// There the amount is compared with 50000, because a floor slot holds money in hundredths.
constexpr const char* kFilter = "amount > 500 and city = '北京' and qty < 30";
// sortFloor has this order built into its comparator; the two must change together.
constexpr const char* kSort = "city A, amount D";
// The upper bound of rows changed in one round; updateCount lowers it to the table's size.
constexpr long kUpdateRows = 10000;
// The entries are string literals that live as long as the program. updateFloor relies on that: it
// keeps only pointers to them and lets SQLite read them in place. Both update sides pick an entry
// with % 4, so the number of entries and that 4 belong together.
const char* const kStates[] = {"可用", "出车", "维修", "停运"};

// Each pair runs both sides in one benchmark, round by round; the floor is
// the hand-written code over FloorRows (bench_floor.h).

// The shared data, or false with the reason.
bool data(BenchData*& bd, std::string& why)
{
    // An exception from building the data ends here as a text in why, so a setup can answer false
    // instead of throwing.
    try {
        bd = &BenchData::get();
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

// A store over the table; retrieved when asked.
bool store(BenchData& bd, std::unique_ptr<DataStore>& ds, bool retrieve, std::string& why)
{
    try {
        ds = bd.newStore();
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
    // Any answer other than the full row count, an error code as well as a short read, fails the
    // setup. Otherwise a side could be timed over fewer rows than its partner.
    if (retrieve && ds->Retrieve() != bd.rows()) {
        why = "retrieve failed";
        return false;
    }
    return true;
}

// ---- 1. retrieve ---------------------------------------------------------

Side retrieveOurs()
{
    // A Side is three callables: the setup, the preparation before each round (empty here) and the
    // timed work. They capture by copy, so what the setup finds must sit behind a shared pointer
    // for the timed part to see it.
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto ds = std::make_shared<std::unique_ptr<DataStore>>();
    return {[=](std::string& why) { return data(*bd, why) && store(**bd, *ds, false, why); }, {},
            [=] { return (*ds)->Retrieve() == (*bd)->rows(); }};
}

Side retrieveFloor()
{
    // Only the connection is prepared ahead; the row blocks belong to the timed part.
    auto bd = std::make_shared<BenchData*>(nullptr);
    return {[=](std::string& why) { return data(*bd, why); }, {},
            [=] {
                // The blocks are local, so each round pays for allocating, filling and freeing
                // them.
                FloorRows rows;
                const bool ok = rows.read((*bd)->direct(), BenchData::selectSql());
                // Uses the result, so that the compiler cannot drop the read as having no effect.
                benchmark::DoNotOptimize(rows.row(0));
                return ok && long(rows.size()) == (*bd)->rows();
            }};
}

// ---- 2. filter -------------------------------------------------------------

Side filterOurs()
{
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto ds = std::make_shared<std::unique_ptr<DataStore>>();
    // Every call evaluates the expression on every row (primary and filter
    // buffer together), so the rounds do the same work.
    return {[=](std::string& why) {
                // The rows are retrieved in the setup, which keeps the database out of the
                // filter's time.
                if (!data(*bd, why) || !store(**bd, *ds, true, why))
                    return false;
                // The expression is set once for all rounds; a round calls Filter() alone.
                if ((*ds)->SetFilter(QString::fromUtf8(kFilter)) != 1) {
                    why = "filter expression refused";
                    return false;
                }
                return true;
            },
            {}, [=] { return (*ds)->Filter() == 1; }};
}

Side filterFloor()
{
    // The row blocks are shared and read once, in the setup. The two lists hold pointers into
    // them, so the blocks must outlive the lists' use and must not be read again in between.
    auto rows = std::make_shared<FloorRows>();
    auto pass = std::make_shared<std::vector<const char*>>();
    auto fail = std::make_shared<std::vector<const char*>>();
    return {[=](std::string& why) {
                BenchData* bd = nullptr;
                if (!data(bd, why))
                    return false;
                if (!rows->read(bd->direct(), BenchData::selectSql())) {
                    why = "select failed";
                    return false;
                }
                return true;
            },
            {},
            [=] {
                // The literal is UTF-8 like the stored text, so comparing the views compares
                // bytes, with no conversion.
                static const std::string_view city = "北京";
                // clear() keeps the capacity, so after the first round neither list has to
                // allocate again.
                pass->clear();
                fail->clear();
                pass->reserve(rows->size());
                for (std::size_t i = 0; i < rows->size(); ++i) {
                    const char* r = rows->row(i);
                    // A null makes its term not true, so the mark is tested before the slot is
                    // looked at and the row goes to fail. The bounds are exclusive: 500.00 is
                    // stored as 50000 and fails, 500.01 is 50001 and passes. Failing rows are
                    // collected too, as the store keeps them in its filter buffer.
                    const bool ok = !FloorRows::isNull(r, cAmount) && FloorRows::slot(r, cAmount) > 50000 &&
                                    !FloorRows::isNull(r, cCity) && FloorRows::text(r, cCity) == city &&
                                    !FloorRows::isNull(r, cQty) && FloorRows::slot(r, cQty) < 30;
                    (ok ? *pass : *fail).push_back(r);
                }
                benchmark::DoNotOptimize(pass->data());
                return true;
            }};
}

// ---- 3. sort ---------------------------------------------------------------

// `copies` times the table's rows (the same rows again), to show how the
// sort grows.
Side sortOurs(int copies)
{
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto ds = std::make_shared<std::unique_ptr<DataStore>>();
    // byKey puts the rows back between rounds, criteria is the order being measured.
    const QString byKey = QStringLiteral("id A"), criteria = QString::fromUtf8(kSort);
    return {[=](std::string& why) {
                if (!data(*bd, why) || !store(**bd, *ds, true, why))
                    return false;
                // The count is taken before the loop, so each pass copies the original rows and
                // not the copies made so far. With 1,000 rows and copies = 10, nine passes append
                // 1,000 rows each and end at 10,000. The target RowCount() + 1 is read anew in
                // each pass and lies just past the end, which makes the copy an append.
                const long n = (*ds)->RowCount();
                for (int k = 1; k < copies; ++k)
                    if ((*ds)->RowsCopy(1, n, rt::dw::Buffer::Primary, **ds, (*ds)->RowCount() + 1,
                                        rt::dw::Buffer::Primary) != 1) {
                        why = "rows not copied";
                        return false;
                    }
                return true;
            },
            // Each round starts from the order of the retrieve.
            [=] { return (*ds)->SetSort(byKey) == 1 && (*ds)->Sort() == 1; },
            [=] { return (*ds)->SetSort(criteria) == 1 && (*ds)->Sort() == 1; }};
}

// The keys are taken out of the blocks inside the timing (city, amount,
// their null marks, the row), then sorted stably with a plain comparator:
// nulls first, texts in byte order, amount descending.
Side sortFloor(int copies)
{
    auto rows = std::make_shared<FloorRows>();
    // The city is a view into the row blocks, so a key is valid only while rows keeps them. The
    // row number leads from a sorted key back to its row.
    struct Key {
        std::string_view city;
        std::int64_t amount;
        bool cityNull, amountNull;
        std::uint32_t row;
    };
    auto keys = std::make_shared<std::vector<Key>>();
    return {[=](std::string& why) {
                BenchData* bd = nullptr;
                if (!data(bd, why))
                    return false;
                if (!rows->read(bd->direct(), BenchData::selectSql())) {
                    why = "select failed";
                    return false;
                }
                return true;
            },
            {},
            [=] {
                const std::size_t n = rows->size();
                keys->clear();
                // Room for all keys at once, so the vector does not grow and move while the keys
                // are collected.
                keys->reserve(n * std::size_t(copies));
                // The extra copies exist only as keys: the same blocks are walked again and a row
                // number occurs once per pass.
                for (int k = 0; k < copies; ++k)
                    for (std::size_t i = 0; i < n; ++i) {
                        const char* r = rows->row(i);
                        const bool cn = FloorRows::isNull(r, cCity), an = FloorRows::isNull(r, cAmount);
                        keys->push_back({cn ? std::string_view() : FloorRows::text(r, cCity),
                                         an ? 0 : FloorRows::slot(r, cAmount), cn, an, std::uint32_t(i)});
                    }
                // Takes the keys in turn and goes on to the amount only when the cities are equal
                // or both null. Two amounts of 700.00 and 500.00 in one city come out in that
                // order. When both amounts are null, or both are equal, the answer is false in
                // either direction, and the stable sort then keeps the order in which the keys
                // were collected.
                std::stable_sort(keys->begin(), keys->end(), [](const Key& a, const Key& b) {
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
                });
                benchmark::DoNotOptimize(keys->data());
                return true;
            }};
}

// ---- 4. modify and update -------------------------------------------------

// Each round starts from an empty write-ahead log, so that neither side
// pays for the other's pages.
bool emptyLog(BenchData& bd)
{
    // TRUNCATE moves the log's pages into the database file and cuts the log file to zero length.
    // It runs as the preparation of a round, so its cost is not in the time.
    return sqlite3_exec(bd.direct(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The rows a round changes: every tenth row (all of them in a table of
// fewer than 10,000).
long updateCount(const BenchData& bd) { return std::min(kUpdateRows, bd.rows()); }
// Spreads the changes over the whole table with a whole-number step. 100,000 rows give a step of
// 10 and the rows 1, 11, 21 up to 99,991; 4,000 rows give a step of 1 and so each row. In an empty
// table the count is 0, and the callers' loops end before this division is reached.
long updateRow(const BenchData& bd, long i) { return 1 + i * (bd.rows() / updateCount(bd)); } // 1-based
// Amounts from 100.00 to 999.99, in cents. Row i gets one cent more in each following run,
// wrapping after 999.99: for i = 0, run 1 writes 10001 and run 2 writes 10002, so two runs in a
// row never write the same amount to a row.
std::int64_t newCents(long i, std::int64_t run) { return 10000 + (i + run) % 90000; }

// Both sides share one run counter, so that every run writes values other
// than those the run before it (of either side) left in the table. SQLite
// leaves a page alone when a row is rewritten with the bytes it already
// holds: a side that repeated the other's values would write nothing.
std::int64_t nextUpdateRun()
{
    static std::int64_t run = 0;
    return ++run;
}

Side updateOurs()
{
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto ds = std::make_shared<std::unique_ptr<DataStore>>();
    // The store is retrieved once and kept over the rounds; each round changes the same rows
    // again, with the values of its own run.
    return {[=](std::string& why) { return data(*bd, why) && store(**bd, *ds, true, why); },
            [=] { return emptyLog(**bd); },
            [=] {
                static const QString amount = QStringLiteral("amount"), state = QStringLiteral("state");
                // The four texts are converted once per round, not once per row.
                std::array<Value, 4> states;
                for (int s = 0; s < 4; ++s)
                    states[std::size_t(s)] = Value(QString::fromUtf8(kStates[s]));
                const long n = updateCount(**bd);
                const std::int64_t run = nextUpdateRun();
                bool ok = true;
                for (long i = 0; i < n && ok; ++i) {
                    const long row = updateRow(**bd, i);
                    // fromParts takes the digits and the number of decimals: 10001 with 2 is
                    // 100.01. The state index moves with the run as the amount does, so both
                    // columns really change. The first refused SetItem ends the loop.
                    ok = (*ds)->SetItem(row, amount, Value(Decimal::fromParts(newCents(i, run), 2))) == 1 &&
                         (*ds)->SetItem(row, state, states[std::size_t((i + run) % 4)]) == 1;
                }
                // The order matters. The modified count is compared before Update, while the rows
                // are still marked; a number other than n means that a change was not recorded or
                // that other rows were marked too. The commit is inside the timed part, as it is
                // for the floor.
                if (!ok || (*ds)->ModifiedCount() != n || (*ds)->Update() != 1 || (*bd)->trans().Commit() != 0) {
                    (*bd)->trans().Rollback();
                    return false;
                }
                return true;
            }};
}

// The same changes kept beside the floor's blocks (the new amounts in their
// slots, the new states by pointer) and written with one prepared UPDATE in
// one transaction.
Side updateFloor()
{
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto rows = std::make_shared<FloorRows>();
    auto states = std::make_shared<std::vector<const char*>>();
    return {[=](std::string& why) {
                if (!data(*bd, why))
                    return false;
                if (!rows->read((*bd)->direct(), BenchData::selectSql())) {
                    why = "select failed";
                    return false;
                }
                // One pointer per row, null until a round gives the row a state. The rows written
                // later are the same ones that were just given one, so no null is bound.
                states->assign(rows->size(), nullptr);
                return true;
            },
            [=] { return emptyLog(**bd); },
            [=] {
                sqlite3* db = (*bd)->direct();
                const long n = updateCount(**bd);
                const std::int64_t run = nextUpdateRun();
                for (long i = 0; i < n; ++i) {
                    // updateRow counts from 1, as the store does; the floor's blocks count from 0.
                    const std::size_t r = std::size_t(updateRow(**bd, i) - 1);
                    // All changes are made in memory first and written in a second loop, the same
                    // two steps as SetItem and Update on the other side.
                    rows->setSlot(r, cAmount, newCents(i, run));
                    (*states)[r] = kStates[(i + run) % 4];
                }
                // Prepared once per round and run again for each row, so the SQL is parsed a
                // single time. Preparing is part of the timed work.
                sqlite3_stmt* upd = nullptr;
                if (sqlite3_prepare_v2(db, "UPDATE t_bench_trip SET amount = ?, state = ? WHERE id = ?", -1, &upd,
                                       nullptr) != SQLITE_OK)
                    return false;
                // IMMEDIATE takes the write lock at once, so a busy database shows here and not at
                // the first row. Without an open transaction each UPDATE would commit on its own,
                // and the round would mostly measure commits.
                bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                for (long i = 0; i < n && ok; ++i) {
                    const std::size_t r = std::size_t(updateRow(**bd, i) - 1);
                    const char* row = rows->row(r);
                    // The slot holds cents, the column takes units: 10001 is bound as 100.01.
                    sqlite3_bind_double(upd, 1, double(FloorRows::slot(row, cAmount)) / 100.0);
                    // SQLITE_STATIC tells SQLite not to copy the text, which requires that it
                    // stays in place until the statement has run. The literals in kStates do.
                    sqlite3_bind_text(upd, 2, (*states)[r], -1, SQLITE_STATIC);
                    sqlite3_bind_int64(upd, 3, FloorRows::slot(row, cId));
                    // One changed row is demanded as well as success, since an UPDATE whose id
                    // matches nothing also ends with SQLITE_DONE.
                    ok = sqlite3_step(upd) == SQLITE_DONE && sqlite3_changes(db) == 1;
                    // A statement that has been stepped must be reset before new values can be
                    // bound to it.
                    sqlite3_reset(upd);
                }
                // Reached on failure as well, so the statement is released whichever way the round
                // ends.
                sqlite3_finalize(upd);
                if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    // Needed after a failed COMMIT too, which can leave the transaction open and
                    // block the next round. If BEGIN itself failed there is nothing to roll back,
                    // and the error from this call is ignored.
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                    return false;
                }
                return true;
            }};
}

// ---- 5. save as .xlsx -----------------------------------------------------

Side xlsxOurs()
{
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto ds = std::make_shared<std::unique_ptr<DataStore>>();
    // Retrieving belongs to the setup; the time covers SaveAs alone.
    return {[=](std::string& why) { return data(*bd, why) && store(**bd, *ds, true, why); }, {},
            [=] { return (*ds)->SaveAs((*bd)->scratch(QStringLiteral("ours.xlsx")), SaveAsType::XLSX) == 1; }};
}

lxw_datetime lxwDate(std::int32_t days, std::int64_t secOfDay = 0)
{
    // Starts zeroed, so a plain date has the time 00:00:00.
    lxw_datetime x{};
    civilFromDays(days, x.year, x.month, x.day);
    x.hour = int(secOfDay / 3600);
    // Whole-number division drops the seconds, and % 60 drops the hours: 45296 gives 12 hours, 754
    // % 60 = 34 minutes and 56 seconds.
    x.min = int(secOfDay / 60 % 60);
    x.sec = double(secOfDay % 60);
    return x;
}

bool writeWorkbook(const std::vector<PlainRow>& rows, const char* path)
{
    lxw_workbook_options opt{};
    // In this mode the library keeps only the current row in memory and writes it out when a later
    // one begins. Cells must therefore come in row order, the headings in row 0 first, and an
    // earlier row cannot be filled in afterwards.
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(path, &opt);
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // The formats belong to the workbook and are freed with it by workbook_close.
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, "yyyy-mm-dd");
    lxw_format* dtFmt = workbook_add_format(wb);
    format_set_num_format(dtFmt, "yyyy-mm-dd hh:mm:ss");
    lxw_format* money = workbook_add_format(wb);
    format_set_num_format(money, "0.00");
    for (int c = 0; c < kColumns; ++c) {
        // The width comes from the heading's UTF-8 bytes: a Chinese character takes three bytes
        // and counts as two columns, plus 2 for the margin, held between 8 and 50. Four characters
        // are 12 bytes and give 10; two are 6 bytes, give 6 and are raised to 8.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), double(std::clamp(int(std::strlen(columnSpec(c).heading)) / 3 * 2 + 2, 8, 50)),
                             nullptr);
        worksheet_write_string(ws, 0, lxw_col_t(c), columnSpec(c).heading, bold);
    }
    // Rows count from 0 here and row 0 holds the headings.
    lxw_row_t row = 1;
    for (const PlainRow& r : rows) {
        // The helpers capture row by reference and so write to the current line. A null writes no
        // cell at all, rather than an empty text or a 0.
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
            // Splits seconds into whole days and the rest of the day: 90061 is day 1 and 3661
            // seconds, which is 01:01:01.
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
    // Closing assembles the file and frees the workbook, so it has to be inside the timed part,
    // and its result tells whether the file was written.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// libxlsxwriter writing the same cells, formats and headings from plain
// rows (both in its constant-memory mode); the library's own work is most of
// the time.
Side xlsxFloor()
{
    auto bd = std::make_shared<BenchData*>(nullptr);
    auto rows = std::make_shared<std::vector<PlainRow>>();
    return {[=](std::string& why) {
                if (!data(*bd, why))
                    return false;
                *rows = (*bd)->readPlain();
                // The plain rows are read ahead of the timing, and a short read fails the setup,
                // so both sides write the same number of rows.
                if (long(rows->size()) != (*bd)->rows()) {
                    why = "select failed";
                    return false;
                }
                return true;
            },
            {},
            [=] { return writeWorkbook(*rows, (*bd)->scratch(QStringLiteral("direct.xlsx")).toUtf8().constData()); }};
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
    // The loop only fills the store; what counts is the memory it holds afterwards, not the time.
    for (auto _ : st)
        ds->Retrieve();
    // At least 1, so that an empty store or a negative answer does not spoil the division.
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
    // The struct's figure starts with the vector's whole capacity, unused places included. That
    // already covers the string objects themselves; only their heap blocks are added below.
    double values = 0, plain = double(rows.capacity() * sizeof(PlainRow));
    for (const PlainRow& r : rows) {
        // The two arrays run in parallel: texts[t] must be the member of column textCols[t], or
        // the null test would be made on another column.
        const std::string* texts[] = {&r.ywCode, &r.cp, &r.city, &r.driver, &r.goods, &r.unit, &r.state, &r.human, &r.memo};
        const int textCols[] = {cYwCode, cCp, cCity, cDriver, cGoods, cUnit, cState, cHuman, cMemo};
        for (int t = 0; t < 9; ++t) {
            if (!r.isNull(textCols[t]))
                values += double(texts[t]->size());
            // A string of capacity 30 adds 31 bytes, one of them for the terminator; up to 15 the
            // text lies inside the struct and is already counted.
            if (texts[t]->capacity() > 15) // beyond the short-string buffer
                plain += double(texts[t]->capacity() + 1);
        }
        // These nine columns, the nine texts above and the two dates below make up the 20 columns
        // of a row. A new column has to be added to one of the three groups.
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
    // The label is worked out from benchRows(), so it is a million only for a table of 100,000
    // rows. The factor 10 matches the copies passed to the sort_x10 pair.
    const std::string million = groupedCount(benchRows() * 10) + " rows";
    // The same minimum as in updateCount, so the label names the number of rows really changed.
    const std::string changed = groupedCount(std::min(kUpdateRows, benchRows())) + " rows";
    addInterleaved(PairSpec::interleaved("retrieve " + rows + " × 20 columns", "retrieve", 1.15), retrieveOurs,
                   retrieveFloor, 7);
    addInterleaved(PairSpec::interleaved("filter (3 terms) over " + rows, "filter", 2.0), filterOurs, filterFloor, 15);
    // The sort sides take a number of copies, while the other sides take nothing; the lambdas fix
    // that argument.
    addInterleaved(PairSpec::interleaved("sort " + rows + " on 2 keys (stable)", "sort", 2.0),
                   [] { return sortOurs(1); }, [] { return sortFloor(1); }, 11);
    addInterleaved(PairSpec::interleaved("sort " + million + " on 2 keys (stable)", "sort_x10", 2.0),
                   [] { return sortOurs(10); }, [] { return sortFloor(10); }, 5);
    addInterleaved(PairSpec::interleaved("modify " + changed + ", update in one transaction", "update", 1.2),
                   updateOurs, updateFloor, 7);
    addInterleaved(PairSpec::interleaved("save as .xlsx, " + rows, "xlsx", 1.3), xlsxOurs, xlsxFloor, 3);
    // This pair is compared by a counter and not by time. The name given here must be the key that
    // memoryOurs and memoryDirect both set in st.counters.
    auto [mo, md] = addPair(PairSpec::counted("memory per retrieved row", "memory", 1.3, "bytes_per_row", "B/row"),
                            memoryOurs, memoryDirect);
    // One pass is enough, since the counters are read from the state after the loop and further
    // passes would only load the same rows again.
    mo->Iterations(1);
    md->Iterations(1);
}

} // namespace kivu::bench
