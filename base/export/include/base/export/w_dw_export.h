#pragma once
// The export dialog "数据导出": the list and report windows open it with their
// grid; the clerk picks a type and presses "&E导出"; the dialog asks for a
// file, writes the grid's rows there and says how it went. It stays open
// until it has exported, or "&X退出" (or Esc) closes it.
//
// Types: "EXCEL文档" (a workbook), "文本文档", "PSR报表", "HTM文档",
// "WKS(Lotus 1-2-3格式)", "WORD文档" and "PDF文档" (the grid as it prints);
// the codes XML, SQL, DB (DB1, DB2) and "pdf2" are handled although no
// shown control sets them.
//
// A successful export closes the dialog (so the next Return does not ask
// for a second file); after a failure or a cancel it stays open with the
// same choice. The file dialogs propose the grid's window title as the
// file name, in the folder last exported to.
//
// Every file is written beside its target and moved over it only when
// complete: a failed export leaves an existing file as it was and says why.
// The process's current directory is never changed.
#include "runtime/ui/controls.h"
#include "runtime/ui/window.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace rt::dw {
class DataStore;
class DataWindow;
}

namespace base {

class w_dw_export : public rt::Window {
    Q_OBJECT
public:
    w_dw_export();

    // The grid to export: the opener's, from the message object (a
    // data-window control, or a data store passed as a structure). For a
    // control, idw_data is the store it shows.
    rt::dw::DataStore* idw_data = nullptr;
    QPointer<rt::dw::DataWindow> idw_control;
    // The chosen export code; empty until a type is picked.
    QString is_type;

    rt::GroupBox* gb_1 = nullptr;
    rt::RadioButton* rb_1 = nullptr;   // "excel"
    rt::RadioButton* rb_4 = nullptr;   // "TXT"
    rt::RadioButton* rb_5 = nullptr;   // "PSR"
    rt::RadioButton* rb_11 = nullptr;  // "WKS"
    rt::RadioButton* rb_6 = nullptr;   // "HTM"
    rt::RadioButton* rb_7 = nullptr;   // "XML", hidden
    rt::RadioButton* rb_10 = nullptr;  // "SQL", hidden
    rt::RadioButton* rb_2 = nullptr;   // "word"
    rt::RadioButton* rb_3 = nullptr;   // "pdf1"
    rt::CommandButton* cb_1 = nullptr; // "&E导出", the default button
    rt::CommandButton* cb_2 = nullptr; // "&X退出", Esc presses it

    // The events of the same names call these.
    void ue_export_excel();
    void ue_export_pdf(int ai_type);
    void ue_export_word();
    void export_other(const QString& as_type);
    // cb_1's clicked: the export of the chosen type.
    void dispatch();
    // True once the running export has written its file.
    bool ib_exported = false;
    // The title of the window the grid belongs to (the opener's).
    QString gridTitle() const;

    // The Word exporter (the Word library installs it): the grid, and its
    // control when the dialog was opened on one (the progress bar stands
    // over it); 1 when the document was saved. Without one the "word" code
    // says that Word export is not available.
    using WordExporter = std::function<int(rt::dw::DataStore&, rt::dw::DataWindow*)>;
    static void setWordExporter(WordExporter exporter);
};

// Registers w_dw_export with the window registry (the shell calls it once).
void registerExportWindows();

// Opens the export dialog on a grid and returns when it has closed.
int openExportDialog(rt::dw::DataStore& grid, rt::Window* parent = nullptr);
int openExportDialog(rt::dw::DataWindow& grid, rt::Window* parent = nullptr);

} // namespace base
