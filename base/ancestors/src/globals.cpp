#include "base/globals.h"
#include "base/n_global.h"

base::n_global* gvar = nullptr;
base::n_func* gfunc = nullptr;

QString gs_userid;
QString gs_operid;
QString gs_opername;
QString gs_user;
QString gs_currentpath;
QString gs_searchfile;
QString gs_zgs;
QString is_报表标题;

namespace base {
QString f_get_backcolor()
{
    return gvar ? gvar->gs_backcolor : QString();
}
} // namespace base
