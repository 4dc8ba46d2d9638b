#pragma once
// Stands in for a dialog that a window opens on one of its data windows
// (the print preview, the filter builder, the sort dialog, the export):
// notes which dialogs opened, on which data window and with how many rows,
// and lets the filter builder answer with the condition a test chose. The
// message boxes can be real ones too, answered by the clerk's keys
// (box_answers).
#include "runtime/dw/datawindow.h"
#include "runtime/dw/pending_refusal.h"
#include "runtime/ui/registry.h"
#include "runtime/ui/window.h"

#include "realinput.h"
#include "runtime/interaction.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/testing.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <initializer_list>

class dialog_probe : public rt::Window {
public:
    explicit dialog_probe(const QString& cls) : rt::Window(cls)
    {
        setWindowType(rt::WindowType::Response);
        on(QStringLiteral("open"), [cls] {
            auto* dw = rt::message().object<rt::dw::DataWindow>();
            opened << cls;
            target = dw;
            targetRows = dw ? dw->RowCount() : -1;
            if (dw && cls == QLatin1String("w_set_dwfilter") && !condition.isEmpty()) {
                dw->SetFilter(condition);
                dw->Filter();
            }
        });
    }

    // The probe takes the place of each of these dialogs; what earlier
    // tests noted is forgotten.
    static void standIn(std::initializer_list<const char*> classes)
    {
        for (const char* c : classes) {
            const QString name = QString::fromLatin1(c);
            rt::WindowRegistry::registerClass(name, [name] { return new dialog_probe(name); });
        }
        opened.clear();
        target = nullptr;
        targetRows = -1;
        condition.clear();
    }

    static inline QStringList opened;
    static inline rt::dw::DataWindow* target = nullptr;
    static inline long targetRows = -1;
    static inline QString condition;
};

// The message boxes shown while it stands are real ones, each waiting for
// its answer and holding the keys meanwhile, and the clerk answers each
// with Return a moment after it shows. `told()` is what they said, in turn.
class box_answers {
public:
    explicit box_answers(int waitMs = 20)
    {
        rt::testing::clearMessages();
        rt::setInteractive(true);
        m_timer.setInterval(waitMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // A moment after it shows, or again when the key did not reach it.
            if (box != m_seen) {
                m_seen = box;
                m_ticks = 0;
                return;
            }
            if (m_ticks == 0 && m_whileUp)
                m_whileUp(box->text()); // what the window shows behind the box
            if (m_ticks++ % 10 != 0)
                return;
            QWindow* window = box->windowHandle();
            if (window && QGuiApplication::focusWindow() != window) {
                box->activateWindow();
                QCoreApplication::processEvents();
            }
            if (window)
                QTest::keyClick(window, Qt::Key_Return);
        });
        m_timer.start();
    }
    ~box_answers() { rt::setInteractive(false); }
    // Called once for each box while it is up, before it is answered, with
    // the box's text: a look at the window behind it.
    void whileUp(std::function<void(const QString& text)> look) { m_whileUp = std::move(look); }
    box_answers(const box_answers&) = delete;
    box_answers& operator=(const box_answers&) = delete;

    static QStringList told()
    {
        QStringList out;
        for (const auto& m : rt::testing::shownMessages())
            out << m.text;
        return out;
    }
    // Waits until what the clerk's keys asked for has been said: no box is
    // open and no window holds a refusal that waits for the keys to stop or
    // is being told (at most five seconds).
    static QStringList awaitTold()
    {
        realinput::settle();
        for (int i = 0; i < 500 && busy(); ++i)
            QTest::qWait(10);
        realinput::settle();
        return told();
    }

private:
    static bool busy()
    {
        if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return true;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w))
                continue;
            const rt::dw::PendingRefusal* p = rt::dw::PendingRefusal::find(w);
            if (p && (p->state() == rt::dw::PendingRefusal::State::Waiting ||
                      p->state() == rt::dw::PendingRefusal::State::Telling))
                return true;
        }
        return false;
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_seen;
    int m_ticks = 0;
    std::function<void(const QString&)> m_whileUp;
};
