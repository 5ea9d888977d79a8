#pragma once

#include "app/controls/BaseView.h"
#include "app/controls/HoldRepeat.h"

#include <QAccessible>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class QAccessibleEvent;
class QLineEdit;
class QAccessibleInterface;
class QPainter;

namespace varnel {

class PaintedItem;

// A view that draws its items in one paint over the regions that changed,
// instead of one child widget each: what lies under them first
// (paintUnder), then the items that touch the region from the lowest up.
// Clicks, hover, Tab and Space go to the topmost item with a press action
// (and on) under the pointer or with the focus, and so do a held mouse's
// moves, other keys and the wheel to an item that takes them (the mouse
// and the wheel also to one that takes the pointer unpressed); screen
// readers see the items as the canvas's children, each with its name and
// its press action, or its value, and a list's rows as its children.
//
// As a button widget, an item is pressed once per physical press: Return
// presses it as the key goes down, Space as it comes up over the item that
// had the keyboard when it went down, and a key's own repeats press
// nothing; only an auto-repeating item presses again while held.
class ItemCanvas : public BaseView {
    Q_OBJECT
public:
    explicit ItemCanvas(QWidget* parent = nullptr);
    ~ItemCanvas() override;

    // Takes the item; it is painted from now on.
    template <class Item>
    Item* add(std::unique_ptr<Item> item)
    {
        Item* added = item.get();
        adopt(std::unique_ptr<PaintedItem>(std::move(item)));
        return added;
    }
    // Deletes the item; its place is painted again without it.
    void remove(PaintedItem* item);
    // Moves what is shown in place, an opaque item's own, by dy as pixels
    // and paints only what that uncovers; false, with nothing done, where
    // pixels of something else would move with it (an item over it or a
    // widget in it) or nothing of it would stay in view.
    bool scrollPlace(const PaintedItem& item, const QRect& place, int dy);

    // The items from the lowest to the topmost.
    const std::vector<PaintedItem*>& stacked() const;
    // Paints the shown items that `which` takes, from the lowest up, each as
    // the canvas's paint draws it: a picture of some of them (a fading bar,
    // a popup's box).
    void paintItems(QPainter& painter, const std::function<bool(const PaintedItem&)>& which) const;
    // The topmost shown item with a press action under the point: items
    // without one let the click through to what lies under them, unless
    // they block the pointer (none then).
    PaintedItem* itemAt(const QPointF& point) const;
    // The same, or an item that takes the pointer without a press action:
    // where the mouse held down and the wheel go.
    PaintedItem* pointerItemAt(const QPointF& point) const;
    PaintedItem* hoveredItem() const { return hovered_; }
    PaintedItem* focusedItem() const { return focused_; }
    // Held down by the mouse, until its release, or by Space; painted again
    // at both, so that it may look pressed.
    PaintedItem* pressedItem() const { return pressed_ ? pressed_ : keyHeld_; }
    void setFocusedItem(PaintedItem* item);
    // Where the keyboard goes once the item it was on has gone (a bar after
    // its action, a question's buttons), when the owner keeps a stable
    // place for it (the player's own seat): rather than on to whatever
    // follows in Tab order. None, or not reachable now: what follows.
    void setFocusHome(std::function<PaintedItem*()> home) { focusHome_ = std::move(home); }
    // The keyboard to the home item now, from a control over the canvas
    // that is going (a text field hiding); false where there is none.
    bool focusHome();
    // The first item in Tab order that `passed` does not take: where the
    // keyboard goes once a group of items has gone.
    PaintedItem* firstInTabOrder(const std::function<bool(PaintedItem*)>& passed) const;
    // The items a screen reader lists: shown, and named or pressable, in
    // the order they were added. Their changes are told as a widget's are:
    // a new name, shown or hidden, added or removed, pressed, checked or
    // focused.
    std::vector<PaintedItem*> accessibleItems() const;
    // The listed items a reader finds in the holder, or among the canvas's
    // own children for none, and the text fields over the canvas it finds
    // in the holder (a popup's amount field in its box).
    std::vector<PaintedItem*> accessibleChildren(const PaintedItem* holder) const;
    QList<QLineEdit*> heldFields(const PaintedItem* holder) const;
    // The field, a child of the canvas, is read as the holder's child: it
    // is given before a reader meets the field.
    void setAccessibleParent(QLineEdit* field, PaintedItem* holder);
    bool holdsField(const QWidget* field) const { return heldFields_.contains(field); }
    // The listed item a reader finds the item or the field in: the nearest
    // one holding it (one hidden or unnamed passes what it holds up), none
    // for the canvas's own.
    PaintedItem* accessibleHolder(const PaintedItem* item) const;
    PaintedItem* accessibleHolder(const QWidget* field) const;
    // The interface a screen reader gets for the item, and for one of its
    // rows (none past its rows).
    QAccessibleInterface* accessibleItem(PaintedItem* item) const;
    QAccessibleInterface* accessibleRow(PaintedItem* item, int row) const;

    // A popup the canvas paints keeps the keyboard among its own items
    // while it shows, as a modal widget would: Tab reaches only the items
    // at or above the floor it holds, round and round, and never leaves
    // for the controls under it. The highest floor held counts; a holder
    // holds one floor at a time.
    void holdModal(const void* holder, int floor);
    void releaseModal(const void* holder);
    bool isModal() const { return !modalFloors_.isEmpty(); }
    // Under the floor of a popup that holds the keyboard: a screen reader
    // hears it unavailable and can press or set nothing on it.
    bool isBelowModal(const PaintedItem* item) const;

    // Every item words its own texts again in the language chosen (a card,
    // a bubble, a button titled from the language tables), on every canvas.
    void localize() override;

signals:
    // A popup began or ended holding the keyboard: the window covers the
    // text fields over the canvas, which no layer of the canvas reaches.
    void modalChanged(bool modal);

protected:
    // What lies under every item in the region (the canvas's own picture).
    virtual void paintUnder(QPainter& painter, const QRegion& region);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    friend class PaintedItem;

    void adopt(std::unique_ptr<PaintedItem> item);
    // Called by an item: its places before and after a change.
    void repaintPlaces(const QRectF& before, const QRectF& after);
    // Called by an item: the parts of it that changed, as one region.
    void repaintRegion(const QRegion& places);
    // The stacking or the pressable items changed.
    void itemsChanged();
    // An item going away or hidden is no longer hovered, focused or listed.
    void forget(PaintedItem* item);
    // Hidden, or no longer pressable: neither hovered nor focused.
    void forgetHover(PaintedItem* item);
    // The focus leaves the item for the next in Tab order (the last when it
    // was the last), as a widget's focus does when it goes.
    void focusPast(PaintedItem* item);
    // Where the focus that left an item lands, once.
    void settleFocus();
    // The focus Qt tells of the canvas, told as its focused item's.
    static void swapCanvasFocus(QAccessibleEvent* event);
    static void disarmFocusSwap();
    void tellFocus();
    // What a screen reader is told of the items, as Qt tells it of widgets.
    void tell(PaintedItem* item, QAccessible::Event event);
    void tellState(PaintedItem* item, QAccessible::State changed);
    void tellValue(PaintedItem* item);
    // Shown to or hidden from the reader, when the item's listing changed.
    void tellListing(PaintedItem* item, bool wasListed);
    // The item's name changed. A reader keeps the name it last read of an
    // item it has met, hidden or not: a button renamed while hidden would
    // show again under its old name unless the rename is told too.
    void tellName(PaintedItem* item, bool wasListed);
    // Rows of the item came, went or all changed.
    void tellRows(PaintedItem* item, QAccessibleTableModelChangeEvent::ModelChangeType change, int first, int last);
    // The row interfaces of rows gone, or of every row of the item.
    void forgetRows(const PaintedItem* item, bool all);
    // The items under the popups' floor now.
    std::vector<PaintedItem*> belowModal() const;
    int modalFloor() const;
    // The item held by the mouse or Space repeats its press while held.
    void startRepeat(PaintedItem* item);
    // Space let go, or no longer holding the item: nothing more repeats.
    void releaseKey();
    void hoverAt(const QPointF& point);
    // The topmost shown item under the point with a tool tip.
    PaintedItem* toolTipAt(const QPointF& point) const;
    // The pressable items in Tab order.
    std::vector<PaintedItem*> tabOrder() const;
    // Whether a comes before b in Tab order, shown or not.
    static bool tabsBefore(const PaintedItem* a, const PaintedItem* b);

    std::vector<std::unique_ptr<PaintedItem>> items_;
    mutable std::vector<PaintedItem*> stacked_;
    mutable bool stackedValid_ = false;
    quint64 nextOrder_ = 0;
    PaintedItem* hovered_ = nullptr;
    PaintedItem* pressed_ = nullptr;
    PaintedItem* focused_ = nullptr;
    // Held down by Space, until its release.
    PaintedItem* keyHeld_ = nullptr;
    // The item that takes the pointer unpressed and has it now.
    PaintedItem* pointed_ = nullptr;
    // Counts the changes of the focused item.
    quint64 focusSerial_ = 0;
    // The keyboard is coming into the canvas: the item it lands on is told
    // as the canvas's focus, not before it.
    bool comingIn_ = false;
    // The Tab place of the item the focus last left.
    int pastTabPriority_ = 0;
    quint64 pastOrder_ = 0;
    HoldRepeat repeat_;
    std::function<PaintedItem*()> focusHome_;
    // The home item, when Tab reaches it now.
    PaintedItem* reachableHome() const;
    // Shown only while the keyboard moves among the items, as the other
    // controls' rings.
    bool focusRingShown_ = false;
    mutable QHash<const PaintedItem*, unsigned> accessibleIds_;
    mutable QHash<std::pair<const PaintedItem*, quint64>, unsigned> rowIds_;
    QHash<const void*, int> modalFloors_;
    // The fields read as an item's children, by field.
    QHash<const QWidget*, PaintedItem*> heldFields_;
};

} // namespace varnel
