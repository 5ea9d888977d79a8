/*
 * Keeps the state of one thing drawn on a canvas and turns changes to it into calls on that
 * canvas: repaints, loss of hover, a new item order, news for screen readers. Without a canvas the
 * setters only store. Where a change can alter whether the item is listed, isListed() is read
 * before it, and the canvas gets the old answer along with the item.
 */
#include "app/controls/PaintedItem.h"

#include "app/controls/ItemCanvas.h"

namespace varnel {

// The derived part is already gone here, so a virtual call on the item from forget() would reach
// only this class's versions.
PaintedItem::~PaintedItem()
{
    if (canvas_)
        canvas_->forget(this);
}

void PaintedItem::setRect(const QRectF& rect)
{
    if (rect == rect_)
        return;
    // Taken before rect_ changes, as paintedRect() follows it by default: both the place left and
    // the place taken need painting.
    const QRectF before = paintedRect();
    rect_ = rect;
    if (canvas_ && visible_)
        canvas_->repaintPlaces(before, paintedRect());
}

void PaintedItem::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    const bool wasListed = isListed();
    visible_ = visible;
    if (canvas_) {
        if (!visible)
            canvas_->forgetHover(this);
        // Not through changed(), which does nothing once visible_ is false: hiding must repaint
        // the place too.
        canvas_->repaintPlaces(paintedRect(), QRectF());
        canvas_->itemsChanged();
        canvas_->tellListing(this, wasListed);
    }
}

void PaintedItem::setPainted(bool painted)
{
    if (painted == painted_)
        return;
    painted_ = painted;
    changed();
}

void PaintedItem::setAccessibleName(const QString& name)
{
    if (name == accessibleName_)
        return;
    // A name alone can list an item: without a press action, going from empty to "Pot" turns
    // isListed() from false to true while the item is visible.
    const bool wasListed = isListed();
    accessibleName_ = name;
    if (canvas_)
        canvas_->tellName(this, wasListed);
}

void PaintedItem::setChecked(bool checked)
{
    if (checked == checked_)
        return;
    checked_ = checked;
    if (canvas_ && isListed()) {
        QAccessible::State state;
        // Names the state that changed, not its new value: it is set on unchecking too.
        state.checked = true;
        canvas_->tellState(this, state);
    }
}

void PaintedItem::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    if (canvas_ && isListed())
        canvas_->tell(this, QAccessible::Selection);
}

void PaintedItem::setTabPriority(int priority)
{
    tabPriority_ = priority;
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

void PaintedItem::changedWithin(const QRegion& places)
{
    if (canvas_ && visible_ && !places.isEmpty())
        canvas_->repaintRegion(places);
}

void PaintedItem::setTabStop(bool stops)
{
    if (stops == tabStop_)
        return;
    tabStop_ = stops;
    if (canvas_) {
        // An enabled pressable item still takes focus without the tab stop, so it keeps its hover.
        if (!takesFocus())
            canvas_->forgetHover(this);
        canvas_->itemsChanged();
        if (isListed()) {
            QAccessible::State state;
            state.focusable = true;
            canvas_->tellState(this, state);
        }
    }
}

void PaintedItem::setTabAnchor(PaintedItem* anchor)
{
    // An item cannot follow itself: its own address counts as no anchor.
    tabAnchor_ = anchor == this ? nullptr : anchor;
}

void PaintedItem::setPressAction(std::function<void()> action)
{
    // An empty action makes the item unpressable, and a nameless one then drops out of the
    // listing.
    const bool wasListed = isListed();
    press_ = std::move(action);
    if (canvas_) {
        if (!press_)
            canvas_->forgetHover(this);
        canvas_->itemsChanged();
        canvas_->tellListing(this, wasListed);
    }
}

QAccessible::Role PaintedItem::accessibleRole() const
{
    if (role_)
        return *role_;
    // itemValue() is not const, as a reader sets the value through what it returns; here it is
    // only tested for null.
    if (const_cast<PaintedItem*>(this)->itemValue())
        return QAccessible::Slider;
    if (checkable_ && isPressable())
        return QAccessible::CheckBox;
    return isPressable() ? QAccessible::Button : QAccessible::StaticText;
}

void PaintedItem::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (canvas_) {
        if (!enabled)
            canvas_->forgetHover(this);
        canvas_->itemsChanged();
        if (isListed()) {
            QAccessible::State state;
            state.disabled = true;
            canvas_->tellState(this, state);
        }
    }
    changed();
}

void PaintedItem::valueChanged()
{
    changed();
    if (canvas_ && isListed())
        canvas_->tellValue(this);
}

void PaintedItem::contentChanged()
{
    if (canvas_ && isListed())
        canvas_->tell(this, QAccessible::VisibleDataChanged);
}

void PaintedItem::rowsAdded(int first, int last)
{
    if (canvas_ && isListed())
        canvas_->tellRows(this, QAccessibleTableModelChangeEvent::RowsInserted, first, last);
}

void PaintedItem::rowsRemoved(int first, int last)
{
    if (canvas_ && isListed())
        canvas_->tellRows(this, QAccessibleTableModelChangeEvent::RowsRemoved, first, last);
}

void PaintedItem::rowsReset()
{
    // Five rows give 0 to 4; no rows give 0 to -1.
    if (canvas_ && isListed())
        canvas_->tellRows(this, QAccessibleTableModelChangeEvent::ModelReset, 0, accessibleRowCount() - 1);
}

void PaintedItem::press()
{
    if (press_ && visible_ && enabled_) {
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
