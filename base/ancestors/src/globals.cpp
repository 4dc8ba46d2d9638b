/*
 * Defines the pointers and texts that the program shares as globals; the pointers start null and
 * the texts empty, and f_get_backcolor answers a null text while gvar is null.
 */
#include "base/globals.h"
#include "base/n_global.h"

base::n_global* gvar = nullptr;
base::n_func* gfunc = nullptr;

QString gs_userid = QStringLiteral("");
QString gs_operid = QStringLiteral("");
QString gs_opername = QStringLiteral("");
QString gs_user = QStringLiteral("");
QString gs_currentpath = QStringLiteral("");
QString gs_searchfile = QStringLiteral("");
QString gs_zgs = QStringLiteral("");
QString is_报表标题 = QStringLiteral("");

namespace base {
QString f_get_backcolor()
{
    return gvar ? gvar->gs_backcolor : QString();
}
} // namespace base
