#pragma once
// Global service functions that every register calls by name: a date
// picker's date as text, the company names of report headers, the name of
// the logged-in operator and an operator's permission for one function.
// They read the database through rt::sqlca and never show a message. The
// server time, f_get_sysdatetime(), lives with the utility object
// (base/n_func.h); base::registerExpressionFunctions() there makes these
// functions callable from data-window expressions.
#include <QDateTime>
#include <QString>

namespace base {

// What gf_getdate reads of a date picker. The picker control implements it:
// of_getdatetime() answers the picked date and time, or a null (invalid)
// QDateTime when the picker holds no date (its check box is cleared), its
// window does not exist or it reports an error.
class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual QDateTime of_getdatetime() const = 0;
};

// The picked date as "yyyy-mm-dd" (the time dropped); "1900-01-01", the
// system's "no date", when the picker holds none; "" for a null picker.
QString gf_getdate(const DateTimeSource* auodatetime);
// The same for a value already read from a picker: an invalid value is a
// cleared picker.
QString gf_getdate(const QDateTime& picked);

// The company name (sn_bt_company.vch_company); "" when the table is empty
// or cannot be read.
QString f_get_company();

// The company name (gf_gs) and the head-company name (gf_zgs) of the
// company row in use (kivu_car_company, tybz 'N'), stored in is_报表标题 and
// gs_zgs for later readers and returned. When no row is in use, or the
// database does not answer, the global is cleared and "" returned: a name
// read earlier is never passed off as current.
QString gf_gs();
QString gf_zgs();

// The name of the logged-in operator (gs_operid); the number itself when
// the operator's row has no name; "" when no row holds the number or the
// database does not answer.
QString f_get_operator();

// How many permission rows grant operator as_operid the function as_memuid:
// rows of sys_t_oper_grant with grant0 '1' whose func_id is the function or
// '*' (every function). 0 when there is none or the database does not answer.
int f_get_grant(const QString& as_operid, const QString& as_memuid);

// The function number of the permission row that grants every function.
inline constexpr const char* kGrantAllFunctions = "*";

} // namespace base
