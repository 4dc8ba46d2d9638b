/*
 * Sets up the tyre records: the schema script, the entry form, the list, and the scrapping of a
 * tyre. registerTyres has to run before either window can be opened by name. The form gets its
 * table and columns from tyreProfile. The list adds a third filter to its base class, whose value
 * goes from the drop-down through wf_state and wf_typed to the last retrieve argument. wf_scrap
 * bypasses the grid's buffer and updates the table directly, then reads the list again to show the
 * result.
 */
#include "vehicles/tyres/tyres.h"

#include "vehicles/archive/vehicles.h"

#include "base/globals.h"
#include "base/n_func.h"
#include "runtime/dw/datawindow.h"
#include "runtime/sql/schema.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

namespace vehicles {

namespace {

const QString kForm = QStringLiteral("w_car_tyre_manage_register");

// The table and the stored key xh are the ones wf_scrap names in its own SQL, so a change here has
// to be made there too. tyre_code is both key column and number column.
base::RegisterProfile tyreProfile()
{
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_car_tyre_manage_register");
    p.table = QStringLiteral("kivu_car_tyre_manage");
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = QStringLiteral("tyre_code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.numberColumn = QStringLiteral("tyre_code");
    p.numberForm = kForm;
    p.answerColumn = QStringLiteral("cp");
    return p;
}

} // namespace

void registerTyres()
{
    auto& registry = rt::sql::SchemaRegistry::global();
    // The script is added only if no entry has both this module and version 1, so a second call
    // does not add it twice.
    bool known = false;
    for (const auto& script : registry.scripts())
        known = known || (script.module == QLatin1String("tyres") && script.version == 1);
    if (!known)
        registry.add(QStringLiteral("tyres"), 1, QStringLiteral(":/vehicles/schema/tyres_001.sql"));
    registerDataWindows();
    rt::WindowRegistry::registerClass<w_car_tyre_manage_register>(kForm);
    rt::WindowRegistry::registerClass<w_car_tyre_manage_list>(QStringLiteral("w_car_tyre_manage_list"));
}

// ---- the entry form ----------------------------------------------------------

w_car_tyre_manage_register::w_car_tyre_manage_register()
    : w_car_record_form(kForm, QStringLiteral("车辆轮胎登记"), tyreProfile(),
                        {{QStringLiteral("cp"), QStringLiteral("所属车牌")}}, Answer::Plate)
{
    // A new tyre is bought now; when it is first used is left to the clerk.
    is_eventdate = QStringLiteral("salesdate");
    ib_reread = true;
    // The supplier is chosen from the suppliers kept.
    wf_listed_only({QStringLiteral("ddw_car_supplier")});
    uo_dates = addDatePicker(QStringLiteral("uo_dates"), QStringLiteral("salesdate"), false);
    uo_datee = addDatePicker(QStringLiteral("uo_datee"), QStringLiteral("usedate"), false);
    Resize(3380, 1500);
}

// ---- the list ----------------------------------------------------------------

w_car_tyre_manage_list::w_car_tyre_manage_list()
    : w_car_record_list({QStringLiteral("w_car_tyre_manage_list"), QStringLiteral("轮胎管理"),
                         QStringLiteral("dw_car_tyre_manage_list"), kForm, QStringLiteral("ue_mod"),
                         QStringLiteral("购买日期从"), QStringLiteral("tyre_code"),
                         {QStringLiteral("轮胎编号"), QStringLiteral("车牌")}, QStringLiteral("报废轮胎"),
                         QStringLiteral("ue_check")})
{
    label(QStringLiteral("st_3"), QStringLiteral("报废"), 3502, 240, 338);
    ddlb_1 = new rt::DropDownListBox(this, QStringLiteral("ddlb_1"));
    // wf_state compares with these exact texts. An entry added or reworded here needs a branch
    // there, or it falls through to "%%" and filters nothing.
    ddlb_1->setItems({QStringLiteral("全部"), QStringLiteral("未报废"), QStringLiteral("已报废")});
    ddlb_1->Move(3858, 220);
    ddlb_1->Resize(411, 376);
    ddlb_1->setTabOrder(60);
    wf_condition(ddlb_1);
    declare(QStringLiteral("ue_delete"));
    on(QStringLiteral("ue_delete"), [this] { wf_delete(); });
    on(QStringLiteral("ue_check"), [this] { wf_scrap(); });
}

// Turns the chosen text into the pattern for the scrap flag: 已报废 gives Y, 未报废 gives N. 全部, an
// empty text and anything unknown give "%%", which as a like-pattern matches the same texts as
// "%".
QString w_car_tyre_manage_list::wf_state(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("已报废"))
        return QStringLiteral("Y");
    if (t == QStringLiteral("未报废"))
        return QStringLiteral("N");
    return QStringLiteral("%%");
}

long w_car_tyre_manage_list::wf_retrieve(const QStringList& patterns)
{
    // Patterns not supplied become "%": a list of two leaves the scrap state open, and an empty
    // list restricts by the dates alone.
    auto at = [&](int i) { return rt::Value(i < patterns.size() ? patterns[i] : QStringLiteral("%")); };
    return dw_report->RetrieveArgs({rt::Value(wf_dates()), rt::Value(wf_datee()), at(0), at(1), at(2)});
}

QStringList w_car_tyre_manage_list::wf_typed() const
{
    QStringList out = w_car_record_list::wf_typed();
    // The state has to come third, after the patterns for tyre number and plate, because
    // wf_retrieve takes them by position.
    out << wf_state(ddlb_1->text());
    return out;
}

// Scraps the tyre of the current row. Returns 1 when it was scrapped, 0 when there is no current
// row or the update changed nothing, and -1 when the server time, the update or the commit failed.
int w_car_tyre_manage_list::wf_scrap()
{
    const QDateTime now = gfunc ? gfunc->f_get_sysdatetime() : QDateTime();
    const long row = dw_report->GetRow();
    if (dw_report->RowCount() < 1 || row < 1 || row > dw_report->RowCount())
        return 0;
    // Tested after the row, so a click without a current tyre stays silent. Without a server time
    // nothing is written; the workstation's clock is not used instead.
    if (!now.isValid()) {
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("无法读取服务器时间,不能报废轮胎!"), rt::Icon::StopSign);
        return -1;
    }
    // The flag in the database decides, not the one in the grid: a tyre
    // another clerk scrapped meanwhile keeps its first scrap date.
    const rt::Value xh = dw_report->GetItemValue(row, QStringLiteral("xh"));
    // Test and write are one statement. If two clerks scrap the same tyre, the later update
    // matches no row and SQLNRows is 0. A null flag counts as N, so such a tyre can be scrapped.
    rt::sqlca.Execute(QStringLiteral("UPDATE kivu_car_tyre_manage SET scrap = 'Y', scrapdate = :adt_now "
                                     "WHERE xh = :al_xh AND coalesce(scrap, 'N') <> 'Y'"),
                      {rt::Value(now), xh});
    if (rt::sqlca.SQLCode != 0) {
        // The text is taken before Rollback, since a further command on sqlca can replace its
        // error fields.
        const QString why = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("轮胎报废失败\n") + why, rt::Icon::StopSign);
        return -1;
    }
    // Changing no row is not an SQL error, so SQLCode does not show it and the count has to be
    // tested. The list is read again to show the stored flag.
    if (rt::sqlca.SQLNRows != 1) {
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("该轮胎已报废！"));
        wf_retrieve();
        return 0;
    }
    // The commit can fail although the update went through, so success is told only after it.
    if (rt::sqlca.Commit() != 0) {
        const QString why = rt::sql::writeFailedText(rt::sqlca);
        rt::sqlca.Rollback();
        rt::MessageBox(QStringLiteral("错误"), QStringLiteral("轮胎报废失败\n") + why, rt::Icon::StopSign);
        return -1;
    }
    rt::MessageBox(QStringLiteral("提示"), QStringLiteral("轮胎报废成功！"));
    wf_retrieve();
    return 1;
}

} // namespace vehicles
