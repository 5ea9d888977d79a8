#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>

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

    // Over what the list drew there; nothing of it past its place, where
    // the style draws the handle's edge a pixel further.
    void paint(QPainter& painter) const;

    // What the bar shows of the list's state: a new value or range that
    // leaves it alike draws the same pixels.
    struct Look {
        QRect handle;
        bool atStart = false;
        bool atEnd = false;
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
};

} // namespace varnel
