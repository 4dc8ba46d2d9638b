#pragma once
// Pictures of windows as a clerk sees them, for a person to look at: with
// KIVU_SCREENSHOT_DIR set, keepPicture writes each there as a PNG.
#include <QDir>
#include <QImage>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

inline void keepPicture(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("KIVU_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(QDir(dir).filePath(name))) << name.toStdString();
}

// Distinct colours in a picture (every other pixel each way): a window
// that drew nothing has a handful, one with labels, fields and buttons
// has many.
inline int colourCount(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace testsupport
