#pragma once
// The hourglass for the rest of a handler: shown while the object lives,
// the previous pointer back when it goes (only where there is a screen).
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace rt {

class Hourglass {
public:
    Hourglass() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~Hourglass()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool m_on;
};

} // namespace rt
