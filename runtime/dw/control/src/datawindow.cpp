// The data-window control: its methods, which forward to the data store and
// the view, and the store's events raised as the control's events by name.
#include "dw_impl.h"

#include "runtime/dw/render.h"
#include "runtime/text.h"
#include "runtime/ui/focus.h"
#include "runtime/ui/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <utility>
#include <QTimer>

namespace rt::dw {

namespace {

const char* const kEvents[] = {
    "clicked", "doubleclicked", "rbuttondown", "rowfocuschanging", "rowfocuschanged", "itemchanged",
    "itemerror", "editchanged", "itemfocuschanged", "getfocus", "losefocus", "scrollvertical",
    "scrollhorizontal", "buttonclicked", "retrievestart", "retrieveend", "updatestart", "updateend",
    "sqlpreview", "dberror", "constructor", "destructor",
};

} // namespace

DataWindow::DataWindow(rt::PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name),
      m_store(std::make_unique<DataStore>()),
      m_view(std::make_unique<DataWindowView>(*m_store)),
      d(std::make_unique<Impl>(*this))
{
    for (const char* e : kEvents)
        declare(QString::fromLatin1(e));
    m_store->setEventHandler(this);
    auto* w = new DwWidget(*d, hostOf(parent));
    d->widget = w;
    Resize(686, 392);
    setWidget(w);
    setBorder(m_border);
    m_view->onScrolled = [this] {
        d->refresh();
        d->queueSync();
        // The position in pixels where it costs nothing to know; rows with
        // group bands above them would have to be measured, so there the
        // first row in view stands for it.
        const Definition* def = m_store->definition();
        const long pos = m_view->isPreview() || (def && def->groupDefs().empty())
                             ? Describe(QStringLiteral("datawindow.verticalscrollposition")).toLong()
                             : m_view->firstRowInView();
        TriggerEvent(QStringLiteral("scrollvertical"), Args{pos});
    };
    // A refused text waiting to be mended shows in its item.
    m_view->renderer().showTyped([this](long row, int column) { return d->refusedText(row, column); });
}

DataWindow::~DataWindow()
{
    m_view->onScrolled = nullptr;
    m_view->renderer().showTyped(nullptr);
    m_store->setEventHandler(nullptr);
    d->editor->close();
    // The widget goes before the state it paints from, unwatched.
    if (DwWidget* w = d->widget.data()) {
        d->widget = nullptr;
        w->removeEventFilter(this);
        delete w;
    }
    d->editor.reset();
}

// ---- definition ---------------------------------------------------------------

int DataWindow::DataObject(const QString& name)
{
    d->dropEditor();
    const int r = m_store->DataObject(name);
    d->protectCache.clear();
    d->noteRowChange();
    d->refresh();
    return r;
}

QString DataWindow::DataObject() const { return m_store->DataObject(); }

QString DataWindow::Create(const QString& syntax)
{
    d->dropEditor();
    const QString r = m_store->Create(syntax);
    d->protectCache.clear();
    d->noteRowChange();
    d->refresh();
    return r;
}

QString DataWindow::Describe(const QString& request) const { return m_store->Describe(request); }

QString DataWindow::Modify(const QString& modString)
{
    const QString r = m_store->Modify(modString);
    d->protectCache.clear();
    d->refresh();
    d->queueSync();
    return r;
}

// ---- data ---------------------------------------------------------------------------

long DataWindow::RetrieveArgs(const Values& args)
{
    d->dropEditor();
    const long n = m_store->RetrieveArgs(args);
    d->noteRowChange();
    d->chooseFirstColumn();
    d->refresh();
    d->syncEditor();
    return n;
}

int DataWindow::Update(bool accept, bool resetFlags)
{
    if (accept && d->acceptForOwner() != 1)
        return -1;
    const int r = m_store->Update(false, resetFlags);
    d->refresh();
    return r;
}

int DataWindow::Reset()
{
    d->dropEditor();
    const int r = m_store->Reset();
    d->noteRowChange();
    d->refresh();
    return r;
}

long DataWindow::InsertRow(long beforeRow)
{
    const long r = m_store->InsertRow(beforeRow);
    if (r > 0 && m_store->GetRow() == r)
        d->chooseFirstColumn();
    d->refresh();
    d->queueSync();
    return r;
}

int DataWindow::DeleteRow(long row)
{
    const long target = row == 0 ? m_store->GetRow() : row;
    if (d->editor->isOpen() && d->editor->row() == target)
        d->dropEditor();
    const int r = m_store->DeleteRow(row);
    d->noteRowChange();
    d->refresh();
    d->queueSync();
    return r;
}

int DataWindow::Filter()
{
    if (d->acceptForOwner() != 1)
        return -1;
    const int r = m_store->Filter();
    d->noteRowChange();
    d->refresh();
    d->queueSync();
    return r;
}

int DataWindow::Sort()
{
    if (d->acceptForOwner() != 1)
        return -1;
    const int r = m_store->Sort();
    d->noteRowChange();
    d->refresh();
    d->queueSync();
    return r;
}

// ---- current row and column -------------------------------------------------------

int DataWindow::SetRow(long row)
{
    if (row < 1 || row > m_store->RowCount())
        return -1;
    if (!d->changeRow(row))
        return -1;
    d->syncEditor();
    return 1;
}

int DataWindow::SetColumn(int column)
{
    if (column < 1 || column > m_store->columnCountOf())
        return -1;
    if (!d->changeColumn(column))
        return -1;
    d->syncEditor();
    return 1;
}

int DataWindow::SetColumn(const QString& column)
{
    const int c = m_store->columnNumber(column);
    return c > 0 ? SetColumn(c) : -1;
}

int DataWindow::firstEnterableColumn(long row) const
{
    return row >= 1 && row <= m_store->RowCount() ? d->firstEnterable(row) : 0;
}

long DataWindow::insertRowForTyping(long beforeRow, const QString& column)
{
    if (AcceptText() != 1)
        return -1;
    const long row = InsertRow(beforeRow);
    if (row < 1)
        return -1;
    ScrollToRow(row);
    if (m_store->GetRow() != row)
        return -1;
    const int c = column.isEmpty() ? d->firstEnterable(row) : m_store->columnNumber(column);
    if (c > 0)
        SetColumn(c);
    // From the left edge: across only as far as the cursor's column needs.
    m_view->setHorizontalScroll(0);
    if (m_store->GetColumn() > 0)
        d->revealItem(row, m_store->GetColumn());
    d->refresh();
    d->editor->place();
    SetFocus();
    return row;
}

int DataWindow::ScrollToRow(long row)
{
    const long n = m_store->RowCount();
    if (n == 0)
        return -1;
    const long target = std::clamp(row, 1L, n);
    if (target != m_store->GetRow() && !d->changeRow(target))
        return -1;
    // A row past the last or before the first goes on as it is: in the
    // preview it stands for the last page (also the last page across of a
    // list wider than the paper) or the first.
    const int r = m_view->ScrollToRow(row > n || row < 1 ? row : target);
    if (d->tilesAcross() > 0)
        d->revealTile(target);
    d->refresh();
    d->syncEditor();
    return r;
}

long DataWindow::ScrollNextPage()
{
    if (d->acceptPending() != 1)
        return -1;
    const long r = m_view->ScrollNextPage();
    d->refresh();
    d->syncEditor();
    return r;
}

long DataWindow::ScrollPriorPage()
{
    if (d->acceptPending() != 1)
        return -1;
    const long r = m_view->ScrollPriorPage();
    d->refresh();
    d->syncEditor();
    return r;
}

long DataWindow::ScrollNextRow()
{
    const long n = m_store->RowCount();
    if (n == 0)
        return -1;
    const long cur = std::max(1L, m_store->GetRow());
    if (cur < n)
        ScrollToRow(cur + 1);
    return m_view->firstRowInView();
}

long DataWindow::ScrollPriorRow()
{
    const long n = m_store->RowCount();
    if (n == 0)
        return -1;
    const long cur = std::max(1L, m_store->GetRow());
    if (cur > 1)
        ScrollToRow(cur - 1);
    return m_view->firstRowInView();
}

int DataWindow::SetRowFocusIndicator(RowIndicator indicator)
{
    m_view->setRowIndicator(indicator);
    d->refresh();
    return 1;
}

// ---- the edit -----------------------------------------------------------------------------

QString DataWindow::GetText() const
{
    if (d->editor->isOpen() && d->editor->row() == m_store->GetRow() && d->editor->column() == m_store->GetColumn())
        return d->editor->text();
    return m_store->GetText();
}

int DataWindow::SetText(const QString& text)
{
    d->syncEditor();
    if (d->editor->isOpen() && d->editor->row() == m_store->GetRow() && d->editor->column() == m_store->GetColumn()) {
        d->editor->setText(text);
        return 1;
    }
    return m_store->SetText(d->dataTextFor(m_store->GetColumn(), text));
}

int DataWindow::AcceptText() { return d->acceptForOwner(); }

int DataWindow::SelectText(int start, int length)
{
    d->syncEditor();
    return d->editor->isOpen() ? d->editor->selectText(start, length) : -1;
}

QWidget* DataWindow::editor() const
{
    if (d->editorDirty)
        d->syncEditor();
    return d->editor->widget();
}

int DataWindow::SendKeyDown(int keyCode, int keyflags)
{
    d->handleKey(keyCode, keyflags, true);
    return 1;
}

// ---- children, state, output ------------------------------------------------------------

int DataWindow::GetChild(const QString& column, DataStore*& child)
{
    child = m_store->GetChild(column);
    return child ? 1 : -1;
}

long DataWindow::SetFullState(const QByteArray& blob)
{
    d->dropEditor();
    const long r = m_store->SetFullState(blob);
    d->protectCache.clear();
    d->noteRowChange();
    d->refresh();
    d->queueSync();
    return r;
}

int DataWindow::SaveAs(const QString& path, SaveAsType type, bool headings, TextEncoding encoding) const
{
    return m_store->SaveAs(path, type, headings, encoding);
}

// ---- look -----------------------------------------------------------------------------------

int DataWindow::SetRedraw(bool on)
{
    m_redraw = on;
    d->widget->viewport()->setUpdatesEnabled(on);
    if (on) {
        d->widget->markScrollBarsDirty();
        d->widget->updateScrollBars();
        d->syncEditor();
        d->widget->viewport()->update();
    }
    return 1;
}

void DataWindow::setHScrollBar(bool on)
{
    m_hScroll = on;
    d->widget->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void DataWindow::setVScrollBar(bool on)
{
    m_vScroll = on;
    d->widget->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void DataWindow::setLiveScroll(bool on)
{
    m_liveScroll = on;
    d->widget->setLive(on);
}

void DataWindow::setBorder(DwBorder b)
{
    m_border = b;
    switch (b) {
    case DwBorder::None: d->widget->setFrameStyle(QFrame::NoFrame); break;
    case DwBorder::Box: d->widget->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case DwBorder::Lowered: d->widget->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken); break;
    case DwBorder::Raised: d->widget->setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

QImage DataWindow::grabImage() const
{
    d->widget->updateScrollBars();
    if (d->editorDirty)
        d->syncEditor();
    return d->widget->viewport()->grab().toImage();
}

QWidget* DataWindow::viewport() const { return d->widget->viewport(); }

DwObject DataWindow::objectAt(QPointF pixel, long* row) const
{
    const HitInfo hit = m_view->hitTest(d->widget->toView(pixel));
    if (row)
        *row = hit.band == QLatin1String("detail") ? hit.row : 0;
    return d->dwoOfHit(hit);
}

DwObject DataWindow::columnObject(int column) const { return d->dwoOfColumn(column); }

QRect DataWindow::itemRect(long row, const QString& column) const
{
    return d->itemRect(row, m_store->columnNumber(column));
}

// ---- events of the widgets ---------------------------------------------------------------

bool DataWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (isDestroyed())
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !d->ownsWidget(w))
        return false;
    if (event->type() == PendingRefusal::takeTypedEvent()) {
        d->takeTyped();
        return true;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
        // Ctrl+Tab leaves the grid, whose Tab walks its cells.
        if (d->widget)
            rt::leaveByCtrlTab(d->widget, [self = QPointer<DataWindow>(this)](const QWidget* other) {
                return self && !self->isDestroyed() && self->d->ownsWidget(other);
            });
        if (!d->switching)
            d->focusIn(static_cast<QFocusEvent*>(event)->reason());
        if (d->widget)
            d->widget->viewport()->update(); // the current item's focus frame
        break;
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(event);
        if (d->widget)
            d->widget->viewport()->update();
        if (!d->switching)
            d->focusOut(QApplication::focusWidget(), f->reason());
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (d->editor->widget() && (w == d->editor->widget() || d->editor->widget()->isAncestorOf(w)))
            d->editInSight(k);
        if (k->matches(QKeySequence::Paste) && d->editor->paste(QGuiApplication::clipboard()->text()))
            return true;
        // Text typed into a drop-down that takes no typing chooses an entry
        // or is refused, as a paste is; it is never dropped unsaid.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !k->text().isEmpty() &&
            d->editor->typed(k->text()))
            return true;
        if (w == d->editor->lineEdit() && d->editor->wholeDateTyped(k))
            return true;
        if (w == d->editor->lineEdit() && d->editor->typedBeyondMask(k))
            return true;
        int key = k->key();
        // The menu key or Shift+F10: the right-click menu at the current
        // item, for the clerk at the keyboard.
        if ((key == Qt::Key_Menu || (key == Qt::Key_F10 && (k->modifiers() & Qt::ShiftModifier))) && d->widget &&
            hasEvent(QStringLiteral("rbuttondown"))) {
            QRect item = d->itemRect(m_store->GetRow(), m_store->GetColumn());
            if (item.isEmpty())
                item = d->tileRect(m_store->GetRow()).intersected(d->widget->viewport()->rect());
            const QPoint at = item.isEmpty() ? QPoint(8, 8) : item.center();
            d->press(QPointF(at), Qt::RightButton, Qt::NoModifier);
            return true;
        }
        int flags = keyFlagsFromQt(int(k->modifiers()));
        int code = 0;
        if (key == Qt::Key_Backtab) {
            code = Key::Tab;
            flags |= KeyFlagShift;
        } else {
            code = keyCodeFromQt(key);
        }
        if (code == 0)
            return false;
        if (k->modifiers() & Qt::AltModifier) {
            if (code == Key::Down && d->editor->drop())
                return true;
            return false;
        }
        return d->handleKey(code, flags, true);
    }
    case QEvent::MouseButtonPress: {
        // A click into the open edit of a drop-down the clerk cannot type
        // into opens its list, as a click on the field does; into one that
        // takes typing, at the arrow at its right end.
        auto* m = static_cast<QMouseEvent*>(event);
        QLineEdit* line = d->editor->lineEdit();
        if (m->button() == Qt::LeftButton && w == line && d->editor->kind() == EditKind::Dddw &&
            (line->isReadOnly() || m->position().x() >= line->width() - line->height()) && !d->editor->isDropped() &&
            d->editor->drop())
            return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && w == d->editor->lineEdit())
            d->editor->clickedInside();
        // A click into the edit of the current cell reports the cell when
        // the grid has not reported it since its rows were read.
        if (m->button() == Qt::LeftButton)
            d->noteItemFocus();
        break;
    }
    case QEvent::ContextMenu: {
        // A right click on the edit over a cell is a right click on the
        // grid: the owner's menu, not the line edit's own, when the owner
        // answers rbuttondown.
        QWidget* ed = d->editor->widget();
        if (!ed || (w != ed && !ed->isAncestorOf(w)) || !d->widget || !hasEvent(QStringLiteral("rbuttondown")))
            break;
        auto* c = static_cast<QContextMenuEvent*>(event);
        d->press(d->widget->viewport()->mapFromGlobal(QPointF(c->globalPos())), Qt::RightButton, Qt::NoModifier);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        // The second click of a double click lands on the editor that the
        // first one opened over the cell: it is the data window's double click.
        auto* m = static_cast<QMouseEvent*>(event);
        QWidget* ed = d->editor->widget();
        if (m->button() == Qt::LeftButton && ed && (w == ed || ed->isAncestorOf(w)) && d->widget)
            d->doubleClick(d->widget->viewport()->mapFromGlobal(m->globalPosition()));
        break;
    }
    default:
        break;
    }
    return false;
}

// ---- the store's events ---------------------------------------------------------------------

int DataWindow::retrieveStart(DataStore&)
{
    d->wantRetrieveRow = hasEvent(QStringLiteral("retrieverow"));
    return int(TriggerEvent(QStringLiteral("retrievestart")));
}

int DataWindow::retrieveRow(DataStore&, long row)
{
    if (!d->wantRetrieveRow)
        return 0;
    return int(TriggerEvent(QStringLiteral("retrieverow"), Args{row}));
}

void DataWindow::retrieveEnd(DataStore&, long rowCount)
{
    TriggerEvent(QStringLiteral("retrieveend"), Args{rowCount});
}

PreviewAction DataWindow::sqlPreview(DataStore&, const SqlPreview& p)
{
    const long r = TriggerEvent(QStringLiteral("sqlpreview"),
                                Args{long(p.kind), p.sql, long(p.buffer), p.row, p});
    return r == 1 ? PreviewAction::Stop : r == 2 ? PreviewAction::Skip : PreviewAction::Continue;
}

int DataWindow::updateStart(DataStore&) { return TriggerEvent(QStringLiteral("updatestart")) == 1 ? 1 : 0; }

void DataWindow::updateEnd(DataStore&, long inserted, long updated, long deleted)
{
    TriggerEvent(QStringLiteral("updateend"), Args{inserted, updated, deleted});
}

int DataWindow::dbError(DataStore&, const DbError& e)
{
    return TriggerEvent(QStringLiteral("dberror"), Args{e.code, e.text, e.sql, long(e.buffer), e.row}) == 1 ? 1 : 0;
}

ItemChangedAction DataWindow::itemChanged(DataStore&, long row, int column, const QString& data)
{
    ++d->inItemEvent;
    const long r = TriggerEvent(QStringLiteral("itemchanged"), Args{row, d->dwoOfColumn(column), data});
    --d->inItemEvent;
    return r == 1 ? ItemChangedAction::Reject : r == 2 ? ItemChangedAction::RejectMayLeave : ItemChangedAction::Accept;
}

ItemErrorAction DataWindow::itemError(DataStore&, long row, int column, const QString& data)
{
    ++d->inItemEvent;
    const long r = TriggerEvent(QStringLiteral("itemerror"), Args{row, d->dwoOfColumn(column), data});
    --d->inItemEvent;
    switch (r) {
    case 1: return ItemErrorAction::Reject;
    case 2: return ItemErrorAction::Accept;
    case 3: return ItemErrorAction::RejectMayLeave;
    default: break;
    }
    // Left by the clerk, the item keeps its value while the keys go on;
    // the refusal comes once they stop, so that the box takes none of them.
    if (d->deferLeftRefusal(row, column, data))
        return ItemErrorAction::RejectMayLeave;
    d->refuseAtOnce(row, column, data);
    return ItemErrorAction::Reject;
}

QString DataWindow::refusalText(const QString& column, const QString& data) const
{
    return d->refusalText(m_store->columnNumber(column), data);
}

QString DataWindow::Impl::refusalText(int column, const QString& data) const
{
    // The default message names the field as the clerk sees it, by its
    // caption (the text "<column>_t"; the column's name where it has none),
    // so the clerk knows which field to correct; the column's own
    // validation message comes first.
    const Definition* def = this->def();
    QString text;
    QString caption = columnLabel(column);
    if (def && column >= 1 && column <= def->columnCount()) {
        text = def->column(column - 1).validationMsg.trimmed();
        const int head = def->objectIndex(QString(caption + QLatin1String("_t")));
        if (head >= 0) {
            QString shown = def->objects()[std::size_t(head)].text(u"text").trimmed();
            while (shown.endsWith(QLatin1Char(':')) || shown.endsWith(QChar(0xFF1A)))   // "："
                shown.chop(1);
            if (!shown.trimmed().isEmpty())
                caption = shown.trimmed();
        }
    }
    if (text.isEmpty())
        text = rt::refusedTyping(caption, data);
    return text;
}

void DataWindow::dataChanged(DataStore&, DataChange what, long row, long countOrColumn)
{
    switch (what) {
    case DataChange::CurrentRow:
        d->noteRowChange();
        break;
    case DataChange::Reset:
        // The rows are read anew: the item reported last is gone, so the
        // clerk's next click on a cell reports it, whichever cell it is.
        d->itemRow = 0;
        d->itemCol = 0;
        if (PendingRefusal* p = d->pendingRefusal())
            p->withdrawAll(d->widget);
        d->dropEditor();
        d->noteRowChange();
        break;
    case DataChange::RowsRemoved:
        // The edit's row may be gone or another row stand in its place.
        if (PendingRefusal* p = d->pendingRefusal())
            p->withdrawAll(d->widget);
        d->dropEditor();
        d->noteRowChange();
        break;
    case DataChange::RowsInserted:
        d->reloadText = !m_store->hasPendingText();
        d->noteRowChange();
        break;
    case DataChange::Definition:
        d->protectCache.clear();
        if (d->editor->isOpen() && !d->isPreview())
            d->editorDirty = true;
        break;
    case DataChange::ItemChanged:
        if (d->editor->isOpen() && !m_store->hasPendingText() && !d->inEditChanged &&
            (row == 0 || row == d->editor->row()) && (countOrColumn == 0 || countOrColumn == d->editor->column())) {
            d->editorDirty = true;
            d->reloadText = true;
        }
        break;
    default:
        break;
    }
    d->refresh();
    d->queueSync();
}

} // namespace rt::dw
