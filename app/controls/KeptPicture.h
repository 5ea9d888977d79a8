#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace varnel {

// A picture of one place kept between paints and drawn again only when the
// place's size or the screen's pixel ratio changed: what costs the same to
// draw at every repaint (a box's soft shadow, a fading box) is drawn once.
class KeptPicture {
public:
    // The picture of place for painter's device; draw paints it, in the
    // canvas's coordinates, when it must be made again.
    template <class Draw>
    const QPixmap& at(const QPainter& painter, const QRect& place, Draw&& draw)
    {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        if (picture_.size() != place.size() * ratio || picture_.devicePixelRatio() != ratio) {
            picture_ = QPixmap(place.size() * ratio);
            picture_.setDevicePixelRatio(ratio);
            picture_.fill(Qt::transparent);
            QPainter on(&picture_);
            on.translate(-place.topLeft());
            draw(on);
        }
        return picture_;
    }

private:
    QPixmap picture_;
};

} // namespace varnel
