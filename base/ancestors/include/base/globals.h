#pragma once
// Global variables of the application. The shell sets them at start; the
// libraries read them. gvar and gfunc are owned by the shell and live for
// the whole run (null before start-up and after shut-down).
#include <QString>

namespace base {
class n_global;
class n_func;
}

extern base::n_global* gvar;
extern base::n_func* gfunc;

extern QString gs_userid;     // user (login) id
extern QString gs_operid;     // number of the logged-in operator
extern QString gs_opername;   // name of the logged-in operator
extern QString gs_user;       // user name shown in the frame
extern QString gs_currentpath; // the program's folder
extern QString gs_searchfile; // file of the saved filter conditions
extern QString gs_zgs;        // head-company name (filled by gf_zgs)
extern QString is_报表标题;   // report title, the company name (filled by gf_gs)
