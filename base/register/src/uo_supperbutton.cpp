#include "base/register/uo_supperbutton.h"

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

void uo_supperbutton::setText(const QString& text)
{
    rt::PictureButton::setText(text);
    applyTip();
}

void uo_supperbutton::applyTip()
{
    if (QPushButton* b = button())
        b->setToolTip(m_showTip ? tipOf(text()) : QString());
}

} // namespace base
