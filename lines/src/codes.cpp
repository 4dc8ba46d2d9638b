#include "lines/lines.h"

#include "base/register/docno.h"

namespace lines {

QString nextSixDigitCode(const QString& table, QString* why)
{
    // The table name is one of ours, never the clerk's; its numbering rule
    // is the registers' own.
    const base::SeqNoRule* rule = nullptr;
    for (const base::SeqNoRule& r : base::seqNoRules())
        if (r.table.compare(table, Qt::CaseInsensitive) == 0 &&
            (table == QLatin1String("kivu_transit_line_main") || table == QLatin1String("kivu_scheduling_every_main")))
            rule = &r;
    if (!rule) {
        if (why)
            *why = QStringLiteral("不能生成编号: %1 没有编号规则!").arg(table);
        return QString();
    }
    return base::f_propose_seqno(*rule, why);
}

QString of_week(const QDate& ad_date)
{
    static const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    if (!ad_date.isValid())
        return QString();
    return QString::fromUtf8(names[ad_date.dayOfWeek() % 7]);
}

} // namespace lines
