#include "app/controls/PaintedItem.h"

#include "app/controls/ItemCanvas.h"

namespace varnel {

PaintedItem::~PaintedItem()
{
    if (canvas_)
        canvas_->forget(this);
}

void PaintedItem::setRect(const QRectF& rect)
{
    if (rect == rect_)
        return;
    const QRectF before = paintedRect();
    rect_ = rect;
    if (canvas_ && visible_)
        canvas_->repaintPlaces(before, paintedRect());
}

void PaintedItem::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (canvas_) {
        if (!visible && hovered_)
            canvas_->forgetHover(this);
        canvas_->repaintPlaces(paintedRect(), QRectF());
        canvas_->itemsChanged();
    }
}

void PaintedItem::setZ(int z)
{
    if (z == z_)
        return;
    z_ = z;
    if (canvas_) {
        canvas_->itemsChanged();
        changed();
    }
}

void PaintedItem::changed()
{
    if (canvas_ && visible_)
        canvas_->repaintPlaces(paintedRect(), QRectF());
}

void PaintedItem::changedWithin(const QRectF& place)
{
    if (canvas_ && visible_)
        canvas_->repaintPlaces(place, QRectF());
}

void PaintedItem::setPressAction(std::function<void()> action)
{
    press_ = std::move(action);
    if (canvas_)
        canvas_->itemsChanged();
}

void PaintedItem::press()
{
    if (press_ && visible_) {
        // The action may remove this item: keep it for the call.
        const auto action = press_;
        action();
    }
}

void PaintedItem::setHovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    changed();
}

} // namespace varnel
