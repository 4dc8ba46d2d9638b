#pragma once
// The tab control and its pages. A page is a control container: controls
// created with the page as their parent lie on it.
//
// Events of Tab: selectionchanging (oldindex, newindex; 1 keeps the old
// page) and selectionchanged (oldindex, newindex), both when the user or
// SelectTab changes the page. Indexes are 1-based.
#include "runtime/ui/control.h"

class QTabWidget;

namespace rt {

class Tab;

class TabPage : public Control {
    Q_OBJECT
public:
    explicit TabPage(Tab* tab, const QString& name = {}, const QString& className = QStringLiteral("userobject"));
    ~TabPage() override;
    QString text() const override;         // the tab's caption
    void setText(const QString& text) override;
    void setVisible(bool on);
    bool visible() const { return m_pageVisible; }
    QString pictureName() const { return m_picture; }
    void setPictureName(const QString& name);
    Tab* tab() const;
    QWidget* hostWidget() const override { return widget(); }

private:
    QString m_caption;
    QString m_picture;
    bool m_pageVisible = true;
};

class Tab : public Control {
    Q_OBJECT
public:
    explicit Tab(PowerObject* parent, const QString& name = {}, const QString& className = QStringLiteral("tab"));
    QList<TabPage*> pages() const;
    TabPage* page(int index) const;        // 1-based
    int indexOf(const TabPage* page) const; // 1-based, 0 when not a page of this tab
    int selectedTab() const;               // 0 when there are no pages
    int SelectTab(int index);              // 1, or -1 (bad index or refused)
    int SelectTab(TabPage* page);
    QTabWidget* tabWidget() const;

private:
    friend class TabPage;
    void onCurrentChanged(int qtIndex);
    void pageAdded(TabPage* page);
    void pageRemoved(TabPage* page);
    void refreshTab(TabPage* page);
    int m_selected = 0;     // 1-based, what the scripts last saw
    bool m_setting = false;
    QList<QPointer<TabPage>> m_pages;
};

} // namespace rt
