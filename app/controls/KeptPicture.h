#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <utility>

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

// The same, drawn again also when what it shows changed: the key holds all
// the picture is drawn from (texts, states, the pictures it copies), so it
// is never shown stale, and a box painted at every change round it is drawn
// only at its own.
template <class Key>
class KeyedPicture {
public:
    template <class Draw>
    const QPixmap& at(const QPainter& painter, const QRect& place, const Key& key, Draw&& draw)
    {
        if (!(key == key_)) {
            picture_ = KeptPicture();
            key_ = key;
        }
        return picture_.at(painter, place, std::forward<Draw>(draw));
    }

private:
    KeptPicture picture_;
    Key key_{};
};

} // namespace varnel
