// The picture window and the pictures by name.
#include "base/w_resource.h"
#include "window_fixture.h"

#include "runtime/ui/controls.h"
#include "runtime/ui/picture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// The picture window is shared by the whole process and counts its users, so every test has to
// leave it closed for the next one.
class PictureWindow : public WindowTest {
protected:
    // Adding the negated total brings the count to exactly zero from either side: a total of -1 is
    // answered with +1.
    void TearDown() override
    {
        // Let every user go, so the next test opens a fresh window.
        if (base::w_resource* w = base::resourceWindow())
            w->wf_count(-w->ii_total);
        // The folder setting is process-wide too, and the temporary folder one test sets is
        // already deleted by now.
        rt::setPictureFolder(QString());
        WindowTest::TearDown();
    }
    static base::w_resource* window() { return base::openResourceWindow(); }
};

struct Loaded {
    QImage image;
    // Starts at 99 so that a failed load has to write the zeros itself; with 0 here, a size left
    // untouched would look like a correct one.
    std::uint32_t w = 99, h = 99;
};

Loaded load(base::w_resource* win, const QString& name)
{
    Loaded l;
    l.image = win->wf_load(name, l.w, l.h);
    return l;
}

TEST_F(PictureWindow, BlanksAroundANameDoNotCount)
{
    base::w_resource* w = window();
    // One name for each kind: a bitmap path, a stock name and an icon, so trimming is checked on
    // both loading routes.
    for (const char* name : {"pics\\wtb_print.bmp", "New!", "bitmaps\\folder_open.ico"}) {
        SCOPED_TRACE(name);
        const QString n = QString::fromLatin1(name);
        const Loaded plain = load(w, n);
        const Loaded padded = load(w, QStringLiteral("  ") + n + QStringLiteral("   "));
        ASSERT_FALSE(plain.image.isNull());
        // Rules out zero sizes, which would make the comparisons below agree without proving
        // anything.
        EXPECT_GT(plain.w, 0u);
        EXPECT_EQ(padded.w, plain.w);
        EXPECT_EQ(padded.h, plain.h);
        EXPECT_EQ(std::uint32_t(plain.image.width()), plain.w);
        EXPECT_EQ(std::uint32_t(plain.image.height()), plain.h);
        EXPECT_EQ(padded.image, plain.image);
    }
}

TEST_F(PictureWindow, StockNamesAndIconsGoThroughTheListBoxWhichKeepsOnlyTheLast)
{
    base::w_resource* w = window();
    // Gives p_1 a known picture first, so the stock names that follow can be seen to leave it
    // alone.
    load(w, QStringLiteral("pics\\wtb_add.bmp"));
    // listBox tells which control should do the loading: plb_1 for names ending in "!" or ".ico",
    // p_1 for the rest. The ending is compared with its case, so "folder_close.ICO" goes to p_1.
    struct Case {
        const char* name;
        bool listBox;
    } cases[] = {{"New!", true}, {"bitmaps\\folder_open.ico", true}, {"Custom035!", true},
                 {"bitmaps\\folder_close.ICO", false}, {"pics\\wtb_del.bmp", false}, {"bitmaps\\top-exit.gif", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString pictureBefore = w->p_1->pictureName();
        const Loaded l = load(w, name);
        EXPECT_FALSE(l.image.isNull());
        if (c.listBox) {
            // The count stays 1 however many names went before, because each load replaces the
            // last entry. Entries are numbered from 1, and the assertion stops the test before a
            // missing one is read.
            ASSERT_EQ(w->plb_1->pictureCount(), 1);
            EXPECT_EQ(w->plb_1->pictureName(1), name);
            EXPECT_EQ(w->p_1->pictureName(), pictureBefore);
            EXPECT_EQ(l.w, std::uint32_t(w->plb_1->pictureWidth()));
        } else {
            EXPECT_EQ(w->p_1->pictureName(), name);
        }
    }
}

TEST_F(PictureWindow, NameThatStandsForNoPictureGivesNoneSoTheCallerFallsBack)
{
    base::w_resource* w = window();
    ASSERT_FALSE(load(w, QStringLiteral("New!")).image.isNull());
    // An unknown name for each route, then an empty and an all-blank one. Each must give a null
    // image and overwrite both sizes with 0.
    for (const char* name : {"pics\\nosuch.bmp", "Nosuch!", "bitmaps\\nosuch.ico", "", "    "}) {
        SCOPED_TRACE(name);
        const Loaded l = load(w, QString::fromLatin1(name));
        EXPECT_TRUE(l.image.isNull());
        EXPECT_EQ(l.w, 0u);
        EXPECT_EQ(l.h, 0u);
    }
    // A blank name touches no control: the list box still holds "New!".
    load(w, QStringLiteral("New!"));
    load(w, QStringLiteral("   "));
    EXPECT_EQ(w->plb_1->pictureName(1), QStringLiteral("New!"));
}

TEST_F(PictureWindow, AFileBesideTheProgramWinsOverTheCarriedPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pics")));
    // An odd size and a plain colour, so this image cannot be mistaken for the carried one.
    QImage own(10, 7, QImage::Format_ARGB32);
    own.fill(QColor(200, 10, 10));
    // The file's case differs from the requested name, which also uses a backslash. The lookup has
    // to bridge both, even on a file system that tells case apart.
    ASSERT_TRUE(own.save(dir.filePath(QStringLiteral("pics/WTB_Print.bmp")), "BMP"));
    rt::setPictureFolder(dir.path());

    const Loaded l = load(window(), QStringLiteral("pics\\wtb_print.bmp"));
    EXPECT_EQ(l.w, 10u);
    EXPECT_EQ(l.h, 7u);
    // BMP keeps the colour exactly, so the pixel can be compared without tolerance.
    EXPECT_EQ(QColor(l.image.pixel(3, 3)), QColor(200, 10, 10));
}

TEST_F(PictureWindow, CountClosesTheWindowAtExactlyZero)
{
    base::w_resource* w = window();
    ASSERT_EQ(base::resourceWindow(), w);
    // The total runs 1, 2, 1 with the window staying open, and the next -1 takes it to 0, which
    // closes it. After that w is not used again.
    w->wf_count(1);
    w->wf_count(1);
    w->wf_count(-1);
    EXPECT_EQ(base::resourceWindow(), w);
    EXPECT_EQ(w->ii_total, 1);
    w->wf_count(-1);
    EXPECT_EQ(base::resourceWindow(), nullptr);
    flush();

    // A fresh window counts from 0; below 0 it stays open.
    base::w_resource* again = window();
    EXPECT_EQ(again->ii_total, 0);
    // Going from 0 to -1 does not land on zero, so the window stays and the next open call returns
    // the same object.
    again->wf_count(-1);
    EXPECT_EQ(again->ii_total, -1);
    EXPECT_EQ(base::resourceWindow(), again);
    EXPECT_EQ(base::openResourceWindow(), again); // opened once, reused
}

TEST_F(PictureWindow, NeverVisibleNeverTakesInputNeverTheActiveWindow)
{
    base::w_resource* w = window();
    EXPECT_FALSE(w->enabled());
    // The window may have no widget at all, so the pointer is tested before visibility is asked.
    EXPECT_FALSE(w->widget() && w->widget()->isVisible());
    // Placed by its own size to the left of and above the origin, so its right and bottom edges
    // end at 0.
    EXPECT_EQ(w->x(), -w->width());
    EXPECT_EQ(w->y(), -w->height());
    EXPECT_NE(rt::WindowRegistry::activeWindow(), w);
    // Being absent from this list keeps the window out of any loop over the open windows.
    EXPECT_FALSE(rt::WindowRegistry::openWindows().contains(w));
}

TEST_F(PictureWindow, EveryPictureTheWindowsNameIsCarried)
{
    // The names keep their mixed case, such as "save!" beside "New!", since both lookups must
    // accept them as written here. The list is kept by hand: a picture not entered is not checked.
    const char* names[] = {
        "New!", "save!", "Notfound!", "Close!", "print!", "AppIcon!", "Window!", "Custom035!",
        "res\\back1.bmp", "reskivupic\\toolbar.bmp", "pics\\wtb_print.bmp", "pics\\wtb_close.bmp",
        "pics\\export.bmp", "pics\\wtb_refresh.bmp", "pics\\wtb_del.bmp", "pics\\wtb_find.bmp",
        "pics\\wtb_edit.bmp", "pics\\modify.bmp", "pics\\wtb_preview.bmp", "pics\\wtb_add.bmp",
        "pics\\wtb_save.bmp", "pics\\check.bmp", "pics\\checknot.bmp", "pics\\addrow.bmp", "pics\\exit.bmp",
        "pics\\wtb_clear.bmp", "pics\\wtb_find1.bmp", "pics\\wtb_sort.bmp", "pics\\wtb_check.bmp",
        "bitmaps\\folder_open.ico", "bitmaps\\tree.ico", "bitmaps\\folder_close.ico", "bitmaps\\top-find.bmp",
        "bitmaps\\top-exit.gif", "bitmaps\\top-refresh.gif", "bitmaps\\top-print.bmp", "bitmaps\\top-mod.gif",
        "bitmaps\\top-delete.gif", "bitmaps\\top-bg.gif", "bitmaps\\top-add.gif", "bitmaps\\top-cancel.gif",
        "bitmaps\\changecard.bmp", "bitmaps\\save.bmp", "bitmaps\\diag.bmp",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(base::builtinPicture(QString::fromLatin1(name)).isNull());
        // The runtime's own controls find them too.
        EXPECT_FALSE(rt::loadPicture(QString::fromLatin1(name)).isNull());
    }
    // Shows that both lookups do return null for an unknown name, without which the checks in the
    // loop would mean little.
    EXPECT_TRUE(base::builtinPicture(QStringLiteral("pics\\nosuch.bmp")).isNull());
    EXPECT_TRUE(rt::loadPicture(QStringLiteral("Nosuch!")).isNull());
}

} // namespace
