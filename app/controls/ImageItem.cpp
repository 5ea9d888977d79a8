/*
 * Holds an optional picture and paints it into the item's place. paint() passes radius 0 to the
 * static draw(), which other callers can use with rounded corners and no item.
 */
#include "app/controls/ImageItem.h"

#include "app/controls/FittingImage.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel {

void ImageItem::setImage(const std::optional<QPixmap>& image)
{
    const auto keyOf = [](const std::optional<QPixmap>& picture) { return picture ? picture->cacheKey() : 0; };
    // A null pixmap has key 0, the same as no picture, so presence is compared too.
    if (keyOf(image) == keyOf(image_) && image.has_value() == image_.has_value())
        return;
    image_ = image;
    changed();
}

void ImageItem::paint(QPainter& painter) const
{
    if (image_)
        draw(painter, rect().toAlignedRect(), *image_, mode_, 0);
}

void ImageItem::draw(QPainter& painter, const QRect& place, const QPixmap& picture, Qt::AspectRatioMode mode,
                     qreal radius)
{
    painter.save();
    // As a view's own painter: the outline is cut without antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF outline(place);
    // Capped at half the shorter side: a 40 by 20 place asked for 15 gets 10.
    radius = std::min(radius, std::min(outline.width(), outline.height()) / 2);
    if (radius > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), outline.size()), radius, radius);
        // Intersecting keeps whatever clip the painter already had.
        painter.setClipPath(shape.translated(outline.topLeft()), Qt::IntersectClip);
    }
    AspectFitImage::drawContents(painter, place, picture, mode);
    painter.restore();
}

} // namespace varnel
