// The basic controls: buttons that Enter clicks, the list-coloured tree and
// the row pointer.
#include "base/u_command.h"

#include "base/globals.h"
#include "base/n_global.h"

#include "runtime/numbers.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/object.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace base {

// ---- u_command, u_button -------------------------------------------------------

u_command::u_command(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::CommandButton(parent, name, className)
{
    Resize(265, 100);
    setFont(QStringLiteral("宋体"), -9, 400);
    setText(QStringLiteral("none"));
    setKeyDownEvent(QStringLiteral("ue_keyenter"));
    on(QStringLiteral("ue_keyenter"), [this](rt::Event& e) {
        if (e.argCount() > 0 && e.args[0].has_value() && e.argLong(0) == rt::Key::Enter)
            TriggerEvent(QStringLiteral("clicked"));
    });
}

bool u_command::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && !isDestroyed() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter is the button's own: it clicks this button and nothing else.
            TriggerEvent(QStringLiteral("ue_keyenter"),
                         rt::Args{long(rt::Key::Enter), long(rt::keyFlagsFromQt(int(k->modifiers())))});
            return true;
        }
    }
    return rt::CommandButton::eventFilter(watched, event);
}

u_button::u_button(rt::PowerObject* parent, const QString& name, const QString& className)
    : u_command(parent, name, className)
{
}

// ---- u_tv -----------------------------------------------------------------------

u_tv::u_tv(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::TreeView(parent, name, className)
{
    Resize(480, 300);
    setFont(QStringLiteral("宋体"), -9, 400);
    setTextColor(33554432);
    if (QTreeWidget* t = tree())
        t->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    on(QStringLiteral("constructor"), [this] {
        if (!gvar)
            throw rt::RuntimeError(QStringLiteral("Null object reference: gvar"));
        // A colour that is not a number keeps the tree's own background:
        // as colour 0 it would paint the tree black under black text.
        const QString color = gvar->gs_backcolor_list;
        if (rt::IsNumber(color))
            setBackColor(long(rt::Long(color)));
    });
}

// ---- u_rowpointer -----------------------------------------------------------------

u_rowpointer::u_rowpointer(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::Picture(parent, name, className)
{
    Resize(80, 80);
    setPictureName(QStringLiteral("Custom035!"));
    if (widget())
        widget()->setFocusPolicy(Qt::NoFocus);
}

} // namespace base
