// The printed goods notes and the issue report's detail layout as their
// objects place them: the issue note ruled between every field of its head
// as well as in its goods table, the weight headed in tons on both notes,
// and the detail report's last heading left blank.
#include "runtime/dw/datastore.h"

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

struct Rule {
    int x1, y1, x2, y2;
};

struct Box {
    QString name;
    int x, y, width, height;
};

// The lines and the boxes of texts and columns that one band holds.
struct Band {
    std::vector<Rule> rules;
    std::vector<Box> boxes;
};

Band bandOf(const rt::dw::DataStore& ds, const QString& band)
{
    Band out;
    const auto d = [&](const QString& name, const char* what) {
        return ds.Describe(name + QLatin1Char('.') + QLatin1String(what));
    };
    for (const QString& name : ds.Describe(QStringLiteral("datawindow.objects")).split(QLatin1Char('\t'))) {
        if (d(name, "band") != band)
            continue;
        const QString type = d(name, "type");
        if (type == QLatin1String("line"))
            out.rules.push_back({d(name, "x1").toInt(), d(name, "y1").toInt(), d(name, "x2").toInt(), d(name, "y2").toInt()});
        else if (type == QLatin1String("text") || type == QLatin1String("column") || type == QLatin1String("compute"))
            out.boxes.push_back({name, d(name, "x").toInt(), d(name, "y").toInt(), d(name, "width").toInt(),
                                 d(name, "height").toInt()});
    }
    return out;
}

// Whether a rule runs along each side of the box, close to it and over its
// whole length: the box is a cell of a ruled form.
bool ruledAround(const Band& band, const Box& b)
{
    constexpr int near = 12;
    bool left = false, right = false, top = false, bottom = false;
    for (const Rule& r : band.rules) {
        const int xl = std::min(r.x1, r.x2), xr = std::max(r.x1, r.x2);
        const int yt = std::min(r.y1, r.y2), yb = std::max(r.y1, r.y2);
        if (xl == xr && yt <= b.y && yb >= b.y + b.height) {
            left |= xl <= b.x && b.x - xl <= near;
            right |= xl >= b.x + b.width && xl - (b.x + b.width) <= near;
        }
        if (yt == yb && xl <= b.x && xr >= b.x + b.width) {
            top |= yt <= b.y && b.y - yt <= near;
            bottom |= yt >= b.y + b.height && yt - (b.y + b.height) <= near;
        }
    }
    return left && right && top && bottom;
}

} // namespace

TEST(GoodsSheets, EveryFieldOfTheIssueNotesHeadStandsInARuledCell)
{
    rt::dw::DataStore ds;
    ASSERT_EQ(ds.Create(layout("dw_car_boutique_xs_storage_print")), QString());
    const Band head = bandOf(ds, QStringLiteral("header"));
    int fields = 0;
    for (const Box& b : head.boxes) {
        // The company line and the title stand above the form.
        if (b.name == QLatin1String("company") || b.name == QLatin1String("title_t"))
            continue;
        EXPECT_TRUE(ruledAround(head, b)) << b.name.toStdString();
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
        for (const Box& b : bandOf(ds, QStringLiteral("header")).boxes)
            if (b.y >= 494)
                headings << ds.Describe(b.name + QStringLiteral(".text"));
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
