// The export dialog's Word export: the document goes to a .docx file the
// clerk names.
#include "base/export/file_services.h"
#include "base/export/w_dw_export.h"
#include "base/word/nvo_dwtoword.h"

#include "runtime/dw/datastore.h"
#include "runtime/ui/messagebox.h"

#include <QFileInfo>

namespace base {

int f_export_word(rt::dw::DataStore& adw, rt::dw::DataWindow* control)
{
    // A composite layout has no rows of its own: its parts hold them.
    if (adw.RowCount() == 0 && adw.Describe(QStringLiteral("DataWindow.Processing")) != QLatin1String("5"))
        return 0;
    QString path, name;
    if (GetFileSaveName(QStringLiteral("选择保存文件"), path, name, QStringLiteral("docx"),
                        QStringLiteral("WORD文档 (*.DOCX),*.DOCX")) != 1)
        return 0;
    if (QFileInfo(path).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) != 0) {
        if (QFileInfo(path).suffix().compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0)
            path.chop(4);
        path += QStringLiteral(".docx");
    }
    if (QFileInfo::exists(path) &&
        rt::MessageBox(QStringLiteral("提示"), QStringLiteral("文件已存在是否覆盖？"), rt::Icon::Information,
                       rt::Buttons::YesNo, 2) != 1)
        return 0;
    nvo_dwtoword exporter;
    if (control)
        exporter.uf_setposition(*control);
    exporter.uf_datawindow_to_word(adw);
    exporter.uf_closeposition();
    word::Document* doc = exporter.document();
    if (!doc)
        return 0;
    QString why;
    if (!doc->saveAs(path, &why)) {
        rt::MessageBox(QStringLiteral("保存错误"), QStringLiteral("文件没保存!\r\n") + why);
        return -1;
    }
    // The clerk reads the document in the desktop's word processor; where
    // none is set up, the message says where it was saved.
    if (!openInDesktop(path))
        rt::MessageBox(QStringLiteral("提示信息"), QStringLiteral("保存为WORD文档成功！\r\n文件为：") + path);
    return 1;
}

void registerWordExport()
{
    w_dw_export::setWordExporter(
        [](rt::dw::DataStore& ds, rt::dw::DataWindow* control) { return f_export_word(ds, control); });
}

} // namespace base
