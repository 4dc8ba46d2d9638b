#pragma once
// A sheet with a toolbar, pictures of known pixels beside the program, and
// synthetic mouse input on the toolbar's widget.
#include "base/toolbar/gdi.h"
#include "base/toolbar/n_toolbar_button.h"
#include "base/toolbar/u_toolbar.h"

#include "runtime/ui/registry.h"
#include "runtime/ui/testing.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/window.h"
#include "runtime/units.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tbtest {

constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kFace = 0xFFF0F0F0;      // button face
constexpr QRgb kShadow = 0xFFA0A0A0;    // button shadow
constexpr QRgb kHighlight = 0xFFFFFFFF; // button highlight

// A 16 x 16 picture: magenta (its top-left colour, so transparent) with a
// black square from (6, 6) to (9, 9) and a red pixel at (12, 3).
inline QImage squarePicture()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(kMagenta);
    for (int y = 6; y <= 9; ++y)
        for (int x = 6; x <= 9; ++x)
            img.setPixel(x, y, kBlack);
    img.setPixel(12, 3, qRgb(255, 0, 0));
    return img;
}

// A strip of `cells` 16 x 16 cells; cell k (from 1) is grey k * 20 with a
// black pixel at (k, k) of the cell.
inline QImage stripPicture(int cells)
{
    QImage img(16 * cells, 16, QImage::Format_RGB32);
    for (int k = 1; k <= cells; ++k) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                img.setPixel((k - 1) * 16 + x, y, qRgb(k * 20, k * 20, k * 20));
        img.setPixel((k - 1) * 16 + k, k, kBlack);
    }
    return img;
}

// A tile whose pixel (x, y) is colour (x * 16, y * 16, 128).
inline QImage tilePicture()
{
    QImage img(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, qRgb(x * 16, y * 16, 128));
    return img;
}

// The sheet: records the events the toolbar posts to it, with their text.
class w_tb_sheet : public rt::Window {
public:
    w_tb_sheet() : rt::Window(QStringLiteral("w_tb_sheet"))
    {
        setTitle(QStringLiteral("测试"));
        for (const char* ev : {"ue_query", "ue_add", "ue_print", "ue_close"}) {
            const QString name = QString::fromLatin1(ev);
            on(name, [this, name](rt::Event& e) { posted << name + QLatin1Char(':') + e.stringParm; });
        }
        on(QStringLiteral("ue_popup"), [this](rt::Event& e) {
            if (auto* m = e.argIf<rt::Menu*>(0))
                popups << *m;
        });
        on(QStringLiteral("key"), [this](rt::Event& e) { keys << QString::number(e.argLong(0)) + '/' + QString::number(e.argLong(1)); });
    }
    QStringList posted;
    QList<rt::Menu*> popups;
    QStringList keys;
};

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("bitmaps"));
        squarePicture().save(dir.filePath(QStringLiteral("bitmaps/sq.bmp")), "BMP");
        stripPicture(10).save(dir.filePath(QStringLiteral("bitmaps/strip.bmp")), "BMP");
        tilePicture().save(dir.filePath(QStringLiteral("bitmaps/tile.bmp")), "BMP");
        rt::setPictureFolder(dir.path());
        rt::WindowRegistry::registerClass<w_tb_sheet>(QStringLiteral("w_tb_sheet"));
        rt::Window* w = nullptr;
        ASSERT_EQ(rt::Open(QStringLiteral("w_tb_sheet"), nullptr, &w), 1);
        sheet = static_cast<w_tb_sheet*>(w);
        sheet->Resize(3000, 1200);
        tb = new base::u_toolbar(sheet);
        ASSERT_EQ(sheet->OpenUserObject(tb, 0, 0), 1);
        tb->igo_event = sheet;
    }
    void TearDown() override
    {
        rt::testing::closeAllWindows();
        rt::testing::reset();
        flush();
        rt::setPictureFolder(QString());
    }
    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A toolbar without background picture, so that the background is the
    // button face.
    void plainBackground() { tb->of_setbkbmp(QStringLiteral("bitmaps\\none.bmp")); }

    base::n_toolbar_button* button(long btnnum) const
    {
        return qobject_cast<base::n_toolbar_button*>(tb->item(tb->of_getindex(btnnum)));
    }
    base::us_rect rectOf(long index) const
    {
        base::us_rect r;
        tb->item(index)->of_getrect(r);
        return r;
    }
    // The centre of an item, client pixels.
    QPoint centre(long index) const
    {
        const base::us_rect r = rectOf(index);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // Mouse input at a point of the client area (pixels).
    void mouse(QEvent::Type type, QPoint client, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* w = tb->widget();
        const int inset = tb->clientInset();
        const QPointF local(client.x() + inset, client.y() + inset);
        QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void moveTo(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void dragTo(QPoint p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void press(QPoint p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void click(QPoint p)
    {
        moveTo(p);
        press(p);
        release(p);
    }

    // Pixel of the toolbar window at a point of its client area.
    QRgb pixel(const QImage& img, int x, int y) const
    {
        const int inset = tb->clientInset();
        return img.pixel(x + inset, y + inset) | 0xFF000000;
    }

    QTemporaryDir dir;
    w_tb_sheet* sheet = nullptr;
    base::u_toolbar* tb = nullptr;
};

} // namespace tbtest
