#pragma once
// Pictures by name for the toolbar's drawing service.
//
// The drawing service renders a picture through the application's hidden
// picture window when that window is open: it counts its users with
// wf_count and turns a name into a new bitmap with wf_load. This interface
// is what the service needs of that window; until the application installs
// its own, a built-in renderer stands in.
#include "base/toolbar/gdi.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace base {

class PictureRenderer {
public:
    virtual ~PictureRenderer();
    // The window exists (it is opened once and closes when its users go).
    virtual bool isOpen() const = 0;
    virtual void open() = 0;
    // Adds ai_add to the number of users; at exactly 0 the window closes.
    virtual void wf_count(int ai_add) = 0;
    // A new bitmap of the picture named rsname (blanks around the name do
    // not count), its size in pixels in lw and lh; 0 with lw = lh = 0 for
    // an empty name or a picture that is not there. The caller owns the
    // bitmap.
    virtual gdi::Handle wf_load(const QString& rsname, std::uint32_t& lw, std::uint32_t& lh) = 0;
};

// The renderer in use: the one installed, else the built-in one.
PictureRenderer& pictureRenderer();
// Installs a renderer (not owned); null goes back to the built-in one.
void setPictureRenderer(PictureRenderer* renderer);

// The built-in renderer. It finds a name as rt::loadPicture does (a file
// beside the program in pics, res or bitmaps, or what the application's
// picture provider gives), then among the pictures the toolbar brings with
// it (by file name without its extension, so "bitmaps\top-find.bmp" is
// found whatever the file is called there), and a name ending in "!" among
// a few stock pictures. The bitmap holds the picture over the button-face
// colour, so that a picture's transparent parts take that colour.
class BuiltinPictureRenderer : public PictureRenderer {
public:
    bool isOpen() const override { return m_open; }
    void open() override;
    void wf_count(int ai_add) override;
    gdi::Handle wf_load(const QString& rsname, std::uint32_t& lw, std::uint32_t& lh) override;
    int ii_total() const { return m_total; }

private:
    bool m_open = false;
    int m_total = 0;
};

// The picture a name stands for, as the built-in renderer finds it; a null
// image when there is none.
QImage findPicture(const QString& name);

} // namespace base
