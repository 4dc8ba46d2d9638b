#pragma once
// The vehicle forms of the archive: one vehicle record of table_车辆登记表,
// numbered "CL" + the server time + a random part, keyed for the opener by
// the plate (s_open.userid), answering with its owning unit.
//
//   w_car_data_insert    passenger layout (dw_car_data_insert): seats and
//                        transit line; required 车牌号码, 所属路线, 车属单位;
//                        a new record takes the request's deptid as its unit;
//                        choosing the line fills 路线名称
//   w_car_data_insert2   goods layout (dw_car_data_insert2): trailer and goods
//                        insurances, one driver; required 车牌号码, 车属单位;
//                        choosing the driver fills his particulars; after each
//                        save the form starts the next vehicle
//
// Both refuse a plate that another stored vehicle carries, delete only the
// stored record on the form (by its id), and take photo paths through the
// file dialog: a double-click on a photo label ("车辆照片" and, in the goods
// layout, "行驶证照片", "运营证照片") stores the chosen file's full path in
// the label's column; the form shows the picture, and a path whose file is
// not there shows none.
#include "base/register/w_register_entry.h"

#include <QMap>

namespace vehicles {

// What the two forms share: the photo labels and their dialog.
class w_car_data_form : public base::w_register_entry {
    Q_OBJECT
public:
    w_car_data_form(const QString& className, const base::RegisterProfile& profile, const QMap<QString, QString>& photoLabels);

    // A vehicle that other registers still name stays (f_vehicle_delete_refusal).
    QString wf_delete_refusal(const QString& key) const override;
    // A stored vehicle keeps its plate while it is out (出车) or in repair
    // (维修): its open slip is kept by the plate, and would be stranded.
    QString wf_save_refusal(long row) override;

    // Photo label object -> the column that holds its path.
    const QMap<QString, QString>& photoLabels() const { return m_photoLabels; }

    QString docpath;   // full path of the last picture chosen
    QString docname;   // its file name
    int li_rtn = 0;    // result of the last file dialog

    // The photo step of a double-click on `object` in `row`: 1 a path was
    // stored, 0 nothing done (not a photo label, cancelled, read-only form),
    // -1 the path is longer than its column takes.
    int wf_choose_photo(long row, const QString& object);

private:
    QMap<QString, QString> m_photoLabels;
};

} // namespace vehicles
