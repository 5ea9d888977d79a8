#include "app/controls/PaintBands.h"
#include "app/controls/ViewLayer.h"
#include "tests/support/FillHeights.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPaintEvent>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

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
        // The same rows and columns, however the bands split them into rects.
        EXPECT_TRUE(covered.xored(changedPlaces()).isEmpty());
        EXPECT_GE(draws, 9);
        EXPECT_FALSE(painter.hasClipping()) << "the clip of the last band stayed on";
    }
}

// The threads of Qt's pool that run now, by the name they carry.
int pooledThreads()
{
    int count = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Thread (pooled"))
            ++count;
    }
    return count;
}

// What made the painting thread wake the pool's threads at twelve tables:
// a picture and a translucent rounded veil drawn under a region of two
// rects a row (two seats side by side), as tall as a seat column.
TEST(PaintBandsTest, RulingWhatTheSurfaceDrawsInBandsWakesNoThreadOfQtsPool)
{
    if (pooledThreads() > 0)
        GTEST_SKIP() << "the pool's threads are up already (an earlier test in this process)";
    QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QImage picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0, 120, 0, 200));
    const QRegion twoSeats = QRegion(10, 10, 150, 200) + QRegion(220, 10, 150, 200);
    const auto draw = [&](QPainter& painter) {
        painter.drawImage(QPoint(0, 0), picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawRoundedRect(QRectF(5.5, 5.5, 380, 210), 8, 8);
    };
    {
        QPainter painter(&canvas);
        painter.setClipRegion(twoSeats);
        paintInBands(painter, twoSeats, [&] { draw(painter); });
    }
    EXPECT_EQ(pooledThreads(), 0);
    // Within a paint of that region, cut to its rects, each its own clip.
    {
        QPainter painter(&canvas);
        painter.setClipRegion(twoSeats);
        const PaintingRegion painting(&canvas, twoSeats);
        paintInBands(painter, QRegion(canvas.rect()), [&] { draw(painter); });
    }
    EXPECT_EQ(pooledThreads(), 0);
    // Drawn at once, the same wakes them: what this test reads is there.
    {
        QPainter painter(&canvas);
        painter.setClipRegion(twoSeats);
        draw(painter);
    }
    EXPECT_GT(pooledThreads(), 0);
}

// At 110 to 133 % a logical row's edge falls inside a device row: a band cut
// in logical rows would take that row twice, and a veil over it would show
// a darker line every few bands. Cut in device rows, every row is filled
// once, as by one fill.
TEST(PaintBandsTest, RulingAtAFractionalScaleEveryDeviceRowIsFilledOnce)
{
    for (const qreal ratio : {1.1, 1.25, 1.33}) {
        SCOPED_TRACE(ratio);
        QImage canvas(qRound(300 * ratio), qRound(400 * ratio), QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            const QRegion region(QRect(10, 3, 250, 390));
            paintInBands(painter, region, [&] { painter.fillRect(QRect(0, 0, 300, 400), QColor(0, 0, 0, 90)); });
        }
        QImage once(canvas.size(), canvas.format());
        once.setDevicePixelRatio(ratio);
        once.fill(Qt::white);
        {
            QPainter painter(&once);
            painter.setClipRect(QRect(10, 3, 250, 390));
            painter.fillRect(QRect(0, 0, 300, 400), QColor(0, 0, 0, 90));
        }
        QStringList rows;
        for (int y = 0; y < canvas.height(); ++y)
            if (canvas.pixel(qRound(100 * ratio), y) != once.pixel(qRound(100 * ratio), y))
                rows << QString::number(y);
        EXPECT_TRUE(rows.isEmpty()) << "device rows filled otherwise: " << rows.join(u',').toStdString();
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

// Within a widget's paint, what is drawn in bands is cut to the rects of the
// paint's region it crosses, each its own clip (one span a row of it), and a
// picture in bands no taller than pictureBandRows: a table-size card is one
// clip where it was five, and the picture is the same as drawn whole under
// the region. An item drawn in its own coordinates (the painter moved) is
// cut alike; shapes keep their bands of bandRows.
TEST(PaintBandsTest, WithinAPaintTheBandsAreTheRectsOfItsRegion)
{
    QImage canvas(600, 400, QImage::Format_ARGB32_Premultiplied);
    QImage source(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(x % 256, y % 256, 90, 200));
    const QRegion painted = changedPlaces();
    const QRect place(180, 20, 300, 200);
    const auto painting = [&](bool inBands) {
        canvas.fill(Qt::darkGreen);
        QPainter painter(&canvas);
        QRegion covered;
        int draws = 0;
        if (inBands) {
            const PaintingRegion scope(&canvas, painted);
            painter.translate(place.topLeft());
            paintInBands(
                painter, QRegion(QRect(QPoint(), place.size())),
                [&] {
                    const QRect band = painter.clipBoundingRect().toRect().translated(place.topLeft());
                    EXPECT_LE(band.height(), pictureBandRows);
                    EXPECT_TRUE((QRegion(band) - painted).isEmpty()) << "a band past the paint's region";
                    EXPECT_FALSE(covered.intersects(band)) << "drawn twice";
                    covered += band;
                    ++draws;
                    painter.drawImage(QPoint(), source);
                },
                BandFill::pictures);
        } else {
            painter.setClipRegion(painted);
            painter.drawImage(place.topLeft(), source);
        }
        EXPECT_TRUE(covered.xored(inBands ? painted & place : QRegion()).isEmpty());
        return std::make_pair(canvas.copy(), draws);
    };
    const auto [banded, draws] = painting(true);
    EXPECT_EQ(banded, painting(false).first);
    int expected = 0;
    for (const QRect& rect : painted & place)
        expected += (rect.height() + pictureBandRows - 1) / pictureBandRows;
    EXPECT_EQ(draws, expected);
    EXPECT_LT(draws, 10) << "16-row bands would be " << (place.height() + 15) / 16 * 2;

    // Shapes within the paint, and pictures on another device (a picture
    // drawn on the way), keep their bands of bandRows.
    QImage other(600, 400, QImage::Format_ARGB32_Premultiplied);
    for (QImage* device : {&canvas, &other}) {
        QPainter painter(device);
        const PaintingRegion scope(&canvas, painted);
        int bands = 0;
        paintInBands(
            painter, QRegion(place), [&] { EXPECT_LE(painter.clipBoundingRect().height(), bandRows); ++bands; },
            device == &canvas ? BandFill::shapes : BandFill::pictures);
        EXPECT_GE(bands, (place.height() + bandRows - 1) / bandRows);
    }
}

// A panel with a background and two gradients, its corners rounded: the
// layer's fills cover all of it.
class LayeredPanel : public QWidget {
public:
    LayeredPanel()
    {
        resize(540, 380);
        ViewLayer& layer = ViewLayer::of(this);
        layer.setCornerRadius(13.5);
        layer.insertGradient({QStringLiteral("lower"), QColor(20, 90, 40, 200), QColor(200, 220, 90, 120)});
        layer.insertGradient({QStringLiteral("upper"), QColor(0, 0, 0, 40), QColor(255, 255, 255, 90)});
    }
};

TEST(PaintBandsTest, AViewsLayerFillsItsRegionInBandsWithTheSamePixelsAsOneFillOfItsShape)
{
    LayeredPanel panel;
    const QColor background(30, 60, 150);
    const QRegion region = changedPlaces() & panel.rect();
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        const auto painted = [&](bool whole) {
            QImage canvas(600 * ratio, 400 * ratio, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(ratio);
            canvas.fill(Qt::darkGray);
            QPainter painter(&canvas);
            // As a paint event's painter: drawn only under the region.
            painter.setClipRegion(region);
            if (whole) {
                const QPainterPath shape = ViewLayer::outline(&panel);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.fillPath(shape, background);
                for (auto it = ViewLayer::of(&panel).gradients().crbegin();
                     it != ViewLayer::of(&panel).gradients().crend(); ++it) {
                    QLinearGradient fill(panel.rect().bottomLeft(), panel.rect().topLeft());
                    fill.setColorAt(0, it->bottom);
                    fill.setColorAt(1, it->top);
                    painter.fillPath(shape, fill);
                }
            } else {
                ViewLayer::paintUnder(&panel, painter, background, region);
            }
            return canvas;
        };
        EXPECT_EQ(painted(false), painted(true));

        testing::FillHeights heights(QSize(600, 400), ratio);
        QPainter painter(&heights);
        ViewLayer::paintUnder(&panel, painter, background, QRegion(panel.rect()));
        painter.end();
        EXPECT_GE(heights.fills(), 3 * 380 * ratio / bandRows) << "the panel was not filled whole";
        EXPECT_LE(heights.tallest(), bandRows);
    }
}

} // namespace
} // namespace varnel
