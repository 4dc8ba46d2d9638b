/*
 * Builds the entry forms for a vehicle's insurance, recurring fees and inspections on top of the
 * shared record form. Each constructor hands the base a register profile derived from the form's
 * own name plus two columns with their captions, then sets the event date column and the
 * drop-downs limited to listed entries. The insurance form also shows a certificate picture, which
 * is copied under the record file root and stored in the record as a relative path. The fee form
 * can carry its next payment date over to the vehicle's own row, in a column picked by the fee
 * item.
 */
#include "vehicles/upkeep/upkeep_forms.h"

#include "base/register/file_dialog.h"

#include "runtime/dw/datawindow.h"
#include "runtime/sql/failure.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/messagebox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vehicles {

namespace {

// A function-local static is built on first use, so the setting can be read whatever the order in
// which static objects start. It is one value for the whole process, returned by reference so that
// setRecordFileRoot can assign through it.
QString& rootSetting()
{
    static QString root;
    return root;
}

// Serves both as the folder created under the root and as the first part of the path stored in
// pic. Renaming it affects new certificates only; stored records keep pointing at the old folder.
const QString kCertificateFolder = QStringLiteral("insurance");

// Derives the data object names from the form name, which must start with a two-character prefix
// and end in a four-character suffix. For w_car_cost_register_add, dropping "_add" and then "w_"
// leaves car_cost_register, giving dw_car_cost_register_add for entry and
// dw_car_cost_register_print for printing. The table name is passed separately.
base::RegisterProfile recordProfile(const QString& form, const QString& table)
{
    const QString stem = form.left(form.size() - 4);   // "w_car_cost_register"
    base::RegisterProfile p;
    p.dataObject = QStringLiteral("dw_") + stem.mid(2) + QStringLiteral("_add");
    p.printObject = QStringLiteral("dw_") + stem.mid(2) + QStringLiteral("_print");
    p.table = table;
    p.storedKey = QStringLiteral("xh");
    p.keyColumn = QStringLiteral("yw_code");
    p.keyInUserid = false;
    p.emptyKeyText = QStringLiteral("单号为空不能删除");
    p.numberColumn = QStringLiteral("yw_code");
    p.numberForm = form;
    p.answerColumn = QStringLiteral("cp");
    return p;
}

} // namespace

// The folder that relative certificate paths are resolved against. A folder that was set wins,
// otherwise Qt's application data location is used. Nothing is cached, so a new root applies from
// the next call, also to pictures stored earlier.
QString recordFileRoot()
{
    if (!rootSetting().isEmpty())
        return rootSetting();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// An empty folder restores the default location, because recordFileRoot treats empty as not set.
void setRecordFileRoot(const QString& folder) { rootSetting() = folder; }

// Matches the fee item exactly; any other text gives a null string, which wf_move_due_date takes
// as nothing to move. The result goes into the SQL text as a column name, so it must come from
// this fixed set and never from typed input.
QString dueDateColumnOf(const QString& feeItem)
{
    if (feeItem == QStringLiteral("行驶证年审"))
        return QStringLiteral("年审到期时间");
    if (feeItem == QStringLiteral("二级维护年审"))
        return QStringLiteral("二级维护到期时间");
    if (feeItem == QStringLiteral("营运证年审"))
        return QStringLiteral("营运证期时间");
    return QString();
}

// ---------------------------------------------------------------------------

w_car_insurance_register_add::w_car_insurance_register_add()
    : w_car_record_form(QStringLiteral("w_car_insurance_register_add"), QStringLiteral("保险记录"),
                        recordProfile(QStringLiteral("w_car_insurance_register_add"),
                                      QStringLiteral("kivu_car_insurance_register")),
                        {{QStringLiteral("policy_no"), QStringLiteral("投保单号")},
                         {QStringLiteral("cp"), QStringLiteral("车牌号码")}},
                        Answer::Plate)
{
    is_eventdate = QStringLiteral("tb_date");
    ib_reread = true;
    // The kind, the insurer and the clerk are chosen from their lists.
    wf_listed_only({QStringLiteral("ddw_car_insurance"), QStringLiteral("ddw_car_insurance_company"),
                    QStringLiteral("ddw_car_tuser")});
    p_pic = new rt::Picture(this, QStringLiteral("p_pic"));
    p_pic->setTabOrder(0);
    Resize(3480, 1720);
    // Only a double-click on the object t_1 opens the file dialog. The clicked object may be
    // absent from the arguments, hence the null test before its name is read.
    dw_master->on(QStringLiteral("doubleclicked"), [this](rt::Event& e) {
        const auto* dwo = e.argIf<rt::dw::DwObject>(3);
        if (dwo && dwo->name == QLatin1String("t_1"))
            wf_choose_certificate(e.argLong(2));
    });
    // The picture is a control beside the record, not part of it, so it does not follow the data
    // by itself. Retrieving, opening and adding each refresh it; otherwise the previous record's
    // certificate would stay on screen.
    dw_master->on(QStringLiteral("retrieveend"), [this] { wf_show_certificate(); });
    on(QStringLiteral("open"), [this]() -> long {
        placePicture();
        wf_show_certificate();
        return 0;
    });
    on(QStringLiteral("ue_add"), [this] { wf_show_certificate(); });
    on(QStringLiteral("resize"), [this] { placePicture(); });
}

// Keeps the picture level with t_1 inside the record. Describe answers in text, and if that is no
// number the picture stays where it is. With dw_master at y 100 and t_1.y at 300, the picture goes
// to y 400.
void w_car_insurance_register_add::placePicture()
{
    bool ok = false;
    const int y = dw_master->Describe(QStringLiteral("t_1.y")).toInt(&ok);
    if (!ok)
        return;
    p_pic->Move(dw_master->x() + 410, dw_master->y() + y);
    p_pic->Resize(1400, 700);
}

// Returns 1 when a certificate was taken over, 0 when the form is in its showing state, the row is
// out of range or the dialog was cancelled, and -1 when the copy failed.
int w_car_insurance_register_add::wf_choose_certificate(long row)
{
    if (wf_showing() || row < 1 || row > dw_master->RowCount())
        return 0;
    QString path, name;
    if (base::GetFileOpenName(QStringLiteral("请选择图片路径"), path, name, QStringLiteral("jpg"),
                        QStringLiteral("jpg Files (*.jpg),*.jpg,bmp Files (*.bmp),*.bmp,All Files (*.*), *.*"),
                        QStringLiteral("C:\\My Documents"), 18) != 1)
        return 0;
    // A copy in the certificate folder: the record names it relative to the
    // data folder, whichever workstation shows it and wherever the chosen
    // file goes later.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The time down to the millisecond gives a second certificate for the same record its own
    // name, since QFile::copy does not overwrite. Number N1 and a file Scan.JPG give
    // insurance/N1-, the time and .jpg; a file without a suffix gets no trailing dot.
    const QString relative = kCertificateFolder + QLatin1Char('/')
                             + dw_master->GetItemString(row, QStringLiteral("yw_code")) + QLatin1Char('-')
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))
                             + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    const QDir root(recordFileRoot());
    const QString target = root.filePath(relative);
    // The tests run left to right: no folder is made unless the source is a file, and nothing is
    // copied unless the folder exists. mkpath also succeeds when the folder is already there. On
    // failure the record is still untouched.
    if (!QFileInfo(path).isFile() || !root.mkpath(kCertificateFolder) || !QFile::copy(path, target)) {
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("保险证明图片 '%1' 无法复制到 '%2'，请检查文件!")
                                                 .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(root.filePath(kCertificateFolder))),
                       rt::Icon::Exclamation);
        return -1;
    }
    // Set only after the copy succeeded, so pic does not name a file that failed to arrive.
    dw_master->SetItem(row, QStringLiteral("pic"), rt::Value(relative));
    ib_save = true;
    wf_show_certificate();
    return 1;
}

// Shows the certificate named by pic, or clears the picture when the field is blank, so that a
// record without one shows none.
void w_car_insurance_register_add::wf_show_certificate()
{
    const QString pic = wf_text(QStringLiteral("pic")).trimmed();
    if (pic.isEmpty()) {
        p_pic->setPictureName(QString());
        return;
    }
    // Records of older workstations may hold a full path.
    p_pic->setPictureName(QDir::isAbsolutePath(pic) ? pic : QDir(recordFileRoot()).filePath(pic));
}

// ---------------------------------------------------------------------------

w_car_cost_register_add::w_car_cost_register_add()
    : w_car_record_form(QStringLiteral("w_car_cost_register_add"), QStringLiteral("固费记录"),
                        recordProfile(QStringLiteral("w_car_cost_register_add"), QStringLiteral("kivu_car_cost_register")),
                        {{QStringLiteral("charge_unit"), QStringLiteral("收费单位")},
                         {QStringLiteral("cp"), QStringLiteral("车牌号码")}},
                        Answer::Plate)
{
    is_eventdate = QStringLiteral("pay_date");
    ib_reread = true;
    // The fee item, the collecting unit and the clerk are chosen from their
    // lists (the fee items that move a due date are entries of its list).
    wf_listed_only({QStringLiteral("ddw_car_cost"), QStringLiteral("ddw_car_charging_unit"), QStringLiteral("ddw_car_tuser")});
    // An emptied 下次缴费 leaves the fee with no due date (and the
    // vehicle's, through the save), never the day of no date.
    uo_date = addDatePicker(QStringLiteral("uo_date"), QStringLiteral("next_pay"), true, true);
    Resize(3480, 1300);
}

// Moves the vehicle's due date for the three fee items that have one; other items return 1
// untouched. A vehicle due in June keeps June when a fee due in March of that year is saved,
// because June is not earlier than March. An empty due date takes whatever the fee brings.
long w_car_cost_register_add::wf_move_due_date()
{
    const long row = dw_master->GetRow();
    if (row < 1)
        return -1;
    const QString column = dueDateColumnOf(wf_text(QStringLiteral("price_xm")));
    if (column.isEmpty())
        return 1;
    // Read only after the item is known to move a date, so an empty next_pay is refused for those
    // items alone.
    const QDateTime due = dw_master->GetItemDateTime(row, QStringLiteral("next_pay"));
    if (!due.isValid())
        return wf_refuse(QStringLiteral("下次缴费'' 字段不能为空!"), QStringLiteral("next_pay"));
    // Only forward: a fee entered late or saved again never takes back a
    // due date that a later fee has set.
    if (rt::sqlca.Execute(QStringLiteral("UPDATE table_车辆登记表 SET %1 = :adt_due WHERE 车牌号码 = :as_cp "
                                         "AND (%1 IS NULL OR %1 < :adt_due2)")
                              .arg(column),
                          {rt::Value(due), rt::Value(wf_text(QStringLiteral("cp"))), rt::Value(due)}) != 0)
        return wf_failed(QStringLiteral("修改车辆%1失败!\n%2").arg(column, rt::sql::saveFailedText(rt::sqlca)));
    return 1;
}

// ---------------------------------------------------------------------------

w_car_nj_register_add::w_car_nj_register_add()
    : w_car_record_form(QStringLiteral("w_car_nj_register_add"), QStringLiteral("年检记录"),
                        recordProfile(QStringLiteral("w_car_nj_register_add"), QStringLiteral("kivu_car_nj_register")),
                        {{QStringLiteral("cgs"), QStringLiteral("车管所")}, {QStringLiteral("cp"), QStringLiteral("车牌号码")}},
                        Answer::Plate)
{
    is_eventdate = QStringLiteral("nj_date");
    ii_save_icon = rt::Icon::Information;   // the save's messages of the inspection and card forms
    ib_reread = true;
    ib_quiet_unchanged = true;
    // The office (车管所) and the clerk who handled the inspection (经手人)
    // are chosen from their lists.
    wf_listed_only({QStringLiteral("ddw_car_cgs"), QStringLiteral("ddw_car_tuser")});
    Resize(3480, 1400);
}

} // namespace vehicles
