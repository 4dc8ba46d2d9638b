// The control's navigation: which items the user may enter, the current
// row and column with their events, Tab order, keys and clicks.
#include "dw_impl.h"

#include "runtime/dw/entry.h"

#include "runtime/datetime.h"
#include "runtime/format.h"
#include "runtime/ui/focus.h"
#include "runtime/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace rt::dw {

// The editor gets a reference to an Impl still under construction: the members declared after
// `editor` have no values yet, so its constructor may keep the reference but must not read them.
// The editor object then lasts as long as the control; only the edit widget inside it comes and
// goes.
DataWindow::Impl::Impl(DataWindow& owner) : q(owner), editor(std::make_unique<CellEditor>(*this)) {}

// Defined in this file because the header only forward-declares CellEditor ahead of Impl, and the
// unique_ptr needs the complete type to delete it.
DataWindow::Impl::~Impl() = default;

// ---- columns ------------------------------------------------------------------------

bool DataWindow::Impl::readOnly() const
{
    const Definition* d = def();
    // A control without a definition counts as read-only, so callers that ask this first need no
    // null check of their own.
    return !d || d->readOnly();
}

// Columns are 1-based here and 0-based in the definition, hence the `column - 1` throughout. The
// result is a copy, rebuilt at each call, so it follows a changed definition; nullopt stands both
// for a column out of range and for one with no object to show it.
std::optional<EditFacts> DataWindow::Impl::facts(int column) const
{
    const Definition* d = def();
    if (!d || column < 1 || column > d->columnCount())
        return std::nullopt;
    const ColumnDef& c = d->column(column - 1);
    const int obj = d->columnObject(column - 1);
    if (obj < 0)
        return std::nullopt;
    EditFacts f;
    f.kind = c.edit.kind;
    f.edit = c.edit;
    f.codes = c.values;
    f.objectIndex = obj;
    f.objectName = d->objectDef(obj).name;
    f.type = c.type;
    if (c.type == Type::DateTime) {
        // The edit's own pattern, else the column's display format.
        QString pattern = f.kind == EditKind::EditMask ? c.edit.mask : d->objects()[std::size_t(obj)].attrs.text(u"format");
        // The keyword is replaced by the regional pattern before the test below, which looks for
        // an 'h' and turns away whatever still has a bracket.
        if (pattern.trimmed().compare(QLatin1String("[time]"), Qt::CaseInsensitive) == 0)
            pattern = rt::regionalTime();
        const QString lower = pattern.toLower();
        // Only a pattern with hours and neither day nor year counts as time-only: "hh:mm" is kept,
        // "dd.mm.yyyy hh:mm" is not. Months are no part of the test, since 'm' may mean minutes as
        // well.
        if (lower.contains(QLatin1Char('h')) && !lower.contains(QLatin1Char('y')) && !lower.contains(QLatin1Char('d')) &&
            !lower.contains(QLatin1Char('[')))
            f.timeFormat = pattern;
    }
    return f;
}

QString DataWindow::Impl::timeDataText(const QString& typed) const
{
    if (typed.trimmed().isEmpty())
        return QString();
    const std::optional<QTime> t = rt::parseTimeText(typed);
    if (!t)
        return typed;
    // The date is taken from the store's current item, not from an argument, so the result is
    // right only while the typed text belongs to that item. With 2025-03-04 17:00 held, a typed
    // 08:30 gives "2025-03-04 08:30:00".
    const long row = store().GetRow();
    const int column = store().GetColumn();
    QDate day(1900, 1, 1);
    if (row >= 1 && row <= store().RowCount()) {
        const Value held = store().GetItemValue(row, column);
        if (!held.isNull() && held.toDateTime().isValid())
            day = held.toDateTime().date();
    }
    return QDateTime(day, *t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString DataWindow::Impl::dateDataText(int column, const QString& typed) const
{
    // A date typed into a date and time column whose edit shows only the
    // date keeps the time of day the row holds, where the field shows that
    // time; a field that shows the date alone holds the day typed, at
    // 00:00:00, never a time the clerk cannot see.
    bool hasTime = false;
    const std::optional<QDateTime> dt = rt::parseDateTimeText(typed, &hasTime);
    if (!dt || hasTime)
        return typed.trimmed();
    if (const Definition* d = def(); d && column >= 1 && column <= d->columnCount() &&
                                     showsDateOnly(q, d->column(column - 1).name))
        return typed.trimmed();
    const long row = store().GetRow();
    // The held time can be borrowed only for the store's current item; a text for another column
    // goes on as typed, less its outer blanks.
    if (row < 1 || row > store().RowCount() || column != store().GetColumn())
        return typed.trimmed();
    const Value held = store().GetItemValue(row, column);
    // Midnight is treated as no time worth keeping. With 2025-03-04 17:45 held, a typed 2025-03-10
    // becomes "2025-03-10 17:45:00"; with 00:00 held the typed day goes on alone.
    if (held.isNull() || !held.toDateTime().isValid() || held.toDateTime().time() == QTime(0, 0))
        return typed.trimmed();
    return QDateTime(dt->date(), held.toDateTime().time()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Expects a column within the definition's range: the index is passed on unchecked, and canEnter
// tests it before calling. Without a definition or a column object the item counts as protected,
// while an object without a `protect` attribute is open.
bool DataWindow::Impl::isProtected(long row, int column) const
{
    const Definition* d = def();
    if (!d)
        return true;
    const int obj = d->columnObject(column - 1);
    if (obj < 0)
        return true;
    const AttrValue* v = d->objects()[std::size_t(obj)].attrs.find(u"protect");
    if (!v)
        return false;
    const QString expr = v->expression().trimmed();
    if (expr.isEmpty())
        return Value(v->defaultText().trimmed()).toBool();
    // Compiled expressions are kept per column together with their source text. Comparing the text
    // makes a changed `protect` compile again instead of answering from the old expression.
    auto it = protectCache.find(column);
    if (it == protectCache.end() || it->second.first != expr)
        it = protectCache.insert_or_assign(column, std::make_pair(expr, Expression::compile(expr, store()))).first;
    // An expression that does not compile falls back to the attribute's default text, the same
    // value used when there is no expression at all.
    if (!it->second.second.isValid())
        return Value(v->defaultText().trimmed()).toBool();
    // The expression is evaluated for the given row, so one column can be open in one row and
    // protected in the next. That is why changeRow and tabMove ask again for each row they reach.
    // A null result leaves the item open.
    const Value r = it->second.second.evaluate(store(), row);
    return !r.isNull() && r.toBool();
}

bool DataWindow::Impl::canEnter(long row, int column) const
{
    if (readOnly() || isPreview())
        return false;
    const Definition* d = def();
    if (!d || column < 1 || column > d->columnCount() || row < 1 || row > store().RowCount())
        return false;
    const int obj = d->columnObject(column - 1);
    if (obj < 0 || d->objectDef(obj).tabSequence <= 0)
        return false;
    const ObjectDef& od = d->objectDef(obj);
    // Only a fixed "0" shuts the column here. Where `visible` has an expression, it is not
    // evaluated for this test.
    if (od.visibleExpression.isEmpty() && od.visible.trimmed() == QLatin1String("0"))
        return false; // a hidden column takes no focus
    return !isProtected(row, column);
}

std::vector<int> DataWindow::Impl::tabColumns() const
{
    std::vector<std::pair<int, int>> order; // (tab position, column)
    const Definition* d = def();
    if (!d)
        return {};
    // Protected columns stay in this list, because protection depends on the row; callers pass
    // each column through canEnter for the row they mean.
    for (int c = 0; c < d->columnCount(); ++c) {
        const int obj = d->columnObject(c);
        if (obj >= 0 && d->objectDef(obj).tabSequence > 0)
            order.emplace_back(d->objectDef(obj).tabSequence, c + 1);
    }
    // The stable sort keeps columns that share a tab position in column order. Positions 20, 10,
    // 10 for columns 1, 2, 3 give the order 2, 3, 1.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<int> out;
    for (auto& o : order)
        out.push_back(o.second);
    return out;
}

int DataWindow::Impl::firstEnterable(long row) const
{
    // Column numbers start at 1, so 0 can mean that the row has no item to enter.
    for (int c : tabColumns())
        if (canEnter(row, c))
            return c;
    return 0;
}

QString DataWindow::Impl::columnLabel(int column) const
{
    const Definition* d = def();
    if (!d || column < 1 || column > d->columnCount())
        return QString();
    return d->column(column - 1).name;
}

DwObject DataWindow::Impl::dwoOfColumn(int column) const
{
    DwObject o;
    const Definition* d = def();
    if (!d || column < 1 || column > d->columnCount())
        return o;
    const int obj = d->columnObject(column - 1);
    o.column = column;
    o.type = QStringLiteral("column");
    // A column without an object still gets its name from the definition, so that event handlers
    // can tell which column is meant; its position and size are not filled in.
    if (obj >= 0) {
        const ObjectDef& od = d->objectDef(obj);
        o.name = od.name;
        o.band = od.band;
        o.x = od.x;
        o.y = od.y;
        o.width = od.width;
        o.height = od.height;
    } else {
        o.name = d->column(column - 1).name;
        o.band = QStringLiteral("detail");
    }
    return o;
}

DwObject DataWindow::Impl::dwoOfHit(const HitInfo& hit) const
{
    DwObject o;
    o.name = QStringLiteral("datawindow");
    o.type = QStringLiteral("datawindow");
    o.band = hit.band;
    // A point on no object is reported as the data window itself, with the band it fell in. An
    // object found replaces these defaults field by field.
    const Definition* d = def();
    if (!d || hit.objectIndex < 0 || hit.objectIndex >= d->objectCount())
        return o;
    const ObjectDef& od = d->objectDef(hit.objectIndex);
    o.name = od.name;
    o.type = od.keyword.isEmpty() ? QStringLiteral("datawindow") : od.keyword;
    o.band = od.band;
    o.x = od.x;
    o.y = od.y;
    o.width = od.width;
    o.height = od.height;
    // Only a column object sets the column number; press uses it to tell a click on an item from a
    // click on a text, a button or empty ground.
    if (od.type == ObjectType::Column && od.columnIndex >= 0)
        o.column = od.columnIndex + 1;
    return o;
}

QString DataWindow::Impl::displayTextOf(long row, int column) const
{
    const auto f = facts(column);
    const Value v = store().GetItemValue(row, column);
    if (!f)
        return v.isNull() ? QString() : v.toString();
    // Columns with a list or a code table hold a code, so the shown text is looked up. The store's
    // lookup counts columns from 0, unlike GetItemValue above.
    if (f->kind == EditKind::Dddw || f->kind == EditKind::Ddlb || f->edit.codeTable)
        return store().lookupDisplay(column - 1, row);
    return v.isNull() ? QString() : v.toString();
}

QString DataWindow::Impl::dataTextFor(int column, const QString& typed) const
{
    const auto f = facts(column);
    if (!f)
        return typed;
    switch (f->kind) {
    case EditKind::Ddlb:
    case EditKind::RadioButtons:
        // The first entry with the same shown text wins when two share it. A text that matches no
        // entry goes on unchanged, so this conversion never refuses anything itself.
        for (const CodeEntry& e : f->codes)
            if (e.display == typed)
                return e.data;
        return typed;
    case EditKind::Dddw: {
        // The child's rows are searched from the top by what the list shows. A time-only column
        // also compares the child's value written in the time format, so "08:30" finds a row that
        // holds a full date and time. Without a data column the display column serves as the data.
        DataStore* child = store().GetChild(columnLabel(column));
        if (child && !f->edit.dddwDisplayColumn.isEmpty()) {
            const long n = child->RowCount();
            for (long r = 1; r <= n; ++r)
                if (child->GetItemString(r, f->edit.dddwDisplayColumn) == typed ||
                    (!f->timeFormat.isEmpty() &&
                     rt::String(child->GetItemValue(r, f->edit.dddwDisplayColumn), f->timeFormat) == typed))
                    return child->GetItemString(r, f->edit.dddwDataColumn.isEmpty() ? f->edit.dddwDisplayColumn
                                                                                      : f->edit.dddwDataColumn);
        }
        return typed;
    }
    case EditKind::EditMask:
        // Group separators are dropped so that the store gets a plain figure: "1,234.50" becomes
        // "1234.50".
        if (isNumericType(f->type))
            return QString(typed).remove(QLatin1Char(',')).trimmed();
        if (!f->timeFormat.isEmpty()) {
            // A mask always yields its separators, so an untouched time edit still gives a text
            // such as "  :  ". Without a single digit it counts as empty.
            bool any = false;
            for (QChar ch : typed)
                if (ch.isDigit())
                    any = true;
            return any ? timeDataText(typed) : QString();
        }
        if (f->type != Type::String) {
            // An empty mask ("    -  -  ") is no date.
            bool any = false;
            for (QChar ch : typed)
                if (ch.isLetterOrNumber())
                    any = true;
            if (!any)
                return QString();
            // A time typed to the minute leaves the mask's seconds blank
            // ("2025-01-01 08:30:  "): the blanks and the separator before
            // them are not part of the moment.
            QString t = typed.trimmed();
            if (f->type == Type::DateTime)
                while (!t.isEmpty() && !t.back().isDigit())
                    t.chop(1);
            return f->type == Type::DateTime ? dateDataText(column, t) : t;
        }
        return typed;
    case EditKind::Edit:
        // The code table comes first: a shown text that names an entry gives its data as it
        // stands, and the time and date conversions below see only texts that name none.
        if (f->edit.codeTable)
            for (const CodeEntry& e : f->codes)
                if (e.display == typed)
                    return e.data;
        if (!f->timeFormat.isEmpty())
            return timeDataText(typed);
        if (f->type == Type::DateTime && !typed.trimmed().isEmpty())
            return dateDataText(column, typed);
        return typed;
    default:
        return typed;
    }
}

QRect DataWindow::Impl::itemRect(long row, int column) const
{
    const auto f = facts(column);
    if (!f || row < 1)
        return QRect();
    // The rectangle comes from what the view last drew, so a row scrolled away yields an empty
    // one. Drawn positions lie on the taller canvas of tall rows; taking off yOffset brings them
    // to the viewport, and the intersection cuts what hangs over its edge.
    for (const DrawnItem& it : view().items())
        if (it.row == row && it.object == f->objectName && it.band == QLatin1String("detail"))
            return it.rect.toAlignedRect().translated(0, -widget->yOffset()).intersected(widget->viewport()->rect());
    return QRect();
}

void DataWindow::Impl::revealItem(long row, int column)
{
    // Noted before the early return, so that syncEditor takes the item as shown already and does
    // not undo the clerk's own scrolling at each later pass.
    revealedRow = row;
    revealedCol = column;
    const auto f = facts(column);
    const Definition* d = def();
    if (!f || !d || f->objectIndex < 0)
        return;
    // Where the object stands from its definition (it may lie outside what
    // is drawn now): across from its x, down within its row's band.
    const ObjectDef& od = d->objectDef(f->objectIndex);
    const double z = view().renderer().zoom();
    const int x = int(std::lround(unitsToPixelsF(od.x, Axis::X) * z)) - view().horizontalScroll();
    const int w = int(std::lround(unitsToPixelsF(od.width, Axis::X) * z));
    int y = -1, h = 1;
    if (widget->tallRows()) {
        const long first = view().firstRowInView();
        const int band = int(std::lround(unitsToPixelsF(d->bandHeight(u"detail"), Axis::Y) * z));
        // In pixels: with a header of 40, a row band of 600, the first row in view 2, an item 100
        // down its band and an offset of 250, row 3 gives 40 + 600 + 100 - 250 = 490. A negative
        // result is real here and means the item lies above the viewport.
        y = view().renderer().headerHeight() + int(row - first) * band +
            int(std::lround(unitsToPixelsF(od.y, Axis::Y) * z)) - widget->yOffset();
        h = int(std::lround(unitsToPixelsF(od.height, Axis::Y) * z));
    }
    if (y < 0 && !widget->tallRows()) {
        y = 0; // rows come into view by scrolling to them; only across here
        h = 1;
    }
    widget->reveal(QRect(x, y, std::max(1, w), std::max(1, h)));
}

void DataWindow::Impl::editInSight(const QKeyEvent* key)
{
    if (!editor->isOpen() || !editor->outOfSight() || !widget)
        return;
    // Paste is asked for by name because the test for printable keys leaves out whatever is held
    // with Ctrl, Alt or Meta. Keys that only move the cursor do not scroll the item back.
    const bool edits = key->matches(QKeySequence::Paste) || key->key() == Qt::Key_Backspace ||
                       key->key() == Qt::Key_Delete ||
                       (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                        !key->text().isEmpty() && key->text().at(0).isPrint());
    if (!edits)
        return;
    const long row = editor->row();
    const int column = editor->column();
    // The row is scrolled to first, since revealItem moves ordinary rows only sideways. The edit
    // is placed last, once the item stands where it will stay.
    view().ScrollToRow(row);
    widget->syncViewport();
    revealedRow = 0;
    revealItem(row, column);
    editor->place();
    refresh();
}

int DataWindow::Impl::tilesAcross() const
{
    const Definition* d = def();
    // The 0 for other styles doubles as the answer to "are there tiles?": handleKey turns it into
    // a step of one row and leaves Left and Right to the edit.
    return d && d->processing() == 2 ? d->label().columns : 0;
}

QRect DataWindow::Impl::tileRect(long row) const
{
    const Definition* d = def();
    const int across = tilesAcross();
    if (!d || across < 1 || row < 1 || !widget)
        return QRect();
    const LabelDef l = d->label();
    const double z = view().renderer().zoom();
    // Tiles fill a line from left to right: with three across, row 5 has slot (5 - 1) % 3 = 1, the
    // second tile, one tile width and one spacing in from the left.
    const long slot = (row - 1) % across;
    const int x = int(std::lround(unitsToPixelsF(int(slot) * (l.width + l.columnSpacing), Axis::X) * z)) -
                  view().horizontalScroll();
    const int w = int(std::lround(unitsToPixelsF(l.width, Axis::X) * z));
    // Down from what the tile line shows now; off the screen, only across.
    int top = -1, bottom = -1;
    // A tile has no drawn item of its own, so its height is the span from the highest to the
    // lowest detail item drawn for the row.
    for (const DrawnItem& it : view().items())
        if (it.row == row && it.band == QLatin1String("detail")) {
            const QRect r = it.rect.toAlignedRect().translated(0, -widget->yOffset());
            top = top < 0 ? r.top() : std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        }
    // The height of 0 marks a tile that is not drawn, while the width stays at least 1, so
    // revealTile can still scroll across to it.
    if (top < 0)
        return QRect(x, 0, std::max(1, w), 0);
    return QRect(x, top, std::max(1, w), bottom - top + 1);
}

void DataWindow::Impl::revealTile(long row)
{
    const QRect r = tileRect(row);
    if (r.width() > 0)
        widget->reveal(QRect(r.x(), 0, r.width(), 1)); // across: the rows come into view by scrolling to them
}

// ---- current row and column ----------------------------------------------------------

int DataWindow::Impl::acceptPending()
{
    // With nothing pending the answer is 1, so callers can treat 1 as leave to move on and need
    // not ask first whether anything was typed.
    if (!store().hasPendingText())
        return 1;
    // The item is noted before the accept, so that the refusal dropped below belongs to the item
    // that was typed into, even if the current item has changed by then.
    const long row = store().GetRow();
    const int col = store().GetColumn();
    // Cleared before and read back after the call, so that the flag speaks of this accept alone.
    // When it is set, the refused text waits to be told later, and the caller gets 1 and moves on.
    leftRefused = false;
    int r = store().AcceptText();
    if (std::exchange(leftRefused, false))
        r = 1; // refused once the keys stop; the clerk goes on meanwhile
    else if (r == 1)
        refusalTaken(row, col); // mended before the refusal came, or after it
    // Once the text is taken the edit shows the item's value again. During an editchanged handler
    // this is left out, as the reload would replace the text under the clerk's typing.
    if (!store().hasPendingText() && !inEditChanged) {
        editorDirty = true;
        reloadText = true;
        queueSync();
    }
    return r;
}

// The steps run in a fixed order: the typed text is accepted in the old row, rowfocuschanging may
// forbid the move by returning 1, and only then is the row set. True means that the row is the
// current one afterwards, also when it was so already; then no event is raised.
bool DataWindow::Impl::changeRow(long row, bool reportItem)
{
    const long current = store().GetRow();
    if (row == current)
        return true;
    if (row < 1 || row > store().RowCount())
        return false;
    if (acceptPending() != 1)
        return false;
    if (q.TriggerEvent(QStringLiteral("rowfocuschanging"), Args{current, row}) == 1)
        return false;
    // The handler may have deleted rows, so the range is tested a second time.
    if (row > store().RowCount())
        return false;
    store().SetRow(row);               // rowfocuschanged through the store's notice
    view().ScrollToRow(row);
    // The same column may be protected in the new row, in which case the first item that can be
    // entered takes its place.
    if (!canEnter(row, store().GetColumn()))
        chooseFirstColumn();
    // Callers that go on to choose a column pass false; otherwise itemfocuschanged would also
    // report the item passed through on the way.
    if (reportItem)
        noteItemFocus();
    editorDirty = true;
    return true;
}

bool DataWindow::Impl::changeColumn(int column)
{
    // Tested before the comparison with the current column, so the current column too gives false
    // when its item cannot be entered.
    const long row = store().GetRow();
    if (!canEnter(row, column))
        return false;
    if (column == store().GetColumn())
        return true;
    if (acceptPending() != 1)
        return false;
    store().SetColumn(column);
    noteItemFocus();
    editorDirty = true;
    return true;
}

void DataWindow::Impl::chooseFirstColumn()
{
    const long row = store().GetRow();
    // A pending text belongs to the current item, so the column must not change under it.
    if (row < 1 || store().hasPendingText())
        return;
    if (canEnter(row, store().GetColumn()))
        return;
    const int c = firstEnterable(row);
    if (c > 0)
        store().SetColumn(c);
}

void DataWindow::Impl::noteRowChange()
{
    const long r = store().GetRow();
    if (r != lastRow) {
        // Stored before the event is raised, so that a handler which brings control back here for
        // the same row does not report it twice.
        lastRow = r;
        editorDirty = true;
        q.TriggerEvent(QStringLiteral("rowfocuschanged"), Args{r});
    }
}

void DataWindow::Impl::noteItemFocus()
{
    const long r = store().GetRow();
    const int c = store().GetColumn();
    // Callers may call this freely after a move: an item already reported raises nothing, and
    // neither does a data window without a current row or column.
    if (r < 1 || c < 1 || (r == itemRow && c == itemCol))
        return;
    itemRow = r;
    itemCol = c;
    q.TriggerEvent(QStringLiteral("itemfocuschanged"), Args{r, dwoOfColumn(c)});
}

namespace {

// The clerk's key or click takes the keys away from the item being typed.
struct Leaving {
    // A counter and not a flag, because the scopes nest: handleKey holds one while tabMove opens
    // its own, and the end of the inner one must not end the outer.
    explicit Leaving(int& depth, bool leaves = true) : m_depth(depth), m_leaves(leaves)
    {
        if (m_leaves)
            ++m_depth;
    }
    ~Leaving()
    {
        if (m_leaves)
            --m_depth;
    }
    // A copy would lower the counter a second time when it goes out of scope.
    Leaving(const Leaving&) = delete;
    Leaving& operator=(const Leaving&) = delete;
    int& m_depth;
    bool m_leaves;
};

} // namespace

bool DataWindow::Impl::tabMove(bool forward)
{
    const Leaving leave(leaving);
    const std::vector<int> cols = tabColumns();
    long row = store().GetRow();
    if (cols.empty() || row < 1 || readOnly() || isPreview()) {
        // Nothing to type here: the keyboard goes on to the next control.
        leaveByTab(forward);
        return false;
    }
    const int cur = store().GetColumn();
    auto it = std::find(cols.begin(), cols.end(), cur);
    // When the current column is not in the Tab order, the walk starts just outside the list: at
    // -1 forward, so that the first step lands on the first column, or at the size of the list
    // backward, for the last.
    long pos = it == cols.end() ? (forward ? -1 : long(cols.size())) : long(it - cols.begin());
    const long n = store().RowCount();
    // At most one pass over the columns of this row and the next.
    for (std::size_t guard = 0; guard < 2 * cols.size() + 1; ++guard) {
        pos += forward ? 1 : -1;
        if (pos >= long(cols.size()) || pos < 0) {
            const long next = row + (forward ? 1 : -1);
            if (next < 1 || next > n || q.tabLeavesRow()) {
                // The first or last item: what was typed there is taken
                // (and checked) as at any other Tab; taken, the keyboard
                // goes on to the window's next (or previous) control, and
                // stays on a refused text to mend it.
                if (acceptPending() == 1)
                    leaveByTab(forward);
                return false;
            }
            // The text is accepted within changeRow; a refusal or a veto by the handler ends the
            // walk with the cursor where it was.
            if (!changeRow(next, false))
                return false;
            row = store().GetRow();
            pos = forward ? 0 : long(cols.size()) - 1;
        }
        const int c = cols[std::size_t(pos)];
        if (canEnter(row, c)) {
            const bool ok = changeColumn(c);
            // changeRow may have settled on this column already, and then changeColumn returns
            // without reporting it. Calling again covers that case and does nothing in the other.
            noteItemFocus();
            syncEditor();
            return ok;
        }
    }
    return false;
}

bool DataWindow::Impl::enterKey()
{
    // The bound event comes first, and its 1 takes the key over completely: the typed text is then
    // not accepted here.
    if (!q.m_enterEvent.isEmpty() && q.TriggerEvent(q.m_enterEvent) == 1)
        return true;
    // A refused text still uses up the key, and the cursor stays in the item.
    if (acceptPending() != 1)
        return true;
    const Definition* d = def();
    const Style s = d ? d->style() : Style::Freeform;
    const long row = store().GetRow();
    // Only the styles that list rows move down, and on the last row Enter just accepts the text.
    if ((s == Style::Grid || s == Style::Tabular || s == Style::Group) && row >= 1 && row < store().RowCount()) {
        changeRow(row + 1);
        syncEditor();
    }
    return true;
}

void DataWindow::Impl::toggleCheck(long row, int column)
{
    const auto f = facts(column);
    if (!f || f->kind != EditKind::CheckBox || !canEnter(row, column))
        return;
    const QString now = store().GetItemString(row, column);
    // Two states: on and off in turn (anything else turns on); three
    // states: on, other, off.
    const EditStyle& es = f->edit;
    QString next;
    if (!es.threeStates)
        next = now == es.checkOn ? es.checkOff : es.checkOn;
    else
        next = now == es.checkOn ? es.checkOther : now == es.checkOff ? es.checkOn : es.checkOff;
    // SetText writes to the store's current item, so an item that is not current must not be
    // changed through it. The new state then goes the way of typed text: pending, editchanged,
    // accepted.
    if (store().GetRow() != row || store().GetColumn() != column)
        return;
    store().SetText(next);
    q.TriggerEvent(QStringLiteral("editchanged"), Args{row, dwoOfColumn(column), next});
    acceptPending();
}

void DataWindow::Impl::chooseRadio(long row, int column, int index)
{
    const auto f = facts(column);
    // The index may point past the last option, as a click on the empty place of an uneven grid
    // does; it is ignored.
    if (!f || f->kind != EditKind::RadioButtons || index < 0 || index >= int(f->codes.size()) ||
        !canEnter(row, column))
        return;
    if (store().GetRow() != row || store().GetColumn() != column)
        return;
    const QString data = f->codes[std::size_t(index)].data;
    store().SetText(data);
    q.TriggerEvent(QStringLiteral("editchanged"), Args{row, dwoOfColumn(column), data});
    acceptPending();
}

bool DataWindow::Impl::handleKey(int keyCode, int keyflags, bool notify)
{
    const QString bound = q.keyDownEvent();
    // The owner's key event sees the key before the control does and swallows it by returning 1.
    // At the end, a result of false leaves the key to the edit or the widget.
    if (notify && !bound.isEmpty() && q.TriggerEvent(bound, Args{long(keyCode), long(keyflags)}) == 1)
        return true;
    // The handler may have moved the current item, so the editor catches up before its kind and
    // state decide what the key does.
    if (editorDirty)
        syncEditor();
    // Enter takes the text where the clerk is; the other keys move on.
    const Leaving leave(leaving, keyCode != Key::Enter);
    const long row = store().GetRow();
    const int col = store().GetColumn();
    const EditKind kind = editor->isOpen() ? editor->kind() : (facts(col) ? facts(col)->kind : EditKind::Edit);
    const bool ctrl = keyflags & KeyFlagCtrl;
    // Over several lines Enter makes a new line and the arrows, page keys
    // and Ctrl+Home/End move in the text.
    if (editor->isOpen() && editor->multiLine() &&
        (keyCode == Key::Enter || keyCode == Key::Up || keyCode == Key::Down || keyCode == Key::PageUp ||
         keyCode == Key::PageDown || keyCode == Key::Home || keyCode == Key::End))
        return false;
    switch (keyCode) {
    case Key::Enter:
        // An open list takes Enter itself, to choose its row.
        if (editor->isDropped())
            return false;
        return enterKey();
    case Key::Tab:
        // Ctrl+Tab leaves the grid from any cell; Tab walks its cells.
        if (ctrl)
            leaveByTab(!(keyflags & KeyFlagShift));
        else
            tabMove(!(keyflags & KeyFlagShift));
        return true;
    case Key::Up:
    case Key::Down:
        // A spin edit uses the arrows to change its value, so they do not change the row there;
        // for a drop-down list box they are left to the combo box.
        if (editor->isOpen() && editor->spin()) {
            editor->spinBy(keyCode == Key::Up ? 1 : -1);
            return true;
        }
        if (editor->isOpen() && kind == EditKind::Ddlb)
            return false;
        if (row >= 1) {
            // Tiles: a line of tiles up or down, to the last tile when the
            // line below is shorter; on the last line Down stays.
            const long step = std::max(1, tilesAcross());
            const long last = store().RowCount();
            long to = keyCode == Key::Up ? row - step : row + step;
            // With three tiles across and 8 rows, Down from row 6 aims at 9; row 8 lies on a lower
            // line, so the cursor goes there. From row 7, already on the last line, it stays.
            if (to > last)
                to = (last - 1) / step > (row - 1) / step ? last : row;
            if (to >= 1 && changeRow(to) && tilesAcross() > 0)
                revealTile(to);
            syncEditor();
        }
        return true;
    case Key::Left:
    case Key::Right:
        // Tiles without an edit over them: the arrows go from tile to tile.
        if (editor->isOpen() || tilesAcross() < 1)
            return false;
        // Past either end changeRow answers false, so the first and last tile need no test of
        // their own.
        if (row >= 1 && changeRow(row + (keyCode == Key::Left ? -1 : 1)))
            revealTile(store().GetRow());
        return true;
    case Key::PageUp:
        q.ScrollPriorPage();
        return true;
    case Key::PageDown:
        q.ScrollNextPage();
        return true;
    case Key::Home:
    case Key::End:
        if (!ctrl)
            return false;
        if (store().RowCount() > 0) {
            changeRow(keyCode == Key::Home ? 1 : store().RowCount());
            syncEditor();
        }
        return true;
    case Key::Space:
        if (!editor->isOpen() && row >= 1 && canEnter(row, col)) {
            const auto f = facts(col);
            if (f && f->kind == EditKind::CheckBox) {
                toggleCheck(row, col);
                return true;
            }
            if (f && f->kind == EditKind::RadioButtons && !f->codes.empty()) {
                const QString now = store().GetItemString(row, col);
                int at = -1;
                for (int i = 0; i < int(f->codes.size()); ++i)
                    if (f->codes[std::size_t(i)].data == now)
                        at = i;
                // Space steps through the options and wraps from the last to the first. A value
                // that matches none leaves `at` at -1, so the first option is chosen.
                chooseRadio(row, col, (at + 1) % int(f->codes.size()));
                return true;
            }
        }
        return false;
    default:
        break;
    }
    if (keyCode == Key::F4 && editor->drop()) // F4 drops the list
        return true;
    return false;
}

// ---- mouse --------------------------------------------------------------------------

long DataWindow::Impl::eventX(QPointF pixel) const
{
    // Events count from the control's corner, not the viewport's, so the viewport's place within
    // the widget is added before the conversion to units.
    const QPoint off = widget->viewport()->pos();
    return pixelsToUnits(int(pixel.x()) + off.x(), Axis::X);
}

long DataWindow::Impl::eventY(QPointF pixel) const
{
    const QPoint off = widget->viewport()->pos();
    return pixelsToUnits(int(pixel.y()) + off.y(), Axis::Y);
}

void DataWindow::Impl::press(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    const HitInfo hit = view().hitTest(widget->toView(pixel));
    // Rows are reported only for the detail band; a click on a header or footer gives row 0 and
    // ends after the clicked event.
    const long row = hit.band == QLatin1String("detail") ? hit.row : 0;
    const DwObject dwo = dwoOfHit(hit);
    const QPointer<DataWindow> self(&q);
    if (button == Qt::RightButton) {
        q.TriggerEvent(QStringLiteral("rbuttondown"), Args{eventX(pixel), eventY(pixel), row, dwo});
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (!q.hasFocus())
        widget->setFocus(Qt::MouseFocusReason);
    // The handler may destroy the control. `self` is therefore tested before `q` is touched again,
    // and this order must stay.
    if (q.TriggerEvent(QStringLiteral("clicked"), Args{eventX(pixel), eventY(pixel), row, dwo}) == 1 || !self ||
        q.isDestroyed())
        return;
    if (row < 1 || row > store().RowCount())
        return;
    const Leaving leave(leaving);
    const bool toItem = dwo.column > 0 && canEnter(row, dwo.column);
    // When the click goes to an item, the row change does not report the item focus; that is left
    // until the clicked column is set.
    if (!changeRow(row, !toItem))
        return;
    if (toItem) {
        const bool moved = changeColumn(dwo.column);
        noteItemFocus();
        if (!moved)
            return;
        // The editor has to stand on the new item before the list is dropped or the click is
        // handed to it below.
        syncEditor();
        const auto f = facts(dwo.column);
        if (f && f->kind == EditKind::CheckBox) {
            toggleCheck(row, dwo.column);
        } else if (f && f->kind == EditKind::RadioButtons) {
            // Options stand in radioColumns columns across the object.
            const Definition* d = def();
            if (d && hit.objectIndex >= 0) {
                const ObjectDef& od = d->objectDef(hit.objectIndex);
                const double w = unitsToPixelsF(od.width, Axis::X), h = unitsToPixelsF(od.height, Axis::Y);
                const int cols = std::max(1, f->edit.radioColumns);
                const int n = int(f->codes.size());
                const int lines = std::max(1, (n + cols - 1) / cols);
                if (w > 0 && h > 0 && n > 0) {
                    const int cx = std::clamp(int(hit.inObject.x() / (w / cols)), 0, cols - 1);
                    const int cy = std::clamp(int(hit.inObject.y() / (h / lines)), 0, lines - 1);
                    chooseRadio(row, dwo.column, cy * cols + cx);
                }
            }
        } else if (f && (f->kind == EditKind::Dddw || f->kind == EditKind::Ddlb) &&
                   (!f->edit.allowEdit || onDropArrow(hit))) {
            // A drop-down the clerk cannot type into opens its list at a
            // click anywhere in it; one that takes typing opens at its arrow.
            editor->drop();
        } else if (editor->isOpen() && editor->row() == row && editor->column() == dwo.column) {
            editor->clickedAt(pixel.toPoint());
        }
    } else if (dwo.type == QLatin1String("button")) {
        q.TriggerEvent(QStringLiteral("buttonclicked"), Args{row, 0L, dwo});
    }
    syncEditor();
}

bool DataWindow::Impl::onDropArrow(const HitInfo& hit) const
{
    // The arrow stands square at the field's right end.
    const Definition* d = def();
    if (!d || hit.objectIndex < 0)
        return false;
    const ObjectDef& od = d->objectDef(hit.objectIndex);
    const double w = unitsToPixelsF(od.width, Axis::X), h = unitsToPixelsF(od.height, Axis::Y);
    // The square is as wide as the field is high: in a field 300 by 20 the arrow begins at 280.
    return h > 0 && hit.inObject.x() >= w - h;
}

void DataWindow::Impl::doubleClick(QPointF pixel)
{
    const HitInfo hit = view().hitTest(widget->toView(pixel));
    const long row = hit.band == QLatin1String("detail") ? hit.row : 0;
    q.TriggerEvent(QStringLiteral("doubleclicked"), Args{eventX(pixel), eventY(pixel), row, dwoOfHit(hit)});
}

// ---- editor and view ---------------------------------------------------------------------

void DataWindow::Impl::refresh()
{
    if (!widget)
        return;
    // The scroll bars are marked even while drawing is switched off, so they are brought up to
    // date later; only the repaint is left out.
    widget->markScrollBarsDirty();
    if (q.m_redraw)
        widget->viewport()->update();
}

void DataWindow::Impl::queueSync()
{
    editorDirty = true;
    // Several requests before the next turn of the event loop share one pass.
    if (syncQueued)
        return;
    syncQueued = true;
    QPointer<DataWindow> self(&q);
    QTimer::singleShot(0, &q, [this, self] {
        if (!self)
            return;
        // Cleared before the work, so that a change made during the pass can queue another one.
        syncQueued = false;
        if (!widget)
            return;
        if (editorDirty)
            syncEditor();
        widget->updateScrollBars();
    });
}

void DataWindow::Impl::syncEditor()
{
    // Opening and closing an edit moves the focus, which can lead back here; the flag stops that
    // second entry.
    if (syncing || !widget)
        return;
    if (!q.m_redraw) {
        editorDirty = true; // placed again when drawing is switched back on
        return;
    }
    syncing = true;
    editorDirty = false;
    const long row = store().GetRow();
    const int col = store().GetColumn();
    const auto f = facts(col);
    const bool wants = row >= 1 && f && canEnter(row, col) && f->kind != EditKind::CheckBox &&
                       f->kind != EditKind::RadioButtons;
    if (!wants) {
        // Scrolls only when the item differs from the one last revealed, so the clerk can scroll
        // away from a check box without being pulled back.
        if (row >= 1 && f && (row != revealedRow || col != revealedCol) && canEnter(row, col))
            revealItem(row, col); // check boxes and radio buttons have no edit: show the item itself
        dropEditor();
        // dropEditor marks the editor as dirty; the state is settled now, so the mark is taken
        // back.
        editorDirty = false;
    } else if (editor->isOpen() && editor->row() == row && editor->column() == col && editor->kind() == f->kind) {
        editor->place();
        // A pending text is the clerk's typing and must not be replaced by the item's stored
        // value.
        if (reloadText && !store().hasPendingText())
            editor->reload();
    } else {
        // Asked before the old edit goes, since replacing it can take the focus along.
        const bool focused = focusWithin || q.hasFocus();
        switching = true;
        editor->open(row, col, *f);
        revealItem(row, col);
        // Placed only after the scrolling, which may have moved the item from where the edit was
        // opened.
        editor->place();
        if (focused && editor->widget())
            editor->widget()->setFocus(Qt::OtherFocusReason);
        switching = false;
    }
    reloadText = false;
    syncing = false;
}

void DataWindow::Impl::dropEditor()
{
    editorDirty = true;
    if (!editor->isOpen())
        return;
    // Noted before the close: when the edit goes while it has the focus, the control itself takes
    // it, so the keys do not pass to some other widget.
    const bool had = widget && editor->widget() && editor->widget()->hasFocus();
    switching = true;
    editor->close();
    if (had)
        widget->setFocus(Qt::OtherFocusReason);
    switching = false;
}

void DataWindow::Impl::pendEditorText(int column, const QString& text)
{
    // Keys the mask cannot hold skip the conversion to data and are kept exactly as typed.
    if (editor->beyondMask())
        store().SetTextBeyondMask(text);
    else
        store().SetText(dataTextFor(column, text));
}

void DataWindow::Impl::editorEdited(const QString& text)
{
    const long row = store().GetRow();
    const int col = store().GetColumn();
    if (row < 1 || col < 1)
        return;
    pendEditorText(col, text);
    // While the count is above 0, acceptPending does not reload the edit, so a handler that
    // accepts the text does not disturb the typing. The count is not a flag because handlers can
    // nest.
    ++inEditChanged;
    q.TriggerEvent(QStringLiteral("editchanged"), Args{row, dwoOfColumn(col), text});
    --inEditChanged;
}

bool DataWindow::Impl::ownsWidget(const QWidget* w) const
{
    if (!w || !widget)
        return false;
    // The edit is tested on its own besides the widget's children, so that moving between the
    // control and its edit counts as staying inside.
    return w == widget || widget->isAncestorOf(w) || (editor->widget() && (w == editor->widget() || editor->widget()->isAncestorOf(w)));
}

bool DataWindow::Impl::leaveByTab(bool forward)
{
    // The window's next field that is not this control's own; none when
    // this control is the only one.
    return focusNextTabField(widget, forward, [this](const QWidget* w) { return ownsWidget(w); });
}

void DataWindow::Impl::focusIn(Qt::FocusReason reason)
{
    // Focus moving between the control and its edit is not a new arrival, so getfocus is raised
    // once per visit.
    if (focusWithin)
        return;
    focusWithin = true;
    // Reached by Tab the cursor starts at the current row's first item, by
    // Shift+Tab at its last, as the clerk walks the window's fields.
    const long row = store().GetRow();
    // With a text pending the cursor stays on its item, even when the control is reached by Tab.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && row >= 1 && !readOnly() &&
        !isPreview() && !store().hasPendingText()) {
        const std::vector<int> cols = tabColumns();
        int to = 0;
        if (reason == Qt::TabFocusReason)
            to = firstEnterable(row);
        else
            for (auto it = cols.rbegin(); it != cols.rend() && !to; ++it)
                if (canEnter(row, *it))
                    to = *it;
        if (to > 0 && to != store().GetColumn()) {
            changeColumn(to);
            noteItemFocus();
        }
    }
    q.TriggerEvent(QStringLiteral("getfocus"));
    // Runs after the event, as a getfocus handler may have chosen another row or column.
    syncEditor();
    // Come to by the keys, a mask stands ready for the value typed; a click
    // puts the cursor where it went.
    if (reason != Qt::MouseFocusReason && !store().hasPendingText())
        editor->standAtStart();
    if (editor->widget() && !editor->widget()->hasFocus()) {
        switching = true;
        editor->widget()->setFocus(Qt::OtherFocusReason);
        switching = false;
    }
}

void DataWindow::Impl::focusOut(QWidget* next, Qt::FocusReason reason)
{
    // An open popup or a switch to another window is not leaving the control: the text stays
    // pending and losefocus is not raised.
    if (!focusWithin || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    if (next && (ownsWidget(next) || (editor->isDropped())))
        return;
    const Leaving leave(leaving);
    // A refusal that waits to be told counts as accepted here, so the focus may go; only one that
    // stands now brings it back.
    if (acceptPending() != 1) {
        // A refused value keeps the focus on its item.
        QPointer<DataWindow> self(&q);
        // Done on the next turn of the event loop, because the focus change that led here is still
        // under way.
        QTimer::singleShot(0, &q, [this, self] {
            if (self && editor->widget())
                editor->widget()->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    focusWithin = false;
    // As any edit field, the one the keys left shows no selection.
    editor->clearSelection();
    q.TriggerEvent(QStringLiteral("losefocus"));
}

} // namespace rt::dw
