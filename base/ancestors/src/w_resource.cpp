// The hidden picture window and its picture list box.
#include "base/w_resource.h"

#include "runtime/ui/controls.h"
#include "runtime/units.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace base {

// ---- the picture list box ------------------------------------------------------

namespace {

// Draws the list's pictures one under the other.
class PictureListWidget : public QWidget {
public:
    PictureListWidget(PictureListBox* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_owner)
            return;
        QPainter p(this);
        // The border insets the pictures by 2: with pictures 16 high they start at y 2, 18 and 34,
        // without a border at 0, 16 and 32.
        int y = m_owner->border() ? 2 : 0;
        const int x = y;
        for (int i = 1; i <= m_owner->pictureCount(); ++i) {
            p.drawImage(x, y, m_owner->drawnPicture(i));
            y += m_owner->pictureHeight();
        }
        if (m_owner->border()) {
            p.setPen(palette().color(QPalette::Mid));
            // The outline is drawn one pixel past the width and height given, so the rectangle is
            // shrunk to keep its right and bottom edges visible.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    // The widget hangs under the host's widget, not under the list box, so it may still be asked
    // to paint once the box is gone; the pointer then reads null.
    QPointer<PictureListBox> m_owner;
};

} // namespace

PictureListBox::PictureListBox(rt::PowerObject* parent, const QString& name, const QString& className)
    : rt::Control(className, parent, name)
{
    Resize(480, 360);
    setWidget(new PictureListWidget(this, hostOf(parent)));
}

// Returns the new picture's index, counted from 1, or -1 when the name yields no picture. The same
// name added twice takes two places.
int PictureListBox::AddPicture(const QString& name)
{
    const QImage img = resourcePicture(name);
    if (img.isNull())
        return -1;
    m_pictures.push_back({name, img});
    if (widget())
        widget()->update();
    return int(m_pictures.size());
}

int PictureListBox::DeletePicture(int index)
{
    if (index < 1 || index > pictureCount())
        return -1;
    // Later pictures move down one index. Removing the first also changes the size at which the
    // others are drawn.
    m_pictures.erase(m_pictures.begin() + (index - 1));
    if (widget())
        widget()->update();
    return 1;
}

QString PictureListBox::pictureName(int index) const
{
    return index >= 1 && index <= pictureCount() ? m_pictures[std::size_t(index - 1)].name : QString();
}

QImage PictureListBox::picture(int index) const
{
    return index >= 1 && index <= pictureCount() ? m_pictures[std::size_t(index - 1)].image : QImage();
}

// The first picture sets the size for the whole list; an empty list measures 0 by 0.
int PictureListBox::pictureWidth() const { return m_pictures.empty() ? 0 : m_pictures.front().image.width(); }
int PictureListBox::pictureHeight() const { return m_pictures.empty() ? 0 : m_pictures.front().image.height(); }

QImage PictureListBox::drawnPicture(int index) const
{
    const QImage img = picture(index);
    if (img.isNull())
        return {};
    if (img.width() == pictureWidth() && img.height() == pictureHeight())
        return img;
    // Stretched without keeping proportions: after a first picture of 16 by 16, one of 32 by 48 is
    // also drawn 16 by 16.
    return img.scaled(pictureWidth(), pictureHeight(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PictureListBox::setBorder(bool on)
{
    m_border = on;
    if (widget())
        widget()->update();
}

// ---- the picture window ----------------------------------------------------------

namespace {
QPointer<w_resource>& globalWindow()
{
    static QPointer<w_resource> window;
    return window;
}

// A picture drawn into a new image of the given size; the parts the picture
// leaves free stay transparent, as the controls do not erase their
// background (their erasebkgnd answers 1).
QImage drawInto(const QImage& picture, int w, int h)
{
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(QRect(0, 0, w, h), picture);
    return out;
}
} // namespace

// A hidden, disabled window that serves as a picture loader: wf_load puts a name into p_1 or plb_1
// and copies out the image that results.
w_resource::w_resource() : rt::Window(QStringLiteral("w_resource"))
{
    installResourcePictures();
    setWindowType(rt::WindowType::Popup);
    setEnabled(false);
    setVisible(false);
    Move(625, 541);
    Resize(1679, 1034);

    p_1 = new rt::Picture(this, QStringLiteral("p_1"));
    p_1->setOriginalSize(true);
    p_1->setEnabled(false);
    p_1->Move(1243, 0);
    p_1->Resize(165, 144);

    plb_1 = new PictureListBox(this, QStringLiteral("plb_1"));
    plb_1->setEnabled(false);
    plb_1->setBorder(false);
    plb_1->setSorted(false);
    plb_1->setTabOrder(10);
    plb_1->Resize(1229, 1024);

    // The controls never paint a background of their own under a picture.
    p_1->on(QStringLiteral("erasebkgnd"), [] { return 1L; });
    plb_1->on(QStringLiteral("erasebkgnd"), [] { return 1L; });

    // Wholly above and to the left of the screen.
    on(QStringLiteral("open"), [this] { Move(-width(), -height()); });
}

w_resource::~w_resource() = default;

// Counts the window's users: callers add when they start and subtract when they finish. From 2,
// one call with -1 leaves it open and a second closes it. The window must not be used after the
// call that brings the total to 0.
void w_resource::wf_count(int ai_add)
{
    ii_total += ai_add;
    if (ii_total == 0)
        closeWindow();
}

void w_resource::closeWindow()
{
    // Forgotten before the close event runs, so a handler that asks for the resource window does
    // not get the one going away.
    if (globalWindow() == this)
        globalWindow() = nullptr;
    TriggerEvent(QStringLiteral("close"));
    rt::Destroy(this);
}

// On any failure the image is null and both sizes stay 0; they are set only once a picture is in
// hand.
QImage w_resource::wf_load(const QString& rsname, std::uint32_t& lw, std::uint32_t& lh)
{
    lw = 0;
    lh = 0;
    qsizetype b = 0, e = rsname.size();
    while (b < e && rsname[b] == QLatin1Char(' '))
        ++b;
    while (e > b && rsname[e - 1] == QLatin1Char(' '))
        --e;
    const QString name = rsname.mid(b, e - b);
    if (name.isEmpty())
        return {};

    // The suffix test is case-sensitive: "app.ico" goes through the list box, "app.ICO" through
    // the picture control.
    const bool lb = name.endsWith(QLatin1Char('!')) || name.endsWith(QLatin1String(".ico"), Qt::CaseSensitive);
    QImage picture;
    int w = 0, h = 0;
    if (lb) {
        // Emptying place 1 first makes the new picture the first one, so the list's size is that
        // picture's own and it is not stretched. On an empty list the -1 is harmless.
        plb_1->DeletePicture(1);
        if (plb_1->AddPicture(name) < 1)
            return {};
        w = plb_1->pictureWidth();
        h = plb_1->pictureHeight();
        picture = plb_1->drawnPicture(1);
    } else {
        p_1->setPictureName(name);
        const QLabel* label = p_1->label();
        if (!label || label->pixmap().isNull())
            return {};
        picture = label->pixmap().toImage();
        w = picture.width();
        h = picture.height();
    }
    if (picture.isNull() || w < 1 || h < 1)
        return {};
    lw = std::uint32_t(w);
    lh = std::uint32_t(h);
    return drawInto(picture, w, h);
}

w_resource* resourceWindow()
{
    w_resource* w = globalWindow().data();
    return rt::IsValid(w) ? w : nullptr;
}

w_resource* openResourceWindow()
{
    if (w_resource* w = resourceWindow())
        return w;
    auto* w = new w_resource;
    w->setParent(QCoreApplication::instance());
    // Set before the open event, so handlers that call resourceWindow find this window instead of
    // creating another.
    globalWindow() = w;
    rt::detail::prepareControls(w);
    w->TriggerEvent(QStringLiteral("open"));
    return w;
}

} // namespace base
