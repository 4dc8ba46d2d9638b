// The register kinds of the soak: what each prepares, what a client does at
// its desk, and what the stored rows must show afterwards.
#include "soak.h"
#include "runtime/sql/testdb.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "base/w_resource.h"
#include "goods/goods.h"
#include "goods/w_car_boutique_cg_storage.h"
#include "parts/parts.h"
#include "parts/purchase/partsdocs.h"
#include "vehicles/basedata/basedata.h"
#include "vehicles/dispatch/dispatch.h"
#include "vehicles/dispatch/w_car_vehicle_management_add.h"
#include "vehicles/fuel/fuel.h"
#include "base/register/s_open.h"
#include "base/register/uo_supperbutton.h"
#include "vehicles/archive/vehicles.h"
#include "base/register/w_public_window.h"

#include "runtime/decimal.h"
#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/message.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <map>

namespace soak {

namespace {

// A save counts as done when the last message equals this text exactly. One more character, or a
// second message after it, and the operation is counted as refused.
const QString kOk = QStringLiteral("存盘成功!");
const QString kPlate = QStringLiteral("鄂A10001");   // the fuel slips' vehicle, card K001
// Each card slip takes 1 to 9 from this amount, so the balance stays above zero for more than a
// million slips and no slip is short of money.
const long long kCardStart = 10000000;

base::n_func& func()
{
    // Built on the first call and kept until the process ends, so the address that
    // registerEverything() puts in gfunc stays valid for every window that uses it.
    static base::n_func f;
    return f;
}

// The registrations belong to the process, not to a connection. connect() calls this each time,
// and the flag makes the second and later calls do nothing.
void registerEverything()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    rt::dw::installMessageSink();
    base::installResourcePictures();
    vehicles::registerDataWindows();
    vehicles::registerWindows();
    vehicles::basedata::registerBasedata();
    vehicles::registerFuel();
    vehicles::registerDispatch();
    goods::registerGoods();
    parts::registerParts();
    parts::registerPartsDocuments();
    gfunc = &func();
}

// Runs one statement as a transaction of its own. A failure rolls back this statement only; what
// earlier calls stored is already committed and stays. The error text is filled when the statement
// fails, while a failed commit gives false and leaves the text as it was.
bool exec(const QString& sql, const rt::Values& in = {}, QString* error = nullptr)
{
    if (rt::sqlca.Execute(sql, in) != 0) {
        if (error)
            *error = sql + QStringLiteral(": ") + rt::sqlca.SQLErrText;
        rt::sqlca.Rollback();
        return false;
    }
    return rt::sqlca.Commit() == 0;
}

long long number(const QString& sql, const rt::Values& in = {})
{
    // A query that fails gives -1, which no count can be. Checks that ask for "less than 1"
    // therefore treat a failed query like a missing row, and those that compare for equality see a
    // difference.
    long long n = -1;
    if (rt::sqlca.SelectInto(sql, in, {rt::Into(n)}) != 0)
        return -1;
    return n;
}

QString text(const QString& sql, const rt::Values& in = {})
{
    // The result code is not passed on. The checks compare the text with one expected state, so a
    // row that was not found simply counts as not being in that state.
    QString s;
    rt::sqlca.SelectInto(sql, in, {rt::Into(s)});
    return s;
}

// Rows of two text columns.
std::vector<std::pair<QString, QString>> pairs(const QString& sql)
{
    std::vector<std::pair<QString, QString>> out;
    rt::Cursor c = rt::sqlca.DeclareCursor(sql);
    // A cursor that does not open gives an empty list, the same as a table without rows.
    if (c.Open() != 0)
        return out;
    QString a, b;
    while (c.Fetch({rt::Into(a), rt::Into(b)}) == 0)
        out.emplace_back(a, b);
    c.Close();
    return out;
}

// The clerk types a value into a field of the current row and leaves it.
void enter(rt::dw::DataWindow& dw, const QString& column, const QString& value)
{
    // The column comes first because SetText is not told where to write. AcceptText then ends the
    // edit; without it the typed value would still be pending when the next field is entered or
    // the save is clicked.
    dw.SetColumn(column);
    dw.SetText(value);
    dw.AcceptText();
}

void click(base::uo_supperbutton* b) { b->TriggerEvent(QStringLiteral("clicked")); }

// Between two operations the desk is left as a fresh one.
void settle()
{
    // Windows are closed before the test layer is reset, so whatever closing them leaves behind is
    // cleared too. The second round of events handles what the first round posted. Messages have
    // to be read before this runs.
    rt::testing::closeAllWindows();
    rt::testing::reset();
    for (int i = 0; i < 2; ++i)
        QCoreApplication::processEvents();
}

// Opens the entry form with the parameter; `clerk` works in it while it is
// open. False when the form did not open.
template <class F>
bool withForm(const QString& className, const rt::Parm& parm, F&& clerk)
{
    // Stays false when no response window comes up, and also when the window that comes up is not
    // a w_public_window. In both cases the clerk never ran and the caller's outcome keeps its
    // initial values.
    bool ran = false;
    // The hook has to be in place before OpenWithParm, because the clerk's work happens inside
    // that call. Capturing by reference works for the same reason: the form is worked in and
    // closed while this function is still on the stack.
    rt::testing::onNextResponseWindow([&](rt::Window& w) {
        if (auto* f = dynamic_cast<base::w_public_window*>(&w)) {
            ran = true;
            clerk(*f);
        }
        // Prepared after the clerk has finished, so that this answer is meant for the question on
        // closing and is not used up by a question the save itself asks.
        rt::testing::answerNextMessageBox(2);   // "save the changes?" on close: no
        rt::Close(&w);
    });
    rt::OpenWithParm(className, parm);
    return ran;
}

QString item(rt::dw::DataWindow& dw, const QString& column)
{
    // Rows count from 1, and GetRow can give 0 when there is no current row. The lower bound turns
    // that into the first row.
    const long row = std::max(1L, dw.GetRow());
    return dw.GetItemString(row, column);
}

// Counts each key of a list; the keys seen more than once.
QStringList repeated(const QStringList& keys)
{
    QHash<QString, int> seen;
    QStringList twice;
    // Testing for exactly 2 lists a key once however often it comes: a, b, a, a gives only a. A
    // new key starts at 0 in the hash, so its first sight makes it 1.
    for (const QString& k : keys)
        if (++seen[k] == 2)
            twice << k;
    return twice;
}

// ---- fuel slips -------------------------------------------------------------------------
// Every client fills slips for the same vehicle: every other one paid by its
// fuel card (the balance falls), the rest in cash (a payable to the station).

bool fuelPrepare(int, int, QString* error)
{
    // The value :b is given once and fills both qcprice and price. fuelCheck later reads price,
    // which must have fallen by exactly what the saved card slips took.
    return exec(QStringLiteral("INSERT INTO ba_car_fuel_card_info (Fuel_card, oil_lb, sale_date, oil_car, yjprice, "
                               "qcprice, price) VALUES ('K001', '中石化', '2024-01-05 00:00:00', :p, 100, :b, :b)"),
                {kPlate, kCardStart}, error);
}

void fuelClient(int client, int ops, std::vector<Outcome>& out)
{
    for (int i = 0; i < ops; ++i) {
        // Even turns pay by card and odd ones in cash, so with 5 operations a client fills 3 card
        // slips and 2 cash slips. The choice is kept in the outcome's action, which tells
        // fuelCheck whether to expect a payable.
        const bool card = i % 2 == 0;
        // Whole amounts from 1 to 9, so that fuelCheck can add them up as integers. Client 2 in
        // turn 8 gives 10 % 9 = 1, plus 1, a price of 2. The price travels to the check in the
        // outcome's detail.
        const QString price = QString::number(1 + (client + i) % 9);
        Outcome o{client, {}, card ? QStringLiteral("card") : QStringLiteral("cash"), false, {}, price};
        withForm(QStringLiteral("w_car_gas_register_add"), rt::Parm(kPlate), [&](base::w_public_window& f) {
            enter(*f.dw_master, QStringLiteral("gas_station"), QStringLiteral("中石化东湖站"));
            enter(*f.dw_master, QStringLiteral("settlekind"), card ? QStringLiteral("油卡加油") : QStringLiteral("现金加油"));
            enter(*f.dw_master, QStringLiteral("price"), price);
            // Entering the fields may already have raised messages. Clearing them here makes the
            // text read after the click the answer to the save.
            rt::testing::clearMessages();
            click(f.cb_update);
            o.message = lastMessageText();
            o.ok = o.message == kOk;
            // Read while the form is still open, after the save. This number is the only link from
            // the outcome to the stored slip, since all slips share one vehicle.
            o.key = item(*f.dw_master, QStringLiteral("yw_code"));
        });
        // Also reached when the form did not open. The outcome then has no message and ok is
        // false, so it counts as a refusal.
        out.push_back(o);
        settle();
    }
}

Tally fuelCheck(int, int, const std::vector<Outcome>& outcomes)
{
    Tally t;
    t.refusalsAreFaults = true;   // nothing stands in the way of any slip
    QStringList codes;
    long long spent = 0;
    for (const Outcome& o : outcomes) {
        ++t.ops;
        if (!o.ok) {
            ++t.refused;
            t.note(QStringLiteral("client %1 refused: %2").arg(o.client).arg(o.message));
            continue;
        }
        ++t.succeeded;
        codes << o.key;
        // Both counts go by the slip's number: a card slip must have no payable, a cash slip
        // exactly one.
        const long long slips =
            number(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register WHERE yw_code = :c"), {o.key});
        const long long payables =
            number(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main WHERE yw_code = :c"), {o.key});
        // More than one row under the same number is not judged here; the list of repeated numbers
        // and the total below catch that.
        if (slips < 1) {
            ++t.lost;
            t.note(QStringLiteral("slip %1 reported saved, not stored").arg(o.key));
        }
        if (o.action == QLatin1String("card")) {
            spent += o.detail.toLongLong();
            if (payables != 0) {
                ++t.misreported;
                t.note(QStringLiteral("card slip %1 has a payable").arg(o.key));
            }
        } else if (payables != 1) {
            // No payable means the debt to the station was lost; two or more mean it was booked
            // repeatedly.
            payables < 1 ? ++t.lost : ++t.duplicates;
            t.note(QStringLiteral("cash slip %1 has %2 payables").arg(o.key).arg(payables));
        }
    }
    // Two desks that were both told "saved" under one number would each find a row in the loop
    // above, so the clash shows only when the reported numbers are compared with each other.
    for (const QString& c : repeated(codes)) {
        ++t.duplicates;
        t.note(QStringLiteral("number %1 reported saved twice").arg(c));
    }
    // The count has no condition, so the table must hold nothing but the slips of these outcomes.
    // A difference either way is misreported by its size: 12 stored for 10 reported adds 2, and so
    // does 8 stored.
    const long long stored = number(QStringLiteral("SELECT count(*) FROM kivu_car_gas_register"));
    if (stored != t.succeeded) {
        t.misreported += int(std::abs(stored - t.succeeded));
        t.note(QStringLiteral("%1 slips stored, %2 reported saved").arg(stored).arg(t.succeeded));
    }
    const long long balance = number(QStringLiteral("SELECT CAST(round(price) AS INTEGER) FROM ba_car_fuel_card_info "
                                                    "WHERE Fuel_card = 'K001'"));
    // Each saved card slip must have been taken off exactly once. With slips of 3 and 5 the
    // balance should be 9999992. At 9999997 the 5 was overwritten, which counts as lost; at
    // 9999987 the 5 was taken twice, which counts as a duplicate. One fault is counted whatever
    // the size of the gap.
    if (balance != kCardStart - spent) {
        balance > kCardStart - spent ? ++t.lost : ++t.duplicates;
        t.note(QStringLiteral("card balance %1, the saved slips took %2 of %3").arg(balance).arg(spent).arg(kCardStart));
    }
    return t;
}

// ---- owning units -------------------------------------------------------------------------
// Every client registers new units; the form draws each number.

bool unitsPrepare(int, int, QString*) { return true; }

void unitsClient(int client, int ops, std::vector<Outcome>& out)
{
    for (int i = 0; i < ops; ++i) {
        // Client and turn together make the name unique, so no save can meet a unit of the same
        // name. The fixed beginning is what unitsCheck searches by, and it keeps the unit stored
        // by connect() out of that count.
        const QString name = QStringLiteral("浸泡单位%1-%2").arg(client).arg(i);
        Outcome o{client, name, QStringLiteral("save"), false, {}, {}};
        base::s_open req;
        req.s_event = QStringLiteral("ADD");
        withForm(QStringLiteral("w_car_unit_register"), rt::Parm(req), [&](base::w_public_window& f) {
            enter(*f.dw_master, QStringLiteral("车属单位"), name);
            enter(*f.dw_master, QStringLiteral("所属区域"), QStringLiteral("武昌"));
            rt::testing::clearMessages();
            click(f.cb_update);
            o.message = lastMessageText();
            o.ok = o.message == kOk;
            // Here the number goes into the detail, since the name typed above is already the key.
            o.detail = item(*f.dw_master, QStringLiteral("单位编号"));
        });
        out.push_back(o);
        settle();
    }
}

Tally unitsCheck(int, int, const std::vector<Outcome>& outcomes)
{
    Tally t;
    t.refusalsAreFaults = true;   // each unit has a name of its own
    for (const Outcome& o : outcomes) {
        ++t.ops;
        if (!o.ok) {
            ++t.refused;
            t.note(QStringLiteral("client %1 refused: %2").arg(o.client).arg(o.message));
            continue;
        }
        ++t.succeeded;
        // Name and number must stand in the same row. A unit stored under another number than the
        // form showed counts as lost.
        const long long n = number(QStringLiteral("SELECT count(*) FROM ba_car_unit_info WHERE 车属单位 = :n AND 单位编号 = :c"),
                                   {o.key, o.detail});
        if (n < 1) {
            ++t.lost;
            t.note(QStringLiteral("unit %1 (%2) reported saved, not stored").arg(o.key, o.detail));
        }
    }
    const long long stored = number(QStringLiteral("SELECT count(*) FROM ba_car_unit_info WHERE 车属单位 LIKE '浸泡单位%'"));
    if (stored != t.succeeded) {
        t.misreported += int(std::abs(stored - t.succeeded));
        t.note(QStringLiteral("%1 units stored, %2 reported saved").arg(stored).arg(t.succeeded));
    }
    // This list covers the whole table, including the unit 0001 from connect(), so a new unit that
    // was given a number already in use is noticed as well.
    QStringList numbers;
    for (const auto& [code, name] : pairs(QStringLiteral("SELECT 单位编号, 车属单位 FROM ba_car_unit_info")))
        numbers << code;
    for (const QString& c : repeated(numbers)) {
        ++t.duplicates;
        t.note(QStringLiteral("unit number %1 held by two units").arg(c));
    }
    return t;
}

// ---- dispatch -------------------------------------------------------------------------------
// All clients try to send out the same vehicles, one after another: each
// vehicle goes out once; the other desks are told it is not available.

QString dispatchPlate(int i) { return QStringLiteral("鄂S%1").arg(i, 4, 10, QLatin1Char('0')); }

bool dispatchPrepare(int, int ops, QString* error)
{
    // The driver and the destination each desk picks are kept in their lists,
    // as the base-data windows keep them.
    if (!exec(QStringLiteral("INSERT INTO ba_car_driver_info (code, driver, quit) VALUES ('D01', '李师傅', 'N')"), {}, error) ||
        !exec(QStringLiteral("INSERT INTO ba_car_place_info (drive_place) VALUES ('孝感')"), {}, error))
        return false;
    // One vehicle for each turn, not for each client. With 3 clients and 4 turns there are 12
    // attempts on 4 vehicles, so 4 should succeed and 8 be refused.
    for (int i = 0; i < ops; ++i)
        if (!exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车主姓名, 车属单位, 车辆状态, 司机姓名) "
                                 "VALUES (:k, :p, '张三', '武汉运输公司', '可用', '李师傅')"),
                  {QStringLiteral("CLSOAK%1").arg(i, 6, 10, QLatin1Char('0')), dispatchPlate(i)}, error))
            return false;
    return true;
}

void dispatchClient(int client, int ops, std::vector<Outcome>& out)
{
    for (int i = 0; i < ops; ++i) {
        // The plate depends on the turn alone, so every client goes through the same vehicles in
        // the same order and they meet at each one.
        Outcome o{client, dispatchPlate(i), QStringLiteral("dispatch"), false, {}, {}};
        const bool opened = withForm(QStringLiteral("w_car_vehicle_management_add"), rt::Parm(o.key),
                                     [&](base::w_public_window& f) {
            // The goods line sits in a data window that only the concrete form has, hence the
            // cast; the other fields are reached through the base class.
            if (auto* slip = dynamic_cast<vehicles::w_car_vehicle_management_add*>(&f))
                enter(*slip->dw_1, QStringLiteral("goodsname"), QStringLiteral("水泥"));
            enter(*f.dw_master, QStringLiteral("driver"), QStringLiteral("李师傅"));
            enter(*f.dw_master, QStringLiteral("md_place"), QStringLiteral("孝感"));
            rt::testing::clearMessages();
            click(f.cb_update);
            o.message = lastMessageText();
            o.ok = o.message == kOk;
            o.detail = item(*f.dw_master, QStringLiteral("yw_code"));
        });
        // Being unable to open the form is a refusal too. The added words keep it apart from a
        // refused save when dispatchCheck quotes it. The message must be fetched here, before
        // settle() clears it.
        if (!opened)
            o.message = QStringLiteral("(the form did not open) ") + lastMessageText();
        out.push_back(o);
        settle();
    }
}

Tally dispatchCheck(int, int, const std::vector<Outcome>& outcomes)
{
    // refusalsAreFaults is not set here: with several desks after one vehicle, refusals are the
    // expected result for all but one of them.
    Tally t;
    std::map<QString, int> okPerPlate;
    std::map<QString, QString> firstRefusal;
    QStringList codes;
    for (const Outcome& o : outcomes) {
        ++t.ops;
        // Adding 0 creates the entry. A vehicle that every desk was refused would otherwise be
        // missing from the map, and the loop over the plates would never notice it.
        okPerPlate[o.key] += 0;
        if (!o.ok) {
            ++t.refused;
            if (!firstRefusal.count(o.key))
                firstRefusal[o.key] = o.message;
            continue;
        }
        ++t.succeeded;
        ++okPerPlate[o.key];
        codes << o.detail;
        // The number has to belong to this plate: a slip stored under the same number for another
        // vehicle does not count.
        if (number(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE yw_code = :c AND cp = :p"),
                   {o.detail, o.key}) < 1) {
            ++t.lost;
            t.note(QStringLiteral("slip %1 for %2 reported saved, not stored").arg(o.detail, o.key));
        }
        if (number(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management_detail WHERE yw_code = :c"), {o.detail}) < 1) {
            ++t.lost;
            t.note(QStringLiteral("slip %1 stored without its goods line").arg(o.detail));
        }
    }
    for (const QString& c : repeated(codes)) {
        ++t.duplicates;
        t.note(QStringLiteral("number %1 reported saved twice").arg(c));
    }
    // From here the view is per vehicle: the successes reported, the slips stored and the state in
    // the vehicle register must agree. One vehicle can fail several of these tests and is then
    // counted under each.
    for (const auto& [plate, ok] : okPerPlate) {
        const long long slips = number(QStringLiteral("SELECT count(*) FROM kivu_car_Vehicle_management WHERE cp = :p"), {plate});
        const QString state = text(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate});
        if (ok > 1 || slips > 1) {
            ++t.duplicates;
            t.note(QStringLiteral("%1 sent out %2 times (%3 slips)").arg(plate).arg(ok).arg(slips));
        }
        if (slips != ok) {
            ++t.misreported;
            t.note(QStringLiteral("%1: %2 slips stored, %3 reported saved").arg(plate).arg(slips).arg(ok));
        }
        // The vehicle must be 出车 exactly when it has a slip. This catches both a slip whose
        // vehicle stayed available and a vehicle marked as out with no slip behind it.
        if ((slips > 0) != (state == QStringLiteral("出车"))) {
            ++t.misreported;
            t.note(QStringLiteral("%1 is %2 with %3 slips").arg(plate, state).arg(slips));
        }
        // The vehicle was free: the first desk to reach it sends it out.
        if (ok == 0) {
            // With no success every attempt on this plate was a refusal, so firstRefusal surely
            // holds a message for it.
            ++t.blocked;
            t.note(QStringLiteral("%1 was sent out by no desk; one was told: %2").arg(plate, firstRefusal[plate]));
        }
    }
    return t;
}

// ---- goods receipts: audits and revocations --------------------------------------------------
// The receipts are stored beforehand; the clients audit and revoke them, all
// desks on the same receipt at about the same time.

int goodsReceipts(int ops) { return std::max(1, ops / 3); }
QString goodsCode(int i) { return QStringLiteral("JPCSOAK%1").arg(i, 5, 10, QLatin1Char('0')); }

bool goodsPrepare(int, int ops, QString* error)
{
    if (!exec(QStringLiteral("INSERT INTO ba_qxqp_cangku_info (bm, mc, tybz) VALUES ('01', 'A', '0')"), {}, error))
        return false;
    // Prepare, client and check all take the number of receipts from goodsReceipts(), so every
    // code a client picks exists. 10 turns give 3 receipts, and fewer than 3 turns still give 1.
    for (int i = 0; i < goodsReceipts(ops); ++i) {
        const QString code = goodsCode(i);
        // Each receipt gets two lines, of 30 and 10. goodsCheck relies on both facts: two stock
        // rows for each audit or revocation, and 40 in stock while the receipt is audited.
        // Changing the lines here means changing the numbers there.
        if (!exec(QStringLiteral("INSERT INTO kivu_boutique_storage_main (yw_code, yw_date, human, supplier_code, "
                                 "supplier_name, checkstates) VALUES (:c, '2024-03-01 08:00:00', '张三', 'K01', '华新建材', 'N')"),
                  {code}, error)
            || !exec(QStringLiteral("INSERT INTO kivu_boutique_storage_detail (yw_code, pjmc, gg, dw, sl, stock) VALUES "
                                    "(:c, '水泥', 'B1', '吨', 30, 'A'), (:c, '矿粉', 'B2', '吨', 10, 'A')"),
                     {code}, error))
            return false;
    }
    return true;
}

void goodsClient(int client, int ops, std::vector<Outcome>& out)
{
    const int receipts = goodsReceipts(ops);
    for (int i = 0; i < ops; ++i) {
        const QString code = goodsCode(i % receipts);
        // The action changes with each round over the receipts and differs between neighbouring
        // clients. With 3 receipts, client 0 audits in turns 0 to 2, revokes in 3 to 5 and audits
        // again in 6 to 8, while client 1 does the opposite on the same receipts.
        const bool audit = (i / receipts + client) % 2 == 0;
        Outcome o{client, code, audit ? QStringLiteral("audit") : QStringLiteral("revoke"), false, {}, {}};
        rt::Window* w = nullptr;
        if (rt::Open(QStringLiteral("w_car_boutique_cg_storage"), nullptr, &w) == 1) {
            if (auto* r = qobject_cast<goods::w_car_boutique_cg_storage*>(w)) {
                // The desk has the stored receipt before it.
                r->dw_1->Retrieve(code);
                // Both data windows are filled before the action, and messages are cleared only
                // afterwards, so the text kept is that of the audit or revocation.
                r->dw_2->Retrieve(code);
                rt::testing::clearMessages();
                const long rc = audit ? r->ue_sh() : r->ue_fsh();
                o.message = lastMessageText();
                // Success is taken from the return code, not from the message as in the form-based
                // kinds. A window that did not open leaves ok false and counts as a refusal.
                o.ok = rc == 1;
            }
        }
        out.push_back(o);
        settle();
    }
}

Tally goodsCheck(int, int ops, const std::vector<Outcome>& outcomes)
{
    Tally t;
    std::map<QString, std::pair<int, int>> okCount;   // receipt: audits, revocations reported done
    QSet<QString> auditTried;
    for (const Outcome& o : outcomes) {
        ++t.ops;
        // Taken before the test for success, so a refused attempt also leaves an entry for its
        // receipt, with both counts at zero.
        auto& c = okCount[o.key];
        if (o.action == QLatin1String("audit"))
            auditTried.insert(o.key);
        if (!o.ok) {
            ++t.refused;
            continue;
        }
        ++t.succeeded;
        (o.action == QLatin1String("audit") ? c.first : c.second) += 1;
    }
    for (int i = 0; i < goodsReceipts(ops); ++i) {
        const QString code = goodsCode(i);
        const auto [audits, revokes] = okCount[code];
        const long long in = number(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = :c AND 标志 = '入库'"), {code});
        const long long outRows = number(QStringLiteral("SELECT count(*) FROM kivu_boutique_stock_info WHERE 单据编号 = :c AND 标志 = '出库'"), {code});
        const QString state = text(QStringLiteral("SELECT checkstates FROM kivu_boutique_storage_main WHERE yw_code = :c"), {code});
        // The sum runs over 入库 and 出库 rows together. For a revoked receipt to come back to 0, the
        // 出库 rows must carry the opposite sign.
        const long long net = number(QStringLiteral("SELECT CAST(round(COALESCE(sum(数量), 0)) AS INTEGER) FROM kivu_boutique_stock_info "
                                                    "WHERE 单据编号 = :c"), {code});
        // Two rows are due for each reported action: 2 audits and 1 revocation must leave 4 入库 and
        // 2 出库 rows. A surplus on either side counts as a duplicate, even if the other side falls
        // short; otherwise rows are missing and it counts as lost.
        if (in != 2LL * audits || outRows != 2LL * revokes) {
            (in > 2LL * audits || outRows > 2LL * revokes) ? ++t.duplicates : ++t.lost;
            t.note(QStringLiteral("%1: %2 audits and %3 revocations reported, %4 入库 and %5 出库 rows").arg(code).arg(audits)
                       .arg(revokes).arg(in).arg(outRows));
        }
        // The receipt was waiting for its audit: the first desk to audit it does.
        if (audits == 0 && auditTried.contains(code)) {
            // Only receipts somebody tried to audit can count as blocked. With a single round, one
            // client alone might have tried nothing but revocations.
            ++t.blocked;
            t.note(QStringLiteral("%1 was audited by no desk").arg(code));
        }
        // An audited receipt must be revoked before it can be audited again, so the difference can
        // only be 0 or 1. At 1 the state must be Y with 40 in stock, at 0 it must not be Y and the
        // stock must be 0. After 2 audits and 1 revocation, 1 is held.
        const int held = audits - revokes;
        if (held < 0 || held > 1 || (state == QLatin1String("Y")) != (held == 1) || net != (state == QLatin1String("Y") ? 40 : 0)) {
            ++t.misreported;
            t.note(QStringLiteral("%1 is '%2' with %3 in stock after %4 audits and %5 revocations").arg(code, state).arg(net)
                       .arg(audits).arg(revokes));
        }
    }
    return t;
}

// ---- parts documents: saves and audits ----------------------------------------------------
// The purchase documents are stored beforehand, each with a line of its own
// part and one of a part all share; every desk saves new quantities into
// each document in turn, and in the last round half the desks audit while
// the others still save, all on the same document at about the same time.
// The stock of an audited document's parts must be what its stored lines say.

int partsDocs(int ops) { return std::max(1, ops / 3); }
// partsCheck finds the payables and the audited documents by the beginning of this code, so both
// places must keep the same prefix.
QString partsCode(int i) { return QStringLiteral("CGSOAK%1").arg(i, 5, 10, QLatin1Char('0')); }
// No other document uses this part, so its stock can be traced to one document. The shared P001
// tests the opposite case, several audits adding to one stock row.
QString ownPart(int i) { return QStringLiteral("PS%1").arg(i, 5, 10, QLatin1Char('0')); }

parts::docs::Line partLine(const QString& code, int num)
{
    parts::docs::Line l;
    l.pjbm = code;
    l.pjmc = QStringLiteral("配件") + code;
    // The parse results are used without a test, since the text is always a plain whole number.
    l.price = rt::Value(*rt::Decimal::parse(QStringLiteral("10")));
    l.num = rt::Value(*rt::Decimal::parse(QString::number(num)));
    return l;
}

bool partsPrepare(int, int ops, QString* error)
{
    // Only the shared part is put into the archive here, with a stock of 0, so the final stock of
    // P001 is exactly what the audits added.
    if (!exec(QStringLiteral("INSERT INTO ba_car_partinfo_list (商品类别, 配件编码, 配件名称, 进货单价, 当前数量) "
                             "VALUES ('滤清器', 'P001', '机油滤芯', 10.00, 0)"), {}, error))
        return false;
    for (int i = 0; i < partsDocs(ops); ++i) {
        parts::docs::Document d;
        d.yw_code = partsCode(i);
        d.yw_date = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
        d.supplier = QStringLiteral("华通配件");
        d.settlekind = QStringLiteral("现金");
        d.salesman = QStringLiteral("张三");
        d.human = QStringLiteral("admin");
        d.lines = {partLine(ownPart(i), 1), partLine(QStringLiteral("P001"), 1)};
        // The documents go through the same save function the clients use, not through plain
        // inserts, so they start in the form that load and audit expect.
        if (parts::docs::save(parts::docs::Kind::Purchase, d) != 1) {
            *error = QStringLiteral("document %1 not saved: %2").arg(d.yw_code, lastMessageText());
            return false;
        }
    }
    rt::testing::reset();
    return true;
}

void partsClient(int client, int ops, std::vector<Outcome>& out)
{
    const int docs = partsDocs(ops);
    for (int i = 0; i < ops; ++i) {
        const QString code = partsCode(i % docs);
        // Audits come only in the last round, and only from clients with an even number. With 9
        // turns there are 3 documents and turns 6 to 8 audit all of them. With 10 turns the last
        // round is turn 9 alone, so only document 0 is audited, which is why partsCheck asks
        // whether an audit was tried.
        const bool audit = i / docs == (ops - 1) / docs && client % 2 == 0;
        Outcome o{client, code, audit ? QStringLiteral("audit") : QStringLiteral("save"), false, {}, {}};
        rt::testing::clearMessages();
        if (audit) {
            o.ok = parts::docs::audit(code, QStringLiteral("c%1").arg(client), QDateTime::currentDateTime()) == 1;
        } else {
            parts::docs::Document d;
            // The document is loaded first so that its head goes back as stored; only the lines
            // are replaced. If loading fails, nothing is saved and the outcome counts as a
            // refusal.
            if (parts::docs::load(parts::docs::Kind::Purchase, code, d)) {
                // Quantities run from 1 to 5 and differ between neighbouring clients, so it shows
                // in the stock when an audit worked with other lines than those finally stored.
                // Client 1 in turn 9 gives 10 % 5 = 0, plus 1, a quantity of 1.
                const int num = 1 + (client + i) % 5;
                d.lines = {partLine(ownPart(i % docs), num), partLine(QStringLiteral("P001"), num)};
                o.ok = parts::docs::save(parts::docs::Kind::Purchase, d) == 1;
                o.detail = QString::number(num);
            }
        }
        o.message = lastMessageText();
        out.push_back(o);
        settle();
    }
}

Tally partsCheck(int, int ops, const std::vector<Outcome>& outcomes)
{
    Tally t;
    std::map<QString, int> audits;
    QSet<QString> auditTried;
    for (const Outcome& o : outcomes) {
        ++t.ops;
        if (o.action == QLatin1String("audit"))
            auditTried.insert(o.key);
        if (!o.ok) {
            ++t.refused;
            continue;
        }
        ++t.succeeded;
        if (o.action == QLatin1String("audit"))
            ++audits[o.key];
    }
    // Grows by the P001 quantity of each audited document. Two audited documents with 3 and 5
    // require a stock of 8.
    long long sharedExpected = 0;
    for (int i = 0; i < partsDocs(ops); ++i) {
        const QString code = partsCode(i);
        const QString state = text(QStringLiteral("SELECT checkstate FROM kivu_car_part_sale_main WHERE yw_code = :c"), {code});
        const bool audited = state == QLatin1String("Y");
        const long long own = number(QStringLiteral("SELECT CAST(round(COALESCE(sum(num), 0)) AS INTEGER) FROM kivu_car_part_sale_detail "
                                                    "WHERE yw_code = :c AND pjbm = :p"), {code, ownPart(i)});
        const long long shared = number(QStringLiteral("SELECT CAST(round(COALESCE(sum(num), 0)) AS INTEGER) FROM kivu_car_part_sale_detail "
                                                       "WHERE yw_code = :c AND pjbm = 'P001'"), {code});
        // The sum always gives one row, so a part the archive does not hold yet reads as 0 instead
        // of as a failed query. That is the right stock for a document never audited.
        const long long stock = number(QStringLiteral("SELECT CAST(round(COALESCE(sum(当前数量), 0)) AS INTEGER) FROM ba_car_partinfo_list "
                                                      "WHERE 配件编码 = :p"), {ownPart(i)});
        const int done = audits[code];
        // The first audit of a document goes through.
        if (done == 0 && auditTried.contains(code)) {
            ++t.blocked;
            t.note(QStringLiteral("%1 was audited by no desk").arg(code));
        }
        // A document can be audited once here, as no client revokes. A second reported success is
        // a duplicate even when the stock is right.
        if (done > 1) {
            ++t.duplicates;
            t.note(QStringLiteral("%1 reported audited %2 times").arg(code).arg(done));
        }
        if (audited != (done >= 1)) {
            ++t.misreported;
            t.note(QStringLiteral("%1 is '%2' after %3 audits reported").arg(code, state).arg(done));
        }
        // An audited document must have brought in exactly what its line now says, any other
        // document nothing. If the audit booked 3 and a save then changed the line to 4, the stock
        // is below the line and counts as lost; a stock above it counts as misreported.
        if (stock != (audited ? own : 0)) {
            stock < (audited ? own : 0) ? ++t.lost : ++t.misreported;
            t.note(QStringLiteral("%1 ('%2'): stock of %3 is %4, its stored line says %5").arg(code, state, ownPart(i)).arg(stock).arg(own));
        }
        if (audited)
            sharedExpected += shared;
    }
    const long long sharedStock = number(QStringLiteral("SELECT CAST(round(当前数量) AS INTEGER) FROM ba_car_partinfo_list WHERE 配件编码 = 'P001'"));
    if (sharedStock != sharedExpected) {
        ++t.misreported;
        t.note(QStringLiteral("stock of P001 is %1, the audited documents' lines say %2").arg(sharedStock).arg(sharedExpected));
    }
    // The stock mirror by code and size moves with the archive: equal for every part.
    const long long apart = number(QStringLiteral(
        "SELECT count(*) FROM ba_car_partinfo_list a WHERE COALESCE(a.当前数量, 0) <> "
        "(SELECT COALESCE(sum(m.kcl), 0) FROM kivu_car_part_stock m WHERE m.pjbm = a.配件编码)"));
    // A failed query gives -1, which is not 0 either, so it is reported here and does not pass as
    // agreement.
    if (apart != 0) {
        ++t.misreported;
        t.note(QStringLiteral("%1 parts whose stock mirror differs from 当前数量").arg(apart));
    }
    const long long payables = number(QStringLiteral("SELECT count(*) FROM kivu_ysgl_payable_main WHERE yw_code LIKE 'CGSOAK%'"));
    const long long auditedDocs = number(QStringLiteral("SELECT count(*) FROM kivu_car_part_sale_main WHERE yw_code LIKE 'CGSOAK%' "
                                                        "AND checkstate = 'Y'"));
    // Each audit owes the supplier one payable, and documents not audited have none. Only the
    // totals are compared, so one missing and one surplus payable would cancel out.
    if (payables != auditedDocs) {
        payables < auditedDocs ? ++t.lost : ++t.duplicates;
        t.note(QStringLiteral("%1 payables for %2 audited documents").arg(payables).arg(auditedDocs));
    }
    return t;
}

} // namespace

// Gives whatever message came last, from any source. The clients therefore clear the messages just
// before the action and read this before settle().
QString lastMessageText() { return rt::testing::lastMessage().text; }

// Called with create for a new database, this also builds the tables and the common rows; without
// it, it only connects and sets the operator. Either way a connection still open from an earlier
// call is dropped first.
bool connect(const QString& database, bool create, QString* error)
{
    registerEverything();
    if (rt::sqlca.isConnected())
        rt::sqlca.Disconnect();
    // The file, or with KIVU_TEST_PG set its stand-in on that server.
    rt::sqlca.DBParm.clear();
    rt::sql::testing::useTestDatabase(rt::sqlca, database);
    // The test database may have put its own parameters into DBParm, so this one is appended, with
    // a comma if needed. The timeout lets a desk wait for another's lock instead of failing at
    // once, which would look like a refusal.
    rt::sqlca.DBParm += rt::sqlca.DBParm.isEmpty() ? QStringLiteral("BusyTimeout=30000") : QStringLiteral(",BusyTimeout=30000");
    // Without automatic commits, a save of several statements stands or falls as a whole, and
    // exec() decides itself when to commit or roll back.
    rt::sqlca.AutoCommit = false;
    if (rt::sqlca.Connect() != 0) {
        *error = rt::sqlca.SQLErrText;
        return false;
    }
    gs_userid = QStringLiteral("op01");
    // Must be the same operator id as in the grant row stored below.
    gs_operid = QStringLiteral("01");
    gs_opername = QStringLiteral("张三");
    if (!create)
        return true;
    rt::sql::SchemaRegistry schema;
    // Each entry names a module, a version and the script for it; fuel has two, the second
    // building on the first. The rows inserted further down need these tables, so the schema is
    // applied before them.
    schema.add(QStringLiteral("setting"), 1, QStringLiteral(KIVU_SETTING_SCHEMA));
    schema.add(QStringLiteral("vehicles"), 1, QStringLiteral(":/vehicles/schema/001_vehicles.sql"));
    schema.add(QStringLiteral("basedata"), 1, QStringLiteral(":/vehicles/schema/basedata_001.sql"));
    schema.add(QStringLiteral("fuel"), 1, QStringLiteral(":/vehicles/schema/fuel_001.sql"));
    schema.add(QStringLiteral("fuel"), 2, QStringLiteral(":/vehicles/schema/fuel_002_payable_main.sql"));
    schema.add(QStringLiteral("dispatch"), 1, QStringLiteral(":/vehicles/schema/dispatch_001.sql"));
    schema.add(QStringLiteral("goods"), 1, QStringLiteral(":/goods/schema/goods_001.sql"));
    schema.add(QStringLiteral("parts"), 1, QStringLiteral(":/parts/schema/parts_001.sql"));
    schema.add(QStringLiteral("partsdocs"), 1, QStringLiteral(":/parts/schema/purchase_001.sql"));
    const auto r = schema.apply(rt::sqlca);
    if (!r.ok) {
        *error = r.message();
        return false;
    }
    // The chain stops at the first statement that fails, with its text in error. The statements
    // before it are already committed, so a failed call leaves a partly filled database.
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_gasstation_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "Gas_station VARCHAR(50), Gas_address VARCHAR(100), beizhu VARCHAR(100), Gas_NO VARCHAR(20))"),
                {}, error)
        && exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ba_car_pay_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, pay VARCHAR(20))"),
                {}, error)
        && exec(QStringLiteral("INSERT INTO ba_car_gasstation_info (Gas_station) VALUES ('中石化东湖站')"), {}, error)
        // The soak's operator may use every window.
        && exec(QStringLiteral("INSERT INTO sys_t_oper_grant (oper_id, func_id, grant0) VALUES ('01', '*', '1')"), {}, error)
        && exec(QStringLiteral("INSERT INTO ba_car_unit_info (单位编号, 车属单位, 所属区域) VALUES ('0001', '武汉运输公司', '武昌')"),
                {}, error)
        && exec(QStringLiteral("INSERT INTO ba_car_driver_info (code, driver, sex) VALUES ('D01', '李师傅', '男')"), {}, error)
        && exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车主姓名, 车属单位, 车辆状态, 司机姓名) "
                               "VALUES ('CL24030108300101', :p, '张三', '武汉运输公司', '可用', '李师傅')"),
                {kPlate}, error);
}

// ---- the same records at several desks ------------------------------------------------------
// Every client counts the seat numbers of two vehicles up through the vehicle
// form: it reads the count, types the count + 1 and saves. A save that
// reports success while another desk's change of the same field is lost
// shows as a count below the successes; a refusal says the record changed.

const QStringList kCounted = {QStringLiteral("鄂S00001"), QStringLiteral("鄂S00002")};

bool editsPrepare(int, int, QString* error)
{
    // The count starts at 0, so at the end it must equal the number of saves reported for that
    // vehicle. The last five characters of the plate make the register number: 鄂S00001 becomes
    // CLS00001.
    for (const QString& plate : kCounted)
        if (!exec(QStringLiteral("INSERT INTO table_车辆登记表 (登记编号, 车牌号码, 车主姓名, 车属单位, 车辆状态, 所属路线, 座位数量) "
                                 "VALUES (:n, :p, '张三', '武汉运输公司', '可用', 'L01', 0)"),
                  {QStringLiteral("CLS") + plate.right(5), plate}, error))
            return false;
    return true;
}

void editsClient(int client, int ops, std::vector<Outcome>& out)
{
    for (int i = 0; i < ops; ++i) {
        // Client 0 begins with the first vehicle and client 1 with the second, then they swap each
        // turn. From three clients on, at least two are at the same vehicle in the same turn.
        const QString plate = kCounted[(client + i) % kCounted.size()];
        Outcome o{client, plate, QStringLiteral("save"), false, {}, {}};
        base::s_open req;
        req.s_event = QStringLiteral("MOD");
        req.userid = plate;
        withForm(QStringLiteral("w_car_data_insert"), rt::Parm(req), [&](base::w_public_window& f) {
            // The count comes from the open form, not from a fresh query. If another desk saves in
            // the meantime this number is out of date, and that is the case the save has to
            // detect.
            const long long seats = item(*f.dw_master, QStringLiteral("座位数量")).toLongLong();
            // The clerk looks at the form a moment before typing.
            for (int k = 0; k < 3; ++k)
                QCoreApplication::processEvents();
            enter(*f.dw_master, QStringLiteral("座位数量"), QString::number(seats + 1));
            rt::testing::clearMessages();
            click(f.cb_update);
            o.message = lastMessageText();
            o.ok = o.message == kOk;
            o.detail = QString::number(seats + 1);
        });
        out.push_back(o);
        settle();
    }
}

Tally editsCheck(int, int, const std::vector<Outcome>& outcomes)
{
    Tally t;
    QHash<QString, long long> saved;
    // The expected beginning of a refusal. Any other text, including the empty one left when the
    // form did not open, counts as misreported.
    const QString changed = QStringLiteral("该记录已被其他用户修改或删除，请刷新后再保存。");
    for (const Outcome& o : outcomes) {
        ++t.ops;
        if (o.ok) {
            ++t.succeeded;
            ++saved[o.key];
            continue;
        }
        ++t.refused;
        // The refusal goes on to offer reading the record again.
        if (!o.message.startsWith(changed)) {
            ++t.misreported;
            t.note(QStringLiteral("client %1 on %2 was told: %3").arg(o.client).arg(o.key, o.message));
        }
    }
    for (const QString& plate : kCounted) {
        const long long stored = number(QStringLiteral("SELECT 座位数量 FROM table_车辆登记表 WHERE 车牌号码 = :p"), {plate});
        // Each reported save must have raised the count by 1. If two desks both read 5, both store
        // 6 and both report success, the count is one short of the saves, and that difference is
        // added to lost.
        if (stored < saved.value(plate)) {
            t.lost += int(saved.value(plate) - stored);
            t.note(QStringLiteral("%1: %2 saves reported, the count is %3").arg(plate).arg(saved.value(plate)).arg(stored));
        } else if (stored > saved.value(plate)) {
            // A count above the reported saves means that a save was stored although its desk was
            // told otherwise.
            t.misreported += int(stored - saved.value(plate));
            t.note(QStringLiteral("%1: %2 saves reported, the count is %3").arg(plate).arg(saved.value(plate)).arg(stored));
        }
    }
    // A save is to be refused only because another one changed the record first, so at least one
    // must have succeeded. None at all means the desks blocked each other or the form never saves.
    if (t.succeeded == 0 && t.ops > 0) {
        ++t.blocked;
        t.note(QStringLiteral("no save went through"));
    }
    return t;
}

const std::vector<Kind>& kinds()
{
    // Each entry holds the name, then prepare, client and check in that order. The list is built
    // on the first call and lives as long as the process, so callers may keep the reference.
    static const std::vector<Kind> all = {
        {QStringLiteral("fuel"), fuelPrepare, fuelClient, fuelCheck},
        {QStringLiteral("units"), unitsPrepare, unitsClient, unitsCheck},
        {QStringLiteral("dispatch"), dispatchPrepare, dispatchClient, dispatchCheck},
        {QStringLiteral("goods"), goodsPrepare, goodsClient, goodsCheck},
        {QStringLiteral("parts"), partsPrepare, partsClient, partsCheck},
        {QStringLiteral("edits"), editsPrepare, editsClient, editsCheck},
    };
    return all;
}

} // namespace soak
