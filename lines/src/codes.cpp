#include "lines/lines.h"

#include "runtime/sql/transaction.h"

namespace lines {

QString nextSixDigitCode(const QString& table)
{
    // The table name is one of ours, never the clerk's.
    if (table != QLatin1String("kivu_transit_line_main") && table != QLatin1String("kivu_scheduling_every_main"))
        return QString();
    QString greatest;
    if (rt::sqlca.SelectInto(QStringLiteral("SELECT max(yw_code) FROM %1").arg(table), {}, {rt::Into(greatest)}) != 0 ||
        greatest.isEmpty())
        greatest = QStringLiteral("000000");
    const long long n = greatest.right(6).toLongLong() + 1;
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

QString of_week(const QDate& ad_date)
{
    static const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    if (!ad_date.isValid())
        return QString();
    return QString::fromUtf8(names[ad_date.dayOfWeek() % 7]);
}

} // namespace lines
