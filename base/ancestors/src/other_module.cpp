#include "base/other_module.h"

#include "runtime/ui/messagebox.h"

namespace base {

QString f_other_module_text(const OtherModuleRows& rows)
{
    return QStringLiteral("没有%1资料：%1由%2登记，不能在此录入。\n"
                          "请先在%2中登记%1；没有%2时，请与系统管理员联系。")
        .arg(rows.what, rows.module);
}

bool f_other_module_empty(long rowCount, const OtherModuleRows& rows)
{
    if (rowCount >= 1)
        return false;
    // Where the administrator loads them goes to the log (the README says how).
    qInfo("no rows of %s in %s", qUtf8Printable(rows.what), qUtf8Printable(rows.table));
    rt::MessageBox(QStringLiteral("提示"), f_other_module_text(rows), rt::Icon::Information);
    return true;
}

} // namespace base
