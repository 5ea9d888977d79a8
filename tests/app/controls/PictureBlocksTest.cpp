/*
 * Checks the regions that differingBlocks and drawnBlocks return for small pictures built pixel by
 * pixel. Each case changes a copy of a transparent picture, and the region must both contain the
 * changed pixels and have an exact area. A region that misses a change fails, and so does one that
 * repaints too much.
 */
#include "app/controls/PictureBlocks.h"

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>

namespace varnel {
namespace {

QImage clear(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Every pixel of the image that changed lies in the region, read back in
// the image's device pixels.
bool covers(const QRegion& region, const QImage& mine, const QImage& theirs, qreal ratio)
{
    // Both pictures must have the same size, as one pair of loops reads both. Dividing by the
    // ratio and truncating gives the logical pixel: device pixel 9 at ratio 2 lies in logical
    // pixel 4.
    for (int y = 0; y < mine.height(); ++y)
        for (int x = 0; x < mine.width(); ++x)
            if (mine.pixel(x, y) != theirs.pixel(x, y) && !region.contains(QPoint(int(x / ratio), int(y / ratio))))
                return false;
    return true;
}

TEST(PictureBlocksTest, TheBlocksCoverEveryChangeAndLittleBesideIt)
{
    struct Case {
        const char* name;
        QSize size;
        qreal ratio;
        std::function<void(QImage&)> change;
        // The region's area, in the picture's logical pixels.
        int area;
    };
    // A block is four device pixels a side, so one pixel costs 4 x 4 = 16. In the 42 x 22 picture
    // the last block starts at (40, 20) and keeps only 2 x 2 = 4. At ratio 2 a block is 2 x 2
    // logical pixels, again 4.
    const Case cases[] = {
        {"nothing changed", {40, 20}, 1, [](QImage&) {}, 0},
        {"one pixel", {40, 20}, 1, [](QImage& i) { i.setPixel(9, 5, qRgb(255, 0, 0)); }, 16},
        {"a pixel in the last, cut block", {42, 22}, 1, [](QImage& i) { i.setPixel(41, 21, qRgb(255, 0, 0)); }, 4},
        {"a row across the picture", {40, 20}, 1, [](QImage& i) {
             for (int x = 0; x < 40; ++x)
                 i.setPixel(x, 0, qRgb(0, 0, 255));
         }, 160},
        {"a pixel on a screen of two pixels a point", {40, 20}, 2,
         [](QImage& i) { i.setPixel(9, 5, qRgb(255, 0, 0)); }, 4},
        {"a faint pixel", {40, 20}, 1, [](QImage& i) { i.setPixel(30, 19, qPremultiply(qRgba(255, 255, 255, 1))); },
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = clear(c.size);
        QImage after = before;
        c.change(after);
        // The picture before is fully transparent, so what differs from it is just what was drawn,
        // and the three regions must agree.
        for (const QRegion& region :
             {differingBlocks(after, before, c.ratio), differingBlocks(before, after, c.ratio), drawnBlocks(after, c.ratio)}) {
            EXPECT_TRUE(covers(region, after, before, c.ratio));
            int area = 0;
            for (const QRect& rect : region)
                area += rect.width() * rect.height();
            EXPECT_EQ(area, c.area);
        }
    }
}

TEST(PictureBlocksTest, PicturesOfAnotherSizeOrNoneDifferEverywhere)
{
    // The widest width and the tallest height are taken together, so neither picture sticks out of
    // the region.
    EXPECT_EQ(differingBlocks(clear({40, 20}), clear({30, 24}), 1), QRegion(0, 0, 40, 24));
    EXPECT_EQ(differingBlocks(QImage(), clear({30, 24}), 2), QRegion(0, 0, 15, 12));
    EXPECT_TRUE(drawnBlocks(QImage(), 1).isEmpty());
}

TEST(PictureBlocksTest, BlocksSideBySideAreOneRect)
{
    QImage picture = clear({64, 8});
    // One pixel in each of eight neighbouring blocks, from 8 to 36, gives a strip 8 x 4 = 32 wide.
    for (int x = 8; x < 40; x += 4)
        picture.setPixel(x, 1, qRgb(255, 255, 255));
    const QRegion drawn = drawnBlocks(picture, 1);
    EXPECT_EQ(drawn, QRegion(8, 0, 32, 4));
    EXPECT_EQ(drawn.rectCount(), 1);
}

} // namespace
} // namespace varnel
