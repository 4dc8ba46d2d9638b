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
    QString table;    // where a site loads them: "BA_qxqp_repair_gonghuoshang_info"
};

// The clerk's explanation: "没有供应商资料：供应商由维修厂模块登记，本程序只读取
// （表 …），不能在此录入。……"
QString f_other_module_text(const OtherModuleRows& rows);
// With no rows (rowCount < 1) shows that explanation under "提示" and
// answers true; otherwise says nothing and answers false.
bool f_other_module_empty(long rowCount, const OtherModuleRows& rows);

} // namespace base
