// The caption line control nvo_sysline.
#include "base/export/nvo_sysline.h"

#include "excel_sheet.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/gbk.h"
#include "runtime/sql/transaction.h"
#include "runtime/ui/object.h"

namespace base {

namespace {
// Shows a caption with two lines next to it, laid out by the caption's length in GBK bytes. The
// constructor event creates the row, fills in the caption and applies the visibility and color
// fields, so these must be set before it runs; of_settext replaces the caption later and lays it
// out again. Property changes go through modify, which throws when the data window refuses one.
constexpr int kUnitsPerByte = 27;          // the constructor's and the lines' scale
constexpr int kUnitsPerByteSetText = 28;   // of_settext's text width
constexpr int kGap = 30;                   // between the caption and the lines
} // namespace

nvo_sysline::nvo_sysline(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::dw::DataWindow(parent, name, className)
{
    detail::registerExportDefinitions();
    DataObject(QStringLiteral("d_sysline_view"));
    setBorder(rt::dw::DwBorder::None);
    Resize(471, 416);
    on(QStringLiteral("constructor"), [this] { constructor(); });
}

void nvo_sysline::modify(const QString& attribute, long long value)
{
    const QString err = Modify(attribute + QLatin1Char('=') + QString::number(value));
    if (!err.isEmpty())
        throw rt::RuntimeError(err);
}

void nvo_sysline::writeCaption()
{
    SetItem(1, QStringLiteral("stext1"), rt::Value(ls_text));
    SetItem(1, QStringLiteral("stext2"), rt::Value(ls_text));
}

void nvo_sysline::placeLines(int bytes)
{
    // With stext1.x at 10 and 8 bytes of text, the line starts at 10 + 27 * 8 + 30 = 256. The
    // second line takes its start from the first, so l_1 must be set before it.
    modify(QStringLiteral("l_1.x1"),
           Describe(QStringLiteral("stext1.x")).toLongLong() + kUnitsPerByte * bytes + kGap);
    modify(QStringLiteral("l_2.x1"), Describe(QStringLiteral("l_1.x1")).toLongLong());
}

void nvo_sysline::constructor()
{
    SetTransObject(rt::sqlca);
    // An external data object has nothing to read (and no database to ask).
    if (!GetSQLSelect().trimmed().isEmpty())
        Retrieve();
    // Row 0 means append. An external data object has a row this way too, which writeCaption needs
    // for its SetItem on row 1.
    InsertRow(0);
    // Only blanks (character 32) count as no caption.
    if (QString(ls_text).remove(QLatin1Char(' ')).isEmpty())
        ls_text = gvar ? gvar->gs_appname : QString();
    writeCaption();
    // A Chinese character counts as 2 bytes and a Latin letter as 1, so two of the first and three
    // of the second give 7 bytes and a width of 189.
    const int bytes = rt::gbkLength(ls_text);
    if (textvisible == 1) {
        modify(QStringLiteral("stext1.width"), kUnitsPerByte * bytes);
        modify(QStringLiteral("stext2.width"), kUnitsPerByte * bytes);
        placeLines(bytes);
    } else if (textvisible == 0) {
        modify(QStringLiteral("stext1.visible"), 0);
        modify(QStringLiteral("stext2.visible"), 0);
        modify(QStringLiteral("l_1.x1"), 0);
        modify(QStringLiteral("l_2.x1"), 0);
    }
    if (custompencolor == 1) {
        modify(QStringLiteral("l_1.pen.color"), pen1color);
        modify(QStringLiteral("l_2.pen.color"), pen2color);
    }
    if (customtextcolor == 1) {
        modify(QStringLiteral("stext1.color"), text1color);
        modify(QStringLiteral("stext2.color"), text2color);
    }
}

void nvo_sysline::of_settext(const QString& s_text)
{
    ls_text = s_text;
    writeCaption();
    const int bytes = rt::gbkLength(ls_text);
    // The text is scaled by 28 but the lines by 27: for 10 bytes the width is 280 and the lines
    // start 300 after stext1.x. An empty caption is taken as it is; gs_appname steps in only in
    // the constructor.
    modify(QStringLiteral("stext1.width"), kUnitsPerByteSetText * bytes);
    modify(QStringLiteral("stext2.width"), kUnitsPerByteSetText * bytes);
    placeLines(bytes);
}

bool nvo_sysline::of_setcolor(long ll_color)
{
    modify(QStringLiteral("datawindow.color"), ll_color);
    return true;
}

} // namespace base
