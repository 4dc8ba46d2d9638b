// f_export_excel, f_export_excel_child, f_get_excel_colname and the
// workbook writer of the export dialog.
#include "base/export/f_export_excel.h"

#include "excel_sheet.h"

#include "base/export/excel_automation.h"
#include "base/export/file_services.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/messagebox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace base {

namespace {

// Exports data stores into a new workbook of an Excel instance started for the call, then saves
// it. The two f_export_excel forms connect, let detail::writeBlock fill the cells and hand over to
// saveWorkbook, which asks for the file name; uf_save_dw_as_excel gets the name from its caller
// and reports through its error text instead of message boxes. Once connected, each path ends in
// closeExcel, so no hidden instance stays behind. The dialog exports return 1 for a saved file, -1
// for a refused cell or failed save and 0 otherwise; uf_save_dw_as_excel returns 1 or -1.
const QString kTip = QStringLiteral("提示");

bool connect(excel::Application& xl)
{
    if (xl.ConnectToNewObject(QStringLiteral("Excel.Application")) != 0) {
        rt::MessageBox(QStringLiteral("连接错误"), QStringLiteral("请检查本机是否已安装EXCEL"));
        return false;
    }
    xl.setVisible(false);
    xl.addWorkbook();
    return true;
}

void closeExcel(excel::Application& xl)
{
    // Alerts go off before the quit: Excel would otherwise ask about unsaved changes, in a window
    // that nobody can see.
    xl.setDisplayAlerts(false);
    xl.quit();
    xl.DisconnectObject();
}

// The file dialog and the save of the two exports; Excel is closed on
// every way out.
int saveWorkbook(excel::Application& xl)
{
    int result = 0;
    QString path, name;
    if (GetFileSaveName(QStringLiteral("选择文件"), path, name, QStringLiteral("XLSX"),
                        QStringLiteral("EXCEL文件 (*.XLSX),*.XLSX")) != 1) {
        rt::MessageBox(kTip, QStringLiteral("文件没保存!"));
    } else {
        // A typed .xls ending is changed before the existence test, so that the overwrite question
        // concerns the file that is really written.
        path = xlsxPathFor(path);
        bool go = true;
        if (QFileInfo::exists(path)) {
            go = rt::MessageBox(kTip, QStringLiteral("保存文件已存在，是否覆盖存在文件!"), rt::Icon::Question,
                                rt::Buttons::YesNo, 1) == 1;
            // A file that cannot be replaced (held by another program,
            // read-only) is left alone, and the message says why.
            if (go) {
                if (const QString refused = writeRefusal(path); !refused.isEmpty()) {
                    rt::MessageBox(kTip, QStringLiteral("文件没保存\r\n") + refused);
                    go = false;
                }
            }
        }
        if (go) {
            if (xl.activeWorkbook() && xl.activeWorkbook()->saveAs(path)) {
                result = 1;
            } else {
                rt::MessageBox(kTip, QStringLiteral("文件没保存!\r\n") + xl.lastError(), rt::Icon::Exclamation);
                result = -1;
            }
        }
    }
    closeExcel(xl);
    return result;
}

// A cell that refused its value: nothing is offered for saving.
int refuse(excel::Application& xl)
{
    rt::MessageBox(kTip, QStringLiteral("文件没保存!\r\n") + xl.lastError(), rt::Icon::Exclamation);
    closeExcel(xl);
    return -1;
}

} // namespace

// Turns a column number from 1 to 676 into letters; null gives an empty string, any other number
// gives A. The digits run from 1 to 26, so a remainder of 0 borrows from the quotient: 28 gives q
// 1, m 2 and AB, while 52 gives q 2, m 0, which becomes q 1, m 26 and AZ.
QString f_get_excel_colname(std::optional<int> ai_colnum)
{
    if (!ai_colnum)
        return QString();
    const int k = *ai_colnum;
    auto letter = [](int j) { return QString(QChar(64 + j)); };
    if (k > 676 || k < 1)
        return QStringLiteral("A");
    int q = k / 26, m = k % 26;
    if (q < 1)
        return letter(m);
    if (m == 0) {
        m = 26;
        q -= 1;
    }
    return (q > 0 ? letter(q) : QString()) + letter(m);
}

QString xlsxPathFor(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return path.left(path.size() - fi.suffix().size()) + QStringLiteral("xlsx");
    return path;
}

int f_export_excel(rt::dw::DataStore& adw)
{
    detail::WaitPointer wait;
    excel::Application xl;
    if (!connect(xl))
        return 0;
    const int n = detail::writeBlock(xl, adw, 1, true);
    // The normal pointer must be back before a message box or the file dialog waits for the user.
    wait.restore();
    if (n < 0)
        return refuse(xl);
    return saveWorkbook(xl);
}

int f_export_excel_child(const std::vector<rt::dw::DataStore*>& adw)
{
    detail::WaitPointer wait;
    excel::Application xl;
    if (!connect(xl))
        return 0;
    int rowCounter = 0;
    for (rt::dw::DataStore* child : adw) {
        QCoreApplication::processEvents();
        if (!child)
            continue;
        // The first block starts in row 1. With 3 rows there, rowCounter becomes 1 + 3 + 2 = 6 and
        // the next header lands in row 7. A null entry takes up no rows.
        const int header = rowCounter + 1;
        if (detail::writeBlock(xl, *child, header, false) < 0) {
            wait.restore();
            return refuse(xl);
        }
        rowCounter = header + int(child->RowCount()) + 2;
    }
    wait.restore();
    return saveWorkbook(xl);
}

int uf_save_dw_as_excel(rt::dw::DataStore& adw_dw, const QString& as_filename, QString* error)
{
    detail::WaitPointer wait;
    excel::Application xl;
    QString why;
    int result = -1;
    if (as_filename.trimmed().isEmpty()) {
        why = QStringLiteral("没有文件名");
    } else if (xl.ConnectToNewObject(QStringLiteral("Excel.Application")) != 0) {
        why = xl.lastError();
    } else {
        xl.setVisible(false);
        xl.addWorkbook();
        // The name is used as given, without an overwrite question or a change of an xls ending.
        // The reason for a failure is read from xl before closeExcel ends the connection.
        if (detail::writeBlock(xl, adw_dw, 1, true) >= 0 && xl.activeWorkbook()->saveAs(as_filename))
            result = 1;
        else
            why = xl.lastError();
        closeExcel(xl);
    }
    if (error)
        *error = why;
    return result;
}

// ---- the data-window control: its store -------------------------------------

int f_export_excel(rt::dw::DataWindow& adw) { return f_export_excel(adw.store()); }

int f_export_excel_child(const std::vector<rt::dw::DataWindow*>& adw)
{
    std::vector<rt::dw::DataStore*> stores;
    stores.reserve(adw.size());
    // A null control stays in the list as a null store, which the store version skips.
    for (rt::dw::DataWindow* dw : adw)
        stores.push_back(dw ? &dw->store() : nullptr);
    return f_export_excel_child(stores);
}

int uf_save_dw_as_excel(rt::dw::DataWindow& adw_dw, const QString& as_filename, QString* error)
{
    return uf_save_dw_as_excel(adw_dw.store(), as_filename, error);
}

} // namespace base
