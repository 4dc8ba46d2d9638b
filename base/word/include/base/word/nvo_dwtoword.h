#pragma once
// The Word export of a data window: free-form layouts are redrawn as they
// print, page by page, each static text, column and computed field a
// positioned text box and each picture, line and shape its Word
// counterpart; grids are redrawn the same way, each header text and cell
// a box where it prints; other layouts go over as pictures of their pages.
// (uf_grid_to_word builds a grid as one Word table; the export does not
// use it.)
//
// Word is driven through the automation layer of word_automation.h; the
// finished document stays in application() (visible, unsaved) for the
// caller to save.
#include "base/uo_hprogressbar.h"
#include "base/word/word_automation.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace rt::dw {
class DataStore;
class DataWindow;
class Renderer;
}

namespace base {


class nvo_dwtoword {
public:
    nvo_dwtoword();
    ~nvo_dwtoword();

    // The whole export. Ends without a document when the data window has no
    // rows; "OLE错误" when Word cannot be reached.
    void uf_datawindow_to_word(rt::dw::DataStore& adw);
    // A grid as one table: a header row of the objects' tags and a row per
    // row, one column per column or computed field of the detail band (but
    // one named "asd"), hidden ones included, in the order of the object
    // list. The progress bar stands over the grid while the table is
    // built (none for a grid without rows). 1 built, 0 no rows / no Word /
    // no column.
    int uf_grid_to_word(rt::dw::DataWindow& adw);
    // A layout of any other kind (a composite report, a crosstab, a graph)
    // as pictures of its printed pages in a new document with no margins.
    void uf_to_word_other(rt::dw::DataStore& adw);

    // Units ("0" layout units, "1" pixels, "2" 1/1000 inch, "3" 1/1000 cm).
    static long uf_zhuanhuan(const QString& as_ytype, const QString& as_mtype, long al_num, const QString& as_xy);
    static long uf_zhuanxiangshu(const QString& as_type, long al_num, const QString& as_xy);
    static long uf_zhuan_pbunit(const QString& as_disptype, long al_num, const QString& as_xy);
    static long uf_getrgb(long al_color, const QString& as_str);
    static long uf_cncharnum(const QString& as_string);

    // Values of objects on a row.
    static QString uf_getvisible(rt::dw::DataStore& adw, int ai_row, const QString& as_visible);
    static QString uf_getcompute(rt::dw::DataStore& adw, int ai_row, const QString& as_columnname);
    static QString uf_getvalue(rt::dw::DataStore& adw, int ai_row, const QString& as_column_name);
    static QVariant uf_getvalue2(rt::dw::DataStore& adw, int ai_row, const QString& as_column_name);

    // Bands and heights (layout units).
    bool uf_bandsheight(rt::dw::DataStore& adw); // false: a band list it cannot order
    long uf_frontbandheight(rt::dw::DataStore& adw, const QString& as_band, int ai_row);
    double uf_get_columnheight(rt::dw::DataStore& adw, int ai_row, const QString& as_columnname,
                               const QString& as_disptype);
    int uf_linecount(rt::dw::DataStore& adw, int ai_row, const QString& as_columnname, const QString& as_disptype);

    // Nested reports. The two retrievals fill ads (its DataObject already
    // set to the report object's) with the rows the report object shows for
    // the parent row, every nest argument passed; both return ads' rows.
    long uf_report_retrieve(rt::dw::DataStore& adw, rt::dw::DataStore& ads, const QString& as_report, int ai_row);
    long uf_childreport_retrieve(rt::dw::DataStore& afds, rt::dw::DataStore& ads, const QString& as_report,
                                 int ai_row);
    static QString uf_getvalue_report(rt::dw::DataStore& ads, int ai_row, const QString& as_column_name);
    static QVariant uf_getvalue_report2(rt::dw::DataStore& ads, int ai_row, const QString& as_column_name);
    static QString uf_getcompute_report(rt::dw::DataStore& ads, int ai_row, const QString& as_columnname);
    static QString uf_getvisible_report(rt::dw::DataStore& ads, int ai_row, const QString& as_visible);
    // The report's bands in page order (header, group headers outermost
    // first, detail, group trailers innermost first, summary, footer) into
    // is_band_dwc with their heights; false for a list it cannot order.
    bool uf_bandsheight_report(rt::dw::DataStore& ads);
    // How far band as_band lies below the top of the report for row ai_row.
    long uf_frontbandheight_report(rt::dw::DataStore& ads, const QString& as_band, int ai_row);
    // The height the text of an object needs on a row (auto-sizing objects
    // by their wrapped lines), in the report's units as_disptype.
    double uf_get_columnheight_report(rt::dw::DataStore& ads, int ai_row, const QString& as_columnname,
                                      const QString& as_disptype);
    // The lines the object's text takes at its width and font, at least 1.
    int uf_linecount_report(rt::dw::DataStore& ads, int ai_row, const QString& as_columnname, const QString& as_disptype);
    // Places the nested report's objects in the open document with its top
    // left corner at (ai_x, ai_y) pixels of the page; the objects placed.
    long uf_export_report(rt::dw::DataStore& ads, int ai_x, int ai_y);
    // A report of another style: one picture at (ai_x, ai_y) pixels.
    void uf_to_word_other_report(rt::dw::DataStore& ads, int ai_x, int ai_y);

    std::vector<QString> is_band_dwc;
    std::vector<int> ii_bandheight_dwc;
    int ii_detailnum_dwc = 0;
    int ii_end_dwc = 1;

    // The Word application of the last export (null before one, or when
    // the export ended before Word was reached).
    word::Application* application() const { return ole_object.get(); }
    word::Document* document() const { return ole_object ? ole_object->activeDocument() : nullptr; }

    // Shows the progress bar uo_jdt centred over the grid being exported,
    // on its window, in front of the window's controls; the export's
    // status and progress go to it until uf_closeposition (or the end of
    // the exporter) hides and destroys it.
    void uf_setposition(rt::dw::DataWindow& adw);
    void uf_closeposition();
    uo_hprogressbar* progressBar() const { return uo_jdt.data(); }

    // The progress of the running or last export: "<n>%" and the fraction.
    QString progressText() const { return m_progressText; }
    double progressFraction() const { return m_progress; }
    QString statusText() const { return m_status; }

    // The bands of a layout in page order; *detail the detail band's
    // index from 1, 0 (and no bands) for a list that cannot be ordered.
    static std::vector<QString> bandsInPageOrder(rt::dw::DataStore& ads, int* detail);
    static std::vector<int> bandHeights(rt::dw::DataStore& ads, const std::vector<QString>& bands);
    // The lines `text` takes in object `name`'s width and font.
    static int wrappedLines(rt::dw::DataStore& adw, const QString& name, const QString& text, const QString& as_disptype);
    std::vector<QString> is_band;
    std::vector<int> ii_bandheight;
    int ii_detailnum = 0;
    int ii_end = 1;
    int ii_nowpage = 1;

private:
    bool connect();
    void setProgress(double fraction);
    void setStatus(const QString& text);
    QPointer<uo_hprogressbar> uo_jdt;
    void drawObject(rt::dw::DataStore& adw, const QString& name, int row, double x, double y, double w, double h,
                    const QString& disptype, int left, int top, long fheight);

    void exportReportObject(rt::dw::DataStore& adw, const QString& name, int row, int leftPx, int topPx);
    int m_reportDepth = 0;
    int reportHeightPx(rt::dw::DataStore& ads); // a nested report's full height, pixels

    std::unique_ptr<word::Application> ole_object;
    std::unique_ptr<rt::dw::Renderer> m_pages; // pages of the running export
    struct PageCache;
    std::unique_ptr<PageCache> m_cache;
    // Where the printed page puts a band for a row: its top below the top
    // margin, layout units; nothing when the band is not printed for it.
    bool bandPrinted(const QString& band, int row, long* top);
    void clearPages();
    QString m_progressText, m_status;
    QString m_units; // the exported layout's unit code
    double m_progress = 0;
};

// The export dialog's Word export: asks for a .docx file ("选择保存文件"),
// exports adw into it, with the progress bar over `control` when given,
// and opens the saved document in the desktop's program for it (when
// there is none, a message tells where the file is); says when the file
// cannot be written. 1 saved, 0 nothing to save (cancelled, no rows),
// -1 failed.
int f_export_word(rt::dw::DataStore& adw, rt::dw::DataWindow* control = nullptr);

// Installs f_export_word as the export dialog's Word exporter.
void registerWordExport();

} // namespace base
