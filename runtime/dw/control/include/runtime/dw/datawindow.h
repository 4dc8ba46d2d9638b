#pragma once
// The data-window control: a control placed on a window that shows a data
// store through the renderer (every presentation style, the print preview),
// edits its items in place and raises the data window's events by name.
//
// The control owns its data store (store()); ShareData lets it show another
// control's or store's rows. Methods follow the 4GL: rows and columns are
// 1-based, 1 means success and -1 failure unless a method says otherwise.
//
// Events (register with control->on("clicked", ...)); positions are in
// layout units within the control, `dwo` is an rt::dw::DwObject:
//   clicked, doubleclicked, rbuttondown   (xpos, ypos, row, dwo)
//                                         clicked answering 1 keeps the current row
//   rowfocuschanging   (currentrow, newrow)   1 refuses the change
//   rowfocuschanged    (currentrow)
//   itemchanged        (row, dwo, data)   0 accept, 1 reject, 2 reject and let the focus go
//   itemerror          (row, dwo, data)   0 reject with the message, 1 reject silently,
//                                         2 accept, 3 reject and let the focus go
//   editchanged        (row, dwo, data)   every change of the text being edited
//   itemfocuschanged   (row, dwo)
//   getfocus, losefocus, constructor, destructor
//   scrollvertical     (scrollpos)        scrollhorizontal (scrollpos, pane)
//   buttonclicked      (row, actionreturncode, dwo)
//   lbuttondown, mousemove (flags, xpos, ypos)   raised only when the owner
//                                         registers them (the preview's drag and zoom)
//   retrievestart (0 go on, 1 do not retrieve, 2 append), retrieverow (row),
//   retrieveend (rowcount), updatestart (1 stops), updateend (inserted,
//   updated, deleted), sqlpreview (kind, sqlsyntax, buffer, row, SqlPreview)
//   answering a PreviewAction, dberror (sqldbcode, sqlerrtext, sqlsyntax,
//   buffer, row) answering 1 for no message.
// Key notifications: setKeyDownEvent(name) binds a user event to every key
// pressed in the control or its edit (key, keyflags; 1 stops the control's
// own handling); setEnterEvent(name) binds one to Enter (no arguments; 1
// stops the control's own handling of Enter). SendKeyDown delivers a key as
// if pressed (a handler of Enter sends Tab to move on like Tab).
// setDropDownEvent(name) binds one to the drop-down notification: it runs
// (no arguments) when the user opens the drop-down of the current column
// (F4, Alt+Down, the column's drop-down button, a click into a drop-down
// that takes no typing); 1 keeps the column's own list closed. An edit mask
// with ddcalendar shows a drop-down button only where such an event is
// bound to serve its calendar too, since it has no list of its own (an
// owner that serves only the lists binds it with servesCalendars false).
#include "runtime/dw/datastore.h"
#include "runtime/dw/dwview.h"
#include "runtime/ui/control.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace rt::dw {

// The object under the pointer or the item an event is about: what the
// 4GL hands scripts as `dwo`.
struct DwObject {
    QString name;          // "datawindow" where no object is hit
    QString type;          // "column", "text", "compute", "report", "button", ... "datawindow"
    QString band;          // "header", "detail", "header.1", "trailer.1", "summary", "footer"; "" outside the bands
    int x = 0;             // the object's position and size in the definition's units
    int y = 0;
    int width = 0;
    int height = 0;
    int column = 0;        // the column a column object shows (1-based), else 0
    bool isNull() const { return name.isEmpty(); }
};

enum class DwBorder { None, Box, Lowered, Raised };

class DataWindow : public rt::Control, private DataStoreEvents {
    Q_OBJECT
public:
    explicit DataWindow(rt::PowerObject* parent, const QString& name = {},
                        const QString& className = QStringLiteral("datawindow"));
    ~DataWindow() override;

    DataStore& store() { return *m_store; }
    const DataStore& store() const { return *m_store; }
    DataWindowView& view() { return *m_view; }
    const DataWindowView& view() const { return *m_view; }

    // ---- definition --------------------------------------------------------
    int DataObject(const QString& name);   // -1 when unknown; the old object stays
    QString DataObject() const;
    QString Create(const QString& syntax);  // "" or the engine's error text
    QString Describe(const QString& request) const;
    QString Modify(const QString& modString);
    QString GetSQLSelect() const { return m_store->GetSQLSelect(); }
    int SetSQLSelect(const QString& sql) { return m_store->SetSQLSelect(sql); }

    // ---- data ------------------------------------------------------------------
    int SetTransObject(rt::Transaction& trans) { return m_store->SetTransObject(trans); }
    long RetrieveArgs(const Values& args);
    template <class... A>
    long Retrieve(const A&... args) { return RetrieveArgs(Values{Value(args)...}); }
    // Accepts the pending edit first (unless accept is false).
    int Update(bool accept = true, bool resetFlags = true);
    int ResetUpdate() { return m_store->ResetUpdate(); }
    int Reset();
    long InsertRow(long beforeRow);
    int DeleteRow(long row);
    long RowCount() const { return m_store->RowCount(); }
    long FilteredCount() const { return m_store->FilteredCount(); }
    long DeletedCount() const { return m_store->DeletedCount(); }
    long ModifiedCount() const { return m_store->ModifiedCount(); }

    QString GetItemString(long row, const QString& column) const { return m_store->GetItemString(row, column); }
    QString GetItemString(long row, int column) const { return m_store->GetItemString(row, column); }
    double GetItemNumber(long row, const QString& column) const { return m_store->GetItemNumber(row, column); }
    Decimal GetItemDecimal(long row, const QString& column) const { return m_store->GetItemDecimal(row, column); }
    QDate GetItemDate(long row, const QString& column) const { return m_store->GetItemDate(row, column); }
    QDateTime GetItemDateTime(long row, const QString& column) const { return m_store->GetItemDateTime(row, column); }
    Value GetItemValue(long row, const QString& column) const { return m_store->GetItemValue(row, column); }
    int SetItem(long row, const QString& column, const Value& v) { return m_store->SetItem(row, column, v); }
    int SetItem(long row, int column, const Value& v) { return m_store->SetItem(row, column, v); }
    ItemStatus GetItemStatus(long row, const QString& column, Buffer b = Buffer::Primary) const
    {
        return m_store->GetItemStatus(row, column, b);
    }
    int SetItemStatus(long row, const QString& column, Buffer b, ItemStatus s) { return m_store->SetItemStatus(row, column, b, s); }

    int SetFilter(const QString& expression) { return m_store->SetFilter(expression); }
    int Filter();
    int SetSort(const QString& criteria) { return m_store->SetSort(criteria); }
    int Sort();
    long Find(const QString& expression, long start, long end) const { return m_store->Find(expression, start, end); }
    int GroupCalc() { return m_store->GroupCalc(); }

    // ---- current row and column, selection, scrolling ----------------------------
    long GetRow() const { return m_store->GetRow(); }
    // Accepts the pending edit and asks rowfocuschanging first; -1 when the
    // row does not exist or the change is refused.
    int SetRow(long row);
    int GetColumn() const { return m_store->GetColumn(); }
    QString GetColumnName() const { return m_store->GetColumnName(); }
    // Accepts the pending edit first; -1 when refused or for a column the
    // user may not enter (no tab position, protected, read-only).
    int SetColumn(int column);
    int SetColumn(const QString& column);
    // The first column of `row` in tab order that the user may enter; 0
    // when there is none.
    int firstEnterableColumn(long row) const;
    int SelectRow(long row, bool select) { return m_store->SelectRow(row, select); }
    bool IsSelected(long row) const { return m_store->IsSelected(row); }
    long GetSelectedRow(long afterRow) const { return m_store->GetSelectedRow(afterRow); }
    int ScrollToRow(long row);
    // A new row for the clerk to type into: inserted before `beforeRow` (0:
    // after the last), current, with the cursor in `column` (empty: the
    // row's first column in tab order) and the keys in the grid. The grid
    // shows its first columns, scrolled across only as far as that column
    // needs. The row, or -1 when the pending edit is refused or no row comes.
    long insertRowForTyping(long beforeRow, const QString& column = QString());
    long ScrollNextPage();
    long ScrollPriorPage();
    long ScrollNextRow();
    long ScrollPriorRow();
    int SetRowFocusIndicator(RowIndicator indicator);

    // ---- the edit ----------------------------------------------------------------
    // The text of the edit in progress (the current item's text when
    // nothing is pending); SetText replaces it as if typed.
    QString GetText() const;
    int SetText(const QString& text);
    int AcceptText();
    int SelectText(int start, int length);   // in the edit; 1-based start
    // The widget that edits the current item, null when none shows.
    QWidget* editor() const;
    // Delivers a key as if pressed in the control (the Windows message
    // WM_KEYDOWN sent to it), synchronously; answers 1.
    int SendKeyDown(int keyCode, int keyflags = 0);
    void setEnterEvent(const QString& eventName) { m_enterEvent = eventName; }
    QString enterEvent() const { return m_enterEvent; }
    // The refusal of `data` typed into `column` as the clerk reads it: the
    // column's validation message, or "“<caption>”输入的值“<data>”不符合要求"
    // with the field's caption.
    QString refusalText(const QString& column, const QString& data) const;
    void setDropDownEvent(const QString& eventName, bool servesCalendars = true)
    {
        m_dropDownEvent = eventName;
        m_dropDownCalendars = servesCalendars;
    }
    QString dropDownEvent() const { return m_dropDownEvent; }
    bool dropDownServesCalendars() const { return !m_dropDownEvent.isEmpty() && m_dropDownCalendars; }
    // Tab past a row's last item (Shift+Tab before its first) goes on to the
    // window's next (previous) control instead of the next (previous) row.
    void setTabLeavesRow(bool leaves) { m_tabLeavesRow = leaves; }
    bool tabLeavesRow() const { return m_tabLeavesRow; }

    // ---- children, sharing, state, output --------------------------------------
    DataStore* GetChild(const QString& column) { return m_store->GetChild(column); }
    int GetChild(const QString& column, DataStore*& child);
    int ShareData(DataWindow& secondary) { return m_store->ShareData(secondary.store()); }
    int ShareData(DataStore& secondary) { return m_store->ShareData(secondary); }
    int ShareDataOff() { return m_store->ShareDataOff(); }
    long GetFullState(QByteArray& blob) const { return m_store->GetFullState(blob); }
    long SetFullState(const QByteArray& blob);
    int SaveAs(const QString& path, SaveAsType type, bool headings = true,
               TextEncoding encoding = TextEncoding::UTF8) const;
    // Prints the report with its print settings (page range, copies):
    // through the printer set-up dialog when asked and a person is there,
    // else on the program's printer, or to `datawindow.print.filename` as
    // PDF when that is set. 1, or -1 when nothing was printed.
    int Print(bool showCancelDialog = true, bool showPrintDialog = false);
    int Print(QPrinter& printer);

    // ---- look ----------------------------------------------------------------
    int SetRedraw(bool on);
    bool redraw() const { return m_redraw; }
    QString title() const { return m_title; }
    void setTitle(const QString& t) { m_title = t; }
    bool hScrollBar() const { return m_hScroll; }
    void setHScrollBar(bool on);
    bool vScrollBar() const { return m_vScroll; }
    void setVScrollBar(bool on);
    bool liveScroll() const { return m_liveScroll; }
    void setLiveScroll(bool on);
    DwBorder border() const { return m_border; }
    void setBorder(DwBorder b);
    // What the control's client area shows now, as a picture.
    QImage grabImage() const;
    // The viewport (client area) widget, for tests and hosts.
    QWidget* viewport() const;

    // The object at a point of the client area (pixels), as events see it.
    DwObject objectAt(QPointF pixel, long* row = nullptr) const;
    DwObject columnObject(int column) const;
    // Where an item shows in the client area (pixels); empty when it is
    // not in view.
    QRect itemRect(long row, const QString& column) const;

    struct Impl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // DataStoreEvents
    int retrieveStart(DataStore&) override;
    int retrieveRow(DataStore&, long row) override;
    void retrieveEnd(DataStore&, long rowCount) override;
    PreviewAction sqlPreview(DataStore&, const SqlPreview&) override;
    int updateStart(DataStore&) override;
    void updateEnd(DataStore&, long inserted, long updated, long deleted) override;
    int dbError(DataStore&, const DbError&) override;
    ItemChangedAction itemChanged(DataStore&, long row, int column, const QString& data) override;
    ItemErrorAction itemError(DataStore&, long row, int column, const QString& data) override;
    void dataChanged(DataStore&, DataChange, long row, long countOrColumn) override;

    friend struct Impl;
    friend class DwWidget;
    friend class CellEditor;
    std::unique_ptr<DataStore> m_store;
    std::unique_ptr<DataWindowView> m_view;
    std::unique_ptr<Impl> d;
    QString m_enterEvent;
    QString m_dropDownEvent;
    bool m_dropDownCalendars = true;
    bool m_tabLeavesRow = false;
    QString m_title;
    bool m_redraw = true;
    bool m_hScroll = false, m_vScroll = false, m_liveScroll = false;
    DwBorder m_border = DwBorder::Lowered;
};

// The shell calls this once at start-up: data stores show their default
// messages (database errors, refused values) in the runtime's message box,
// and SaveAs PDF draws through the renderer.
void installMessageSink();

// The system's printer set-up dialog: the printer chosen there is the one
// later printing of this program uses. Answers 1, or -1 when cancelled.
// Without a person to ask, nothing changes and it answers 1.
int PrintSetup();
// The printer that printing uses ("" for the system's default).
QString programPrinter();
void setProgramPrinter(const QString& printerName);

} // namespace rt::dw
