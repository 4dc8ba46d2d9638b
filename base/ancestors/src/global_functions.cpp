/*
 * Answers small lookups: a picked date as text, and company, operator and grant reads through the
 * shared rt::sqlca. Each read takes a SelectInto result other than 0 as no answer and falls back
 * to an empty text or a count of 0, so callers get no SQL error from here. gf_gs and gf_zgs also
 * leave their answer in a global, and f_get_operator needs gs_operid set beforehand.
 */
#include "base/global_functions.h"

#include "base/globals.h"
#include "runtime/format.h"
#include "runtime/sql/transaction.h"

namespace base {

namespace {

// Empty but not null, unlike QString(); f_get_operator relies on the difference.
QString emptyText()
{
    return QStringLiteral("");
}

// One company column of the row in use into its global. A failed read or
// no row in use empties the global, so a stale name does not linger.
QString readCompanyColumn(const QString& sql, QString& target)
{
    QString value;
    if (rt::sqlca.SelectInto(sql, {}, {rt::Into(value)}) == 0)
        target = value;
    else
        target = emptyText();
    return target;
}

} // namespace

QString gf_getdate(const DateTimeSource* auodatetime)
{
    if (!auodatetime)
        return emptyText();
    return gf_getdate(auodatetime->of_getdatetime());
}

QString gf_getdate(const QDateTime& picked)
{
    // An invalid date still gives a date text, while a null source above gives an empty one.
    if (!picked.isValid())
        return QStringLiteral("1900-01-01");
    return rt::formatDate(picked.date(), QStringLiteral("yyyy-mm-dd"));
}

QString f_get_company()
{
    QString company = emptyText();
    if (rt::sqlca.SelectInto(QStringLiteral("select vch_company from sn_bt_company"), {},
                             {rt::Into(company)}) != 0)
        company = emptyText();
    return company;
}

// A null tybz is read as '%' and does not match, so the row in use must hold 'N' itself.
QString gf_gs()
{
    return readCompanyColumn(
        QStringLiteral("select gs from kivu_car_company where isnull(tybz, '%') = 'N'"),
        is_报表标题);
}

QString gf_zgs()
{
    return readCompanyColumn(
        QStringLiteral("select zgs from kivu_car_company where isnull(tybz, '%') = 'N'"), gs_zgs);
}

QString f_get_operator()
{
    QString name = emptyText();
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("select vch_operator from t_bt_operator where vch_operID = :gs_operid"),
        {gs_operid}, {rt::Into(name)});
    if (rc != 0)
        return emptyText();
    // The name began as a non-null text, so null here means the row was found without a name; the
    // operator's id stands in.
    if (name.isNull())
        name = gs_operid;
    return name;
}

int f_get_grant(const QString& as_operid, const QString& as_memuid)
{
    long long count = 0;
    const int rc = rt::sqlca.SelectInto(
        QStringLiteral("select count(*) from sys_t_oper_grant "
                       "where oper_id = :as_operid and (func_id = :as_memuid or func_id = :as_all) "
                       "and grant0 = '1'"),
        {as_operid, as_memuid, QString::fromLatin1(kGrantAllFunctions)}, {rt::Into(count)});
    if (rc != 0)
        return 0;
    // An operator holding both the function's own grant and the one for all functions counts 2, so
    // test for more than 0, not for 1.
    return int(count);
}

} // namespace base
