/*
 * Keeps a tab control's list of pages in step with a QTabWidget and raises the selection events
 * around each change of page. Pages report their creation, removal and changes of caption, picture
 * or visibility to their tab, which updates the Qt side. A selection comes either from code
 * through SelectTab or from the user through onCurrentChanged, and both ask selectionchanging
 * before they store the new position. Positions are 1-based, with 0 for none, and m_setting marks
 * changes made from here so that Qt's signal for them is ignored.
 */
#include "runtime/ui/tab.h"

#include "runtime/ui/picture.h"

#include <QTabWidget>

namespace rt {

// ---- TabPage --------------------------------------------------------------------

TabPage::TabPage(Tab* tab, const QString& name, const QString& className) : Control(className, tab, name)
{
    auto* w = new QWidget;
    setWidget(w);
    // Must come after setWidget, since pageAdded puts the page's widget into the tab widget.
    if (tab)
        tab->pageAdded(this);
}

TabPage::~TabPage()
{
    if (Tab* t = tab())
        t->pageRemoved(this);
}

Tab* TabPage::tab() const { return qobject_cast<Tab*>(parent()); }

QString TabPage::text() const { return m_caption; }

void TabPage::setText(const QString& text)
{
    m_caption = text;
    if (Tab* t = tab())
        t->refreshTab(this);
}

void TabPage::setVisible(bool on)
{
    m_pageVisible = on;
    if (Tab* t = tab())
        t->refreshTab(this);
}

void TabPage::setPictureName(const QString& name)
{
    m_picture = name;
    if (Tab* t = tab())
        t->refreshTab(this);
}

// ---- Tab --------------------------------------------------------------------------

Tab::Tab(PowerObject* parent, const QString& name, const QString& className) : Control(className, parent, name)
{
    auto* t = new QTabWidget(hostOf(parent));
    Resize(1152, 864);
    setWidget(t);
    connect(t, &QTabWidget::currentChanged, this, [this](int i) { onCurrentChanged(i); });
}

QTabWidget* Tab::tabWidget() const { return qobject_cast<QTabWidget*>(widget()); }

void Tab::pageAdded(TabPage* page)
{
    m_pages << page;
    if (QTabWidget* t = tabWidget()) {
        // Adding the first page makes it current in Qt, which would otherwise raise the selection
        // events.
        m_setting = true;
        t->addTab(page->widget(), page->text());
        m_setting = false;
        if (m_selected == 0)
            m_selected = 1;
    }
}

void Tab::pageRemoved(TabPage* page)
{
    m_pages.removeAll(page);
    m_pages.removeAll(nullptr);
    if (QTabWidget* t = tabWidget()) {
        m_setting = true;
        if (page->widget()) {
            const int i = t->indexOf(page->widget());
            if (i >= 0)
                t->removeTab(i);
        }
        m_setting = false;
        // Qt picks the next current page itself, so its choice is taken over without events. With
        // no page left, currentIndex() is -1 and this becomes 0.
        m_selected = t->currentIndex() + 1;
    }
}

void Tab::refreshTab(TabPage* page)
{
    QTabWidget* t = tabWidget();
    if (!t || !page->widget())
        return;
    // Looked up by widget, as a page may report a change while it is not in the tab widget.
    const int i = t->indexOf(page->widget());
    if (i < 0)
        return;
    t->setTabText(i, page->text());
    t->setTabVisible(i, page->visible());
    const QPixmap pm = loadPicture(page->pictureName());
    t->setTabIcon(i, pm.isNull() ? QIcon() : QIcon(pm));
}

QList<TabPage*> Tab::pages() const
{
    QList<TabPage*> out;
    // Destroyed pages are left out, so the positions used by page() and indexOf() close up over
    // them.
    for (const auto& p : m_pages)
        if (p && !p->isDestroyed())
            out << p.data();
    return out;
}

TabPage* Tab::page(int index) const
{
    const QList<TabPage*> all = pages();
    return index >= 1 && index <= all.size() ? all[index - 1] : nullptr;
}

// An unknown page gives -1 + 1 = 0, which SelectTab refuses with -1.
int Tab::indexOf(const TabPage* page) const { return int(pages().indexOf(const_cast<TabPage*>(page))) + 1; }

int Tab::selectedTab() const { return m_selected; }

int Tab::SelectTab(TabPage* page) { return SelectTab(indexOf(page)); }

int Tab::SelectTab(int index)
{
    TabPage* p = page(index);
    QTabWidget* t = tabWidget();
    if (!p || !t)
        return -1;
    if (index == m_selected)
        return 1;
    const int old = m_selected;
    // A handler that returns 1 refuses the change; nothing has been switched yet, so nothing needs
    // undoing.
    if (TriggerEvent(QStringLiteral("selectionchanging"), Args{long(old), long(index)}) == 1)
        return -1;
    m_setting = true;
    t->setCurrentWidget(p->widget());
    m_setting = false;
    m_selected = index;
    TriggerEvent(QStringLiteral("selectionchanged"), Args{long(old), long(index)});
    return 1;
}

void Tab::onCurrentChanged(int qtIndex)
{
    if (m_setting)
        return;
    QTabWidget* t = tabWidget();
    int index = 0;
    const QList<TabPage*> all = pages();
    // Qt's index is turned into a position in pages() by comparing widgets.
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->widget() == t->widget(qtIndex))
            index = i + 1;
    if (index == 0 || index == m_selected)
        return;
    const int old = m_selected;
    // The user clicked another tab: a refusal puts the old page back.
    if (TriggerEvent(QStringLiteral("selectionchanging"), Args{long(old), long(index)}) == 1) {
        if (TabPage* p = page(old)) {
            m_setting = true;
            t->setCurrentWidget(p->widget());
            m_setting = false;
        }
        return;
    }
    m_selected = index;
    TriggerEvent(QStringLiteral("selectionchanged"), Args{long(old), long(index)});
}

} // namespace rt
