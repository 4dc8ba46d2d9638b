#pragma once
// Typing as a clerk types, sent straight to the widget: key presses that
// carry each character (the characters an input method hands over
// included), and a cell of a data window clicked, emptied and typed into.
#include "realinput.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/pending_refusal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

inline void typeInto(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    }
}

// The clerk clicks the cell, replaces what it holds with the text and,
// unless told otherwise, leaves it with Tab.
inline void typeCell(rt::dw::DataWindow& dw, long row, const QString& column, const QString& text, bool leave = true)
{
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    const QRect cell = dw.itemRect(row, column);
    ASSERT_FALSE(cell.isEmpty()) << column.toStdString();
    QTest::mouseClick(dw.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(dw.GetColumnName(), column);
    ASSERT_EQ(dw.GetRow(), row);
    ASSERT_NE(dw.editor(), nullptr) << column.toStdString();
    QTest::keyClick(dw.editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dw.editor(), Qt::Key_Delete);
    typeInto(dw.editor(), text);
    if (leave)
        QTest::keyClick(dw.editor(), Qt::Key_Tab);
    settle();
}

// Types into whatever has the keys at a fast typist's pace, a key every
// `ms` milliseconds with the program running in between; a tab in the
// text is the Tab key. False when no window takes keys.
inline bool typeAtPace(const QString& text, int ms = 20)
{
    for (const QChar c : text) {
        if (!(c == QLatin1Char('\t') ? realinput::key(Qt::Key_Tab) : realinput::type(QString(c))))
            return false;
        QTest::qWait(ms);
    }
    return true;
}

// The refusals of the field's window have all been told: nothing waits
// for the keys to stop any longer (false if something still does). A
// "nothing refused" check made right after the clerk left a field looks
// before a refusal could come; made after this, it sees one.
inline bool awaitNoRefusal(const QWidget* field)
{
    using rt::dw::PendingRefusal;
    const auto waits = [field] {
        const PendingRefusal* p = PendingRefusal::find(field);
        return p && p->state() == PendingRefusal::State::Waiting;
    };
    for (int i = 0; i < 300 && waits(); ++i)
        QTest::qWait(10);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return !waits();
}

} // namespace testsupport
