#pragma once
// Internals of the data-window control: the widget that paints the view,
// the in-place editor of the current item, and the control's navigation
// (current row and column, Tab order, keys, clicks).
#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/expr.h"
#include "runtime/dw/pending_refusal.h"
#include "runtime/datetime.h"
#include "runtime/ui/keys.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFrame>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rt::dw {

class DwWidget;
class CellEditor;

// What the control knows of a column's editing.
struct EditFacts {
    EditKind kind = EditKind::Edit;
    EditStyle edit;
    std::vector<CodeEntry> codes;
    QString objectName;        // the column object
    int objectIndex = -1;
    Type type = Type::String;
    // A date-time column shown as a time only ("hh:mm"): its edit shows and
    // takes the time, and the stored date stays.
    QString timeFormat;
};

struct DataWindow::Impl {
    explicit Impl(DataWindow& q);
    ~Impl();

    DataWindow& q;
    QPointer<DwWidget> widget;
    std::unique_ptr<CellEditor> editor;

    long lastRow = 0;                 // the row rowfocuschanged last reported
    long itemRow = 0;                 // the item itemfocuschanged last reported
    int itemCol = 0;
    bool focusWithin = false;
    bool wantRetrieveRow = false;
    int inEditChanged = 0;            // an editchanged handler is running
    int inItemEvent = 0;              // an itemchanged or itemerror handler is running
    bool editorDirty = false;         // the item or its place may have changed
    bool reloadText = false;          // the item's value changed under the edit
    bool syncQueued = false;
    bool syncing = false;
    bool switching = false;
    long revealedRow = 0;             // the item last scrolled into view
    int revealedCol = 0;           // the editor is being replaced (focus moves inside)

    // Compiled `protect` expressions of the column objects, per definition.
    mutable std::map<int, std::pair<QString, Expression>> protectCache;

    const Definition* def() const { return q.m_store->definition(); }
    DataStore& store() const { return *q.m_store; }
    DataWindowView& view() const { return *q.m_view; }

    // ---- columns -------------------------------------------------------------
    bool readOnly() const;                      // datawindow.readonly=yes
    bool isPreview() const { return view().isPreview(); }
    std::optional<EditFacts> facts(int column) const;   // 1-based; nullopt without a column object
    bool isProtected(long row, int column) const;
    // The user may put the focus on the item: a tab position, not
    // protected, the data window not read-only.
    bool canEnter(long row, int column) const;
    // Columns in Tab order (tab position ascending, then object order).
    std::vector<int> tabColumns() const;
    int firstEnterable(long row) const;
    DwObject dwoOfColumn(int column) const;
    DwObject dwoOfHit(const HitInfo& hit) const;
    QString columnLabel(int column) const;
    // The text a typed text stands for: the data of a display value (code
    // tables, drop-downs), numbers without group separators.
    QString dataTextFor(int column, const QString& typed) const;
    // The time typed into a time-only edit as the column's data text: the
    // date the item holds (1900-01-01 when none) with the typed time; an
    // empty text stays empty and a text that is no time stays as typed.
    QString timeDataText(const QString& typed) const;
    QString dateDataText(int column, const QString& typed) const;
    QString displayTextOf(long row, int column) const;
    QRect itemRect(long row, int column) const;    // viewport pixels; empty when not in view

    // ---- navigation --------------------------------------------------------------
    int acceptPending();
    // The edit taken for the owner (a save, a sort, a print): a refusal
    // still waiting for the keys to stop is told now, the cursor back in
    // its item, and nothing is taken.
    int acceptForOwner();
    // A text typed or pasted into a list that takes none of it, refused
    // while the clerk may still be typing: told once the keys stop coming,
    // so that the message box takes none of them, the list keeping its value.
    void refuseWhenIdle(long row, int column, const QString& text);
    // The item took a text after all: a refusal of it waiting is dropped.
    void refusalTaken(long row, int column);
    QString refusalText(int column, const QString& data) const;
    // A text typed into an item and refused as the clerk leaves it (Tab,
    // the arrows, a click elsewhere, the focus going on): the clerk goes on
    // where the keys were sent, the item keeps its value meanwhile; once
    // the keys stop the refusal is told (the field's message)
    // and the cursor goes back to the item with the text as typed. True
    // when the refusal waits so.
    bool deferLeftRefusal(long row, int column, const QString& data);
    // A text refused as the owner or a key that stays in the item took it:
    // told now through the window's refusals (once for the action), the
    // text staying in the item to mend.
    void refuseAtOnce(long row, int column, const QString& data);
    // Before the window's refusals are told: the text being typed into the
    // item is taken as if the clerk left it.
    void takeTyped();
    // The text of the item's refusal while it waits or is kept: what the
    // item shows in place of its value.
    const QString* refusedText(long row, int column) const;
    // `shown` null: the item shows what it holds (a list that took none of
    // the keys: its text would be taken as its value).
    void backToRefused(long row, int column, const QString* shown);
    // The window's waiting refusals, where a refusal of this control's
    // items goes; null while none was handed in.
    PendingRefusal* pendingRefusal() const;
    static QString refusedItem(long row, int column);
    int leaving = 0;                  // > 0 while the clerk's key or click takes the keys elsewhere
    bool leftRefused = false;         // the text just accepted was refused and waits
    bool handedIn = false;            // a refusal of an item was ever handed to the window's
    bool changeRow(long row, bool reportItem = true); // accept, rowfocuschanging, SetRow
    bool changeColumn(int column);
    bool tabMove(bool forward);
    bool handleKey(int keyCode, int keyflags, bool notify);
    bool enterKey();
    void noteRowChange();
    void noteItemFocus();
    void chooseFirstColumn();
    void toggleCheck(long row, int column);
    void chooseRadio(long row, int column, int index);

    // ---- mouse ------------------------------------------------------------------------
    long eventX(QPointF pixel) const;          // layout units within the control
    long eventY(QPointF pixel) const;
    void press(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    // A point of a drop-down field on the arrow at its right end.
    bool onDropArrow(const HitInfo& hit) const;
    void doubleClick(QPointF pixel);

    // ---- editor and view ------------------------------------------------------------
    void syncEditor();                          // the editor follows the current item
    void revealItem(long row, int column);      // scrolls the item into view
    // A key that edits the item while its edit is out of sight (the rows or
    // columns scrolled away from it) first brings the item into view: the
    // clerk sees what the keys change.
    void editInSight(const QKeyEvent* key);
    // Label style: tiles to a line (0 in any other style), a row's tile
    // where it shows, and the tile scrolled into view.
    int tilesAcross() const;
    QRect tileRect(long row) const;
    void revealTile(long row);
    void dropEditor();                          // closes the edit, keeping the focus in the control
    void queueSync();
    void refresh();                             // repaint, scroll bars later
    void editorEdited(const QString& text);     // the user changed the edit's text
    // The edit's text as the item's pending text: converted to data, or
    // kept as typed where its mask cannot hold it.
    void pendEditorText(int column, const QString& text);
    void focusIn(Qt::FocusReason reason = Qt::OtherFocusReason);
    // Tab out of the control: the focus goes to the window's next (or
    // previous) control in the tab chain. Whether there was one.
    bool leaveByTab(bool forward);
    void focusOut(QWidget* next, Qt::FocusReason reason);
    bool ownsWidget(const QWidget* w) const;
};

// The widget of the control: paints the view, keeps the scroll bars (in
// rows, or tile lines; pages in the preview) and takes the mouse.
class DwWidget : public QAbstractScrollArea {
public:
    DwWidget(DataWindow::Impl& d, QWidget* parent);
    ~DwWidget() override;

    void updateScrollBars();
    void markScrollBarsDirty();
    void setLive(bool on);
    // A free-form row taller than the control scrolls by pixels within the
    // row: the view is drawn on a taller canvas shifted up by yOffset.
    bool tallRows() const;
    int yOffset() const { return tallRows() ? m_yOffset : 0; }
    QPointF toView(QPointF p) const { return QPointF(p.x(), p.y() + yOffset()); }
    void syncViewport();
    // Scrolls so that a rectangle of the viewport shows; true when it moved.
    bool reveal(const QRect& r);
    // Grid columns: resizing by the header's right edge, moving by dragging
    // a header.
    struct GridColumn {
        int detail = -1;                // object index of the detail column/compute
        std::vector<int> partners;      // header, footer and summary objects over it
        int x = 0, width = 0;           // definition units
    };
    std::vector<GridColumn> gridColumns() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
    // The keys typed into the control stop here, whether its item took
    // them or not (a protected item, a read-only edit): a letter, digit or
    // sign with or without Shift, Backspace, a paste, and a modifier
    // pressed on its own are the cell's, never the window's. The others
    // (Esc, Return, the function keys, Ctrl with a letter) go on to it.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onVertical(int value);
    void onHorizontal(int value);
    int across() const;
    int previewStride() const;
    bool startHeaderDrag(QPointF pos);
    void dragTo(QPointF pos, bool finish);
    void resizeColumn(int index, int newWidthUnits);
    void moveColumn(int from, int to);

    DataWindow::Impl& d;
    int detailPixels() const;
    bool m_dirty = true;
    bool m_updating = false;
    int m_yOffset = 0;
    enum class Drag { None, Resize, Move } m_drag = Drag::None;
    int m_dragColumn = -1;
    double m_dragStartX = 0;
    int m_dragStartWidth = 0;
    bool m_dragMoved = false;
};

// The list of a drop-down data-window column, dropped below its edit.
class DropList : public QFrame {
public:
    DropList(CellEditor& editor, DataStore& child, const EditStyle& style, QWidget* parent);
    ~DropList() override;
    // Below the cell, within `roomGlobal` (the window the cell stands in)
    // where it fits: a list that would pass the window's right edge opens
    // leftwards from the cell's right edge instead.
    void showBelow(const QRect& cellGlobal, const QRect& roomGlobal);
    long highlighted() const { return m_row; }
    void setHighlighted(long row);
    void choose(long row);
    DataStore& child() { return m_child; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    long rowAt(QPointF p) const;
    int rowHeight() const;
    CellEditor& m_editor;
    DataStore& m_child;
    std::unique_ptr<Renderer> m_renderer;
    ViewState m_view;
    long m_row = 0;
    int m_lines = 8;
    int m_percentWidth = 0;   // the list's width in percent of its edit's (0: as wide)
};

// The edit over the current item: a line edit (edit, edit mask, drop-down
// data window), a combo box (drop-down list box); check boxes and radio
// buttons are edited on the control itself.
class CellEditor : public QObject {
public:
    explicit CellEditor(DataWindow::Impl& d);
    ~CellEditor() override;

    bool isOpen() const { return m_widget != nullptr; }
    // The edit stands out of sight: its item is scrolled out of view.
    bool outOfSight() const;
    long row() const { return m_row; }
    int column() const { return m_column; }
    EditKind kind() const { return m_facts.kind; }
    QWidget* widget() const { return m_widget.data(); }
    QLineEdit* lineEdit() const { return m_line.data(); }
    QComboBox* combo() const { return m_combo.data(); }
    bool spin() const { return m_facts.edit.spin; }
    // Edited over several lines: Enter, the arrows and the page keys stay
    // in the text.
    bool multiLine() const { return m_text != nullptr; }
    // A column edited over several lines: its definition says so (auto
    // vertical scroll, a vertical scroll bar) or its box has room for two
    // lines of its font or more.
    bool isMultiLine(const EditFacts& facts) const;

    void open(long row, int column, const EditFacts& facts);
    void close();
    void place();
    void reload();                 // shows the item's text (nothing pending)
    void clearSelection();         // the focus went elsewhere: nothing shows selected
    void standAtStart();           // a mask come to afresh: at its first place, or selected whole
    // The click that put the focus on the item, at a point of the viewport:
    // a masked edit puts its cursor there, or on its first blank when empty.
    void clickedAt(QPoint viewportPoint);
    void clickedInside();          // a click on the open edit itself
    // A key typed into a date mask: true when it completed a whole date
    // (eight digits in a row), which the edit then holds.
    bool wholeDateTyped(const QKeyEvent* key);
    // A character typed, or a text pasted, into a mask that has no room for
    // it there (a letter over a selected date, a time after the day): the
    // edit sets its mask aside and shows the keys as typed, for the clerk
    // to mend; the text is refused as the item is left while the mask
    // cannot hold it. False where the mask takes the keys itself.
    bool typedBeyondMask(const QKeyEvent* key);
    bool insertBeyondMask(const QString& inserted);
    // The edit shows keys its mask cannot hold.
    bool beyondMask() const;
    QString text() const;
    void setText(const QString& text);   // as if typed
    int selectText(int start, int length);

    bool drop();                   // drop-down columns: shows the list; false for other columns
    // A column whose drop-down only the host serves (a calendar mask with a
    // drop-down event bound).
    bool hostDrops(const EditFacts& facts) const;
    // The owner's drop-down event (when one is bound) ran and served the
    // drop-down itself: the column's own list stays closed.
    bool ownerServes();
    bool isDropped() const;
    void closeDrop();
    void chosen(long childRow);    // a row of the drop-down list was chosen
    // A text pasted into a drop-down column: the entry it names (by what
    // the list shows, or by its data) is chosen; any other is refused with
    // the column's message. False where the paste goes into an edit that
    // takes typing (an editable drop-down, other columns).
    bool paste(const QString& clipboard);
    // Text typed into a drop-down that takes no typing (its list open or
    // not): what was typed in a row, without a pause, chooses the entry it
    // names or begins, as a paste does; a text that names none is refused
    // once the keys stop, the drop-down keeping its value. False for any
    // other edit.
    bool typed(const QString& text);
    // The keys typed next into a drop-down without typing begin a new search.
    void endSearch() { m_search.clear(); }
    void spinBy(int steps);
    DataWindow::Impl& owner() { return d; }

private:
    void edited(const QString& text);
    QString itemText() const;
    bool maskIsBlank() const;      // a masked edit with nothing typed in it
    bool maskHolds(const QString& text) const;   // the masked edit would show the text as it stands
    void showInLine(const QString& text);        // the mask set aside for a text it cannot hold
    void choose(DataStore& child, long childRow);   // a drop-down data window's row
    // The entry a text names (by what the list shows, or by its data) or,
    // with `begins`, the first whose shown text begins with it: a row of
    // the drop-down data window's list or an index into the codes (0 / -1
    // for none).
    long listedRow(DataStore& child, const QString& text, bool begins) const;
    int listedCode(const QString& text, bool begins) const;
    bool takesNoTyping() const;

    DataWindow::Impl& d;
    long m_row = 0;
    int m_column = 0;
    EditFacts m_facts;
    QPointer<QWidget> m_widget;
    QPointer<QLineEdit> m_line;
    QPointer<QPlainTextEdit> m_text;   // a column edited over several lines
    QPointer<QComboBox> m_combo;
    QPointer<DropList> m_drop;
    bool m_loading = false;
    QString m_blankMask;           // the masked edit's text with nothing in it
    QString m_inputMask;           // the edit's input mask, also while it is set aside
    bool m_beyond = false;         // the mask is set aside: the edit shows the keys as typed
    bool m_typedHere = false;      // the text shown is the clerk's typing, not the item's value
    rt::TypedDateDigits m_digits;  // digits typed in a row since the last click
    QString m_search;              // typed into a drop-down without typing, since the last pause
    QElapsedTimer m_searchAt;
};

// Qt input masks for edit masks of dates, times and strings; numbers take
// the keys as typed, and the store checks the figure against the mask
// (empty answer).
QString qtInputMask(const QString& mask, Type type);
bool isNumericType(Type t);

} // namespace rt::dw
