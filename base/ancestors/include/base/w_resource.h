#pragma once
// Pictures by name, and the hidden picture window that turns a name into a
// picture of its own size for the toolbars' drawing services.
//
// A picture name is what the windows give their controls: a file beside
// the program ("pics\wtb_print.bmp", "bitmaps\folder_open.ico",
// "res\back1.bmp"), or a stock picture of the runtime, whose name ends in
// "!" ("New!", "save!", "Custom035!"). Files are looked for in the picture
// folder first (rt::picturePath: pics, res and bitmaps beside the program);
// a name that no file answers is looked for among the pictures the program
// carries with it, by the file's own name without folder and extension
// ("pics\wtb_print.bmp", "wtb_print.gif" and "WTB_PRINT" alike).
#include "runtime/ui/control.h"
#include "runtime/ui/window.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace rt {
class Picture;
}

namespace base {

// ---- pictures by name ------------------------------------------------------

// The picture a name stands for: a file beside the program, else one the
// program carries. Blanks around the name do not count. A null image when
// the name is empty or stands for no picture.
QImage resourcePicture(const QString& name);

// Only the pictures the program carries: the stock pictures (names ending
// in "!", case ignored) and the pictures for the files the windows name.
// A null image for any other name.
QImage builtinPicture(const QString& name);

// Lets the runtime's picture controls, picture buttons, tree views and tab
// pages show the pictures the program carries when no file is there
// (rt::setPictureProvider). The shell calls it once at start; calling it
// again changes nothing.
void installResourcePictures();

// ---- the picture list box ----------------------------------------------------

// A list of pictures, drawn one under the other at the list's picture size.
// Indexes count from 1.
class PictureListBox : public rt::Control {
    Q_OBJECT
public:
    explicit PictureListBox(rt::PowerObject* parent, const QString& name = {},
                            const QString& className = QStringLiteral("picturelistbox"));

    // Adds the picture a name stands for (resourcePicture); answers its
    // index, or -1 (nothing added) when the name stands for no picture.
    int AddPicture(const QString& name);
    // Removes a picture; 1, or -1 for an index out of range.
    int DeletePicture(int index);
    int pictureCount() const { return int(m_pictures.size()); }
    QString pictureName(int index) const;
    // The picture as loaded; null out of range.
    QImage picture(int index) const;
    // The size, in pixels, at which the list holds its pictures: that of
    // its first picture; 0 while the list is empty.
    int pictureWidth() const;
    int pictureHeight() const;
    // The picture drawn at the list's picture size; null out of range.
    QImage drawnPicture(int index) const;

    bool border() const { return m_border; }
    void setBorder(bool on);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }

private:
    struct Entry {
        QString name;
        QImage image;
    };
    std::vector<Entry> m_pictures;
    bool m_border = true;
    bool m_sorted = false;
};

// ---- the picture window ------------------------------------------------------

// The picture window: a disabled pop-up that lies off the screen and is
// never shown, holding a picture control p_1 and a picture list box plb_1.
// wf_load hands a name to one of them and draws the picture the control
// then holds into a new image that belongs to the caller.
//
// At most one is open at a time (resourceWindow()); it is opened by
// openResourceWindow(), not through the window registry, so that it never
// becomes the active window or the owner of a dialog. Its users count
// themselves in and out with wf_count; at a count of exactly 0 it closes.
class w_resource : public rt::Window {
    Q_OBJECT
public:
    w_resource();
    ~w_resource() override;

    static constexpr long wm_paint = 15;
    int ii_total = 0;          // users of the window

    rt::Picture* p_1 = nullptr;
    PictureListBox* plb_1 = nullptr;

    // Adds ai_add to the users; at exactly 0 the window closes and is
    // destroyed (resourceWindow() then answers null).
    void wf_count(int ai_add);
    // The picture named rsname (blanks around it do not count) drawn into a
    // new image of the picture's size, its width and height in pixels in
    // lw and lh. A name whose last character is "!" or whose last four are
    // ".ico" (exactly, in small letters) goes through plb_1, which then
    // holds only that picture; any other name through p_1. An empty name,
    // or one that stands for no picture, gives a null image with lw = lh = 0.
    QImage wf_load(const QString& rsname, std::uint32_t& lw, std::uint32_t& lh);

private:
    friend w_resource* openResourceWindow();
    void closeWindow();
};

// The open picture window (the global of the window class), or null.
w_resource* resourceWindow();
// Opens the picture window when none is open (its controls' constructor
// events and its open event run; the count starts at 0) and answers it.
w_resource* openResourceWindow();

} // namespace base
