#pragma once

#include "app/controls/PaintedItem.h"

#include <QPixmap>

#include <optional>

namespace varnel {

// A picture painted by its canvas in the item's place, fitted (or filling
// it, cropped) and centred, as an AspectFitImage of that place draws it.
class ImageItem : public PaintedItem {
public:
    explicit ImageItem(Qt::AspectRatioMode mode = Qt::KeepAspectRatio) : mode_(mode) {}

    const std::optional<QPixmap>& image() const { return image_; }
    void setImage(const std::optional<QPixmap>& image);

    void paint(QPainter& painter) const override;

    // The picture in place, cut to the place's rounded outline when radius is
    // above 0: what a clipping view with that corner radius shows.
    static void draw(QPainter& painter, const QRect& place, const QPixmap& picture, Qt::AspectRatioMode mode,
                     qreal radius);

private:
    std::optional<QPixmap> image_;
    Qt::AspectRatioMode mode_;
};

} // namespace varnel
