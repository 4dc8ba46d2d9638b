// Drop-down list boxes and list boxes.
#include "runtime/ui/controls.h"

#include "runtime/ui/focus.h"

#include <QComboBox>

#include <algorithm>
#include <QLineEdit>
#include <QListWidget>

namespace rt {

namespace {
// Position (0-based) at which a sorted list takes a new item.
template <class TextAt> int sortedPlace(int count, const QString& item, TextAt textAt)
{
    // Equal items are passed over, so a duplicate lands behind the ones already there: "PEAR" put
    // into "apple", "Pear", "plum" gets 2. The result is right only while the list is already in
    // this case-blind order.
    int i = 0;
    while (i < count && QString::compare(textAt(i), item, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

// The runtime's search: the first item after `start` whose text is `item`
// (case ignored), or else the first that begins with it. 0-based, -1 none.
template <class TextAt> int searchItem(int count, const QString& item, int start, TextAt textAt, bool exactFirst)
{
    // `start` counts items to skip: 0 searches from the first item, 2 from the third. A `start` at
    // or past the count finds nothing, as the search doesn't wrap round to the top.
    const int from = start < 0 ? 0 : start;
    if (exactFirst)
        for (int i = from; i < count; ++i)
            if (QString::compare(textAt(i), item, Qt::CaseInsensitive) == 0)
                return i;
    // The exact pass has run over the whole rest of the list first, so with "Pineapple", "Pine" a
    // search for "pine" gives 1 when exactFirst is set and 0 when it isn't.
    for (int i = from; i < count; ++i)
        if (textAt(i).startsWith(item, Qt::CaseInsensitive))
            return i;
    return -1;
}
} // namespace

// ---- DropDownListBox --------------------------------------------------------

DropDownListBox::DropDownListBox(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* c = new QComboBox(hostOf(parent));
    // Without this, Return in an editable box would add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    listOpensOnValue(*c);
    Resize(480, 80);
    setWidget(c);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so selecting from code
    // raises no selectionchanged.
    connect(c, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // The choice replaces whatever was typed, so the pending edit must not raise modified
        // later.
        m_dirty = false;
        TriggerEvent(QStringLiteral("selectionchanged"), Args{long(index + 1)});
    });
}

QComboBox* DropDownListBox::comboBox() const { return qobject_cast<QComboBox*>(widget()); }

// Splits the height given to the control into the closed box and its open list. With 200 pixels, a
// closed line of 24 and items of 20, the list shows (200 - 24) / 20 = 8 items and the box is 24
// high. A height that fits within the line is returned unchanged, and the list limit is then left
// alone.
int DropDownListBox::shownHeight(int pixels) const
{
    QComboBox* c = comboBox();
    if (!c)
        return pixels;
    const int line = c->sizeHint().height();
    if (pixels <= line)
        return pixels;
    // The open list shows as many items as the given height holds.
    const int item = std::max(1, c->fontMetrics().height() + 4);
    c->setMaxVisibleItems(std::max(5, (pixels - line) / item));
    return line;
}

// Callers must have checked that the combo box exists; it is used here without a test.
int DropDownListBox::place(const QString& item) const
{
    QComboBox* c = comboBox();
    if (!m_sorted)
        return c->count();
    return sortedPlace(c->count(), item, [c](int i) { return c->itemText(i); });
}

int DropDownListBox::AddItem(const QString& item)
{
    QComboBox* c = comboBox();
    if (!c)
        return -1;
    const int at = place(item);
    // An insertion at or above the current entry moves that entry down by one: current 2 with a
    // new item at 1 becomes 3. Where nothing was current, -1 is put back, because Qt selects the
    // first item added to an empty box.
    const int keep = c->currentIndex();
    c->insertItem(at, item);
    // A new item does not select itself.
    c->setCurrentIndex(keep >= at && keep >= 0 ? keep + 1 : keep);
    return at + 1;
}

int DropDownListBox::InsertItem(const QString& item, int index)
{
    QComboBox* c = comboBox();
    if (!c || index < 1)
        return -1;
    // A sorted box ignores the wanted position, which would break the order that sortedPlace
    // relies on.
    if (m_sorted)
        return AddItem(item);
    // An index beyond the end appends: with 3 items, index 10 inserts at 3 and returns 4.
    const int at = qMin(index - 1, c->count());
    const int keep = c->currentIndex();
    c->insertItem(at, item);
    c->setCurrentIndex(keep >= at && keep >= 0 ? keep + 1 : keep);
    return at + 1;
}

// Returns the number of items left, so 0 means the last one was deleted and only -1 is a failure.
int DropDownListBox::DeleteItem(int index)
{
    QComboBox* c = comboBox();
    if (!c || index < 1 || index > c->count())
        return -1;
    c->removeItem(index - 1);
    return c->count();
}

int DropDownListBox::Reset()
{
    if (!comboBox())
        return -1;
    comboBox()->clear();
    return 1;
}

int DropDownListBox::TotalItems() const { return comboBox() ? comboBox()->count() : 0; }

// Returns the 1-based position of the match, 0 when nothing matches (the selection then stays as
// it is) and -1 without a combo box.
int DropDownListBox::SelectItem(const QString& item, int start)
{
    QComboBox* c = comboBox();
    if (!c)
        return -1;
    const int i = searchItem(c->count(), item, start, [c](int k) { return c->itemText(k); }, true);
    if (i < 0)
        return 0;
    c->setCurrentIndex(i);
    return i + 1;
}

// Index 0 is valid and means no selection: it becomes Qt's -1.
int DropDownListBox::SelectItem(int index)
{
    QComboBox* c = comboBox();
    if (!c || index < 0 || index > c->count())
        return -1;
    c->setCurrentIndex(index - 1);
    if (index == 0 && c->isEditable())
        c->setEditText(QString());
    return index;
}

// Looks for a beginning only, without preferring an exact match, and reports a miss as -1 where
// SelectItem reports 0.
int DropDownListBox::FindItem(const QString& text, int start) const
{
    QComboBox* c = comboBox();
    if (!c)
        return -1;
    const int i = searchItem(c->count(), text, start, [c](int k) { return c->itemText(k); }, false);
    return i < 0 ? -1 : i + 1;
}

QString DropDownListBox::Text(int index) const
{
    QComboBox* c = comboBox();
    if (!c || index < 1 || index > c->count())
        return {};
    return c->itemText(index - 1);
}

int DropDownListBox::selectedIndex() const { return comboBox() ? comboBox()->currentIndex() + 1 : 0; }

QString DropDownListBox::text() const
{
    QComboBox* c = comboBox();
    if (!c)
        return {};
    // An editable box may hold text that is in no item, so the edit is asked and not the current
    // index.
    if (c->isEditable())
        return c->currentText();
    return c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
}

void DropDownListBox::setText(const QString& text)
{
    QComboBox* c = comboBox();
    if (!c)
        return;
    if (c->isEditable()) {
        // MatchFixedString compares whole texts without regard to case. Setting the index writes
        // the item's own text into the edit, so setEditText must follow: "PEAR" selects the item
        // "Pear" but stays "PEAR" in the edit.
        const int i = c->findText(text, Qt::MatchFixedString);
        c->setCurrentIndex(i);
        c->setEditText(text);
    } else {
        // Without an edit, a text that matches no item clears the selection, since findText gives
        // -1.
        c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
    }
    // Text set from code is not an edit by the user and must not raise modified.
    m_dirty = false;
}

QStringList DropDownListBox::items() const
{
    QStringList out;
    if (QComboBox* c = comboBox())
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
    return out;
}

void DropDownListBox::setItems(const QStringList& items)
{
    Reset();
    // Going through AddItem keeps a sorted box in order whatever the order of the input.
    for (const QString& s : items)
        AddItem(s);
    if (comboBox() && !comboBox()->isEditable())
        comboBox()->setCurrentIndex(-1);
}

bool DropDownListBox::allowEdit() const { return comboBox() && comboBox()->isEditable(); }

void DropDownListBox::setAllowEdit(bool on)
{
    QComboBox* c = comboBox();
    if (!c)
        return;
    c->setEditable(on);
    if (on && c->lineEdit()) {
        // The edit made now joins the window's tab chain at its end, away
        // from its box; the chain takes a box and the edit that hands it
        // the keys as one piece from the box to the edit, so the edit goes
        // right behind the box (Shift+Tab would otherwise leave a field
        // for whichever box made its edit last).
        QLineEdit* edit = c->lineEdit();
        // setTabOrder acts on a widget's focus proxy where it has one. The proxy is taken off for
        // the call, so that the edit itself is moved, and put back afterwards.
        QWidget* proxy = edit->focusProxy();
        edit->setFocusProxy(nullptr);
        QWidget::setTabOrder(c, edit);
        edit->setFocusProxy(proxy);
        // textEdited comes from typing and not from setText, so m_dirty marks changes by the user
        // alone. editingFinished comes on Return as well as when the focus leaves, so modified can
        // be raised while the box still has the keys.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { m_dirty = true; });
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { focusLost(); });
    }
}

void DropDownListBox::setSorted(bool on)
{
    m_sorted = on;
    if (on && comboBox()) {
        // Sorting moves the items, so the selection is remembered as text and found again
        // afterwards; clear() would lose it. Among items that differ in case only, the first is
        // selected.
        const QString current = text();
        QStringList all = items();
        // The same case-blind comparison as in sortedPlace, so later additions find their place.
        // The stable sort keeps equal items in their order: "b", "A", "a" becomes "A", "a", "b".
        std::stable_sort(all.begin(), all.end(),
                         [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        comboBox()->clear();
        comboBox()->addItems(all);
        comboBox()->setCurrentIndex(comboBox()->findText(current, Qt::MatchFixedString));
    }
}

void DropDownListBox::focusLost()
{
    if (!m_dirty)
        return;
    // Cleared before the event, so that a handler that ends the editing again doesn't raise
    // modified a second time for the same edit.
    m_dirty = false;
    TriggerEvent(QStringLiteral("modified"));
}

// ---- ListBox ------------------------------------------------------------------

ListBox::ListBox(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* l = new QListWidget(hostOf(parent));
    Resize(480, 360);
    setWidget(l);
    // Qt sends this signal for changes made from code too. The methods that change the list set
    // m_setting around their calls, so those changes raise no event.
    connect(l, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_setting)
            return;
        TriggerEvent(QStringLiteral("selectionchanged"), Args{long(list()->currentRow() + 1)});
    });
    connect(l, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        TriggerEvent(QStringLiteral("doubleclicked"), Args{long(list()->row(item) + 1)});
    });
}

QListWidget* ListBox::list() const { return qobject_cast<QListWidget*>(widget()); }

int ListBox::place(const QString& item) const
{
    QListWidget* l = list();
    if (!m_sorted)
        return l->count();
    return sortedPlace(l->count(), item, [l](int i) { return l->item(i)->text(); });
}

int ListBox::AddItem(const QString& item)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    const int at = place(item);
    // Changing the items can move the selection, which must not look like a choice by the user.
    m_setting = true;
    l->insertItem(at, item);
    m_setting = false;
    return at + 1;
}

int ListBox::InsertItem(const QString& item, int index)
{
    QListWidget* l = list();
    if (!l || index < 1)
        return -1;
    if (m_sorted)
        return AddItem(item);
    const int at = qMin(index - 1, l->count());
    m_setting = true;
    l->insertItem(at, item);
    m_setting = false;
    return at + 1;
}

int ListBox::DeleteItem(int index)
{
    QListWidget* l = list();
    if (!l || index < 1 || index > l->count())
        return -1;
    m_setting = true;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete l->takeItem(index - 1);
    m_setting = false;
    return l->count();
}

int ListBox::Reset()
{
    if (!list())
        return -1;
    m_setting = true;
    list()->clear();
    m_setting = false;
    return 1;
}

int ListBox::TotalItems() const { return list() ? list()->count() : 0; }

int ListBox::SelectItem(const QString& item, int start)
{
    QListWidget* l = list();
    if (!l)
        return -1;
    const int i = searchItem(l->count(), item, start, [l](int k) { return l->item(k)->text(); }, true);
    if (i < 0)
        return 0;
    // The overload takes 1-based positions and does the selecting, with its guard against events.
    return SelectItem(i + 1);
}

int ListBox::SelectItem(int index)
{
    QListWidget* l = list();
    if (!l || index < 0 || index > l->count())
        return -1;
    m_setting = true;
    // In a multi-select list the other selected items are not cleared first.
    if (l->selectionMode() != QAbstractItemView::MultiSelection)
        l->clearSelection();
    if (index == 0) {
        l->setCurrentRow(-1);
    } else {
        l->setCurrentRow(index - 1);
        // Whether setCurrentRow also selects the row depends on the selection mode, so the item is
        // selected explicitly.
        l->item(index - 1)->setSelected(true);
    }
    m_setting = false;
    return index;
}

int ListBox::FindItem(const QString& text, int start) const
{
    QListWidget* l = list();
    if (!l)
        return -1;
    const int i = searchItem(l->count(), text, start, [l](int k) { return l->item(k)->text(); }, false);
    return i < 0 ? -1 : i + 1;
}

QString ListBox::Text(int index) const
{
    QListWidget* l = list();
    if (!l || index < 1 || index > l->count())
        return {};
    return l->item(index - 1)->text();
}

// With several items selected this is the topmost one. 0 means none is selected, -1 that there is
// no list.
int ListBox::SelectedIndex() const
{
    QListWidget* l = list();
    if (!l)
        return -1;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            return i + 1;
    return 0;
}

// Text() returns an empty string for 0 and -1, so having no selection needs no test here.
QString ListBox::SelectedItem() const { return Text(SelectedIndex()); }

int ListBox::TotalSelected() const { return list() ? int(list()->selectedItems().size()) : 0; }

int ListBox::SetState(int index, bool selected)
{
    QListWidget* l = list();
    if (!l || index < 1 || index > l->count())
        return -1;
    m_setting = true;
    // Only selecting in a single-selection list clears the others; deselecting touches just the
    // given item.
    if (selected && l->selectionMode() != QAbstractItemView::MultiSelection)
        l->clearSelection();
    l->item(index - 1)->setSelected(selected);
    m_setting = false;
    return 1;
}

bool ListBox::State(int index) const
{
    QListWidget* l = list();
    return l && index >= 1 && index <= l->count() && l->item(index - 1)->isSelected();
}

QStringList ListBox::items() const
{
    QStringList out;
    if (QListWidget* l = list())
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    return out;
}

void ListBox::setItems(const QStringList& items)
{
    Reset();
    for (const QString& s : items)
        AddItem(s);
}

bool ListBox::multiSelect() const { return list() && list()->selectionMode() == QAbstractItemView::MultiSelection; }

void ListBox::setMultiSelect(bool on)
{
    if (list())
        list()->setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

void ListBox::setSorted(bool on)
{
    // Turning sorting off leaves the items where they are; later additions then go to the end.
    m_sorted = on;
    if (on && list()) {
        m_setting = true;
        list()->sortItems();
        m_setting = false;
    }
}

} // namespace rt
