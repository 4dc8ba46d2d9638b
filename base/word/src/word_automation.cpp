// The in-memory document model behind the automation calls.
#include "base/word/word_automation.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace base::word {

Application::Application() = default;
Application::~Application() = default;

Document& Application::addDocument()
{
    // The documents are held by pointer, so the returned reference stays good when m_docs grows.
    // The newest document becomes the active one, and page, shape and table cursor start afresh
    // because their old values referred to the previous document.
    m_docs.push_back(std::unique_ptr<Document>(new Document(this)));
    m_page = 1;
    m_shape = -1;
    m_table = -1;
    return *m_docs.back();
}

Document* Application::activeDocument() { return m_docs.empty() ? nullptr : m_docs.back().get(); }

void Application::selectShape(int index)
{
    Document* d = activeDocument();
    // An index out of range, such as the -1 of a failed add, clears the selection but leaves the
    // table cursor alone. A valid one drops the table cursor, so that typing has a single target.
    m_shape = (d && index >= 0 && index < static_cast<int>(d->m_shapes.size())) ? index : -1;
    if (m_shape >= 0)
        m_table = -1;
}

Shape* Application::selectedShape()
{
    Document* d = activeDocument();
    // The pointer leads into m_shapes, which the add methods extend, so fetch it again after
    // adding a shape rather than keeping it.
    return (d && m_shape >= 0) ? &d->m_shapes[static_cast<size_t>(m_shape)] : nullptr;
}

Font& Application::font()
{
    // With no shape selected the caller gets a spare font it can set without a test. Such settings
    // reach neither shapes nor table cells.
    if (Shape* s = selectedShape())
        return s->font;
    return m_looseFont;
}

ParagraphFormat& Application::paragraphFormat()
{
    if (Shape* s = selectedShape())
        return s->paragraph;
    return m_looseParagraph;
}

void Application::typeText(const QString& text)
{
    Document* d = activeDocument();
    if (!d)
        return;
    // A selected shape comes before the table cursor. Text is appended in both cases, so repeated
    // calls build up one string.
    if (Shape* s = selectedShape()) {
        s->text += text;
        return;
    }
    if (m_table >= 0) {
        Table& t = d->m_tables[static_cast<size_t>(m_table)];
        t.cell(m_row, m_col) += text;
    }
    // Text typed into the body outside a table is not kept: the exports
    // write only shapes and tables.
}

void Application::typeBackspace()
{
    Document* d = activeDocument();
    if (!d)
        return;
    QString* target = nullptr;
    if (Shape* s = selectedShape())
        target = &s->text;
    else if (m_table >= 0)
        target = &d->m_tables[static_cast<size_t>(m_table)].cell(m_row, m_col);
    if (target && !target->isEmpty()) {
        // One character, a surrogate pair counted as one.
        int n = 1;
        if (target->size() >= 2 && target->at(target->size() - 1).isLowSurrogate())
            n = 2;
        target->chop(n);
    }
}

void Application::insertBreak(int type)
{
    Document* d = activeDocument();
    if (!d || type != wdPageBreak)
        return;
    // The new page goes after the last one, whatever page is current: from page 2 of 5 the cursor
    // moves to page 6. Shape and table cursor are dropped, as they belong to the page just left.
    ++d->m_pages;
    m_page = d->m_pages;
    m_shape = -1;
    m_table = -1;
}

bool Application::goTo(int what, int which, int count)
{
    Document* d = activeDocument();
    if (!d || what != wdGoToPage || which != wdGoToAbsolute)
        return false;
    // Out-of-range pages are pulled to the nearest one and still report true: with 3 pages, 9 goes
    // to page 3 and 0 to page 1.
    m_page = std::clamp(count, 1, d->m_pages);
    m_shape = -1;
    m_table = -1;
    return true;
}

void Application::moveRight(int unit)
{
    Document* d = activeDocument();
    if (!d || unit != wdCell || m_table < 0)
        return;
    const Table& t = d->m_tables[static_cast<size_t>(m_table)];
    // Rows and columns count from 1. In a table of 2 rows and 3 columns, (1,3) moves to (2,1),
    // while (2,3) stays put; no row is added at the end.
    if (m_col < t.columns)
        ++m_col;
    else if (m_row < t.rows) {
        ++m_row;
        m_col = 1;
    }
}

void Application::moveLeft(int unit)
{
    Document* d = activeDocument();
    if (!d || unit != wdCell || m_table < 0)
        return;
    const Table& t = d->m_tables[static_cast<size_t>(m_table)];
    // The mirror of moveRight: (2,1) goes back to (1,3), and (1,1) stays.
    if (m_col > 1)
        --m_col;
    else if (m_row > 1) {
        --m_row;
        m_col = t.columns;
    }
}

namespace {
Shape newShape(Shape::Kind kind, int page, double l, double t, double w, double h)
{
    Shape s;
    s.kind = kind;
    s.page = page;
    s.left = l;
    s.top = t;
    s.width = w;
    s.height = h;
    return s;
}
} // namespace

int Document::addTextBox(int orientation, double left, double top, double width, double height)
{
    if (orientation != msoTextOrientationHorizontal) {
        m_error = QStringLiteral("only horizontal text boxes are supported");
        return -1;
    }
    // The shape lands on the application's current page and is not selected. The caller passes the
    // returned index to selectShape before typing or setting a font.
    m_shapes.push_back(newShape(Shape::Kind::TextBox, m_app->m_page, left, top, width, height));
    return static_cast<int>(m_shapes.size()) - 1;
}

int Document::addLine(double beginX, double beginY, double endX, double endY)
{
    // For a line, width and height hold the end point and not a size. The writer relies on this
    // when it fills the "to" attribute.
    m_shapes.push_back(newShape(Shape::Kind::Line, m_app->m_page, beginX, beginY, endX, endY));
    return static_cast<int>(m_shapes.size()) - 1;
}

int Document::addShape(int type, double left, double top, double width, double height)
{
    Shape s = newShape(Shape::Kind::AutoShape, m_app->m_page, left, top, width, height);
    s.autoShapeType = type;
    m_shapes.push_back(s);
    return static_cast<int>(m_shapes.size()) - 1;
}

int Document::addPicture(const QString& fileName, bool /*linkToFile*/, bool /*saveWithDocument*/, double left,
                         double top, double width, double height)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the picture %1: %2").arg(fileName, f.errorString());
        return -1;
    }
    // The bytes are taken over now, so the file may disappear before the document is saved. Both
    // link flags are ignored.
    const QByteArray bytes = f.readAll();
    // The format is detected from the content, so a bitmap named .png is stored as bmp. The file's
    // extension counts only when the reader recognises nothing and the name ends in wmf or emf.
    QString suffix = QString::fromLatin1(QImageReader::imageFormat(fileName)).toLower();
    if (suffix == QLatin1String("jpg"))
        suffix = QStringLiteral("jpeg");
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty() && (ext == QLatin1String("wmf") || ext == QLatin1String("emf")))
        suffix = ext;
    // These suffixes become file extensions in the package, so each needs its entry in the list of
    // contentTypes(). That list has jpeg but not jpg, hence the renaming above.
    static const QStringList known = {"png", "jpeg", "gif", "bmp", "wmf", "emf"};
    if (!known.contains(suffix)) {
        m_error = QStringLiteral("%1 is no picture the document can hold").arg(fileName);
        return -1;
    }
    Shape s = newShape(Shape::Kind::Picture, m_app->m_page, left, top, width, height);
    s.picture = bytes;
    s.pictureSuffix = suffix;
    m_shapes.push_back(s);
    return static_cast<int>(m_shapes.size()) - 1;
}

int Document::addTable(int rows, int columns)
{
    if (rows < 1 || columns < 1) {
        m_error = QStringLiteral("a table needs at least one row and one column");
        return -1;
    }
    Table t;
    t.page = m_app->m_page;
    t.rows = rows;
    t.columns = columns;
    // One string per cell, sized in size_t so that the product is not computed in int.
    t.cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    m_tables.push_back(std::move(t));
    // Unlike a shape, a new table becomes the typing target at once, starting in its first cell.
    m_app->m_table = static_cast<int>(m_tables.size()) - 1;
    m_app->m_row = 1;
    m_app->m_col = 1;
    m_app->m_shape = -1;
    return m_app->m_table;
}

Shape* Document::shape(int index)
{
    return (index >= 0 && index < static_cast<int>(m_shapes.size())) ? &m_shapes[static_cast<size_t>(index)]
                                                                       : nullptr;
}

} // namespace base::word
