// Buttons, texts, check and radio buttons, group boxes and pictures.
#include "runtime/ui/controls.h"
#include "runtime/ui/picture.h"
#include "runtime/units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace rt {

// ---- CommandButton ------------------------------------------------------------

CommandButton::CommandButton(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* b = new QPushButton(hostOf(parent));
    // With auto-default on, a push button in a dialog becomes the default button when it gets
    // focus. Here the default role is left to setDefault, and Enter on the focused button is
    // handled in eventFilter.
    b->setAutoDefault(false);
    Resize(265, 100);
    setWidget(b);
    // QPushButton emits clicked for the mouse, the keyboard and click(), so these all lead to the
    // same "clicked" event.
    connect(b, &QPushButton::clicked, this, [this] { TriggerEvent(QStringLiteral("clicked")); });
}

QPushButton* CommandButton::button() const { return qobject_cast<QPushButton*>(widget()); }
QString CommandButton::text() const { return button() ? button()->text() : QString(); }
void CommandButton::setText(const QString& text)
{
    if (button())
        button()->setText(text);
}
bool CommandButton::isDefault() const { return button() && button()->isDefault(); }
void CommandButton::setDefault(bool on)
{
    if (button())
        button()->setDefault(on);
}

// Turns Enter on the focused button into a click. The shared filter runs first: if the key-down
// script consumed the key, no click follows.
bool CommandButton::eventFilter(QObject* watched, QEvent* event)
{
    if (Control::eventFilter(watched, event))
        return true;
    // The key-down script in the shared filter may have destroyed the control, so this is tested
    // after that call.
    if (event->type() != QEvent::KeyPress || watched != widget() || isDestroyed())
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that modifier has to be let through; Shift is
    // accepted as well, while Ctrl, Alt and the like leave the key alone. Auto-repeat is ignored,
    // so holding Enter down clicks once.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) || k->isAutoRepeat())
        return false;
    QPushButton* b = button();
    if (!b || !b->isEnabled() || !b->isVisible())
        return false;
    // Goes through the clicked signal connected in the constructor. Returning true afterwards
    // keeps the same key press from being handled again by the widget or its parents.
    b->click();
    return true;
}

// ---- PictureButton ------------------------------------------------------------

PictureButton::PictureButton(PowerObject* parent, const QString& name, const QString& className)
    : CommandButton(parent, name, className)
{
}

void PictureButton::setPictureName(const QString& name)
{
    m_picture = name;
    applyIcon();
}

void PictureButton::setDisabledName(const QString& name)
{
    m_disabled = name;
    applyIcon();
}

// Builds the icon anew from both names, so it makes no difference which picture is set first. A
// picture that does not load is left out; without a disabled one, Qt derives a greyed image from
// the normal one.
void PictureButton::applyIcon()
{
    if (!button())
        return;
    QIcon icon;
    const QPixmap normal = loadPicture(m_picture);
    if (!normal.isNull())
        icon.addPixmap(normal, QIcon::Normal);
    const QPixmap disabled = loadPicture(m_disabled);
    if (!disabled.isNull())
        icon.addPixmap(disabled, QIcon::Disabled);
    button()->setIcon(icon);
    // Without this the picture would be shrunk to the style's icon size. The normal picture sets
    // the size for both states.
    if (!normal.isNull())
        button()->setIconSize(normal.size());
}

// ---- StaticText ---------------------------------------------------------------

namespace {
Qt::Alignment qtAlign(Alignment a)
{
    switch (a) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Clicks on labels and pictures, which Qt does not report.
bool labelClick(PowerObject* self, QEvent* event)
{
    // Acts on release, so "clicked" comes when the button goes up. Qt reports a double click as
    // press, release, double-click, release, which gives "clicked", "doubleclicked", "clicked".
    // The result is false in all cases, so the event goes on to the shared filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            self->TriggerEvent(QStringLiteral("clicked"));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            self->TriggerEvent(QStringLiteral("doubleclicked"));
    }
    return false;
}
} // namespace

StaticText::StaticText(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* l = new QLabel(hostOf(parent));
    l->setAlignment(qtAlign(Alignment::Left));
    Resize(300, 64);
    setWidget(l);
}

QLabel* StaticText::label() const { return qobject_cast<QLabel*>(widget()); }
QString StaticText::text() const { return label() ? label()->text() : QString(); }
void StaticText::setText(const QString& text)
{
    if (label())
        label()->setText(text);
}
void StaticText::setAlignment(Alignment a)
{
    if (label())
        label()->setAlignment(qtAlign(a));
}

bool StaticText::eventFilter(QObject* watched, QEvent* event)
{
    // The click script may destroy the control; the shared filter called next tests isDestroyed()
    // again before it raises anything.
    if (watched == widget() && !isDestroyed())
        labelClick(this, event);
    return Control::eventFilter(watched, event);
}

// ---- CheckBox -----------------------------------------------------------------

CheckBox::CheckBox(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* c = new QCheckBox(hostOf(parent));
    Resize(400, 72);
    setWidget(c);
    // QCheckBox does not emit clicked for setCheckState, so changing the state from code raises no
    // event.
    connect(c, &QCheckBox::clicked, this, [this] { TriggerEvent(QStringLiteral("clicked")); });
}

QCheckBox* CheckBox::checkBox() const { return qobject_cast<QCheckBox*>(widget()); }
QString CheckBox::text() const { return checkBox() ? checkBox()->text() : QString(); }
void CheckBox::setText(const QString& text)
{
    if (checkBox())
        checkBox()->setText(text);
}
// The third state does not count as checked here, although Qt's isChecked() returns true for it.
bool CheckBox::checked() const { return checkBox() && checkBox()->checkState() == Qt::Checked; }
void CheckBox::setChecked(bool on)
{
    if (checkBox())
        checkBox()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
bool CheckBox::threeState() const { return checkBox() && checkBox()->isTristate(); }
void CheckBox::setThreeState(bool on)
{
    if (checkBox())
        checkBox()->setTristate(on);
}
bool CheckBox::thirdState() const { return checkBox() && checkBox()->checkState() == Qt::PartiallyChecked; }
// Switching the third state on also enables three-state mode, which stays enabled afterwards.
// Switching it off turns a partially checked box into an unchecked one; a box that is fully
// checked or unchecked keeps its state.
void CheckBox::setThirdState(bool on)
{
    if (!checkBox())
        return;
    if (on) {
        checkBox()->setTristate(true);
        checkBox()->setCheckState(Qt::PartiallyChecked);
    } else if (checkBox()->checkState() == Qt::PartiallyChecked) {
        checkBox()->setCheckState(Qt::Unchecked);
    }
}

// ---- RadioButton --------------------------------------------------------------

RadioButton::RadioButton(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* r = new QRadioButton(hostOf(parent));
    // Grouping follows the group boxes when the window opens; until then
    // each button stands alone.
    r->setAutoExclusive(false);
    Resize(400, 72);
    setWidget(r);
    connect(r, &QRadioButton::clicked, this, [this] { TriggerEvent(QStringLiteral("clicked")); });
}

QRadioButton* RadioButton::radioButton() const { return qobject_cast<QRadioButton*>(widget()); }
QString RadioButton::text() const { return radioButton() ? radioButton()->text() : QString(); }
void RadioButton::setText(const QString& text)
{
    if (radioButton())
        radioButton()->setText(text);
}
bool RadioButton::checked() const { return radioButton() && radioButton()->isChecked(); }
// Once the button is in an exclusive group, Qt ignores setChecked(false) on the checked button; it
// is cleared by checking another button of the group.
void RadioButton::setChecked(bool on)
{
    if (radioButton())
        radioButton()->setChecked(on);
}
// Called from detail::prepareControls once the enclosing group box is known. Qt's auto-exclusion
// stays off, so from then on the QButtonGroup decides which buttons exclude one another.
void RadioButton::joinGroup(QButtonGroup* group)
{
    if (radioButton() && group)
        group->addButton(radioButton());
}

// ---- GroupBox -----------------------------------------------------------------

GroupBox::GroupBox(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* g = new QGroupBox(hostOf(parent));
    Resize(800, 400);
    setWidget(g);
    // A group box is drawn behind the controls it frames (they are its
    // siblings on the window, not its children).
    g->lower();
    // Mouse events pass through to whatever lies beneath, so a user's right click on the box does
    // not reach the "rbuttondown" branch of the shared filter.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The frame's top line runs through the middle of the title, which
    // stands on it, as on the platform: the box's first row of controls
    // lies inside the frame, below the line, not across it.
    g->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 2px; }"));
}

QGroupBox* GroupBox::groupBox() const { return qobject_cast<QGroupBox*>(widget()); }
QString GroupBox::text() const { return groupBox() ? groupBox()->title() : QString(); }
void GroupBox::setText(const QString& text)
{
    if (groupBox())
        groupBox()->setTitle(text);
}

// ---- Picture ------------------------------------------------------------------

Picture::Picture(PowerObject* parent, const QString& name, const QString& className)
    : Control(className, parent, name)
{
    auto* l = new QLabel(hostOf(parent));
    l->setAlignment(Qt::AlignCenter);
    Resize(200, 160);
    setWidget(l);
}

QLabel* Picture::label() const { return qobject_cast<QLabel*>(widget()); }

void Picture::setPictureName(const QString& name)
{
    m_picture = name;
    applyPicture();
}

void Picture::setOriginalSize(bool on)
{
    m_originalSize = on;
    applyPicture();
}

// Tells whether an image is being shown, not whether a name was set: a name whose picture did not
// load gives false.
bool Picture::hasPicture() const
{
    return label() && !label()->pixmap().isNull();
}

// Runs again after a change of name or of the size mode. Scaled mode stretches the image to the
// control's size; original-size mode does the reverse and resizes the control to the image,
// replacing the stored width and height. If nothing loads, the label is emptied and the size
// stays.
void Picture::applyPicture()
{
    if (!label())
        return;
    const QPixmap pm = loadPicture(m_picture);
    label()->setScaledContents(!m_originalSize);
    label()->setPixmap(pm);
    if (pm.isNull())
        label()->clear();
    else if (m_originalSize)
        Resize(pixelsToUnits(pm.width(), Axis::X), pixelsToUnits(pm.height(), Axis::Y));
}

bool Picture::eventFilter(QObject* watched, QEvent* event)
{
    // The order is the same as for StaticText: the click event first, then the shared handling of
    // focus, keys and the right button.
    if (watched == widget() && !isDestroyed())
        labelClick(this, event);
    return Control::eventFilter(watched, event);
}

} // namespace rt
