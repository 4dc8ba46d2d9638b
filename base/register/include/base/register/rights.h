#pragma once
// The operator's rights over the registers' forms. The main menu grants a
// register by the class name of the window it opens (its "function"); every
// form that adds, changes, audits or deletes records of a register needs
// that right wherever it is opened from (menu, status board, a list's
// buttons), and again at each save, audit and delete:
//
//   if (!base::gf_check_right(className(), QStringLiteral("保存")))
//       return -1;
//
// The forms of a register are listed with their register's function in
// rights.cpp; a form that is not listed needs the right to its own class.
// A form two menu windows open is granted by either (the vehicle record:
// 车辆档案 or 车辆信息设置); the refusal names the first.
// A register whose forms are not listed there can name its right itself:
//
//   base::gf_check_right(QStringLiteral("w_car_repair_register_list"),
//                            QStringLiteral("车辆维修登记"), QStringLiteral("保存"));
#include <QString>
#include <QStringList>

namespace base {

// The function (window class as the menu grants it) that the form needs,
// and its caption in the refusal ("" when the form is not listed).
QString gf_right_function(const QString& formClass);
QString gf_right_caption(const QString& formClass);

// Whether the logged-in operator (gs_operid) may do `action` ("打开",
// "保存", "审核", "删除") in the form `formClass`. When not, a box titled
// "提示" says which right is missing, for example
// "您没有“车辆出车管理”的权限，不能保存!" (a form that is not listed by the
// title of its window), and the answer is false. A look-up the database
// does not answer (the server away, the connection lost) is never taken
// for a missing right, and the answer is false: at 保存 and 审核 the box
// says so in the words of a failed save ("无法连接数据库服务器…可以稍后再
// 保存。"); at 打开 it says the window cannot be opened because the rights
// could not be read, to be opened again when the server answers
// ("无法连接数据库服务器，读不到操作权限，不能打开“车辆维修登记”。请检查网络，
// 待服务器恢复后再打开。"), and likewise for another action.
bool gf_check_right(const QString& formClass, const QString& action);

// The same for a function named directly, with its caption.
bool gf_check_right(const QString& function, const QString& caption, const QString& action);

// Whether the logged-in operator may use the function (a window class the
// main menu grants) at all; when not, a box titled "提示" says
// "您没有使用该功能的权限!" and the answer is false; a look-up that fails
// says why, as above for `action` (the window by its register's caption or
// its title); without an action it says the rights could not be read, to
// try again when the server answers. Without a logged-in operator (tools)
// nothing is checked.
bool gf_has_right(const QString& function, const QString& action = QString());

// Whether the logged-in operator may open, over the form being typed, the
// window that any of `functions` grants (the part card, which 配件档案 and
// 配件管理 both open): when not, a box titled "提示" says
// "您没有“<caption>”的权限，不能打开!" and the answer is false; a look-up
// that fails says why, as above. Without a logged-in operator (tools)
// nothing is checked.
bool gf_may_open(const QStringList& functions, const QString& caption);

} // namespace base
