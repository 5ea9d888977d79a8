#include "app/controls/PaintBands.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <gtest/gtest.h>

namespace varnel {
namespace {

// A window's background repainted under two changed seats and a tall
// column: the region a paint event brings.
QRegion changedPlaces()
{
    return QRegion(10, 5, 300, 250) + QRegion(400, 40, 120, 30) + QRegion(250, 200, 200, 190);
}

TEST(PaintBandsTest, BandsCoverTheRegionExactlyAndNoneReachesTheThreadPoolsHeight)
{
    // The pool's threshold is in the device's rows: on a screen of two
    // device pixels to a point, a band is half as many points tall.
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        QImage canvas(600 * ratio, 400 * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        QPainter painter(&canvas);
        QRegion covered;
        int draws = 0;
        paintInBands(painter, changedPlaces(), [&] {
            const QRect band = painter.clipBoundingRect().toRect();
            EXPECT_LE(band.height() * ratio, bandRows) << band.y();
            EXPECT_FALSE(covered.intersects(band)) << "band at " << band.y() << " drawn twice";
            covered += band;
            ++draws;
        });
        EXPECT_EQ(covered, changedPlaces());
        EXPECT_GE(draws, 9);
        EXPECT_FALSE(painter.hasClipping()) << "the clip of the last band stayed on";
    }
}

TEST(PaintBandsTest, AScaledPictureDrawnInBandsHasTheSamePixelsAsDrawnWhole)
{
    QImage source(333, 257, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, 255));
    const QPixmap picture = QPixmap::fromImage(source);
    // Placed and sized off the pixel grid, as the table's felt is.
    const QRectF target(12.4, 7.7, 541.3, 371.9);

    const auto painted = [&](bool inBands) {
        QImage canvas(600, 400, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::darkGreen);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const auto draw = [&] { painter.drawPixmap(target, picture, QRectF(source.rect())); };
        if (inBands) {
            paintInBands(painter, changedPlaces(), draw);
        } else {
            painter.setClipRegion(changedPlaces());
            draw();
        }
        return canvas;
    };
    EXPECT_EQ(painted(true), painted(false));
}

} // namespace
} // namespace varnel
