#pragma once

#include "app/controls/HoldRepeat.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QStyle>

#include <functional>
#include <optional>

class QPainter;
class QStyleOptionSlider;

namespace varnel {

class ItemCanvas;

// The vertical scroll bar of a list that a canvas paints (the chat's rows,
// the waiting list's names), drawn and hit by the canvas's style as a scroll
// bar widget in its place would be, with no widget. A value made for the
// moment from the list's state: 0 up to maximum, the arrows a single step,
// the groove a page; base is the list's background, the Base colour of the
// palette a list view's bar had.
class PaintedScrollBar {
public:
    PaintedScrollBar(const ItemCanvas* canvas, const QRect& place, int maximum, int value, int singleStep,
                     int pageStep, const QColor& base);

    // The width a vertical bar takes beside its rows, as a scroll bar's size
    // hint asks for it.
    static int width(const ItemCanvas* canvas);

    // The part the pointer rests on and the part held down, drawn lit and
    // sunk as a scroll bar widget draws them.
    void setActiveParts(QStyle::SubControl hovered, QStyle::SubControl pressed);
    // The part under a point of the canvas; none off the bar.
    QStyle::SubControl partAt(const QPointF& point) const;

    // Over what the list drew there; nothing of it past its place, where
    // the style draws the handle's edge a pixel further.
    void paint(QPainter& painter) const;

    // What the bar shows of the list's state: a new value or range that
    // leaves it alike draws the same pixels.
    struct Look {
        QRect handle;
        bool atStart = false;
        bool atEnd = false;
        QStyle::SubControl hovered = QStyle::SC_None;
        QStyle::SubControl pressed = QStyle::SC_None;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    // A press at the point of the canvas: on the handle, it is held where
    // it was taken (grip, from its top); on an arrow or the groove, the
    // value steps. Nothing off the bar.
    struct Press {
        std::optional<int> grip;
        std::optional<int> value;
    };
    Press press(const QPointF& point) const;
    // The handle held at grip, moved to the point: the value there.
    int dragged(const QPointF& point, int grip) const;

private:
    QStyleOptionSlider option() const;

    const ItemCanvas* canvas_;
    QRect place_;
    int maximum_;
    int value_;
    int singleStep_;
    int pageStep_;
    QColor base_;
    QStyle::SubControl hovered_ = QStyle::SC_None;
    QStyle::SubControl pressed_ = QStyle::SC_None;
};

// What the pointer does to a list's painted scroll bar between its paints,
// as to a scroll bar widget: the part it rests on lights, the part held down
// sinks, the handle follows the pointer from where it was gripped, and an
// arrow or the groove held down steps again and again (after repeatDelay,
// every repeatInterval) while the pointer stays on it: the groove until
// the handle reaches the pointer.
class ScrollBarHold {
public:
    static constexpr int repeatDelay = 500;
    static constexpr int repeatInterval = 50;

    // bar: the bar as the list stands now; scrollTo: a new value for the
    // list; repaint: the bar's looks changed.
    ScrollBarHold(std::function<PaintedScrollBar()> bar, std::function<void(int)> scrollTo,
                  std::function<void()> repaint);

    // The held and lit parts on a bar made for the moment.
    void dress(PaintedScrollBar& bar) const { bar.setActiveParts(hovered_, pressed_); }
    QStyle::SubControl hovered() const { return hovered_; }
    QStyle::SubControl pressed() const { return pressed_; }

    void mouseDown(const QPointF& point);
    void mouseDragged(const QPointF& point);
    void mouseUp();
    void pointerMoved(const QPointF& point);
    void pointerLeft();

private:
    void light(QStyle::SubControl hovered, QStyle::SubControl pressed);
    // A step of the part held, when the pointer is on it.
    void step();

    std::function<PaintedScrollBar()> bar_;
    std::function<void(int)> scrollTo_;
    std::function<void()> repaint_;
    QStyle::SubControl hovered_ = QStyle::SC_None;
    QStyle::SubControl pressed_ = QStyle::SC_None;
    std::optional<int> grip_;
    QPointF pointer_;
    HoldRepeat repeat_;
};

} // namespace varnel
