#pragma once
// The utility service object (the global gfunc): server time, system
// parameters and system variables, and the point-of-sale device settings.
// The shell creates it once, after connecting rt::sqlca and creating gvar.
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace rt::dw { class DataStore; }

namespace base {

class n_func {
public:
    n_func();
    virtual ~n_func();
    n_func(const n_func&) = delete;
    n_func& operator=(const n_func&) = delete;

    // ---- small services -------------------------------------------------
    // The database server's current date and time ("Select GetDate ( ) from
    // sys_table"). A null (invalid) QDateTime when the statement fails (lost
    // connection, missing table), sys_table holds no row or the server
    // answers null: callers that stamp a document with it refuse a null
    // rather than stamp a date the server never gave.
    QDateTime f_get_sysdatetime() const;
    // The code-picker entry: accepts its arguments and answers 1.
    int f_choose_code(const QString& as_title, const QString& as_grid, const QString& as_sql,
                      const QString& as_no, const QString& as_name, const QString& as_moreselect,
                      const QString& as_filter) const;
    // Returns after at least al_milliseconds; at once for null or below 1.
    // The thread handles nothing else meanwhile.
    void of_delay(std::optional<long> al_milliseconds) const;
    // Pass-through hooks: the argument unchanged (null stays null).
    QString of_str_encrypt(const QString& as_source) const;
    QString of_str_decrypt(const QString& as_source) const;

    // ---- system parameters (sn_sys_parameter) and variables (t_sys_system)
    // The value of a parameter, exactly as stored (a null value gives null);
    // as_default when no row holds the name or the table cannot be read.
    QString f_get_sysparm(const QString& as_parameter, const QString& as_default) const;
    // Creates the parameter (with as_memo as its description) or changes
    // its value in every row of the name, the description kept. 1 when the
    // write succeeded, 0 when it failed. Neither commits nor rolls back: the
    // change belongs to the caller's transaction on rt::sqlca.
    int f_set_sysparm(const QString& as_parameter, const QString& as_value, const QString& as_memo) const;
    // The value of a variable (null when stored null); "" when no row holds
    // the code or the table cannot be read.
    QString of_get_sysvar(const QString& ls_varcode) const;
    // Sets the variable in every row whose code, trimmed and upper-cased,
    // equals ls_varcode trimmed and upper-cased. Unless exactly one row
    // changed, a row is added with the code as passed and the name
    // "系统变量" + code. Commits and answers true; rolls back and answers
    // false when a statement fails. The commit and the rollback act on all
    // the work pending on rt::sqlca.
    bool of_set_sysvar(const QString& ls_varcode, const QString& ls_varvalue) const;

    // ---- point-of-sale device settings ------------------------------------
    // Loads the device settings into gvar: section "pos" of the profile
    // file gvar->initfile, fixed values, a new empty print buffer in
    // gvar->gds_printfile (owned by this object, replacing the buffer of an
    // earlier call), the computer's name and the sixteen receipt switches
    // from the system parameters; initialises the customer display. Answers
    // true. Throws rt::RuntimeError when gvar holds no object.
    bool of_default_global_var();
    // Initialises the customer display named by gvar->gs_custdisp_type on
    // gvar->gs_custdisp; the display drivers fill it in (none yet, so it
    // does nothing).
    virtual void pos_f_init_cust();

private:
    std::unique_ptr<rt::dw::DataStore> m_printfile;
};

// The database server's current date and time: gfunc's answer unchanged,
// a null included. Throws rt::RuntimeError when gfunc holds no object.
QDateTime f_get_sysdatetime();

// Makes the global functions callable by name from data-window expressions:
// f_get_sysdatetime(), gf_zgs(), gf_gs(), f_get_company(), f_get_operator()
// and f_get_grant(operid, funcid). Calling it again changes nothing. The
// shell calls it once at start-up.
void registerExpressionFunctions();

} // namespace base
