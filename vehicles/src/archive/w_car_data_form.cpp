#include "vehicles/archive/w_car_data_form.h"
#include "vehicles/archive/vehicle_state.h"

#include "base/register/file_dialog.h"

#include "runtime/dw/datawindow.h"
#include "runtime/gbk.h"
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
    QString path = docpath, name = docname;
    li_rtn = base::GetFileOpenName(kPhotoTitle, path, name, QStringLiteral("jpg"), kPhotoFilter, kPhotoFolder, 18);
    if (li_rtn < 1)
        return 0;
    docpath = path;
    docname = name;
    const int limit = columnLimit(*dw_master, column);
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

} // namespace vehicles
