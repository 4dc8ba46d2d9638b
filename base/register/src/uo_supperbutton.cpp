/*
 * Gives a picture button its caption, icon, tooltip and a shortcut bound in the parent window.
 * Caption, tip switch and tip keys are held separately, and applyTip rebuilds the whole tooltip
 * from them after a change, so the setters can run in any order. The shortcut presses the button
 * as a click would.
 */
#include "base/register/uo_supperbutton.h"

#include "runtime/ui/window.h"

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>

namespace base {

namespace {

// The caption as a tip: without the accelerator's "&" (a doubled "&&"
// stands for one "&").
QString tipOf(const QString& caption)
{
    QString tip;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // "保存(&U)" becomes "保存(U)" and "A&&B" becomes "A&B"; a lone "&" at the end is dropped.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                tip += caption[++i];
            continue;
        }
        tip += caption[i];
    }
    return tip;
}

} // namespace

uo_supperbutton::uo_supperbutton(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::PictureButton(parent, name, className)
{
    Resize(347, 100);
    setFont(QStringLiteral("宋体"), -9, 400);
    if (QPushButton* b = button())
        b->setIconSize(QSize(16, 16));
}

void uo_supperbutton::setFace(const QString& caption, const QString& picture)
{
    setText(caption);
    setPictureName(picture);
    if (QPushButton* b = button())
        b->setIconSize(QSize(16, 16));
}

void uo_supperbutton::setNormalPicture(const QString& name)
{
    setPictureName(name);
    if (QPushButton* b = button())
        b->setIconSize(QSize(16, 16));
}

void uo_supperbutton::setBorder(bool on)
{
    m_border = on;
    if (QPushButton* b = button())
        b->setFlat(!on);
}

void uo_supperbutton::setShowTip(bool on)
{
    m_showTip = on;
    applyTip();
}

void uo_supperbutton::setTipKeys(QKeyCombination keys)
{
    m_tipKeys = keys;
    applyTip();
}

void uo_supperbutton::setText(const QString& text)
{
    rt::PictureButton::setText(text);
    applyTip();
}

void uo_supperbutton::setKey(QKeyCombination keys)
{
    rt::Window* w = parentWindow();
    if (!w)
        return;
    // The old binding goes first, or the previous keys would still click this button.
    if (m_key.key() != Qt::Key_unknown)
        w->setCommandKey(m_key, {});
    m_key = keys;
    m_tipKeys = keys;
    // The handler is held by the window and may run after the button is gone, hence the guarded
    // pointer; a hidden or disabled button gives false and no click.
    QPointer<uo_supperbutton> self(this);
    w->setCommandKey(keys, [self]() -> bool {
        QPushButton* b = self && !self->isDestroyed() ? self->button() : nullptr;
        if (!b || !b->isVisible() || !b->isEnabled())
            return false;
        b->click();
        return true;
    });
    applyTip();
}

void uo_supperbutton::applyTip()
{
    QString tip = m_showTip ? tipOf(text()) : QString();
    // "保存(&U)" with Ctrl+S gives "保存(U) (Ctrl+S)"; with tips off the text stays empty, which
    // clears an earlier tooltip.
    if (m_showTip && m_tipKeys.key() != Qt::Key_unknown)
        tip += QStringLiteral(" (") + QKeySequence(m_tipKeys).toString() + QLatin1Char(')');
    if (QPushButton* b = button())
        b->setToolTip(tip);
}

} // namespace base
