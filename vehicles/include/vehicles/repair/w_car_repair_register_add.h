#pragma once
// The repair slip form "车辆维修登记": the header of one slip in dw_master
// and its lines in dw_detail.
//
// w_car_repair_register_add is opened by the status board with the
// vehicle's plate as the text parameter and starts a new slip for it
// (number "WX" + yymmddhhmmss + draw, server time, operator, one empty
// line). w_car_repair_register_list_add is the same form opened by the slip
// list with an s_open: "ADD" (a new slip without a plate; "..." picks the
// vehicle), "MOD" or "SHOW" with the slip number in ywcode. SHOW is
// read-only throughout: header, lines, their menu and the date pickers.
//
// Lines: right-click for 新增/删除; typing in 配件编码 narrows the parts list
// to the names holding the text and looks the part up as soon as the code
// is a stored one (name, specification, unit, price, stock, and the parts
// cost = price × quantity); empty amounts count as 0. A line whose part the
// database did not answer for is refused by the save, by its row.
//
// The save (cb_update) drops lines without a repair item, gives the others
// the slip's number and date, checks the shop and the plate, and writes in
// ONE unit of work: header, lines, and the audit, which takes out of stock
// what an internal repair uses beyond what the stored slip already took
// (and gives back what it no longer uses) and puts the vehicle under repair
// the first time. A slip already picked up keeps its vehicle's state.
//
// Closing hands back an s_open whose unit holds the plate ("%" when blank);
// the close question keeps the form open when the save did not store.
#include "vehicles/records/w_car_event_register_form.h"

#include "base/register/doc_lines.h"
#include "base/register/line_search.h"

#include "runtime/ui/menu.h"

#include <memory>

namespace vehicles {

// The lines' pop-up menu: 新增 triggers ue_wxmx_addrow and 删除
// ue_wxmx_delrow on the window it pops up over.
class m_popmenu : public rt::Menu {
    Q_OBJECT
public:
    explicit m_popmenu(QObject* parent = nullptr);
    rt::Menu* m_新增 = nullptr;
    rt::Menu* m_删除 = nullptr;
};

class w_car_repair_register_form : public w_car_event_register_form {
    Q_OBJECT
public:
    w_car_repair_register_form(const QString& className, const QString& headerObject, const QString& linesObject,
                               const QString& sumField);

    rt::dw::DataWindow* dw_detail = nullptr;
    uo_comctl_datetime_nodefault* uo_dates = nullptr;   // over sx_date
    uo_comctl_datetime_nodefault* uo_datee = nullptr;   // over yj_date

    // The plate a new slip starts with.
    QString is_cp;

    // The save: 1 stored, 0 nothing to do, -1 refused or failed (said why).
    int wf_save();
    // Copies the lines' total into totalmoney (empty amounts count as 0).
    void wf_sum();
    // The parts cost of a line from its price and quantity.
    void wf_line_cost(long row, const QString& column, const QString& typed);
    // Narrows the parts drop-down to names holding the text.
    void wf_part_search(const QString& typed);
    // Fills a line from the parts archive by its code. A look-up the
    // database did not answer leaves the line without name, unit, price and
    // stock (never a 0 nobody read), and the save refuses the line by its
    // row until its part is read.
    void wf_part_lookup(long row, const QString& code);

    bool wf_has_changes() override;

protected:
    // A new slip: the line, and the plate.
    void wf_start_lines();
    bool ib_readonly = false;

private:
    bool wf_confirm_stock(long row);
    int wf_write(long row);
    QString m_sumField;   // the lines' total in the grid's summary
    std::unique_ptr<base::f_line_search> m_partSearch;
    base::UnreadLines m_unreadParts{QStringLiteral("pjbm"), QStringLiteral("配件编码"), QStringLiteral("配件资料")};
};

class w_car_repair_register_add : public w_car_repair_register_form {
    Q_OBJECT
public:
    w_car_repair_register_add();
};

class w_car_repair_register_list_add : public w_car_repair_register_form {
    Q_OBJECT
public:
    w_car_repair_register_list_add();
};

} // namespace vehicles
