#pragma once

#include <QAccessible>
#include <QKeySequence>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QPainter;
class QWheelEvent;

namespace varnel {

class ItemCanvas;

// A value a screen reader reads and sets on an item (a slider): the item's
// accessible interface offers it as a widget's value interface.
class ItemValue {
public:
    virtual ~ItemValue() = default;
    virtual double readerValue() const = 0;
    virtual double readerMinimum() const = 0;
    virtual double readerMaximum() const = 0;
    virtual double readerStep() const = 0;
    // What the value means, read after the name ("Raise to 6.00 $").
    virtual QString valueText() const = 0;
    virtual void setValueFromReader(double value) = 0;
    // The reader's increase (steps 1) or decrease (-1) action: by the step
    // unless the value moves by steps of its own.
    virtual void stepFromReader(int steps) { setValueFromReader(readerValue() + steps * readerStep()); }
};

// A row a screen reader lists as one of an item's children (a list's line):
// what it reads, where it lies on the canvas and whether it is in view. Its
// key stays with the row as rows come and go before it.
struct ItemRow {
    quint64 key = 0;
    QString name;
    QString description;
    QRect place;
    bool inView = false;
};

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
    // Drawn by the canvas's paint. An item shown but not drawn takes its
    // input and is listed as ever: its owner draws it in a picture of its
    // own for a while (a fade).
    bool isPainted() const { return painted_; }
    void setPainted(bool painted);
    // Higher lies over lower; alike, the later added lies over.
    int z() const { return z_; }
    void setZ(int z);

    // What it shows changed: its place is painted again.
    void changed();
    // Only a part of it changed (a bar that shrinks): only that place, in
    // canvas coordinates, is painted again.
    void changedWithin(const QRectF& place);
    void changedWithin(const QRegion& places);

    // Where it paints, on the canvas: its rect unless it reaches past it.
    virtual QRectF paintedRect() const { return rect_; }
    virtual bool contains(const QPointF& point) const { return rect_.contains(point); }
    // Draws in canvas coordinates; the painter is saved and restored around.
    virtual void paint(QPainter& painter) const = 0;

    void setPressAction(std::function<void()> action);
    bool isPressable() const { return bool(press_); }
    // Off, a pressable item takes no click, hover, focus or press, as a
    // disabled widget; a screen reader still lists it, unavailable.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Pressable and on: what the pointer and the keyboard reach.
    bool isLive() const { return isPressable() && enabled_; }
    // A named item without a press action that Tab stops on all the same
    // (a card the player reads): the keyboard and a reader reach it; it
    // presses nothing.
    bool isTabStop() const { return tabStop_; }
    void setTabStop(bool stops);
    // Live, or a tab stop that is on: where Tab goes.
    bool takesFocus() const { return (isPressable() || tabStop_) && enabled_; }
    void press();
    // Pressed again and again while held down by the mouse or Space, as an
    // auto-repeating button: after autoRepeatDelay, then every
    // autoRepeatInterval, and once more as it is let go over it.
    static constexpr int autoRepeatDelay = 300;
    static constexpr int autoRepeatInterval = 100;
    bool autoRepeats() const { return autoRepeat_; }
    void setAutoRepeat(bool repeats) { autoRepeat_ = repeats; }
    // Without a press action, it still keeps the pointer from what lies
    // under it where it contains the point, as a widget over them did: no
    // click, hover, wheel or tool tip reaches them there.
    bool blocksPointer() const { return blocksPointer_; }
    void setBlocksPointer(bool blocks) { blocksPointer_ = blocks; }
    // An item that takes the mouse held on it and the wheel without a
    // press action (a list and its scroll bar): neither reached by Tab nor
    // a button to screen readers.
    bool takesPointer() const { return takesPointer_; }
    void setTakesPointer(bool takes) { takesPointer_ = takes; }

    // The input an item may take beyond a press, given by its canvas while
    // the item is live (or takes the pointer): the mouse held down on it
    // (at, moved to, let go; a press still follows a release over it), a
    // key while it has the focus, the wheel over it. Each returns whether
    // the item took it.
    virtual void mouseDown(const QPointF&) {}
    virtual void mouseDragged(const QPointF&) {}
    // The mouse held down on it let go, wherever it is.
    virtual void mouseUp(const QPointF&) {}
    // The pointer moving over an item that takes it unpressed, and leaving
    // it (a list's scroll bar lights the part under it).
    virtual void pointerMoved(const QPointF&) {}
    virtual void pointerLeft() {}
    virtual bool keyPressed(QKeyEvent&) { return false; }
    virtual bool wheeled(QWheelEvent&) { return false; }
    // Its value, for an item a screen reader reads as one.
    virtual ItemValue* itemValue() { return nullptr; }
    // The value changed: a listening screen reader is told.
    void valueChanged();
    bool isHovered() const { return hovered_; }
    // Set by the canvas as the pointer comes and goes; repaints.
    void setHovered(bool hovered);

    // The language changed: an item that words its own name or text (a
    // card, a bubble) words it again in the language chosen.
    virtual void localize() {}

    // What a screen reader says; an item without a name and without a press
    // action is only a picture to it and not listed.
    const QString& accessibleName() const { return accessibleName_; }
    // A listed item's new name is told to screen readers, as a widget's is.
    void setAccessibleName(const QString& name);
    // What a screen reader reads after the name on request (the key that
    // presses it, in the player's words).
    const QString& accessibleDescription() const { return accessibleDescription_; }
    void setAccessibleDescription(const QString& description) { accessibleDescription_ = description; }
    // A key that presses the item from anywhere in its window (Alt+C), which
    // a screen reader offers as its press's key binding beside Space.
    const QKeySequence& keyBinding() const { return keyBinding_; }
    void setKeyBinding(const QKeySequence& keys) { keyBinding_ = keys; }
    // A check box when checkable, a button when pressable, otherwise static
    // text, unless given (a list, a tab).
    QAccessible::Role accessibleRole() const;
    void setAccessibleRole(QAccessible::Role role) { role_ = role; }
    // What a screen reader reads after the name when the item has no value
    // (a list's rows); asked for only when a reader reads it.
    virtual QString accessibleText() const { return {}; }
    // That text changed (a list's rows came or went): a listening screen
    // reader is told, as an item view's model changes tell it.
    void contentChanged();
    // The rows a screen reader lists as the item's children, in order.
    virtual int accessibleRowCount() const { return 0; }
    virtual ItemRow accessibleRow(int) const { return {}; }
    // The row holding the key now; -1 when it has gone.
    virtual int accessibleRowOf(quint64) const { return -1; }
    // Rows first..last came (rowsAdded) or went (rowsRemoved), or every row
    // changed (rowsReset): a listening reader is told as a list view tells it.
    void rowsAdded(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsReset();
    // The item a screen reader finds this one in (a dialog's box holding its
    // buttons), rather than among the canvas's own children; none for the
    // canvas's. Given before a reader meets the item.
    PaintedItem* accessibleParent() const { return accessibleParent_; }
    void setAccessibleParent(PaintedItem* holder) { accessibleParent_ = holder; }
    // Shown, and named or pressable: what a screen reader lists.
    bool isListed() const { return visible_ && (isPressable() || !accessibleName_.isEmpty()); }
    // A pressable item that stays down once pressed (a picked card): a
    // screen reader hears it checked.
    bool isCheckable() const { return checkable_; }
    void setCheckable(bool checkable) { checkable_ = checkable; }
    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    // One of a set of which one is chosen (a tab): a screen reader hears
    // it selectable, and selected while chosen.
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // Shown by the canvas while the pointer rests on the item.
    const QString& toolTip() const { return toolTip_; }
    void setToolTip(const QString& text) { toolTip_ = text; }
    // Where Tab takes it: lower first, alike in the order of adding (a
    // table's betting bar before its seats).
    int tabPriority() const { return tabPriority_; }
    void setTabPriority(int priority);
    // Tab reaches it right after the anchor (a seat's cards after the
    // seat), whatever the order of adding; none: its own place.
    PaintedItem* tabAnchor() const { return tabAnchor_; }
    void setTabAnchor(PaintedItem* anchor);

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
    bool enabled_ = true;
    bool painted_ = true;
    bool blocksPointer_ = false;
    bool takesPointer_ = false;
    bool autoRepeat_ = false;
    bool selectable_ = false;
    bool selected_ = false;
    bool tabStop_ = false;
    PaintedItem* tabAnchor_ = nullptr;
    // Lower comes first in Tab order; alike, the order of adding.
    int tabPriority_ = 0;
    std::function<void()> press_;
    std::optional<QAccessible::Role> role_;
    PaintedItem* accessibleParent_ = nullptr;
    QString accessibleName_;
    QString accessibleDescription_;
    QKeySequence keyBinding_;
    QString toolTip_;
};

} // namespace varnel
