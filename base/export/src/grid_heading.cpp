// Which header text a grid shows above a column.
#include "base/export/grid_heading.h"

#include "runtime/dw/datastore.h"

#include <QStringList>

#include <algorithm>

namespace base {

namespace {

bool isAnswer(const QString& t) { return t != QLatin1String("!") && t != QLatin1String("?"); }

} // namespace

QString gridHeading(const rt::dw::DataStore& adw, const QString& name)
{
    const QString own = name + QStringLiteral("_t");
    if (adw.Describe(own + QStringLiteral(".type")) == QLatin1String("text") &&
        adw.Describe(own + QStringLiteral(".band")) == QLatin1String("header")) {
        const QString t = adw.Describe(own + QStringLiteral(".text"));
        if (isAnswer(t))
            return t;
    }
    const long x = adw.Describe(name + QStringLiteral(".x")).toLong();
    const long width = adw.Describe(name + QStringLiteral(".width")).toLong();
    if (width <= 0)
        return {};
    QString best;
    double bestScore = 0;
    long bestY = -1;
    for (const QString& raw : adw.Describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t'))) {
        const QString n = raw.trimmed();
        if (n.isEmpty() || adw.Describe(n + QStringLiteral(".type")) != QLatin1String("text") ||
            adw.Describe(n + QStringLiteral(".band")) != QLatin1String("header") ||
            adw.Describe(n + QStringLiteral(".visible")) == QLatin1String("0"))
            continue;
        const long tx = adw.Describe(n + QStringLiteral(".x")).toLong();
        const long tw = adw.Describe(n + QStringLiteral(".width")).toLong();
        const long overlap = std::min(x + width, tx + tw) - std::max(x, tx);
        if (overlap <= 0 || tw <= 0)
            continue;
        const double score = double(overlap) / double(std::max(width, tw));
        if (score < 0.5)
            continue;
        // The better match; of two alike, the one nearer the rows.
        const long ty = adw.Describe(n + QStringLiteral(".y")).toLong();
        const bool better = score > bestScore + 1e-9;
        const bool alike = score >= bestScore - 1e-9 && ty > bestY;
        if (!better && !alike)
            continue;
        const QString t = adw.Describe(n + QStringLiteral(".text"));
        if (!isAnswer(t))
            continue;
        best = t;
        bestScore = std::max(bestScore, score);
        bestY = ty;
    }
    return best.isNull() ? QString() : best;
}

} // namespace base
