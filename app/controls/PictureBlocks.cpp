/*
 * Finds which parts of a picture need repainting by scanning it in square blocks and collecting
 * the wanted ones into a region. Both public functions bring their images to one pixel format and
 * give blocksWhere a test for a piece of a row: one compares two images, the other looks for any
 * drawn pixel.
 */
#include "app/controls/PictureBlocks.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <functional>

namespace varnel {

namespace {

// rowPart(y, left, width) tells whether the part of row y from left, width
// pixels long, is wanted.
QRegion blocksWhere(QSize pixels, qreal ratio, const std::function<bool(int, int, int)>& rowPart)
{
    const auto logical = [ratio](const QRect& rect) {
        // Rounds outwards so that a fractional ratio leaves no edge unpainted: at 1.5, device
        // pixels 4 to 8 become 2.67 to 5.33 and cover 2 to 6.
        return QRectF(QPointF(rect.topLeft()) / ratio, QSizeF(rect.size()) / ratio).toAlignedRect();
    };
    const auto blockWanted = [&](int left, int top) {
        const int width = std::min(pictureBlock, pixels.width() - left);
        for (int y = top; y < std::min(top + pictureBlock, pixels.height()); ++y)
            if (rowPart(y, left, width))
                return true;
        return false;
    };
    QRegion region;
    for (int top = 0; top < pixels.height(); top += pictureBlock) {
        const int height = std::min(pictureBlock, pixels.height() - top);
        int runStart = -1;
        // Goes one turn past the last block, where wanted is false, to close a run that reaches
        // the right edge. In a picture 10 pixels wide, a run from 4 ends at left 12, is cut to 10
        // and is 6 wide.
        for (int left = 0;; left += pictureBlock) {
            const bool wanted = left < pixels.width() && blockWanted(left, top);
            if (wanted && runStart < 0)
                runStart = left;
            if (!wanted && runStart >= 0) {
                region += logical(QRect(runStart, top, std::min(left, pixels.width()) - runStart, height));
                runStart = -1;
            }
            if (left >= pixels.width())
                break;
        }
    }
    return region;
}

// Four bytes a pixel, whatever the format before; differingBlocks relies on this for its byte
// offsets. Colour under zero alpha is lost, so clear pixels compare equal.
QImage premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QRegion differingBlocks(const QImage& mine, const QImage& theirs, qreal ratio)
{
    if (mine.isNull() || mine.size() != theirs.size()) {
        // Covers the larger of each dimension, so the old and new pictures are both repainted: 10
        // by 20 and 16 by 8 give 16 by 20.
        const QSizeF both = QSizeF(mine.size().expandedTo(theirs.size())) / ratio;
        return QRectF(QPointF(), both).toAlignedRect();
    }
    const QImage a = premultiplied(mine);
    const QImage b = premultiplied(theirs);
    return blocksWhere(a.size(), ratio, [&](int y, int left, int width) {
        return std::memcmp(a.constScanLine(y) + left * 4, b.constScanLine(y) + left * 4, std::size_t(width) * 4) != 0;
    });
}

QRegion drawnBlocks(const QImage& picture, qreal ratio)
{
    // Premultiplied, a clear pixel is all zero.
    const QImage image = premultiplied(picture);
    return blocksWhere(image.size(), ratio, [&](int y, int left, int width) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y)) + left;
        return std::any_of(row, row + width, [](quint32 pixel) { return pixel != 0; });
    });
}

} // namespace varnel
