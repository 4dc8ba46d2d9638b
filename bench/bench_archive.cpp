// The vehicle archive opened over a large fleet: from the menu's open of the
// list (车辆信息设置) or the sheet (车辆档案) to the grid's first screen,
// beside the floor: the same retrieve through a data store, then the texts
// of the rows in view drawn with QPainter::drawText into an image of the
// viewport's size.
//
// The fleet lives in a scratch SQLite file of its own (the archive's
// tables, twenty owning units, KIVU_BENCH_ROWS or 100,000 vehicles), on the
// application's transaction, which the windows read through.
#include "bench_data.h"
#include "bench_pairs.h"

#include "vehicles/archive/lists.h"
#include "vehicles/archive/vehicles.h"
#include "base/register/w_base_template_basic_list.h"
#include "vehicles/archive/w_car_main_information.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/dw/datawindow.h"
#include "runtime/format.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/registry.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace kivu::bench {

namespace {

// Times the opening of two archive windows, and the drawing of the list's grid alone, each beside
// a floor that does the same data and text work without a window. Fleet::get() builds the database
// on first use and leaves it on rt::sqlca, so the first function of each Side calls fleet() before
// a window or a store is touched. For the floor, screenOf() opens the real window once and notes
// which texts stand where, and floorDraw() repeats them. Registrar adds the pairs during static
// initialisation, while the database waits until a pair is prepared.
const QString kGrid = QStringLiteral("dw_car_data_information");
const QString kList = QStringLiteral("w_car_main_information_bak");
const QString kSheet = QStringLiteral("w_car_main_information");

const char* const kUnits[] = {"武汉运输公司", "襄阳货运分公司", "宜昌客运站", "荆州物流中心", "十堰汽车运输公司",
                              "黄石货运站", "孝感客运公司", "荆门运输公司", "鄂州物流公司", "黄冈客运站"};
const char* const kMakes[] = {"东风", "解放", "重汽", "陕汽", "福田", "江淮", "宇通", "金龙"};
const char* const kKinds[] = {"大型货车", "中型货车", "轻型货车", "大型客车", "中型客车"};
const char* const kColours[] = {"白色", "蓝色", "红色", "黄色", "绿色", "银灰色"};
const char* const kStates[] = {"可用", "出车", "维修", "停运"};
const char* const kSurnames[] = {"张", "李", "王", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "军", "洋", "勇", "艳", "杰"};
const char* const kAreas[] = {"武昌", "汉口", "汉阳", "樊城", "西陵", "沙市", "茅箭"};
const char* const kStreets[] = {"中山路", "解放大道", "建设大道", "友谊大道", "和平大道", "民主路"};

// Wraps the index around the table: with ten units, 23 gives entry 3. The index must not be
// negative, since the cast to std::size_t would turn it into a huge number; the callers pass a row
// number or a masked hash.
template <std::size_t N> const char* pick(const char* const (&a)[N], long i) { return a[std::size_t(i) % N]; }

// The fleet's database, built on first use and left on rt::sqlca.
class Fleet {
public:
    // The function-local static is built at the first call. If the constructor throws, C++ leaves
    // it unbuilt and the next call tries again from the start.
    static Fleet& get()
    {
        static Fleet f;
        return f;
    }
    long vehicles() const { return m_rows; }
    ~Fleet()
    {
        // The global pointer is cleared only while it still points to this object's own member, so
        // a value set by someone else later is kept.
        if (gvar == &m_global)
            gvar = nullptr;
        // The destructor's body runs before the members go, so the connection is closed before
        // m_dir removes the folder that holds the database file.
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
    }

private:
    Fleet()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no scratch folder");
        const QString path = m_dir.filePath(QStringLiteral("fleet.db"));
        // rt::sqlca is shared by the whole program, so a connection left from elsewhere is dropped
        // before its settings are changed.
        if (rt::sqlca.isConnected())
            rt::sqlca.Disconnect();
        rt::sqlca.DBMS = QStringLiteral("SQLite");
        rt::sqlca.Database = path;
        rt::sqlca.AutoCommit = false;
        if (rt::sqlca.Connect() != 0)
            throw std::runtime_error("connect: " + rt::sqlca.SQLErrText.toStdString());
        rt::sql::SchemaRegistry schema;
        schema.add(QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA));
        schema.add(QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql"));
        if (const auto r = schema.apply(rt::sqlca); !r.ok)
            throw std::runtime_error("schema: " + r.message().toStdString());
        // With AutoCommit off, the schema has to be committed here: fill() writes through a second
        // connection, which sees only committed tables and needs the write lock for itself.
        rt::sqlca.Commit();
        fill(path);
        // The names must be registered before use: the windows are opened by class name, and
        // floorRetrieve() makes its store from the name in kGrid.
        vehicles::registerDataWindows();
        vehicles::registerWindows();
        vehicles::registerListWindows();
        m_global.gs_appname = QStringLiteral("车辆管理系统");
        // The windows' globals live in this object, so the pointer holds for as long as the fleet
        // does; the destructor takes it back.
        gvar = &m_global;
    }

    void fill(const QString& path)
    {
        m_rows = benchRows();
        // Fills the file through the C API. The open flags do not include SQLITE_OPEN_CREATE, so
        // the file must already be there, made by the connection and schema steps above.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("open the fleet file");
        auto run = [&](const char* sql) {
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
        };
        // One transaction spans all the inserts. Without it SQLite would commit each row
        // separately, which for 100,000 rows would make the setup far slower.
        run("BEGIN");
        sqlite3_stmt* unit = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO ba_car_unit_info (单位编号, 车属单位, 所属区域) VALUES (?, ?, ?)", -1, &unit,
                           nullptr);
        for (long i = 0; i < long(std::size(kUnits)); ++i) {
            // Unit numbers have four digits and start at one: the first is "0001", the tenth
            // "0010", which with the closing null fits the eight bytes.
            char code[8];
            std::snprintf(code, sizeof code, "%04ld", i + 1);
            // The code is bound as SQLITE_TRANSIENT, so SQLite copies it, because the array ends
            // with each pass of the loop. The two names below are string literals and can be bound
            // without a copy.
            sqlite3_bind_text(unit, 1, code, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(unit, 2, kUnits[i], -1, SQLITE_STATIC);
            sqlite3_bind_text(unit, 3, pick(kAreas, i), -1, SQLITE_STATIC);
            sqlite3_step(unit);
            sqlite3_reset(unit);
        }
        sqlite3_finalize(unit);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车属单位, 车辆状态, 厂牌类型, 车辆类型, "
                               "车身颜色, 核定吨数, 发动机号, 车架号, 车主姓名, 联系电话, 司机姓名, 驾驶员电话, 所在区域, "
                               "车主地址, 身份证号) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(db));
        // One buffer for each of the 17 placeholders, in the order of the column list above; a new
        // column needs its name, a question mark, a buffer and the loop bound changed together.
        char buf[17][96];
        for (long i = 0; i < m_rows; ++i) {
            // A multiplicative hash scatters neighbouring row numbers, and the mask keeps it from
            // being negative, as pick() and the remainders need. It depends on the row number
            // alone, so each run makes the same fleet. Row 0 gives 0, row 1 gives 506952113.
            const long h = (i * 2654435761L) & 0x7fffffff;
            // The row number makes the registration number unique, and the last two digits come
            // from the hash: row 1 becomes CL240000000113.
            std::snprintf(buf[0], 96, "CL24%08ld%02ld", i, h % 100);
            // The letter moves on every 100,000 rows, so row 99999 is 鄂A99999 and row 100000 is
            // 鄂B00000. Plates start to repeat only after 26 letters, at row 2,600,000.
            std::snprintf(buf[1], 96, "鄂%c%05ld", char('A' + (i / 100000) % 26), i % 100000);
            std::snprintf(buf[2], 96, "%s", pick(kUnits, h));
            // Different shifts take different bits of the hash, so that state, make, kind and
            // colour do not simply follow the unit from row to row.
            std::snprintf(buf[3], 96, "%s", pick(kStates, h >> 3));
            std::snprintf(buf[4], 96, "%s", pick(kMakes, h >> 5));
            std::snprintf(buf[5], 96, "%s", pick(kKinds, h >> 7));
            std::snprintf(buf[6], 96, "%s", pick(kColours, h >> 9));
            // The whole part runs from 2 to 41 and the fraction from 00 to 99. For row 1 the hash
            // gives 2 + 15 and 7, written as 17.07.
            std::snprintf(buf[7], 96, "%ld.%02ld", 2 + (h >> 11) % 40, (h >> 4) % 100);
            std::snprintf(buf[8], 96, "E%09ld", h % 1000000000);
            // Three letters and fourteen padded digits always make 17 characters.
            std::snprintf(buf[9], 96, "LGA%014ld", (h * 31L + i) % 100000000000000L);
            std::snprintf(buf[10], 96, "%s%s%s", pick(kSurnames, h >> 2), pick(kGiven, h >> 6), pick(kGiven, i));
            std::snprintf(buf[11], 96, "027-8%07ld", h % 10000000);
            std::snprintf(buf[12], 96, "%s%s", pick(kSurnames, i), pick(kGiven, h >> 8));
            std::snprintf(buf[13], 96, "13%09ld", h % 1000000000);
            std::snprintf(buf[14], 96, "%s", pick(kAreas, h >> 10));
            std::snprintf(buf[15], 96, "湖北省%s%s%ld号", pick(kAreas, h >> 12), pick(kStreets, h >> 13), 1 + h % 300);
            std::snprintf(buf[16], 96, "4201%014ld", (h * 7L + i) % 100000000000000L);
            // SQLITE_STATIC spares a copy of each text. That holds because the buffers outlive the
            // loop and are not rewritten until the step below has stored the row. SQLite counts
            // parameters from 1, hence c + 1.
            for (int c = 0; c < 17; ++c)
                sqlite3_bind_text(st, c + 1, buf[c], -1, SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE)
                throw std::runtime_error(std::string("insert: ") + sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        run("COMMIT");
        sqlite3_close(db);
    }

    // Declared first and so destroyed last of the three members, after the destructor has
    // disconnected.
    QTemporaryDir m_dir;
    long m_rows = 0;
    base::n_global m_global;
};

// Turns a failure while building the fleet into false and a reason in why, the form a Side's first
// function reports in. On success rows holds the number of vehicles that later rounds check their
// result against.
bool fleet(long& rows, std::string& why)
{
    try {
        rows = Fleet::get().vehicles();
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

// The grid of either window.
rt::dw::DataWindow* gridOf(rt::Window* w)
{
    // The two windows name their grid differently, so the type is tested first. Any other window,
    // or a null pointer, falls through to null.
    if (auto* list = qobject_cast<base::w_base_template_basic_list*>(w))
        return list->dw_report;
    if (auto* sheet = qobject_cast<vehicles::w_car_main_information*>(w))
        return sheet->dw_list;
    return nullptr;
}

// One opened window, closed when the next round starts or the pair ends.
struct Opened {
    // A QPointer turns null by itself when the window is destroyed elsewhere, so close() does not
    // touch a window that is already gone.
    QPointer<rt::Window> window;
    void close()
    {
        if (window)
            rt::Close(window);
        window = nullptr;
        // Objects given to deleteLater() are destroyed here at once. Otherwise they would wait for
        // an event loop and could pile up from round to round, or be freed inside a timed part.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ~Opened() { close(); }
};

// Opens the window and draws the grid's first screen; the grid's rows.
long openAndPaint(const QString& className, Opened& o, QImage* screen = nullptr)
{
    rt::Window* w = nullptr;
    if (rt::Open(className, nullptr, &w) != 1 || !w)
        return -1;
    // The window is handed over before the grid is looked up, so that it is still closed when one
    // of the later steps returns -1.
    o.window = w;
    rt::dw::DataWindow* dw = gridOf(w);
    if (!dw)
        return -1;
    // Grabbing the grid as an image makes it paint, so the time includes the first screen and not
    // only the loading of the rows.
    const QImage img = dw->grabImage();
    if (img.isNull())
        return -1;
    if (screen)
        *screen = img;
    return dw->RowCount();
}

// The first function prepares the data, the second closes the last round's window untimed, and the
// third is the timed work. The lambdas copy what they capture, so the row count and the window sit
// behind shared pointers. A round counts only if the grid holds the whole fleet; the -1 of a
// failed opening cannot equal it.
Side openOurs(const QString& className)
{
    auto rows = std::make_shared<long>(0);
    auto opened = std::make_shared<Opened>();
    return {[=](std::string& why) { return fleet(*rows, why); },
            [=] {
                opened->close();
                return true;
            },
            [=] { return openAndPaint(className, *opened) == *rows; }};
}

// What the floor draws: the texts the window's first screen shows, where
// it shows them; a detail cell's text comes from the floor's own retrieve.
struct Cell {
    // The place is taken from the window's own drawn item, so the floor writes each text where the
    // grid did.
    QRectF rect;
    long row = 0;         // 0: a heading or the footer, drawn as it is
    int column = -1;      // the store's column of a detail cell
    QString format;
    QString text;
};

// What one opened window leaves behind for the floor; it holds copies and no pointer to the
// window, which is closed by then.
struct Screen {
    QSize size;
    QFont font;
    std::vector<Cell> cells;
};

bool screenOf(const QString& className, Screen& s, std::string& why)
{
    // Closes the window on each way out of the function, once the texts have been copied.
    Opened o;
    QImage img;
    if (openAndPaint(className, o, &img) < 0) {
        why = "the window did not open";
        return false;
    }
    rt::dw::DataWindow* dw = gridOf(o.window);
    s.size = img.size();
    s.font = QFont(QStringLiteral("宋体"));
    s.font.setPixelSize(12);
    for (const rt::dw::DrawnItem& it : dw->view().items()) {
        if (it.kind != rt::dw::DrawnItem::Kind::Text || it.text.isEmpty())
            continue;
        Cell c{it.rect, 0, -1, {}, it.text};
        // An object that is no column of the store gives a negative index. Its text is then kept
        // as shown, as are texts outside the detail band.
        const int col = dw->store().columnIndex(it.object);
        if (it.band == QLatin1String("detail") && col >= 0) {
            c.row = it.row;
            c.column = col;
            // The column's display format is read once here, so the floor formats its own values
            // as the grid does without asking for it in each round.
            c.format = dw->Describe(it.object + QStringLiteral(".format"));
        }
        s.cells.push_back(std::move(c));
    }
    // A screen without texts counts as a failure, since the floor would have nothing to draw.
    return !s.cells.empty();
}

// The floor's work: the grid's retrieve into a store of its own, or the
// screen's texts drawn into an image.
bool floorRetrieve(std::unique_ptr<rt::dw::DataStore>& ds, long rows)
{
    // A new store each time, so no rows or buffers of an earlier retrieve make this one cheaper.
    ds = std::make_unique<rt::dw::DataStore>(kGrid);
    ds->SetTransObject(rt::sqlca);
    return ds->Retrieve(QStringLiteral("%")) == rows;
}

void floorDraw(const Screen& s, const rt::dw::DataStore& ds)
{
    QImage img(s.size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(s.font);
    p.setPen(Qt::black);
    for (const Cell& c : s.cells) {
        // Row numbers start at 1, so 0 can mark the fixed texts. A detail value is fetched and
        // formatted anew in each call, which keeps that work in the floor's time.
        const QString text = c.row > 0 ? rt::String(ds.columnValue(c.column, c.row), c.format) : c.text;
        p.drawText(c.rect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    // Painting has to end before the image's bits are read. Handing them to DoNotOptimize keeps
    // the compiler from dropping the drawing as unused.
    p.end();
    benchmark::DoNotOptimize(img.constBits());
}

// The store read by the last round goes before the next (untimed), as the
// window's goes when it is closed.
Side openFloor(const QString& className)
{
    auto rows = std::make_shared<long>(0);
    auto screen = std::make_shared<Screen>();
    // The shared pointer holds one slot for all three functions, and the unique pointer in it is
    // replaced at each round.
    auto ds = std::make_shared<std::unique_ptr<rt::dw::DataStore>>();
    return {[=](std::string& why) { return fleet(*rows, why) && screenOf(className, *screen, why); },
            [=] {
                ds->reset();
                return true;
            },
            [=] {
                if (!floorRetrieve(*ds, *rows))
                    return false;
                floorDraw(*screen, **ds);
                return true;
            }};
}

// The first screen alone: the window opened (untimed), then its grid drawn.
Side paintOurs(const QString& className)
{
    auto rows = std::make_shared<long>(0);
    auto opened = std::make_shared<Opened>();
    return {[=](std::string& why) { return fleet(*rows, why); },
            [=] {
                // The window is closed and opened anew before each round, so that the timed grab
                // is the first one of a fresh window and not a repeat.
                opened->close();
                rt::Window* w = nullptr;
                if (rt::Open(className, nullptr, &w) != 1 || !w)
                    return false;
                opened->window = w;
                return gridOf(w) != nullptr;
            },
            [=] { return !gridOf(opened->window)->grabImage().isNull(); }};
}

Side paintFloor(const QString& className)
{
    auto rows = std::make_shared<long>(0);
    auto screen = std::make_shared<Screen>();
    auto ds = std::make_shared<std::unique_ptr<rt::dw::DataStore>>();
    return {[=](std::string& why) {
                if (!fleet(*rows, why) || !screenOf(className, *screen, why))
                    return false;
                // The rows are read once, while preparing. No step is needed between rounds, as
                // drawing leaves both the store and the screen unchanged.
                if (!floorRetrieve(*ds, *rows)) {
                    why = "retrieve failed";
                    return false;
                }
                return true;
            },
            {},
            [=] {
                floorDraw(*screen, **ds);
                return true;
            }};
}

// The constructor runs before main() and only adds the pairs. kList and kSheet are defined earlier
// in the same source, so they are already initialised, and benchRows() reads just the environment.
// No window or database is opened here; the lambdas make the sides later.
struct Registrar {
    Registrar()
    {
        const std::string fleet = groupedCount(benchRows()) + " vehicles";
        addInterleaved(PairSpec::interleaved("open the vehicle list (车辆信息设置) to its first screen, " + fleet,
                                             "archive_list_open", 0),
                       [] { return openOurs(kList); }, [] { return openFloor(kList); }, 5);
        addInterleaved(PairSpec::interleaved("open the vehicle sheet (车辆档案) to its first screen, " + fleet,
                                             "archive_sheet_open", 0),
                       [] { return openOurs(kSheet); }, [] { return openFloor(kSheet); }, 5);
        addInterleaved(PairSpec::interleaved("draw the open list's first screen, " + fleet, "archive_list_paint", 0),
                       [] { return paintOurs(kList); }, [] { return paintFloor(kList); }, 15);
    }
} g_registrar;

} // namespace

} // namespace kivu::bench
