#pragma once

#include <QAccessible>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace varnel {

class ItemCanvas;

// One thing an ItemCanvas paints in its single paint: a place on the
// canvas, a stacking order and its own drawing. Not a widget: moving,
// hiding or changing it repaints only the places it leaves and takes, and
// nothing is moved, stacked or painted one by one. An item with a press
// action takes clicks (hit-tested by the canvas), shows hover, is reached
// by Tab and pressed by Space or Return, and is a button to screen readers.
class PaintedItem {
public:
    PaintedItem() = default;
    virtual ~PaintedItem();
    PaintedItem(const PaintedItem&) = delete;
    PaintedItem& operator=(const PaintedItem&) = delete;

    ItemCanvas* canvas() const { return canvas_; }

    const QRectF& rect() const { return rect_; }
    void setRect(const QRectF& rect);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    // Higher lies over lower; alike, the later added lies over.
    int z() const { return z_; }
    void setZ(int z);

    // What it shows changed: its place is painted again.
    void changed();
    // Only a part of it changed (a bar that shrinks): only that place, in
    // canvas coordinates, is painted again.
    void changedWithin(const QRectF& place);

    // Where it paints, on the canvas: its rect unless it reaches past it.
    virtual QRectF paintedRect() const { return rect_; }
    virtual bool contains(const QPointF& point) const { return rect_.contains(point); }
    // Draws in canvas coordinates; the painter is saved and restored around.
    virtual void paint(QPainter& painter) const = 0;

    void setPressAction(std::function<void()> action);
    bool isPressable() const { return bool(press_); }
    void press();
    bool isHovered() const { return hovered_; }
    // Set by the canvas as the pointer comes and goes; repaints.
    void setHovered(bool hovered);

    // What a screen reader says; an item without a name and without a press
    // action is only a picture to it and not listed.
    const QString& accessibleName() const { return accessibleName_; }
    // A listed item's new name is told to screen readers, as a widget's is.
    void setAccessibleName(const QString& name);
    QAccessible::Role accessibleRole() const { return isPressable() ? QAccessible::Button : QAccessible::StaticText; }
    // Shown, and named or pressable: what a screen reader lists.
    bool isListed() const { return visible_ && (isPressable() || !accessibleName_.isEmpty()); }
    // A pressable item that stays down once pressed (a picked card): a
    // screen reader hears it checked.
    bool isCheckable() const { return checkable_; }
    void setCheckable(bool checkable) { checkable_ = checkable; }
    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    // Shown by the canvas while the pointer rests on the item.
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& text) { toolTip_ = text; }

private:
    friend class ItemCanvas;

    ItemCanvas* canvas_ = nullptr;
    QRectF rect_;
    bool visible_ = true;
    int z_ = 0;
    // The order of adding, for equal z and for Tab.
    quint64 order_ = 0;
    bool hovered_ = false;
    bool checkable_ = false;
    bool checked_ = false;
    std::function<void()> press_;
    QString accessibleName_;
    QString toolTip_;
};

} // namespace varnel
