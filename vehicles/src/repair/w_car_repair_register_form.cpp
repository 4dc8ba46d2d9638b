#include "vehicles/repair/w_car_repair_register_add.h"

#include "vehicles/archive/vehicle_state.h"
#include "base/register/doc_lines.h"
#include "base/register/docno.h"
#include "vehicles/repair/repairs.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/sql/failure.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/dw/expr.h"
#include "runtime/sql/transaction.h"
#include "runtime/text.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/message.h"
#include "runtime/ui/messagebox.h"

#include <map>
#include <memory>

namespace vehicles {

namespace {

const QString kSaving = QStringLiteral("正在存盘...");
const QString kSlipTitle = QStringLiteral("车辆维修登记");

// Blank as the save sees it: null, or nothing once ordinary spaces are
// trimmed (a full-width space is content).
bool blankOfSpaces(const rt::Value& v) { return v.isNull() || rt::Trim(v.toString()).isEmpty(); }

rt::Decimal amount(const rt::Value& v) { return v.isNull() ? rt::Decimal(0) : v.toDecimal(); }

// A repair line is named by its repair item; what the clerk types on it
// besides keeps it (a zero cost is none: new lines start with it).
const base::LineRule kLineRule{
    QStringLiteral("wxxm"),
    QStringLiteral("维修项目"),
    {QStringLiteral("pjbm"), QStringLiteral("pjmc"), QStringLiteral("gzyy"), QStringLiteral("wxzt"), QStringLiteral("wx_price"),
     QStringLiteral("num"), QStringLiteral("pj_price"), QStringLiteral("price")},
    false,
    [](const rt::Value& v) { return blankOfSpaces(v) || (v.isNumeric() && v.toDecimal() == rt::Decimal(0)); }};

// A typed number; "1,200.50" reads as 1200.50, anything else as 0.
rt::Decimal typedNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return rt::Decimal::parse(t).value_or(rt::Decimal(0));
}

base::RegisterProfile repairProfile(const QString& className, const QString& headerObject)
{
    base::RegisterProfile p;
    p.dataObject = headerObject;
    p.printObject = QStringLiteral("dw_car_repair_print");
    p.table = QStringLiteral("kivu_car_repair_main");
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = QStringLiteral("yw_code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.numberColumn = QStringLiteral("yw_code");
    p.numberForm = className;
    p.answerColumn = QStringLiteral("cp");
    return p;
}

// The parts an internal repair on the grid uses, by code and size.
partstock::Quantities partsOnLines(const rt::dw::DataWindow& dw)
{
    partstock::Quantities used;
    for (long r = 1; r <= dw.RowCount(); ++r) {
        const QString code = dw.GetItemString(r, QStringLiteral("pjbm")).trimmed();
        if (!code.isEmpty())
            used[{code, dw.GetItemString(r, QStringLiteral("gg"))}] += amount(dw.GetItemValue(r, QStringLiteral("num")));
    }
    return used;
}

// The parts on the lines as the form read them from the database: the
// stored values of every line it read, shown, filtered out or deleted.
partstock::Quantities partsAsRead(const rt::dw::DataWindow& dw)
{
    partstock::Quantities read;
    const rt::dw::DataStore& s = dw.store();
    for (const rt::dw::Buffer b : {rt::dw::Buffer::Primary, rt::dw::Buffer::Filter, rt::dw::Buffer::Delete}) {
        for (long r = 1; r <= s.rowCountIn(b); ++r) {
            const rt::dw::ItemStatus st = s.GetItemStatus(r, 0, b);
            if (st == rt::dw::ItemStatus::New || st == rt::dw::ItemStatus::NewModified)
                continue;
            const QString code = s.GetItemValue(r, QStringLiteral("pjbm"), b, true).toString().trimmed();
            if (code.isEmpty())
                continue;
            read[{code, s.GetItemValue(r, QStringLiteral("gg"), b, true).toString()}] +=
                amount(s.GetItemValue(r, QStringLiteral("num"), b, true));
        }
    }
    return read;
}

// The same by part code alone, as the archive keeps its stock.
std::map<QString, rt::Decimal> byCode(const partstock::Quantities& parts)
{
    std::map<QString, rt::Decimal> sum;
    for (const auto& [key, qty] : parts)
        sum[key.first] += qty;
    return sum;
}

} // namespace

m_popmenu::m_popmenu(QObject* parent) : rt::Menu(QStringLiteral("m_popmenu"), parent)
{
    m_新增 = new rt::MenuItem(this, QStringLiteral("m_新增"), QStringLiteral("新增"), QStringLiteral("ue_wxmx_addrow"));
    m_删除 = new rt::MenuItem(this, QStringLiteral("m_删除"), QStringLiteral("删除"), QStringLiteral("ue_wxmx_delrow"));
}

w_car_repair_register_form::w_car_repair_register_form(const QString& className, const QString& headerObject,
                                                       const QString& linesObject, const QString& sumField)
    : w_car_event_register_form(className, kSlipTitle, repairProfile(className, headerObject), {}),
      m_sumField(sumField)
{
    is_eventdate = QStringLiteral("sx_date");
    // The clerk who handles the repair (经办人), the repair shop and the
    // maintenance items are chosen from their lists.
    wf_listed_only({QStringLiteral("ddw_car_tuser"), QStringLiteral("ddw_car_repair"),
                    QStringLiteral("ddw_car_maintain")});
    uo_dates = addDatePicker(QStringLiteral("uo_dates"), QStringLiteral("sx_date"), false);
    uo_datee = addDatePicker(QStringLiteral("uo_datee"), QStringLiteral("yj_date"), false);
    // The header definition frames its own fields.
    gb_1->setVisible(false);
    dw_detail = new rt::dw::DataWindow(this, QStringLiteral("dw_detail"));
    dw_detail->DataObject(linesObject);
    dw_detail->SetTransObject(rt::sqlca);
    dw_detail->setHScrollBar(true);
    dw_detail->setVScrollBar(true);
    // Tab walks the header, the lines, then the buttons.
    dw_detail->setTabOrder(15);
    m_partSearch = std::make_unique<base::f_line_search>(*dw_detail, QStringLiteral("pjbm"), QStringLiteral("配件名称"));
    // A line may name a part the archive does not hold; before any part is
    // registered the clerk is offered the part card over the slip.
    m_partSearch->offerWhenEmpty(QStringLiteral("配件编码"));
    base::f_line_keys(*dw_detail, *this, QStringLiteral("ue_wxmx_addrow"), QStringLiteral("ue_wxmx_delrow"));

    on(QStringLiteral("open"), [this]() -> long {
        uo_dates->of_setformat(QStringLiteral("yyyy-MM-dd"));
        uo_datee->of_setformat(QStringLiteral("yyyy-MM-dd"));
        if (is_event != QLatin1String("MOD") && is_event != QLatin1String("SHOW"))
            return 0;
        dw_detail->Retrieve(is_ywcode);
        const long row = dw_master->GetRow();
        // The parts of an internal repair left stock with it: the flag stays.
        if (row > 0 && dw_master->GetItemString(row, QStringLiteral("inrepair")) == QLatin1String("Y"))
            dw_master->Modify(QStringLiteral("inrepair.Protect = '1'"));
        if (is_event == QLatin1String("SHOW")) {
            ib_readonly = true;
            dw_detail->Modify(QStringLiteral("datawindow.Readonly = yes"));
            uo_dates->setEnabled(false);
            uo_datee->setEnabled(false);
        }
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] { wf_start_lines(); });
    on(QStringLiteral("ue_wxmx_addrow"), [this] {
        // The new line takes the keys at its first field.
        if (!ib_readonly)
            dw_detail->insertRowForTyping(0);
    });
    on(QStringLiteral("ue_wxmx_delrow"), [this] {
        const long row = dw_detail->GetRow();
        if (!ib_readonly && row > 0)
            dw_detail->DeleteRow(row);
    });
    on(QStringLiteral("ue_sum"), [this] { wf_sum(); });
    dw_detail->on(QStringLiteral("rbuttondown"), [this](rt::Event& e) {
        if (ib_readonly)
            return;
        auto menu = std::make_unique<m_popmenu>();
        menu->PopMenu(dw_detail->x() + int(e.argLong(0)), dw_detail->y() + int(e.argLong(1)), this);
    });
    // While the clerk types: the part by the code typed so far and the
    // narrowed parts list, or the parts cost of the line.
    dw_detail->on(QStringLiteral("editchanged"), [this](rt::Event& e) -> long {
        const long row = e.argLong(0);
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (ib_readonly || row <= 0 || !dwo)
            return 0;
        if (dwo->name == QLatin1String("pjbm")) {
            wf_part_lookup(row, e.argString(2));
            wf_part_search(e.argString(2));
        } else {
            wf_line_cost(row, dwo->name, e.argString(2));
        }
        return 0;
    });
    dw_detail->on(QStringLiteral("itemchanged"), [this](rt::Event& e) -> long {
        const long row = e.argLong(0);
        const auto* dwo = e.argIf<rt::dw::DwObject>(1);
        if (ib_readonly || row <= 0 || !dwo)
            return 0;
        if (dwo->name == QLatin1String("pjbm"))
            wf_part_lookup(row, e.argString(2));
        else
            wf_line_cost(row, dwo->name, e.argString(2));
        return 0;
    });

    cb_update->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        ii_save_result = wf_save();
        return ii_save_result;
    });
    cb_delete->overrideEvent(QStringLiteral("clicked"), [this]() -> long {
        const long row = dw_master->GetRow();
        if (ib_readonly || row < 1)
            return 0;
        if (isNewRow(*dw_master, row)) {
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("这条记录还没有存盘，没有可删除的数据"));
            return 0;
        }
        if (!repair::hasRight())
            return -1;
        const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
        if (rt::MessageBox(QStringLiteral("删除确认..."), QStringLiteral("真的要删除这条 '") + code + QStringLiteral(" '吗?"),
                           rt::Icon::Question, rt::Buttons::YesNo, 2) != 1)
            return 0;
        const rt::Value xh = dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true);
        if (repair::deleteSlip(xh.isNull() ? -1 : xh.toLong()) != 1)
            return -1;
        dw_master->Reset();
        dw_detail->Reset();
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据删除成功"));
        return 1;
    });

    // The header keeps its height at the top; the lines take the rest above
    // the buttons.
    on(QStringLiteral("resize"), [this] {
        const int headerHeight = std::min(960, std::max(0, dw_master->height() / 2));
        const int top = dw_master->y() + headerHeight + kMargin;
        const int bottom = dw_master->y() + dw_master->height();
        dw_detail->Move(dw_master->x(), top);
        dw_detail->Resize(dw_master->width(), std::max(200, bottom - top));
        dw_master->Resize(dw_master->width(), headerHeight);
    });
    Resize(3560, 2300);
}

bool w_car_repair_register_form::wf_has_changes()
{
    if (ib_readonly)
        return false;
    dw_detail->AcceptText();
    return w_car_event_register_form::wf_has_changes() || dw_detail->ModifiedCount() + dw_detail->DeletedCount() > 0;
}

void w_car_repair_register_form::wf_start_lines()
{
    m_unreadParts.clear();
    dw_detail->Reset();
    const long row = dw_master->GetRow();
    if (row < 1)
        return;
    const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    const QDateTime when = dw_master->GetItemDateTime(row, QStringLiteral("yw_date"));
    // Without the server's time the slip has no date and no number: none is
    // started (the number routine has said why when it drew none).
    if (code.trimmed().isEmpty() || !when.isValid()) {
        if (!code.trimmed().isEmpty())
            rt::MessageBox(QStringLiteral("提示"), QStringLiteral("读取服务器时间失败，不能新建维修单!"), rt::Icon::Exclamation);
        dw_master->Reset();
        return;
    }
    dw_master->SetItem(row, QStringLiteral("cp"), rt::Value(is_cp));
    const long line = dw_detail->InsertRow(0);
    dw_detail->SetItem(line, QStringLiteral("yw_code"), rt::Value(code));
    dw_detail->SetItem(line, QStringLiteral("yw_date"), rt::Value(when));
}

void w_car_repair_register_form::wf_line_cost(long row, const QString& column, const QString& typed)
{
    const bool isPrice = column == QLatin1String("price");
    if (!isPrice && column != QLatin1String("num"))
        return;
    const rt::Decimal other = amount(dw_detail->GetItemValue(row, isPrice ? QStringLiteral("num") : QStringLiteral("price")));
    // A figure the line cannot take (refused as it is left) reckons nothing:
    // the cost follows what the line still holds.
    const rt::Decimal taken = dw_detail->store().holdsTypedText(column, typed) ? typedNumber(typed)
                                                                             : amount(dw_detail->GetItemValue(row, column));
    dw_detail->SetItem(row, QStringLiteral("pj_price"), rt::Value((taken * other).round(2)));
}

void w_car_repair_register_form::wf_part_search(const QString& typed) { m_partSearch->narrow(typed); }

void w_car_repair_register_form::wf_part_lookup(long row, const QString& code)
{
    partstock::PartCard part;
    const partstock::PartRead read = partstock::readPart(code, part);
    m_unreadParts.note(code, read != partstock::PartRead::NotRead);
    // A part the archive holds without price or stock shows 0; one that
    // was not read shows nothing.
    if (read == partstock::PartRead::Found) {
        part.price = rt::Value(amount(part.price));
        part.stock = rt::Value(amount(part.stock));
    }
    dw_detail->SetItem(row, QStringLiteral("pjmc"), rt::Value(part.name));
    dw_detail->SetItem(row, QStringLiteral("gg"), rt::Value(part.spec));
    dw_detail->SetItem(row, QStringLiteral("unit"), rt::Value(part.unit));
    dw_detail->SetItem(row, QStringLiteral("price"), part.price);
    dw_detail->SetItem(row, QStringLiteral("stocknum"), part.stock);
    // The parts cost follows the price the look-up brought.
    const rt::Value qty = dw_detail->GetItemValue(row, QStringLiteral("num"));
    dw_detail->SetItem(row, QStringLiteral("pj_price"),
                       part.price.isNull() ? rt::Value::null(rt::Type::Decimal)
                                           : rt::Value((part.price.toDecimal() * amount(qty)).round(2)));
}

void w_car_repair_register_form::wf_sum()
{
    rt::Decimal total(0);
    for (long r = 1; r <= dw_detail->RowCount(); ++r)
        total += amount(dw_detail->GetItemValue(r, QStringLiteral("pj_price")))
                 + amount(dw_detail->GetItemValue(r, QStringLiteral("wx_price")));
    const long h = dw_master->GetRow();
    if (h > 0)
        dw_master->SetItem(h, QStringLiteral("totalmoney"), rt::Value(total));
}

int w_car_repair_register_form::wf_save()
{
    if (ib_readonly || !cb_update->enabled())
        return 0;
    if (dw_master->AcceptText() != 1 || dw_detail->AcceptText() != 1)
        return -1;
    const long row = dw_master->GetRow();
    if (row < 1)
        return 0;
    // The pickers' dates belong to the record before it is asked whether
    // anything changed.
    if (wf_setdate() == -1)
        return -1;
    if (dw_master->ModifiedCount() + dw_master->DeletedCount() + dw_detail->ModifiedCount() + dw_detail->DeletedCount() < 1) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("数据没有修改，无法保存"));
        return 0;
    }
    if (!wf_save_start())
        return -1;
    if (blankOfSpaces(dw_master->GetItemValue(row, QStringLiteral("yw_code")))) {
        const QString code = wf_get_code();
        if (code.isEmpty())
            return -1;
        dw_master->SetItem(row, QStringLiteral("yw_code"), rt::Value(code));
    }
    const QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    const rt::Value when = dw_master->GetItemValue(row, QStringLiteral("yw_date"));
    // Lines without a repair item go when nothing was typed on them; one
    // that holds a part or a figure is refused, kept as typed. The others
    // carry the slip's number and date.
    if (!base::f_tidy_lines(*dw_detail, kLineRule))
        return -1;
    // A line whose part was not read (the database did not answer when its
    // code was typed) shows no part of the archive: it is refused by its row.
    if (m_unreadParts.refused(*dw_detail) > 0)
        return -1;
    for (long r = 1; r <= dw_detail->RowCount(); ++r) {
        if (dw_detail->GetItemString(r, QStringLiteral("yw_code")) != code)
            dw_detail->SetItem(r, QStringLiteral("yw_code"), rt::Value(code));
        const rt::Value lineDate = dw_detail->GetItemValue(r, QStringLiteral("yw_date"));
        if (lineDate.isNull() != when.isNull() || (!when.isNull() && !(lineDate == when)))
            dw_detail->SetItem(r, QStringLiteral("yw_date"), when);
    }
    if (blankOfSpaces(dw_master->GetItemValue(row, QStringLiteral("repair_name"))))
        return wf_refuse_empty(row, QStringLiteral("repair_name"), QStringLiteral("修理厂"));
    if (blankOfSpaces(dw_master->GetItemValue(row, QStringLiteral("cp"))))
        return wf_refuse_empty(row, QStringLiteral("cp"), QStringLiteral("车牌号码"));
    TriggerEvent(QStringLiteral("ue_sum"));
    if (!repair::hasRight())
        return -1;
    if (!wf_confirm_stock(row))
        return -1;
    return wf_write(row);
}

// Stock policy: an internal repair may take a part below zero (the stock
// records can lag behind the shelf), but never silently: the clerk is told
// which parts run short and confirms. The decrement itself is one atomic
// statement per part inside the save's unit of work.
bool w_car_repair_register_form::wf_confirm_stock(long row)
{
    if (dw_master->GetItemString(row, QStringLiteral("inrepair")) != QLatin1String("Y"))
        return true;
    partstock::Quantities taken;
    if (!isNewRow(*dw_master, row))
        repair::takenParts(dw_master->GetItemString(row, QStringLiteral("yw_code")), taken, nullptr);
    std::map<QString, rt::Decimal> before = byCode(taken);
    QStringList short_;
    for (const auto& [part, qty] : byCode(partsOnLines(*dw_detail))) {
        const rt::Decimal more = qty - before[part];
        partstock::PartCard info;
        if (more.sign() <= 0 || partstock::readPart(part, info) != partstock::PartRead::Found)
            continue;
        const rt::Decimal stock = amount(info.stock);
        if ((stock - more).sign() < 0)
            short_ << QStringLiteral("%1 %2: 库存 %3, 本次领用 %4").arg(part, info.name, stock.toString(), more.toString());
    }
    if (short_.isEmpty())
        return true;
    return rt::MessageBox(QStringLiteral("提示"),
                          QStringLiteral("以下配件库存不足:\n%1\n继续保存将使库存成为负数，是否继续保存?").arg(short_.join(u'\n')),
                          rt::Icon::Question, rt::Buttons::YesNo, 2)
           == 1;
}

int w_car_repair_register_form::wf_write(long row)
{
    auto fail = [this](const QString& why) {
        rt::sqlca.Rollback();
        wf_save_failed(QStringLiteral("存盘失败..."), rt::Icon::StopSign,
                       rt::sql::lastFailure(rt::sqlca) != rt::sql::Failure::None
                           ? rt::sql::saveFailedText(rt::sqlca)
                       : why.isEmpty() ? QStringLiteral("请检查输入是否正确!") : QStringLiteral("请检查输入是否正确!\n") + why);
        return -1;
    };
    auto refuse = [](const QString& why) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), why, rt::Icon::Exclamation);
        return -1;
    };
    // Everything the save decides on is read under the database's write
    // lock, which holds until the commit.
    QString why;
    if (!base::f_lock_for_save(&why))
        return fail(why);
    QString code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    const bool isNew = isNewRow(*dw_master, row);
    partstock::Quantities before;
    if (isNew) {
        // The number shown may have been stored by another workstation since
        // the form drew it: the save takes a free one.
        if (!base::f_take_number(*dw_master, row, QStringLiteral("yw_code"), profile().numberForm, {dw_detail}, &why))
            return fail(why);
        code = dw_master->GetItemString(row, QStringLiteral("yw_code"));
    } else {
        const rt::Value xh = dw_master->store().GetItemValue(row, QStringLiteral("xh"), rt::dw::Buffer::Primary, true);
        QString storedInternal = QStringLiteral("N"), storedTake = QStringLiteral("N");
        const int rc = rt::sqlca.SelectInto(
            QStringLiteral("SELECT COALESCE(inrepair, 'N'), COALESCE(take, 'N') FROM kivu_car_repair_main WHERE xh = :al_xh"),
            {xh}, {rt::Into(storedInternal), rt::Into(storedTake)});
        if (rc == 100)
            return refuse(QStringLiteral("该维修单已不存在，可能已被其他用户删除，不能保存!"));
        if (rc != 0)
            return fail(QString());
        // Saved by another workstation since this form read it (its parts,
        // their quantities, the internal-repair flag or the pick-up): the
        // stock would move by what this form still shows.
        partstock::Quantities stored;
        if (!repair::storedLines(code, stored, &why))
            return fail(why);
        const rt::Value readFlag = dw_master->store().GetItemValue(row, QStringLiteral("inrepair"), rt::dw::Buffer::Primary, true);
        const rt::Value readTake = dw_master->store().GetItemValue(row, QStringLiteral("take"), rt::dw::Buffer::Primary, true);
        const QString flagAsRead = readFlag.isNull() ? QStringLiteral("N") : readFlag.toString();
        const QString takeAsRead = readTake.isNull() ? QStringLiteral("N") : readTake.toString();
        if (stored != partsAsRead(*dw_detail) || storedInternal != flagAsRead || storedTake != takeAsRead)
            return refuse(QStringLiteral("该维修单已被其他用户修改，请关闭后重新打开再保存!"));
        if (storedInternal == QLatin1String("Y"))
            before = stored;
    }
    if (dw_master->Update(true, false) != 1)
        return fail(QString());
    if (dw_detail->Update(true, false) != 1)
        return fail(QString());

    // The audit: the stock moves by the difference to what the stored slip
    // took, so saving again never takes a part twice, and a slip that is no
    // longer an internal repair gives back all it took.
    partstock::Quantities after;
    if (dw_master->GetItemString(row, QStringLiteral("inrepair")) == QLatin1String("Y"))
        after = partsOnLines(*dw_detail);
    if (!partstock::post(partstock::difference(after, before), -1, &why))
        return fail(why);
    // The vehicle goes under repair with the slip's first save; later saves
    // leave the vehicle's state alone (a slip picked up already gave it back).
    const QString plate = dw_master->GetItemString(row, QStringLiteral("cp"));
    if (isNew) {
        long long inRepair = 0;
        if (rt::sqlca.SelectInto(QStringLiteral("SELECT count(*) FROM table_车辆登记表 WHERE 车牌号码 = :as_cp AND 车辆状态 = :as_state"),
                                 {rt::Value(plate), rt::Value(repair::kUnderRepair)}, {rt::Into(inRepair)}) != 0)
            return fail(QString());
        if (inRepair == 0) {
            const int moved = moveVehicle(plate, repair::kAvailable, repair::kUnderRepair, &why);
            if (moved < 0)
                return fail(why);
            if (moved == 0)
                return refuse(why);
        }
    }
    if (rt::sqlca.Commit() != 0)
        return fail(QString());
    dw_master->ResetUpdate();
    dw_detail->ResetUpdate();
    rt::MessageBox(kSaving, QStringLiteral("存盘成功!"));
    // The slip as stored, by its number.
    dw_master->Retrieve(code);
    dw_detail->Retrieve(code);
    return 1;
}

// ---------------------------------------------------------------------------

w_car_repair_register_add::w_car_repair_register_add()
    : w_car_repair_register_form(QStringLiteral("w_car_repair_register_add"), QStringLiteral("dw_car_repair_main"),
                                 QStringLiteral("dw_car_repair_detail"), QStringLiteral("sumjine"))
{
    // The board hands over the vehicle: no picker.
    cb_1->setVisible(false);
    on(QStringLiteral("open"), [this]() -> long {
        is_cp = rt::message().StringParm;
        if (is_cp.trimmed().isEmpty())
            return 0;
        TriggerEvent(QStringLiteral("ue_add"));
        return 0;
    });
}

w_car_repair_register_list_add::w_car_repair_register_list_add()
    : w_car_repair_register_form(QStringLiteral("w_car_repair_register_list_add"), QStringLiteral("dw_car_repair_list_main"),
                                 QStringLiteral("dw_car_repair_list_detail"), QStringLiteral("sumtotal"))
{
}

} // namespace vehicles
