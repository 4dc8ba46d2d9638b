// System parameters (sn_sys_parameter) and system variables (t_sys_system).
#include "base/n_func.h"

#include "runtime/sql/transaction.h"
#include "sql_values.h"

namespace base {

using detail::textValue;

QString n_func::f_get_sysparm(const QString& as_parameter, const QString& as_default) const
{
    QString value = QStringLiteral("");
    // A failed read counts as no row: the caller's default stands.
    if (rt::sqlca.SelectInto(QStringLiteral("select vch_value from sn_sys_parameter where vch_parameter = :as_parameter"),
                             {textValue(as_parameter)}, {rt::Into(value)})
        != 0)
        return as_default;
    return value;
}

int n_func::f_set_sysparm(const QString& as_parameter, const QString& as_value, const QString& as_memo) const
{
    long long count = 0;
    rt::sqlca.SelectInto(QStringLiteral("select count(*) from sn_sys_parameter where vch_parameter = :as_parameter"),
                         {textValue(as_parameter)}, {rt::Into(count)});
    int rc;
    if (count == 0)
        rc = rt::sqlca.Execute(QStringLiteral("insert into sn_sys_parameter (vch_parameter, vch_value, vch_explain) "
                                              "values (:as_parameter, :as_value, :as_memo)"),
                               {textValue(as_parameter), textValue(as_value), textValue(as_memo)});
    else
        rc = rt::sqlca.Execute(QStringLiteral("update sn_sys_parameter set vch_value = :as_value "
                                              "where vch_parameter = :as_parameter"),
                               {textValue(as_value), textValue(as_parameter)});
    return rc == 0 ? 1 : 0;
}

QString n_func::of_get_sysvar(const QString& ls_varcode) const
{
    QString value = QStringLiteral("");
    if (rt::sqlca.SelectInto(QStringLiteral("select sys_var_value from t_sys_system where sys_var_id = :ls_varcode"),
                             {textValue(ls_varcode)}, {rt::Into(value)})
        != 0)
        return QStringLiteral("");
    return value;
}

bool n_func::of_set_sysvar(const QString& ls_varcode, const QString& ls_varvalue) const
{
    // Work the caller has pending stays the caller's: the change then runs
    // under a savepoint of its own and is committed with the caller's work.
    // Without pending work the change is its own transaction.
    const bool nested = rt::sqlca.hasPendingWork();
    const QString savepoint = QStringLiteral("n_func_set_sysvar");
    if (nested && rt::sqlca.Execute(QStringLiteral("savepoint ") + savepoint) != 0)
        return false;
    auto finish = [&](bool stored) {
        if (nested) {
            if (!stored)
                rt::sqlca.Execute(QStringLiteral("rollback to savepoint ") + savepoint);
            rt::sqlca.Execute(QStringLiteral("release savepoint ") + savepoint);
        } else if (stored) {
            stored = rt::sqlca.Commit() == 0;
            if (!stored)
                rt::sqlca.Rollback();
        } else {
            rt::sqlca.Rollback();
        }
        return stored;
    };
    const int rc = rt::sqlca.Execute(
        QStringLiteral("update t_sys_system set sys_var_value = :ls_varvalue "
                       "where upper(ltrim(rtrim(sys_var_id))) = upper(ltrim(rtrim(:ls_varcode)))"),
        {textValue(ls_varvalue), textValue(ls_varcode)});
    if (rc != 0)
        return finish(false);
    // Rows that already hold the variable are enough: a new row only when
    // none changed, so one code never gets a second row.
    if (rt::sqlca.SQLNRows >= 1)
        return finish(true);
    const QString name = ls_varcode.isNull() ? QString() : QStringLiteral("系统变量") + ls_varcode;
    if (rt::sqlca.Execute(QStringLiteral("insert into t_sys_system (sys_var_id, sys_var_name, sys_var_value) "
                                         "values (:ls_varcode, :ls_varname, :ls_varvalue)"),
                          {textValue(ls_varcode), textValue(name), textValue(ls_varvalue)})
        != 0)
        return finish(false);
    return finish(true);
}

} // namespace base
