#pragma once
// Rows that another module of the setting keeps: this program reads them and
// writes none (the dispatch plans of the dispatch-plan module, the repair
// shop's suppliers ...). A picker over such rows that finds none says where
// they come from instead of showing an empty list without a word.
#include <QString>

namespace base {

struct OtherModuleRows {
    QString what;     // what the rows are: "供应商"
    QString module;   // who keeps them: "维修厂模块"
    QString table;    // where a site loads them (for the log): "BA_qxqp_repair_gonghuoshang_info"
};

// The clerk's explanation, in the clerk's words (no table or tool names):
// "没有供应商资料：供应商由维修厂模块登记，不能在此录入。\n
//  请先在维修厂模块中登记供应商；没有维修厂模块时，请与系统管理员联系。"
QString f_other_module_text(const OtherModuleRows& rows);
// With no rows (rowCount < 1) shows that explanation under "提示" (the
// table goes to the log) and answers true; otherwise says nothing and
// answers false.
bool f_other_module_empty(long rowCount, const OtherModuleRows& rows);

} // namespace base
