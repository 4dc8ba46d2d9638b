// Band order and heights, the offset of a band for a row on its page, and
// the height a wrapped text needs.
#include "base/word/nvo_dwtoword.h"
#include "dwtoword_numbers.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/render.h"
#include "runtime/units.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cmath>
#include <map>

namespace base {

// Works out where a band starts on its page and how tall an object's text makes it, in figures the
// export driver turns into Word coordinates. uf_bandsheight has to run first: it fills is_band and
// ii_bandheight, which share their indexes, and uf_frontbandheight adds them up. While m_pages
// holds a renderer, uf_frontbandheight asks bandPrinted first and falls back on the sums when that
// finds no such band. PageCache keeps a page's drawn items, so that the renderer is asked once per
// page and not for each object and row.
struct nvo_dwtoword::PageCache {
    std::map<int, std::vector<rt::dw::DrawnItem>> items;
};

// Defined here because PageCache is complete only in this file, which a std::unique_ptr to it
// needs when it is destroyed.
nvo_dwtoword::nvo_dwtoword() = default;
// The progress bar belongs to the grid's window, not to this object, so it has to be closed here
// or it would stay on the screen.
nvo_dwtoword::~nvo_dwtoword() { uf_closeposition(); }

// The cached items describe the pages of this one renderer, so both go together; a cache left
// behind would answer for the next layout with the old page numbers. Afterwards bandPrinted
// returns false until m_pages is set again.
void nvo_dwtoword::clearPages()
{
    m_cache.reset();
    m_pages.reset();
}

namespace {
using detail::toLong;
// Picks out the bands of the first group level, such as "header.1" and "trailer.1"; "header.2"
// does not count.
bool endsInOne(const QString& band) { return band.endsWith(QLatin1Char('1')); }
} // namespace

// Turns the list into the order from the top of a page to its bottom and sets *detail to the
// detail band's position, counted from 1. Header, detail, summary, footer, header.1, trailer.1,
// header.2, trailer.2 becomes header, header.1, header.2, detail, trailer.2, trailer.1, summary,
// footer, with *detail = 4. An empty result always comes with *detail = 0.
std::vector<QString> nvo_dwtoword::bandsInPageOrder(rt::dw::DataStore& ads, int* detail)
{
    *detail = 0;
    std::vector<QString> out;
    for (const QString& raw : ads.Describe(QStringLiteral("DataWindow.Bands")).split(QLatin1Char('\t'))) {
        const QString b = raw.trimmed();
        if (b.isEmpty() || b == QLatin1String("background") || b == QLatin1String("foreground"))
            continue;
        out.push_back(b);
        if (b == QLatin1String("detail"))
            *detail = static_cast<int>(out.size());
    }
    const int count = static_cast<int>(out.size());
    auto at = [&out](int i) -> QString& { return out[static_cast<size_t>(i - 1)]; };
    if (*detail == 0)
        return {};
    // Group headers go before the detail band, in group order.
    for (int n = *detail + 1; n <= count; ++n) {
        if (at(n).startsWith(QLatin1Char('h'))) {
            const QString name = at(n);
            // Moves the detail band and everything up to n down one place, which frees the detail
            // band's old place for the group header; the detail position then grows by one.
            for (int m = n; m >= *detail + 1; --m)
                at(m) = at(m - 1);
            at(*detail) = name;
            ++*detail;
        }
    }
    int footer = 0, summary = 0;
    // The search starts two places after the detail band because the summary is taken to stand
    // just before the footer.
    for (int n = *detail + 2; n <= count; ++n)
        if (at(n) == QLatin1String("footer")) {
            footer = n;
            summary = n - 1;
            break;
        }
    // A list without summary and footer after the detail band cannot be
    // put in page order.
    if (footer == 0) {
        *detail = 0;
        return {};
    }
    // Whatever follows the footer moves up two places, over summary and footer, which leaves the
    // last two places free for them. With 8 bands and the footer at 6, the trailers at 7 and 8 go
    // to 5 and 6.
    for (int n = footer; n <= count - 1; ++n)
        at(n - 1) = at(n + 1);
    // Trailers in reverse group order.
    for (int n = summary; n <= (count + summary - 2) * 0.5; ++n)
        std::swap(at(n), at(count + summary - n - 2));
    at(count - 1) = QStringLiteral("summary");
    at(count) = QStringLiteral("footer");
    return out;
}

std::vector<int> nvo_dwtoword::bandHeights(rt::dw::DataStore& ads, const std::vector<QString>& bands)
{
    std::vector<int> out;
    for (const QString& b : bands)
        out.push_back(static_cast<int>(toLong(ads.Describe(QStringLiteral("DataWindow.") + b + QStringLiteral(".Height")))));
    return out;
}

// Returns false when the bands could not be put in order; both lists are then empty. ii_detailnum
// counts from 1, so the detail band's height is at ii_detailnum - 1.
bool nvo_dwtoword::uf_bandsheight(rt::dw::DataStore& adw)
{
    // Filled afresh: nothing of an earlier layout's list stays behind.
    is_band = bandsInPageOrder(adw, &ii_detailnum);
    ii_bandheight = bandHeights(adw, is_band);
    return ii_detailnum > 0;
}

// Looks up the band among the items the renderer drew for the row's page. The summary is sought on
// the last page whatever the row. False means that there is no renderer, no such page or no such
// band for the row, and *top is then left alone; the driver uses this to skip group bands on rows
// where none is printed.
bool nvo_dwtoword::bandPrinted(const QString& band, int row, long* top)
{
    if (!m_pages)
        return false;
    if (!m_cache)
        m_cache = std::make_unique<PageCache>();
    const bool summary = band == QLatin1String("summary");
    const int page = summary ? m_pages->pageCount() : m_pages->pageOfRow(row);
    if (page < 1)
        return false;
    auto it = m_cache->items.find(page);
    if (it == m_cache->items.end())
        it = m_cache->items.emplace(page, m_pages->pageItems(page)).first;
    for (const rt::dw::DrawnItem& item : it->second) {
        if (item.kind != rt::dw::DrawnItem::Kind::Band || item.band != band || (!summary && item.row != row))
            continue;
        // The driver adds the top margin itself, so it is taken off here: a band drawn at 130
        // pixels under a margin of 30 gives 100, which is then converted to the layout's units.
        const long px = std::lround(item.rect.top() - m_pages->pageSetup().margins.top());
        const QString units = m_units.isEmpty() ? QStringLiteral("1") : m_units;
        *top = uf_zhuanhuan(QStringLiteral("1"), units, px, QStringLiteral("y"));
        return true;
    }
    return false;
}

// Gives the distance from the top of the page's printed area to the band, in the layout's units.
// For row bands it also moves the Word selection to the row's page, since new shapes land on the
// page where the selection stands.
long nvo_dwtoword::uf_frontbandheight(rt::dw::DataStore& adw, const QString& as_band, int ai_row)
{
    int row = ai_row;
    if (as_band == QLatin1String("summary"))
        row = static_cast<int>(adw.RowCount());
    const bool rowBand = as_band == QLatin1String("detail") || endsInOne(as_band);
    if (rowBand) {
        const int page = m_pages ? m_pages->pageOfRow(row) : static_cast<int>(adw.page(row));
        // ii_nowpage has to follow each move of the selection, or a later object would be added on
        // the wrong page.
        if (page > 0 && page != ii_nowpage && ole_object) {
            ole_object->goTo(word::wdGoToPage, word::wdGoToAbsolute, page);
            ii_nowpage = page;
        }
    }
    // The printed page knows where the band stands for the row.
    if (long top = 0; (rowBand || as_band == QLatin1String("summary")) && bandPrinted(as_band, row, &top))
        return top;
    const long pageFirst = m_pages ? m_pages->rowsOnPage(m_pages->pageOfRow(row)).first : adw.pageRange(row).first;
    const int start = static_cast<int>(pageFirst > 0 ? pageFirst : 1);
    auto rowHeight = [&adw](int r) {
        return toLong(adw.Describe(QStringLiteral("Evaluate('RowHeight()',%1)").arg(r)));
    };
    long ret = 0;
    // Bands above the wanted one count once. The detail band takes the row's evaluated height, as
    // its rows can differ.
    for (size_t i = 0; i < is_band.size() && is_band[i] != as_band; ++i)
        ret += is_band[i] == QLatin1String("detail") ? rowHeight(row) : ii_bandheight[i];
    // With a header of 100, header.1 of 80, rows of 90 and a page starting at row 5, the detail
    // band of row 7 stands at 100 + 80, plus 2 * 80 for the group bands and 2 * 90 for rows 5 and
    // 6: 520.
    if (rowBand || as_band == QLatin1String("summary")) {
        // One group band per row above this one on the page (none for the
        // page's first row).
        const int before = std::max(0, row - start);
        for (size_t i = 0; i < is_band.size(); ++i)
            if (endsInOne(is_band[i]))
                ret += static_cast<long>(before) * ii_bandheight[i];
        for (int r = start; r <= row - 1; ++r)
            ret += rowHeight(r);
    }
    return ret;
}

// A line takes (font height + 1) * 6 units, the sign of the font height dropped: -9 gives 60 for
// one line and 120 for two. Only an object with Height.AutoSize counts its lines; any other has
// one.
double nvo_dwtoword::uf_get_columnheight(rt::dw::DataStore& adw, int ai_row, const QString& name,
                                         const QString& as_disptype)
{
    const long fontHeight = std::labs(toLong(adw.Describe(name + QStringLiteral(".Font.Height"))));
    const int lines = adw.Describe(name + QStringLiteral(".Height.AutoSize")) == QLatin1String("yes")
                          ? uf_linecount(adw, ai_row, name, as_disptype)
                          : 1;
    const long units = lines * (fontHeight + 1) * 6;
    if (as_disptype == QLatin1String("0"))
        return units;
    if (as_disptype == QLatin1String("1"))
        return rt::unitsToPixels(static_cast<int>(units), rt::Axis::Y);
    if (as_disptype == QLatin1String("2"))
        return rt::unitsToPixels(static_cast<int>(std::lround(units * 0.096)), rt::Axis::Y);
    if (as_disptype == QLatin1String("3"))
        return rt::unitsToPixels(static_cast<int>(std::lround(units * 0.0378)), rt::Axis::Y);
    return 0;
}

// Lays the text out in the object's own font and width and counts the lines, never fewer than one,
// even for an empty text.
int nvo_dwtoword::wrappedLines(rt::dw::DataStore& adw, const QString& name, const QString& text,
                               const QString& as_disptype)
{
    const long widthUnits =
        uf_zhuan_pbunit(as_disptype, toLong(adw.Describe(name + QStringLiteral(".Width"))), QStringLiteral("x"));
    const int widthPx = std::max(1, rt::unitsToPixels(static_cast<int>(widthUnits), rt::Axis::X));
    // Font metrics need a QGuiApplication; without one only the line breaks in the text are
    // counted, so "a\nb" gives 2 and long lines are not wrapped.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::max(1, static_cast<int>(text.count(QLatin1Char('\n'))) + 1);
    QFont font(adw.Describe(name + QStringLiteral(".Font.Face")));
    const long h = toLong(adw.Describe(name + QStringLiteral(".Font.Height")));
    // A negative height is a size in points, a positive one a height in layout units; 0 leaves the
    // default size.
    if (h < 0)
        font.setPointSize(static_cast<int>(-h));
    else if (h > 0)
        font.setPixelSize(static_cast<int>(std::max(1, rt::unitsToPixels(static_cast<int>(h), rt::Axis::Y))));
    const long weight = toLong(adw.Describe(name + QStringLiteral(".Font.Weight")));
    if (weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<long>(weight, 100, 900)));
    font.setItalic(adw.Describe(name + QStringLiteral(".Font.Italic")) == QLatin1String("1"));
    const QFontMetrics fm(font);
    // The box is made so high that only its width shapes the text.
    const QRect r = fm.boundingRect(QRect(0, 0, widthPx, 1 << 20), Qt::TextWordWrap, text);
    // Rounds to the nearest line, since the measured height need not be a whole multiple of the
    // spacing: 47 pixels at a spacing of 16 gives 55 / 16 = 3, where plain division would give 2.
    const int lines = fm.lineSpacing() > 0 ? (r.height() + fm.lineSpacing() / 2) / fm.lineSpacing() : 1;
    return std::max(1, lines);
}

// The row matters only for columns and computed fields; a text object is measured by its own text,
// so the driver may pass row 0. Other types count as one line.
int nvo_dwtoword::uf_linecount(rt::dw::DataStore& adw, int ai_row, const QString& name, const QString& as_disptype)
{
    const QString type = adw.Describe(name + QStringLiteral(".Type")).trimmed().toLower();
    QString text;
    if (type == QLatin1String("text"))
        text = adw.Describe(name + QStringLiteral(".Text"));
    else if (type == QLatin1String("column") || type == QLatin1String("compute"))
        text = uf_getvalue(adw, ai_row, name);
    return wrappedLines(adw, name, text, as_disptype);
}

// ---- the twins for a nested report ---------------------------------------------

long nvo_dwtoword::uf_frontbandheight_report(rt::dw::DataStore& ads, const QString& as_band, int ai_row)
{
    // Works on the nested report's own lists, so those of the outer layout stay intact while its
    // export goes on. There is no lookup of printed bands and no move of the selection here.
    const long pageFirst = ads.pageRange(ai_row).first;
    const int start = static_cast<int>(pageFirst > 0 ? pageFirst : 1);
    auto rowHeight = [&ads](int r) {
        return toLong(ads.Describe(QStringLiteral("Evaluate('RowHeight()',%1)").arg(r)));
    };
    long ret = 0;
    for (size_t i = 0; i < is_band_dwc.size() && is_band_dwc[i] != as_band; ++i)
        ret += is_band_dwc[i] == QLatin1String("detail") ? rowHeight(ai_row) : ii_bandheight_dwc[i];
    // On a page starting at row 1, row 4 adds 2 sets of group bands and the heights of rows 1 to
    // 3.
    if (as_band == QLatin1String("detail") || as_band == QLatin1String("summary") || endsInOne(as_band)) {
        // The level-1 group bands between the page's first row and this
        // one, and the rows before it; never a negative count.
        const long groups = std::max(0, ai_row - start - 1);
        for (size_t i = 0; i < is_band_dwc.size(); ++i)
            if (endsInOne(is_band_dwc[i]))
                ret += groups * ii_bandheight_dwc[i];
        for (int r = start; r <= ai_row - 1; ++r)
            ret += rowHeight(r);
    }
    return ret;
}

double nvo_dwtoword::uf_get_columnheight_report(rt::dw::DataStore& ads, int ai_row, const QString& as_columnname,
                                                const QString& as_disptype)
{
    const long fontHeight = std::labs(toLong(ads.Describe(as_columnname + QStringLiteral(".Font.Height"))));
    const int lines = ads.Describe(as_columnname + QStringLiteral(".Height.AutoSize")) == QLatin1String("yes")
                          ? uf_linecount_report(ads, ai_row, as_columnname, as_disptype)
                          : 1;
    const long units = lines * (fontHeight + 1) * 6;
    if (as_disptype == QLatin1String("0"))
        return units;
    // The other units all go through whole pixels, so the results for thousandths carry that
    // rounding: 48 pixels gives 500 thousandths of an inch.
    const int px = rt::unitsToPixels(static_cast<int>(units), rt::Axis::Y);
    if (as_disptype == QLatin1String("1"))
        return px;
    // 96 pixels to the inch: a thousandth of an inch is 0.096 pixel, a
    // thousandth of a centimetre 0.0378.
    if (as_disptype == QLatin1String("2"))
        return px / 0.096;
    if (as_disptype == QLatin1String("3"))
        return px / 0.0378;
    return 0;
}

// Differs from uf_linecount only in reading values through uf_getvalue_report; the wrapping itself
// is shared.
int nvo_dwtoword::uf_linecount_report(rt::dw::DataStore& ads, int ai_row, const QString& as_columnname,
                                      const QString& as_disptype)
{
    const QString type = ads.Describe(as_columnname + QStringLiteral(".Type")).trimmed().toLower();
    QString text;
    if (type == QLatin1String("text"))
        text = ads.Describe(as_columnname + QStringLiteral(".Text"));
    else if (type == QLatin1String("column") || type == QLatin1String("compute"))
        text = uf_getvalue_report(ads, ai_row, as_columnname);
    return wrappedLines(ads, as_columnname, text, as_disptype);
}

} // namespace base
