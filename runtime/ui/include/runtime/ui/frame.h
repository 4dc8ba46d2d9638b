#pragma once
// The MDI frame: a main window with a client area for sheets, a menu bar
// and, for the MdiHelp type, the micro-help line (a status bar).
//
// Closing the frame first closes its sheets (each may refuse through its
// closequery, which keeps the frame open too). A sheet that comes back to
// the front has the keys in the control it had them in when they left it.
#include "runtime/ui/window.h"

#include <QHash>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

namespace rt {

enum class ArrangeTypes { Cascade, Tile, TileHorizontal, Layer, Icons };

class Frame : public Window {
    Q_OBJECT
public:
    explicit Frame(const QString& className = QStringLiteral("w_frame"),
                   WindowType type = WindowType::MdiHelp);
    ~Frame() override;

    // The micro-help line; a menu item's micro-help shows there while the
    // item is highlighted.
    int SetMicroHelp(const QString& text);
    QString microHelp() const { return m_microHelp; }

    // Open sheets, in the order they were opened.
    QList<Window*> sheets() const;
    Window* GetActiveSheet() const;
    Window* GetFirstSheet() const;
    Window* GetNextSheet(Window* sheet) const;
    int ArrangeSheets(ArrangeTypes how);

    // The client area that holds the sheets, layout units.
    int clientWidth() const;
    int clientHeight() const;

    QMdiArea* mdiArea() const;
    QStatusBar* statusBar() const;

protected:
    QWidget* createSurface() override;

private:
    friend class detail::WindowRuntime;
    void addSheet(Window* sheet);
    void removeSheet(Window* sheet);
    void keepSheetMaximised();
    void setActiveSheet(Window* sheet);

    QString m_microHelp;
    QList<QPointer<Window>> m_sheets;
    QPointer<Window> m_activeSheet;
    QPointer<QMdiArea> m_area;
    QPointer<QStatusBar> m_status;
    // Where the keys last came in each sheet while it showed, and where
    // they were in each sheet behind when it left the front, for its
    // coming back.
    QHash<QMdiSubWindow*, QPointer<QWidget>> m_sheetKeys;
    QHash<QMdiSubWindow*, QPointer<QWidget>> m_leftKeys;
    QPointer<QMdiSubWindow> m_frontSheet;
};

// The open MDI frame (the last one opened), or null.
Frame* currentFrame();

} // namespace rt
