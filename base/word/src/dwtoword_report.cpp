// Nested reports in the Word export: a report object is read for its row
// with its nest arguments into a store of its own, and that store is
// placed object by object, row by row, at the report object's position.
// Reports inside it are read and placed again the same way.
#include "base/word/nvo_dwtoword.h"
#include "dwtoword_numbers.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/messagebox.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace base {

namespace {

constexpr double kPointsPerPixel = 0.748;
// Reports that nest each other (or themselves) stop here.
constexpr int kMaxDepth = 6;

using detail::toLong;
bool absent(const QString& s) { return s.isEmpty() || s == QLatin1String("?") || s == QLatin1String("!"); }

// The nest arguments of a report object, each as written: quoted texts of
// (("a"),("b")), or a plain comma list.
QStringList nestArguments(const QString& described)
{
    QStringList out;
    if (absent(described))
        return out;
    if (described.contains(QLatin1Char('"'))) {
        qsizetype p = 0;
        while ((p = described.indexOf(QLatin1Char('"'), p)) >= 0) {
            const qsizetype q = described.indexOf(QLatin1Char('"'), p + 1);
            if (q < 0)
                break;
            out << described.mid(p + 1, q - p - 1).trimmed();
            p = q + 1;
        }
        return out;
    }
    QString s = described;
    s.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    for (const QString& a : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << a.trimmed();
    return out;
}

// The retrieval arguments the parent declares: name and type (lower case).
std::vector<std::pair<QString, QString>> declaredArguments(const rt::dw::DataStore& p)
{
    std::vector<std::pair<QString, QString>> out;
    const QString syntax = p.Describe(QStringLiteral("DataWindow.Syntax"));
    // The table's own declaration, not a report object's nest arguments.
    static const QRegularExpression kDeclared(QStringLiteral("(?<![\\w])arguments=\\("));
    const QRegularExpressionMatch m = kDeclared.match(syntax, syntax.indexOf(QLatin1String("table(")));
    if (!m.hasMatch())
        return out;
    qsizetype at = m.capturedEnd();
    // The list ends at the parenthesis that closes it.
    int depth = 1;
    qsizetype end = at;
    bool quoted = false;
    for (; end < syntax.size() && depth > 0; ++end) {
        const QChar c = syntax[end];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('('))
            ++depth;
        else if (!quoted && c == QLatin1Char(')'))
            --depth;
    }
    const QString list = syntax.mid(at, end - at - 1);
    qsizetype p0 = 0;
    while ((p0 = list.indexOf(QLatin1Char('('), p0)) >= 0) {
        const qsizetype p1 = list.indexOf(QLatin1Char(')'), p0);
        if (p1 < 0)
            break;
        const QString item = list.mid(p0 + 1, p1 - p0 - 1);
        const qsizetype comma = item.lastIndexOf(QLatin1Char(','));
        QString name = (comma < 0 ? item : item.left(comma)).trimmed();
        name.remove(QLatin1Char('"'));
        out.emplace_back(name, comma < 0 ? QString() : item.mid(comma + 1).trimmed().toLower());
        p0 = p1 + 1;
    }
    return out;
}

// A nest argument's value on the parent row: a column's typed item (the
// text it shows for a drop-down), else the argument evaluated on the row
// as the report shows it on screen (a literal or an expression).
rt::Value nestValue(rt::dw::DataStore& p, int row, const QString& nest)
{
    if (p.columnNumber(nest) > 0) {
        if (row < 1 || row > p.RowCount())
            return {};
        const QString style = p.Describe(nest + QStringLiteral(".Edit.Style")).toLower();
        if (style == QLatin1String("dddw") || style == QLatin1String("ddlb")) {
            const QVariant shown = nvo_dwtoword::uf_getvalue2(p, row, nest);
            return shown.isValid() ? rt::Value(shown.toString()) : rt::Value();
        }
        return p.GetItemValue(row, nest);
    }
    return p.Evaluate(nest, row);
}

} // namespace

long nvo_dwtoword::uf_report_retrieve(rt::dw::DataStore& adw, rt::dw::DataStore& ads, const QString& as_report,
                                      int ai_row)
{
    adw.AcceptText();
    return uf_childreport_retrieve(adw, ads, as_report, ai_row);
}

long nvo_dwtoword::uf_childreport_retrieve(rt::dw::DataStore& afds, rt::dw::DataStore& ads,
                                           const QString& as_report, int ai_row)
{
    static const QStringList kTyped = {QStringLiteral("number"), QStringLiteral("string"), QStringLiteral("date"),
                                       QStringLiteral("time"), QStringLiteral("datetime")};
    const auto declared = declaredArguments(afds);
    rt::Values args;
    for (const QString& nest : nestArguments(afds.Describe(as_report + QStringLiteral(".Nest_Arguments")))) {
        auto it = std::find_if(declared.begin(), declared.end(),
                               [&](const auto& d) { return d.first == nest; });
        if (it != declared.end()) {
            // The parent's own argument; a list type passes nothing.
            args.push_back(kTyped.contains(it->second) ? afds.Evaluate(nest, 1) : rt::Value());
        } else {
            args.push_back(nestValue(afds, ai_row, nest));
        }
    }
    // Every nest argument goes to the retrieval, however many there are.
    if (ads.Describe(QStringLiteral("DataWindow.Table.Select")) != QLatin1String("!")) {
        ads.SetTransObject(rt::sqlca);
        ads.RetrieveArgs(args);
    }
    // The report's filter is applied to the rows read, not only written down.
    const QString filter = ads.Describe(QStringLiteral("DataWindow.Table.Filter"));
    if (!absent(filter) && ads.SetFilter(filter) == 1)
        ads.Filter();
    return ads.RowCount();
}

QString nvo_dwtoword::uf_getvalue_report(rt::dw::DataStore& ads, int ai_row, const QString& as_column_name)
{
    return uf_getvalue(ads, ai_row, as_column_name);
}

QVariant nvo_dwtoword::uf_getvalue_report2(rt::dw::DataStore& ads, int ai_row, const QString& as_column_name)
{
    return uf_getvalue2(ads, ai_row, as_column_name);
}

QString nvo_dwtoword::uf_getcompute_report(rt::dw::DataStore& ads, int ai_row, const QString& as_columnname)
{
    return uf_getcompute(ads, ai_row, as_columnname);
}

QString nvo_dwtoword::uf_getvisible_report(rt::dw::DataStore& ads, int ai_row, const QString& as_visible)
{
    return uf_getvisible(ads, ai_row, as_visible);
}

bool nvo_dwtoword::uf_bandsheight_report(rt::dw::DataStore& ads)
{
    is_band_dwc = bandsInPageOrder(ads, &ii_detailnum_dwc);
    ii_bandheight_dwc = bandHeights(ads, is_band_dwc);
    return ii_detailnum_dwc > 0;
}

long nvo_dwtoword::uf_export_report(rt::dw::DataStore& ads, int ai_x, int ai_y)
{
    if (!ole_object || !ole_object->activeDocument() || m_reportDepth >= kMaxDepth)
        return 0;
    const QString disptype = ads.Describe(QStringLiteral("DataWindow.Units"));
    const QString style = ads.Describe(QStringLiteral("DataWindow.Processing"));
    const bool composite = style == QLatin1String("5");
    if (style != QLatin1String("0") && style != QLatin1String("1") && !composite) {
        uf_to_word_other_report(ads, ai_x, ai_y);
        return 1;
    }
    ++m_reportDepth;
    uf_bandsheight_report(ads);
    const auto bandIndex = [this](const QString& b) {
        return static_cast<int>(std::find(is_band_dwc.begin(), is_band_dwc.end(), b) - is_band_dwc.begin());
    };
    const long rows = ads.RowCount();
    const auto heightOf = [this, &bandIndex](const QString& b) {
        const int i = bandIndex(b);
        return i < static_cast<int>(ii_bandheight_dwc.size()) ? ii_bandheight_dwc[static_cast<size_t>(i)] : 0;
    };
    const int header = heightOf(QStringLiteral("header")), detail = heightOf(QStringLiteral("detail")),
              summary = heightOf(QStringLiteral("summary"));
    long placed = 0;
    QStringList objects;
    for (const QString& n : ads.Describe(QStringLiteral("DataWindow.Objects")).split(QLatin1Char('\t')))
        if (!n.trimmed().isEmpty())
            objects << n.trimmed();
    // A composite's parts grow with their rows: the parts below a part move
    // down by what it grew, so that none covers another.
    std::vector<std::pair<long, int>> grown; // bottom (layout units), pixels grown
    if (composite)
        std::stable_sort(objects.begin(), objects.end(), [&ads](const QString& a, const QString& b) {
            return toLong(ads.Describe(a + QStringLiteral(".Y"))) < toLong(ads.Describe(b + QStringLiteral(".Y")));
        });
    for (const QString& n : objects) {
        const QString band = ads.Describe(n + QStringLiteral(".Band")).toLower();
        if (band != QLatin1String("header") && band != QLatin1String("detail") && band != QLatin1String("summary") &&
            band != QLatin1String("footer"))
            continue; // group bands, background and foreground are not laid out here
        // Band tops in layout units: the header, the rows, then the summary
        // and footer below the last row.
        const long lastRow = composite ? 1 : band == QLatin1String("detail") ? rows : std::min<long>(rows, 1);
        ii_end_dwc = static_cast<int>(lastRow);
        for (long row = 1; row <= std::max<long>(lastRow, band == QLatin1String("detail") ? 0 : 1); ++row) {
            long bandTop = 0;
            if (composite)
                bandTop = band == QLatin1String("detail") ? header : band == QLatin1String("header") ? 0 : header + detail;
            else if (band == QLatin1String("detail"))
                bandTop = header + (row - 1) * detail;
            else if (band == QLatin1String("summary"))
                bandTop = header + rows * detail;
            else if (band == QLatin1String("footer"))
                bandTop = header + rows * detail + summary;
            const int valueRow = composite ? 0 : static_cast<int>(band == QLatin1String("detail") ? row
                                                  : band == QLatin1String("header") ? std::min<long>(1, rows)
                                                                                     : rows);
            const QString v = ads.Describe(n + QStringLiteral(".Visible"));
            if (v == QLatin1String("0") || (valueRow > 0 && uf_getvisible_report(ads, valueRow, v) == QLatin1String("0")))
                continue;
            const QString type = ads.Describe(n + QStringLiteral(".Type")).trimmed().toLower();
            if (valueRow == 0 && (type == QLatin1String("column") || type == QLatin1String("compute")))
                continue; // no row to show
            const long yUnits = toLong(ads.Describe(n + QStringLiteral(".Y")));
            const long xUnits = toLong(ads.Describe(n + QStringLiteral(".X")));
            const double x = (uf_zhuanxiangshu(disptype, xUnits, QStringLiteral("X")) + ai_x) * kPointsPerPixel;
            int shift = 0;
            for (const auto& [bottom, px] : grown)
                if (bottom <= yUnits)
                    shift += px;
            const int topPx =
                ai_y + shift + static_cast<int>(uf_zhuanxiangshu(disptype, bandTop, QStringLiteral("Y")));
            const double y = (uf_zhuanxiangshu(disptype, yUnits, QStringLiteral("Y")) + topPx) * kPointsPerPixel;
            const double w =
                uf_zhuanxiangshu(disptype, toLong(ads.Describe(n + QStringLiteral(".Width"))), QStringLiteral("X")) *
                kPointsPerPixel;
            const double h =
                uf_zhuanxiangshu(disptype, toLong(ads.Describe(n + QStringLiteral(".Height"))), QStringLiteral("Y")) *
                kPointsPerPixel;
            if (type == QLatin1String("report")) {
                // The inner report keeps its own store; this report's band
                // state is read again after it returns.
                rt::dw::DataStore child;
                if (child.DataObject(ads.Describe(n + QStringLiteral(".DataObject"))) == 1) {
                    uf_childreport_retrieve(ads, child, n, valueRow);
                    const int cx = ai_x + static_cast<int>(uf_zhuanxiangshu(disptype, xUnits, QStringLiteral("X")));
                    const int cy = topPx + static_cast<int>(uf_zhuanxiangshu(disptype, yUnits, QStringLiteral("Y")));
                    placed += uf_export_report(child, cx, cy);
                    const long objHeight = toLong(ads.Describe(n + QStringLiteral(".Height")));
                    const int extra = reportHeightPx(child) -
                                      static_cast<int>(uf_zhuanxiangshu(disptype, objHeight, QStringLiteral("Y")));
                    if (composite && extra > 0)
                        grown.emplace_back(yUnits + objHeight, extra);
                }
                uf_bandsheight_report(ads);
                continue;
            }
            drawObject(ads, n, std::max(valueRow, 1), x, y, w, h, disptype, ai_x, topPx, 0);
            ++placed;
        }
    }
    --m_reportDepth;
    return placed;
}

void nvo_dwtoword::uf_to_word_other_report(rt::dw::DataStore& ads, int ai_x, int ai_y)
{
    // A graph or crosstab goes over as one picture where the report object
    // stands, in the document being filled.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("temp.png"));
    bool saved = false;
    if (scratch.isValid()) {
        rt::dw::Renderer r(ads);
        const QImage img = r.renderPage(1);
        saved = !img.isNull() && img.save(path, "PNG") && QFileInfo(path).size() > 0;
    }
    if (!saved) {
        rt::MessageBox(QStringLiteral("保存错误"), QStringLiteral("保存严重错误，请与管理员联系!"));
        return;
    }
    const QImage img(path);
    ole_object->activeDocument()->addPicture(path, false, true, ai_x * kPointsPerPixel, ai_y * kPointsPerPixel,
                                             img.width() * kPointsPerPixel, img.height() * kPointsPerPixel);
}

int nvo_dwtoword::reportHeightPx(rt::dw::DataStore& ads)
{
    const QString units = ads.Describe(QStringLiteral("DataWindow.Units"));
    long h = 0;
    for (const char* b : {"Header", "Summary", "Footer"})
        h += toLong(ads.Describe(QStringLiteral("DataWindow.") + QLatin1String(b) + QStringLiteral(".Height")));
    h += std::max<long>(ads.RowCount(), 1) * toLong(ads.Describe(QStringLiteral("DataWindow.Detail.Height")));
    return static_cast<int>(uf_zhuanxiangshu(units, h, QStringLiteral("Y")));
}

void nvo_dwtoword::exportReportObject(rt::dw::DataStore& adw, const QString& name, int row, int leftPx, int topPx)
{
    rt::dw::DataStore nested;
    if (nested.DataObject(adw.Describe(name + QStringLiteral(".DataObject"))) != 1)
        return;
    uf_report_retrieve(adw, nested, name, row);
    uf_export_report(nested, leftPx, topPx);
}

} // namespace base
