#pragma once
// The operators' command: what a site needs to add a clerk who can log in
// and to limit what the clerk may do, without a window. The program makes
// only its first operator (with every right); this adds the others:
//
//   kivu --ini kivu.ini --operator 002 --add 李四 --grant w_car_illegal_register_list
//   kivu --operator 002 --password
//   kivu --operator 002 --grant all      (every right)   --revoke w_sheet_pelk
//   kivu --functions                     (the function names and their windows)
//
// It opens the database the program would (--ini, --database, --dbms and
// the settings file), asks the password twice without echo on a terminal
// (two lines of standard input otherwise), stores it as the salted hash the
// log-in checks, and prints what it did. No window opens.
#include "options.h"

namespace app {

// From here on what Qt and the database say in their own words goes to
// kivu.log beside the settings file (or in the data folder), not to the
// administrator's terminal; before the application object, so that its
// own warnings go there too.
void logOperatorCommand(const Options& options);

// Runs the command; the program's exit code (0 done, 1 refused or failed).
int runOperatorCommand(const Options& options);

} // namespace app
