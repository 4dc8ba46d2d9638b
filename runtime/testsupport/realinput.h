#pragma once
// Input as a clerk gives it: keys go to the window that has the keyboard
// focus and from there to its focused widget, clicks go to the window under
// the pointer and from there to the widget under it, as the window system
// delivers them. Nothing here names a widget to type into.
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace realinput {

// The window that takes keys now (none when no window is active).
inline QWindow* keyWindow() { return QGuiApplication::focusWindow(); }

// Lets queued work (timers at 0, deferred deletes) run as the event loop would.
inline void settle(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Types the text into whatever has the keyboard focus; false when no
// window takes keys.
inline bool type(const QString& text)
{
    for (const QChar c : text) {
        QWindow* w = keyWindow();
        if (!w)
            return false;
        const char latin = c.toLatin1();
        if (latin >= 0x20 && latin < 0x7f)
            QTest::keyClick(w, latin);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return true;
}

// One key (press and release) into whatever has the keyboard focus.
inline bool key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow* w = keyWindow();
    if (!w)
        return false;
    QTest::keyClick(w, k, m);
    return true;
}

// Only the press, or only the release, of a key.
inline bool press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow* w = keyWindow();
    if (!w)
        return false;
    QTest::keyPress(w, k, m);
    return true;
}
inline bool release(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow* w = keyWindow();
    if (!w)
        return false;
    QTest::keyRelease(w, k, m);
    return true;
}

// The top-level window a widget is drawn in, and the point in it.
inline QWindow* windowOf(QWidget* w, QPoint& at)
{
    QWidget* top = w->window();
    at = w->mapTo(top, at);
    if (!top->windowHandle())
        top->winId();
    return top->windowHandle();
}

// A click of the left button at a point of a widget (its own coordinates),
// delivered to the window under it, which passes it to the widget that
// stands there.
inline void click(QWidget* w, QPoint at, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWindow* win = windowOf(w, at);
    QTest::mouseClick(win, Qt::LeftButton, m, at);
    settle();
}
inline void click(QWidget* w) { click(w, w->rect().center()); }

// A click on the middle of the character at index of the text a line
// shows (a date picker's year, month or day).
inline void clickOnCharacter(QLineEdit* line, int index)
{
    const QFontMetrics fm(line->font());
    const QString text = line->text();
    const int middle = (fm.horizontalAdvance(text.left(index)) + fm.horizontalAdvance(text.left(index + 1))) / 2;
    click(line, QPoint(line->contentsRect().left() + line->textMargins().left() + 2 + middle, line->height() / 2));
}

inline void doubleClick(QWidget* w, QPoint at)
{
    QWindow* win = windowOf(w, at);
    QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

// The mouse wheel turned over a point of a widget, in notches (positive
// away from the clerk: up), delivered to the window under it.
inline void wheel(QWidget* w, QPoint at, int notches)
{
    QWindow* win = windowOf(w, at);
    const QPointF global = win->mapToGlobal(QPointF(at));
    QWheelEvent e(QPointF(at), global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(win, &e);
    settle();
}

// The widget that has the keyboard focus, and the widget a point hits.
inline QWidget* focused() { return QApplication::focusWidget(); }

} // namespace realinput
