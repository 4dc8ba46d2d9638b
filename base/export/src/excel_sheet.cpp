// The spreadsheet layout of a data window: which objects are exported, in
// which order, and what each cell holds.
#include "excel_sheet.h"

#include "base/export/f_export_excel.h"
#include "base/export/grid_cell.h"
#include "base/export/grid_heading.h"

#include "runtime/dw/datastore.h"
#include "runtime/dw/expr.h"
#include "runtime/dw/library.h"
#include "runtime/value.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStringList>

#include <memory>
#include <mutex>

namespace base::detail {

void registerExportDefinitions()
{
    static std::once_flag once;
    std::call_once(once, [] { rt::dw::DefinitionLibrary::instance().addFolder(QStringLiteral(":/base_export/dw")); });
}

WaitPointer::WaitPointer()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_on = true;
    }
}

WaitPointer::~WaitPointer() { restore(); }

void WaitPointer::restore()
{
    if (m_on) {
        QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }
}

namespace {

constexpr double kWidthDivisor = 35.0;
constexpr double kDefaultWidth = 12.0;

// The four settings of every formatted row, each on the same range.
void formatRow(excel::Application& xl, const QString& address)
{
    xl.range(address).setHorizontalAlignment(excel::xlHAlignCenter);
    {
        excel::Range r = xl.range(address);
        r.borders().setLineStyle(excel::xlContinuous);
    }
    {
        excel::Range r = xl.range(address);
        r.font().setSize(9);
    }
    {
        excel::Range r = xl.range(address);
        r.font().setName(QStringLiteral("宋体"));
    }
}

// "A<row>:<letters><row>"
QString rowRange(int row, const QString& letters)
{
    const QString r = QString::number(row);
    return QStringLiteral("A") + r + QLatin1Char(':') + letters + r;
}

// The work list d_excel_object: the visible columns and computed fields of
// the detail band (never one named "asd"), sorted by x.
void fillWorkList(const rt::dw::DataStore& adw, rt::dw::DataStore& list)
{
    QString objects = adw.Describe(QStringLiteral("datawindow.Objects")).trimmed() + QLatin1Char('\t');
    while (objects.contains(QLatin1Char('\t'))) {
        const int tab = objects.indexOf(QLatin1Char('\t'));
        const QString name = objects.left(tab);
        objects = objects.mid(tab + 1);
        if (name.isEmpty())
            continue;
        const QString type = adw.Describe(name + QStringLiteral(".type"));
        if (type != QLatin1String("column") && type != QLatin1String("compute"))
            continue;
        if (adw.Describe(name + QStringLiteral(".band")) != QLatin1String("detail"))
            continue;
        if (name == QLatin1String("asd"))
            continue;
        if (adw.Describe(name + QStringLiteral(".visible")) != QLatin1String("1"))
            continue;
        const long row = list.InsertRow(0);
        list.SetItem(row, QStringLiteral("obj_name"), rt::Value(name));
        list.SetItem(row, QStringLiteral("obj_x"),
                     rt::Value(static_cast<long long>(adw.Describe(name + QStringLiteral(".x")).toLong())));
        list.SetItem(row, QStringLiteral("obj_width"), rt::Value(adw.Describe(name + QStringLiteral(".width"))));
    }
    list.SetSort(QStringLiteral("obj_x A"));
    list.Sort();
}

// A cell as the grid shows it: a number stays a number and a date a
// date, each with the format of the grid's display mask; a code shows its
// display text; a character column is text.
bool writeCell(excel::Range cell, const GridCell& c, bool text)
{
    if (text || c.lookup) {
        if (text)
            cell.setNumberFormat(QStringLiteral("@"));
        return cell.setValue(c.text);
    }
    if (c.value.isNull())
        return cell.setValue(QString());
    switch (c.value.type()) {
    case rt::Type::Long:
    case rt::Type::Decimal:
    case rt::Type::Double:
        if (const QString f = spreadsheetFormat(c.mask, ValueKind::Number); !f.isEmpty())
            cell.setNumberFormat(f);
        return cell.setValue(c.value.toDouble());
    case rt::Type::Date:
        cell.setNumberFormat(spreadsheetFormat(c.mask, ValueKind::Date));
        return cell.setDate(c.value.toDate());
    case rt::Type::DateTime:
        cell.setNumberFormat(spreadsheetFormat(c.mask, ValueKind::DateTime));
        return cell.setDateTime(c.value.toDateTime());
    case rt::Type::Time:
        cell.setNumberFormat(spreadsheetFormat(c.mask, ValueKind::Time));
        return cell.setTime(c.value.toTime());
    default:
        // Text the grid shows (a computed text, a flag): as it shows it.
        cell.setNumberFormat(QStringLiteral("@"));
        return cell.setValue(c.text);
    }
}

} // namespace

int writeBlock(excel::Application& xl, const rt::dw::DataStore& adw, int headerRow, bool widths)
{
    registerExportDefinitions();
    rt::dw::DataStore list(QStringLiteral("d_excel_object"));
    fillWorkList(adw, list);
    const int n = int(list.RowCount());

    struct Object {
        QString name;
        bool text = false;        // a character column: its cells are text
        std::unique_ptr<GridCellReader> cells; // what the grid shows, compiled once
    };
    std::vector<Object> objects;
    objects.reserve(std::size_t(n));
    for (int p = 1; p <= n; ++p) {
        Object o;
        o.name = list.GetItemString(p, QStringLiteral("obj_name"));
        o.cells = std::make_unique<GridCellReader>(adw, o.name);
        o.text = adw.Describe(o.name + QStringLiteral(".coltype")).toUpper().contains(QLatin1String("CHAR"));

        xl.cells(headerRow, p).setValue(gridHeading(adw, o.name));
        if (widths) {
            const rt::Value w = list.GetItemValue(p, QStringLiteral("obj_width"));
            bool ok = false;
            const double units = w.isNull() ? 0 : w.toString().toDouble(&ok);
            xl.columns(p).setColumnWidth(ok ? units / kWidthDivisor : kDefaultWidth);
        }
        objects.push_back(std::move(o));
    }
    const QString letters = f_get_excel_colname(n);
    formatRow(xl, rowRange(headerRow, letters));

    const long rows = adw.RowCount();
    for (long r = 1; r <= rows; ++r) {
        const int sheetRow = headerRow + int(r);
        for (int p = 1; p <= n; ++p) {
            const Object& o = objects[std::size_t(p - 1)];
            if (!writeCell(xl.cells(sheetRow, p), o.cells->read(r), o.text))
                return -1; // the reason is in xl.lastError()
        }
        formatRow(xl, rowRange(sheetRow, letters));
    }
    return n;
}

} // namespace base::detail
