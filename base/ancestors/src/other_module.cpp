#include "base/other_module.h"

#include "runtime/ui/messagebox.h"

namespace base {

QString f_other_module_text(const OtherModuleRows& rows)
{
    return QStringLiteral("没有%1资料：%1由%2登记，本程序只读取（表 %3），不能在此录入。\n"
                          "请先在%2中登记；没有该模块时，由管理员将资料导入该表"
                          "（kivu_dbcopy 或 SQL，见说明文件 README 的“What it does not do”）。")
        .arg(rows.what, rows.module, rows.table);
}

bool f_other_module_empty(long rowCount, const OtherModuleRows& rows)
{
    if (rowCount >= 1)
        return false;
    rt::MessageBox(QStringLiteral("提示"), f_other_module_text(rows), rt::Icon::Information);
    return true;
}

} // namespace base
