// The printed goods notes and the issue report's detail layout as their
// objects place them: the issue note ruled between every field of its head
// as well as in its goods table, the weight headed in tons on both notes,
// and the detail report's last heading left blank.
#include "runtime/dw/datastore.h"
#include "ruled_cells.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString layout(const char* name)
{
    QFile f(QStringLiteral(":/goods/dw/%1.dw").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The texts, columns and computed fields one band prints, in the order
// the layout holds them: object index and name.
std::vector<std::pair<int, QString>> printedIn(const rt::dw::Definition& def, const QString& band)
{
    std::vector<std::pair<int, QString>> out;
    for (int k = 0; k < def.objectCount(); ++k) {
        const rt::dw::ObjectDef o = def.objectDef(k);
        if (o.band == band && testsupport::printed(o))
            out.push_back({k, o.name});
    }
    return out;
}

} // namespace

TEST(GoodsSheets, EveryFieldOfTheIssueNotesHeadStandsInARuledCell)
{
    rt::dw::DataStore ds;
    ASSERT_EQ(ds.Create(layout("dw_car_boutique_xs_storage_print")), QString());
    const rt::dw::Definition& def = *ds.definition();
    int fields = 0;
    for (const auto& [k, name] : printedIn(def, QStringLiteral("header"))) {
        // The company line and the title stand above the form.
        if (name == QLatin1String("company") || name == QLatin1String("title_t"))
            continue;
        EXPECT_EQ(testsupport::cellProblem(def, k), "") << name.toStdString();
        ++fields;
    }
    // 单号 … 合计费用 with their values, the remark, and the goods table's headings.
    EXPECT_EQ(fields, 12 * 2 + 2 + 8);
}

TEST(GoodsSheets, BothNotesHeadTheWeightInTonsAndTheDetailReportsLastHeadingIsBlank)
{
    for (const char* name : {"dw_car_boutique_cg_storage_print", "dw_car_boutique_xs_storage_print"}) {
        SCOPED_TRACE(name);
        rt::dw::DataStore ds;
        ASSERT_EQ(ds.Create(layout(name)), QString());
        QStringList headings;
        const rt::dw::Definition& def = *ds.definition();
        for (const auto& [k, name] : printedIn(def, QStringLiteral("header")))
            if (def.objectDef(k).y >= 494)
                headings << ds.Describe(name + QStringLiteral(".text"));
        EXPECT_EQ(headings, (QStringList{QStringLiteral("序号"), QStringLiteral("货物名称"), QStringLiteral("批号"),
                                         QStringLiteral("计量单位"), QStringLiteral("重量（吨）"), QStringLiteral("数量"),
                                         QStringLiteral("仓库"), QStringLiteral("备注")}));
    }
    rt::dw::DataStore mx;
    ASSERT_EQ(mx.Create(layout("dw_car_boutique_xs_storage_mx_report")), QString());
    EXPECT_EQ(mx.Describe(QStringLiteral("t_3.text")), QStringLiteral("重量（吨）"));
    EXPECT_EQ(mx.Describe(QStringLiteral("t_4.text")), QString());
    EXPECT_EQ(mx.Describe(QStringLiteral("t_4.x")), mx.Describe(QStringLiteral("bz.x")));
}
