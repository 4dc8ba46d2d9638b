/*
 * Shared behaviour of the vehicle entry forms, on top of the general register entry window. A
 * double-click on a photo label picks an image file and stores its path in the column that the
 * derived form has mapped to that label. The form also gives its reasons against deleting a
 * vehicle and against saving a changed plate; an empty string means no objection.
 */
#include "vehicles/archive/w_car_data_form.h"
#include "vehicles/archive/vehicle_state.h"

#include "base/register/docno.h"
#include "base/register/file_dialog.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/entry.h"
#include "runtime/gbk.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

#include <QRegularExpression>

namespace vehicles {

namespace {

const QString kPhotoTitle = QStringLiteral("请选择图片路径");
const QString kPhotoFilter =
    QStringLiteral("jpg Files (*.jpg),*.jpg,") + QStringLiteral("bmp Files (*.bmp),*.bmp,") + QStringLiteral("All Files (*.*), *.*");
const QString kPhotoFolder = QStringLiteral("C:\\My Documents");

// The most bytes a text column takes ("char(250)" gives 250); 0 when the
// column declares none.
int columnLimit(const rt::dw::DataWindow& dw, const QString& column)
{
    // Anchored at both ends, so a type such as decimal(2) gives 0 and the length check in
    // wf_choose_photo is skipped.
    static const QRegularExpression width(QStringLiteral("^char\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = width.match(dw.Describe(column + QStringLiteral(".coltype")).trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

w_car_data_form::w_car_data_form(const QString& className, const base::RegisterProfile& profile,
                                 const QMap<QString, QString>& photoLabels)
    : base::w_register_entry(className, profile), m_photoLabels(photoLabels)
{
    setTitle(QStringLiteral("车辆信息设置"));
    dw_master->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(3);
        if (dwo)
            wf_choose_photo(e.argLong(2), dwo->name);
    });
}

// Returns 1 when a path was stored, 0 when nothing was done and -1 when the path is too long. A
// double-click on an object without a mapped column ends here with 0.
int w_car_data_form::wf_choose_photo(long row, const QString& object)
{
    const QString column = m_photoLabels.value(object);
    if (column.isEmpty())
        return 0;
    // A form that only shows the record leaves it as it is.
    if (base::f_shown_readonly(*dw_master))
        return 0;
    if (row < 1 || row > dw_master->RowCount())
        return 0;
    // The dialog works on copies, so cancelling it leaves docpath and docname as they were.
    QString path = docpath, name = docname;
    li_rtn = base::GetFileOpenName(kPhotoTitle, path, name, QStringLiteral("jpg"), kPhotoFilter, kPhotoFolder, 18);
    if (li_rtn < 1)
        return 0;
    docpath = path;
    docname = name;
    const int limit = columnLimit(*dw_master, column);
    // The limit counts GBK bytes, not characters: 126 Chinese characters take 252 bytes and do not
    // fit char(250).
    if (limit > 0 && rt::gbkLength(docpath) > limit) {
        rt::MessageBox(QStringLiteral("提示"),
                       QStringLiteral("图片路径太长，%1最多只能保存 %2 个字符，请选择路径较短的图片!").arg(column).arg(limit),
                       rt::Icon::Exclamation);
        return -1;
    }
    dw_master->SetItem(row, column, rt::Value(docpath));
    ib_save = true;
    return 1;
}

QString w_car_data_form::wf_delete_refusal(const QString& key) const
{
    return f_vehicle_delete_refusal(key);
}

// A plate may not change while the vehicle is out or under repair, because the state functions
// find the row by plate and would miss it under the old one. New rows and unchanged plates return
// before the lock is taken.
QString w_car_data_form::wf_save_refusal(long row)
{
    if (row < 1 || row > dw_master->RowCount() || rt::dw::isNewRow(*dw_master, row))
        return QString();
    const QString plate = QStringLiteral("车牌号码");
    const QString was = dw_master->store().GetItemString(row, plate, rt::dw::Buffer::Primary, true).trimmed();
    if (dw_master->GetItemString(row, plate).trimmed() == was)
        return QString();
    // The state as stored, under the save's lock: a vehicle another
    // workstation sent out meanwhile is refused as well.
    QString why;
    if (!base::f_lock_for_save(&why))
        return why;
    QString state;
    bool isNull = false;
    // The row is looked up by its stored id, as the plate is the very value being changed.
    const rt::Value id = dw_master->store().GetItemValue(row, QStringLiteral("id"), rt::dw::Buffer::Primary, true);
    const int rc = rt::sqlca.SelectInto(QStringLiteral("SELECT 车辆状态 FROM table_车辆登记表 WHERE id = :al_id"), {id},
                                        {rt::Into(state, &isNull)});
    if (rc == -1)
        return rt::sql::saveFailedText(rt::sqlca);
    state = isNull ? QString() : state.trimmed();
    if (state == QString::fromUtf8(kStateOut) || state == QString::fromUtf8(kStateRepair))
        return QStringLiteral("车辆“%1”当前状态为“%2”，不能修改车牌号码!请在车辆回到“可用”后再修改。").arg(was, state);
    return QString();
}

} // namespace vehicles
