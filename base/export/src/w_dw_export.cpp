// The export dialog w_dw_export.
#include "base/export/w_dw_export.h"

#include "base/export/f_export_excel.h"
#include "base/export/file_services.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/render.h"
#include "runtime/gbk.h"
#include "runtime/text.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/registry.h"

#include <QFileInfo>
#include <QPrinter>

#include <any>
#include <cerrno>
#include <optional>

namespace base {

namespace {

// Lets the user pick a file type and exports one grid to it. The open handler takes the grid from
// the message parameter, either a data window control or a bare data store, and the radio buttons
// put a code into is_type. The export button calls dispatch, which triggers the event that belongs
// to the code; its handler does the export and sets ib_exported on success. dispatch then reads
// that flag to close the dialog or leave it open. openExportDialog is the way in for callers with
// either kind of grid.
const QString kTip = QStringLiteral("提示");
const QString kInfo = QStringLiteral("提示信息");

// The exporter is a function-local static, built at the first call, so setWordExporter also works
// when it runs during another file's static initialization.
w_dw_export::WordExporter& wordExporter()
{
    static w_dw_export::WordExporter e;
    return e;
}

// The codes are matched by exact case. An unknown code gives nullopt, which export_other turns
// into its failure message without writing.
std::optional<rt::dw::SaveAsType> formatOf(const QString& code)
{
    using T = rt::dw::SaveAsType;
    if (code == QLatin1String("TXT"))
        return T::Text;
    if (code == QLatin1String("PSR"))
        return T::PSR;
    if (code == QLatin1String("HTM"))
        return T::HTMLTable;
    if (code == QLatin1String("XML"))
        return T::XML;
    if (code == QLatin1String("SQL"))
        return T::SQLInsert;
    if (code == QLatin1String("WKS"))
        return T::WKS;
    if (code == QLatin1String("DB"))
        return T::dBASE3;
    return std::nullopt;
}

// A web page's title: the title of the window the grid belongs to, in
// place of the data-window object's name.
QByteArray withTitle(const QByteArray& page, const QString& title)
{
    if (title.isEmpty())
        return page;
    QString text = QString::fromUtf8(page);
    const qsizetype open = text.indexOf(QLatin1String("<title>"));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("</title>"), open);
    // Without a complete title element the page goes back unchanged.
    if (close < 0)
        return page;
    // The 7 is the length of the opening tag. In "<title>d_1</title>" open is 0 and close is 10,
    // so the 3 characters from position 7 are replaced. The escaping keeps a title with & or <
    // from breaking the markup.
    text.replace(open + 7, close - open - 7, rt::xmlCharacters(title).toHtmlEscaped());
    return text.toUtf8();
}

// Writes the grid in one save-as format, replacing `path` only with a
// complete file. The bytes are written here, every write checked.
bool saveGrid(const rt::dw::DataStore& grid, const QString& path, rt::dw::SaveAsType type, const QString& title,
              QString& why)
{
    return writeReplacing(
        path,
        [&](const QString& scratch, QString& err) {
            QByteArray bytes;
            // A failure here leaves err untouched, so the user may see the failure message without
            // a reason. Nothing has been written to the scratch file at this point.
            if (grid.SaveAsBytes(bytes, type, true) != 1)
                return false;
            if (type == rt::dw::SaveAsType::HTMLTable)
                bytes = withTitle(bytes, title);
            return writeAllBytes(scratch, bytes, err);
        },
        why);
}

// Why a Lotus worksheet cannot hold the grid whole (8192 rows with the
// heading row, 256 columns, labels of 239 bytes in the double-byte code
// page), or nothing: a worksheet that would lose rows, columns or text is
// not written.
QString wksRefusal(const rt::dw::DataStore& grid)
{
    const long rows = grid.RowCount();
    // The heading takes one row of the sheet: 8191 data rows make 8192 and pass, 8192 make 8193
    // and are refused.
    if (rows + 1 > 8192)
        return QStringLiteral("WKS工作表最多容纳8191行数据，这里有%1行，请改用EXCEL文档").arg(rows);
    const int columns = grid.columnCountOf();
    if (columns > 256)
        return QStringLiteral("WKS工作表最多容纳256列数据，这里有%1列，请改用EXCEL文档").arg(columns);
    for (int c = 1; c <= columns; ++c) {
        // Only string columns can fail the text checks below, so the cell-by-cell scan skips the
        // others.
        if (grid.columnTypeOf(c) != rt::Type::String)
            continue;
        for (long r = 1; r <= rows; ++r) {
            const QString text = grid.GetItemString(r, c);
            bool encodable = true;
            // Going through UCS-4 checks a character outside the 16-bit range as one code, not as
            // two surrogate halves. ASCII passes directly; for the rest a gbkCode of 0 means the
            // code page has no such character.
            for (char32_t u : text.toUcs4())
                encodable = encodable && (u < 0x80 || rt::gbkCode(u) != 0);
            // The limit counts bytes, not characters: 119 Chinese characters of two bytes take 238
            // and fit, 120 take 240 and do not. The message quotes the first 20 characters so that
            // the user can find the cell.
            if (!encodable || rt::gbkLength(text) > 239)
                return QStringLiteral("第%1行的“%2”WKS工作表容纳不下，请改用EXCEL文档").arg(r).arg(text.left(20));
        }
    }
    return {};
}

// Prints the grid into a PDF file as the print preview prints it (pages,
// orientation, margins, headers on every page), the old file replaced only
// by a complete new one.
bool printGridToPdf(const rt::dw::DataStore& grid, rt::dw::DataWindow* control, const QString& path, QString& why)
{
    return writeReplacing(
        path,
        [&](const QString& scratch, QString& err) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(scratch);
            printer.setDocName(grid.Describe(QStringLiteral("DataWindow.Print.DocumentName")));
            // Cleared just before printing, so that an error number left by some earlier call is
            // not reported as the cause of this failure.
            errno = 0;
            // With a control, the control prints itself and grid supplies only the document name;
            // a bare data store goes through a Renderer.
            const int rc = control ? control->Print(printer) : rt::dw::Renderer(grid).print(printer);
            // A missing file also has size 0 here, so a print that reports success but leaves no
            // output still counts as failed.
            if (rc != 1 || QFileInfo(scratch).size() == 0) {
                if (errno != 0)
                    err = writeFailureText(errno, scratch);
                return false;
            }
            return true;
        },
        why);
}

QString withReason(const QString& text, const QString& why)
{
    return why.isEmpty() ? text : text + QStringLiteral("\r\n") + why;
}

// Creates one control of type T and returns it with its own type, so the constructor can store it
// in the matching member. The four numbers at the end of a call are x, y, width and height.
template <class T> T* place(w_dw_export* w, const QString& name, const QString& text, int x, int y, int width,
                            int height)
{
    auto* c = new T(w, name);
    c->setText(text);
    c->Move(x, y);
    c->Resize(width, height);
    c->setFont(QStringLiteral("宋体"), -9, 400);
    return c;
}

} // namespace

// The exporter is shared by all dialogs of the process. Passing an empty one makes ue_export_word
// answer that Word export is not available.
void w_dw_export::setWordExporter(WordExporter exporter) { wordExporter() = std::move(exporter); }

w_dw_export::w_dw_export() : rt::Window(QStringLiteral("w_dw_export"))
{
    setWindowType(rt::WindowType::Response);
    setTitle(QStringLiteral("数据导出"));
    setTitleBar(true);
    setControlMenu(true);
    setMinBox(false);
    setMaxBox(false);
    setResizable(false);
    setCenter(true);
    setBackColor(67108864);
    setIcon(QStringLiteral("AppIcon!"));
    Resize(1947, 884);

    gb_1 = place<rt::GroupBox>(this, QStringLiteral("gb_1"), QStringLiteral("导出类型选择"), 32, 28, 1861, 588);
    rb_1 = place<rt::RadioButton>(this, QStringLiteral("rb_1"), QStringLiteral("EXCEL文档"), 128, 96, 402, 60);
    rb_4 = place<rt::RadioButton>(this, QStringLiteral("rb_4"), QStringLiteral("文本文档"), 128, 192, 603, 60);
    rb_5 = place<rt::RadioButton>(this, QStringLiteral("rb_5"), QStringLiteral("PSR报表"), 128, 288, 603, 60);
    rb_11 = place<rt::RadioButton>(this, QStringLiteral("rb_11"), QStringLiteral("WKS(Lotus 1-2-3格式)"), 128, 384,
                                   840, 60);
    rb_6 = place<rt::RadioButton>(this, QStringLiteral("rb_6"), QStringLiteral("HTM文档"), 987, 96, 603, 60);
    rb_2 = place<rt::RadioButton>(this, QStringLiteral("rb_2"), QStringLiteral("WORD文档"), 987, 192, 603, 60);
    rb_3 = place<rt::RadioButton>(this, QStringLiteral("rb_3"), QStringLiteral("PDF文档"), 987, 288, 603, 60);
    rb_7 = place<rt::RadioButton>(this, QStringLiteral("rb_7"), QStringLiteral("XML文档"), 987, 180, 603, 60);
    rb_10 = place<rt::RadioButton>(this, QStringLiteral("rb_10"), QStringLiteral("SQL(Syntax )"), 987, 256, 603, 60);
    // These two share their places with visible buttons: rb_7 spans y 180 to 240 while rb_2 starts
    // at 192, and rb_10 spans 256 to 316 while rb_3 starts at 288. Showing either one needs a new
    // position first.
    rb_7->setVisible(false);
    rb_10->setVisible(false);
    cb_1 = place<rt::CommandButton>(this, QStringLiteral("cb_1"), QStringLiteral("&E导出"), 1243, 644, 302, 88);
    cb_2 = place<rt::CommandButton>(this, QStringLiteral("cb_2"), QStringLiteral("&X退出"), 1586, 644, 302, 88);
    cb_1->setDefault(true);

    // dispatch compares the lower-case codes literally. The upper-case ones fall through to
    // export_other, which also uses them as the file extension, so a change here must be made
    // there and in formatOf too.
    const std::pair<rt::RadioButton*, const char*> codes[] = {
        {rb_1, "excel"}, {rb_4, "TXT"}, {rb_5, "PSR"}, {rb_11, "WKS"}, {rb_6, "HTM"},
        {rb_2, "word"},  {rb_3, "pdf1"}, {rb_7, "XML"},  {rb_10, "SQL"},
    };
    for (const auto& [rb, code] : codes) {
        const QString c = QString::fromLatin1(code);
        // The code is captured by value, because the handler runs long after the loop variable is
        // gone.
        rb->on(QStringLiteral("clicked"), [this, c] { is_type = c; });
    }
    cb_1->on(QStringLiteral("clicked"), [this] { dispatch(); });
    cb_2->on(QStringLiteral("clicked"), [this] { rt::Close(this); });

    on(QStringLiteral("open"), [this] {
        rt::Message& m = rt::message();
        // The control is tried first, then a pointer to a data store. If the parameter holds
        // neither, idw_data is null and the export handlers return without doing anything.
        idw_control = m.object<rt::dw::DataWindow>();
        if (idw_control) {
            idw_data = &idw_control->store();
        } else {
            auto* const* ds = m.structure<rt::dw::DataStore*>();
            idw_data = ds ? *ds : nullptr;
        }
    });
    on(QStringLiteral("key"), [this](rt::Event& e) -> long {
        // Escape goes through the exit button's own event, so both ways of leaving run the same
        // code.
        if (e.argLong(0) == rt::Key::Escape || rt::KeyDown(rt::Key::Escape))
            cb_2->TriggerEvent(QStringLiteral("clicked"));
        return 0;
    });
    on(QStringLiteral("ue_export_excel"), [this] { ue_export_excel(); });
    on(QStringLiteral("ue_export_pdf"), [this](rt::Event& e) { ue_export_pdf(int(e.argLong(0))); });
    on(QStringLiteral("ue_export_word"), [this] { ue_export_word(); });
    on(QStringLiteral("export_other"), [this](rt::Event& e) { export_other(e.argString(0)); });
}

void w_dw_export::dispatch()
{
    if (is_type.isEmpty()) {
        rt::MessageBox(kTip, QStringLiteral("请选择要导出的数据类型！"));
        return;
    }
    // The file dialogs propose the title of the window the grid belongs to.
    const FileNameProposal proposal(gridTitle());
    // Cleared before the event, because a handler that returns early on a cancel does not touch
    // the flag.
    ib_exported = false;
    if (is_type == QLatin1String("word") || is_type == QLatin1String("excel")) {
        const bool word = is_type == QLatin1String("word");
        // The dialog is out of sight while the handler runs. It comes back only when nothing was
        // exported; after a success the close at the end follows directly.
        Hide();
        TriggerEvent(word ? QStringLiteral("ue_export_word") : QStringLiteral("ue_export_excel"));
        if (!ib_exported)
            Show();
    } else if (is_type == QLatin1String("pdf1")) {
        TriggerEvent(QStringLiteral("ue_export_pdf"), rt::Args{1L});
    } else if (is_type == QLatin1String("pdf2")) {
        TriggerEvent(QStringLiteral("ue_export_pdf"), rt::Args{2L});
    } else {
        TriggerEvent(QStringLiteral("export_other"), rt::Args{is_type});
    }
    // Done: the dialog goes, so that the next Return does not start a
    // second export. After a failure or a cancel it stays for another try.
    if (ib_exported)
        rt::Close(this);
}

// Looks first at the parent window, then at the window holding the control, and takes the first
// title that is not blank after trimming. Failing both, the grid's print document name serves. The
// result is used for the proposed file name and for the title of an HTML page.
QString w_dw_export::gridTitle() const
{
    for (const rt::Window* w : {ParentWindow(), idw_control ? idw_control->parentWindow() : nullptr})
        if (w && !w->title().trimmed().isEmpty())
            return w->title().trimmed();
    return idw_data ? idw_data->Describe(QStringLiteral("DataWindow.Print.DocumentName")) : QString();
}

void w_dw_export::ue_export_excel()
{
    if (!idw_data)
        return;
    QString path, name;
    if (GetFileSaveName(QStringLiteral("请输入要保存的文件名称"), path, name, QStringLiteral("xlsx"),
                        QStringLiteral("EXCEL文件 (*.XLSX),*.XLSX")) != 1)
        return;
    // The path is adjusted before the checks below, so that they and the overwrite question
    // concern the file that will really be written.
    path = xlsxPathFor(path);
    if (QFileInfo::exists(path)) {
        if (fileIsHeld(path)) {
            rt::MessageBox(kTip, QStringLiteral("文件被打开，请先关闭此文件！"));
            return;
        }
        // Not held, but not to be written either: the real cause.
        if (const QString refused = writeRefusal(path); !refused.isEmpty()) {
            rt::MessageBox(kTip, withReason(QStringLiteral("文件导出失败！"), refused), rt::Icon::Exclamation);
            return;
        }
        // The second button, No, is the default, so a stray Return does not overwrite. Any answer
        // but 1 leaves ib_exported false, and dispatch shows the dialog again.
        if (rt::MessageBox(kTip, QStringLiteral("文件已存在是否覆盖？"), rt::Icon::Information, rt::Buttons::YesNo, 2) !=
            1)
            return;
        // The old file stays until the new workbook is complete.
    }
    // Preview is switched off for the export and put back afterwards, whatever the result: a value
    // of yes is restored as DataWindow.Print.Preview='yes'. A return added between the two Modify
    // calls would leave the grid changed.
    const QString preview = idw_data->Describe(QStringLiteral("DataWindow.Print.Preview"));
    idw_data->Modify(QStringLiteral("DataWindow.Print.Preview='no'"));
    QString why;
    const int rc = uf_save_dw_as_excel(*idw_data, path, &why);
    idw_data->Modify(QStringLiteral("DataWindow.Print.Preview='") + preview + QLatin1Char('\''));
    if (idw_control)
        idw_control->SetRedraw(true);
    if (rc == 1) {
        ib_exported = true;
        rt::MessageBox(kTip, QStringLiteral("文件导出成功！"));
    } else
        rt::MessageBox(kTip, withReason(QStringLiteral("文件导出失败！"), why), rt::Icon::Exclamation);
}

void w_dw_export::ue_export_pdf(int ai_type)
{
    if (!idw_data)
        return;
    QString path, name;
    if (GetFileSaveName(QStringLiteral("选择保存文件"), path, name, QStringLiteral("PDF"),
                        QStringLiteral("PDF文件 (*.PDF),*.PDF")) != 1)
        return;
    if (ai_type != 1) {
        idw_data->Modify(QStringLiteral("Export.PDF.Method = XSLFOP! "));
        idw_data->Modify(QStringLiteral("Export.PDF.xslfop.Print='Yes'"));
    }
    QString why;
    if (printGridToPdf(*idw_data, idw_control.data(), path, why)) {
        ib_exported = true;
        rt::MessageBox(kInfo, QStringLiteral("保存为PDF文件成功！\r\n文件为：") + path);
    } else
        rt::MessageBox(kInfo, withReason(QStringLiteral("保存为PDF文件失败！"), why));
}

void w_dw_export::ue_export_word()
{
    if (!idw_data)
        return;
    if (!wordExporter()) {
        rt::MessageBox(kTip, QStringLiteral("没有WORD导出功能，请选择其他导出类型！"));
        return;
    }
    // Only a result of 1 counts as exported. No message about the outcome is shown here.
    ib_exported = wordExporter()(*idw_data, idw_control.data()) == 1;
}

void w_dw_export::export_other(const QString& as_type)
{
    if (!idw_data)
        return;
    QString code = as_type;
    // Both variants become DB, the one code formatOf knows, and so also share the extension and
    // the message text.
    if (code == QLatin1String("DB1") || code == QLatin1String("DB2"))
        code = QStringLiteral("DB");
    QString path, name;
    if (GetFileSaveName(QStringLiteral("选择保存文件"), path, name, code,
                        code + QStringLiteral("文件 (*.") + code + QStringLiteral("),*.") + code) != 1)
        return;
    const auto format = formatOf(code);
    QString why = code == QLatin1String("WKS") ? wksRefusal(*idw_data) : QString();
    // The order of the conditions matters: an unknown format or a worksheet refusal stops the
    // chain before saveGrid, so the chosen file is not touched. why then holds the refusal, the
    // cause from saveGrid, or nothing.
    if (format && why.isEmpty() && saveGrid(*idw_data, path, *format, gridTitle(), why)) {
        ib_exported = true;
        rt::MessageBox(kInfo, QStringLiteral("保存为") + code + QStringLiteral("文件成功！\r\n文件为：") + path);
    } else
        rt::MessageBox(kInfo, withReason(QStringLiteral("保存为") + code + QStringLiteral("文件失败！"), why));
}

void registerExportWindows() { rt::WindowRegistry::registerClass<w_dw_export>(QStringLiteral("w_dw_export")); }

// Registers the window class on first use, so callers need not do it. Only the address of the
// store is passed on, so the store must outlive the dialog. The pointer type in the std::any has
// to stay the one the open handler asks for.
int openExportDialog(rt::dw::DataStore& grid, rt::Window* parent)
{
    if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_dw_export")))
        registerExportWindows();
    return rt::OpenWithParm(QStringLiteral("w_dw_export"), rt::Parm(std::any(&grid)), parent);
}

// Passes the control itself, which lets the dialog print through it and find the title of its
// window.
int openExportDialog(rt::dw::DataWindow& grid, rt::Window* parent)
{
    if (!rt::WindowRegistry::isRegistered(QStringLiteral("w_dw_export")))
        registerExportWindows();
    return rt::OpenWithParm(QStringLiteral("w_dw_export"), rt::Parm(&grid), parent);
}

} // namespace base
