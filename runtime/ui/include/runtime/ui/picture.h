#pragma once
// Picture files named the Windows way ("bitmaps\top-find.bmp"), looked up
// relative to the picture folder (by default the program's folder, beside
// which pics, res and bitmaps are installed), then the working folder.
// Names are matched without regard to case, as on the system they come
// from. A stock picture of the runtime ("Custom035!") or a missing file
// gives nothing, and no error, unless the application has installed a
// picture provider: loadPicture then asks it for every name that no file
// answers (stock names and the pictures the program carries with it).
#include <QPixmap>
#include <QString>

#include <functional>

namespace rt {

void setPictureFolder(const QString& folder);
QString pictureFolder();

// The file a picture name refers to, or "" when there is none.
QString picturePath(const QString& name);
// The picture, or a null pixmap.
QPixmap loadPicture(const QString& name);

// Answers a picture for a name that no file holds, or a null pixmap. An
// empty provider (the default) answers nothing.
using PictureProvider = std::function<QPixmap(const QString& name)>;
void setPictureProvider(PictureProvider provider);

} // namespace rt
