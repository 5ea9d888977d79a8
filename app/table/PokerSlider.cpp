/*
 * Turns drags, clicks, keys, wheel turns and a screen reader's requests into one whole number
 * within a range, and paints that number as a filled track with a knob. Arrow and page keys, track
 * clicks and the wheel go through step, which either tells the owner or moves the value itself;
 * drags, Home and End go straight to setValue. setValue keeps the range and reports changes.
 * Painting and hit testing share filledWidth and knob, and valueAt is their inverse, so the
 * pointer and the picture agree.
 */
#include "app/table/PokerSlider.h"

#include "app/controls/ItemCanvas.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/ThemedImages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace varnel {

PokerSlider::PokerSlider()
{
    // Pressed by the mouse and the keyboard through its own input.
    setPressAction([] {});
}

// The track is inset 4 at both ends, hence the 8 taken off. With a width of 108 and a range of 0
// to 100, the value 25 fills 100 * 0.25 = 25. A value outside the range fills nothing or the whole
// track.
qreal PokerSlider::filledWidth(double value, double minimum, double maximum, qreal frameWidth)
{
    const double range = maximum - minimum;
    // A one-value range has no position to show: the knob stays at the start.
    if (range <= 0)
        return 0;
    const double fraction = std::clamp((value - minimum) / range, 0.0, 1.0);
    return std::max<qreal>(0, frameWidth - 8) * fraction;
}

void PokerSlider::setRange(int minimum, int maximum)
{
    minimum_ = minimum;
    // std::clamp in setValue needs a lower bound not above the upper one, so a reversed range
    // shrinks to the single value minimum.
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
    // The knob's place depends on the range too, so the change is announced even when the value
    // stayed the same.
    changed();
}

void PokerSlider::setValue(int value)
{
    value = std::clamp(value, minimum_, maximum_);
    // Stopping at an equal value also lets an owner set the slider again from inside
    // onValueChanged without an endless round.
    if (value == value_)
        return;
    value_ = value;
    valueChanged();
    // The copy keeps the callable alive while it runs, even if it replaces onValueChanged. value_
    // is already the new one by then.
    if (auto told = onValueChanged)
        told(value);
}

QString PokerSlider::valueText() const
{
    return describeValue ? describeValue() : QString::number(value_);
}

void PokerSlider::setValueFromReader(double value)
{
    // The owner's setter gets the number unrounded, in the scale readerScale reports. Without one
    // it is rounded to a whole value and clamped by setValue.
    if (auto set = setFromReader)
        set(value);
    else
        setValue(int(std::lround(value)));
}

double PokerSlider::readerValue() const
{
    return readerScale ? readerScale().value : value_;
}

double PokerSlider::readerMinimum() const
{
    return readerScale ? readerScale().minimum : minimum_;
}

double PokerSlider::readerMaximum() const
{
    return readerScale ? readerScale().maximum : maximum_;
}

double PokerSlider::readerStep() const
{
    return readerScale ? readerScale().step : 1;
}

void PokerSlider::step(int steps)
{
    if (steps == 0)
        return;
    // With onStep given, value_ is not touched here: it moves only if the owner calls setValue in
    // answer.
    if (auto told = onStep)
        told(steps);
    else
        setValue(value_ + steps);
}

bool PokerSlider::pageTowards(qreal x)
{
    const qreal centre = knob().center().x();
    // The knob has come under the pointer.
    if (std::abs(x - centre) <= knob().width() / 2)
        return false;
    // Comparing before and after also covers the ends of the range, where a step changes nothing
    // and the result is false. An owner with onStep has to set the slider within the call for the
    // move to be seen.
    const int before = value_;
    step(x < centre ? -pageSteps_ : pageSteps_);
    return value_ != before;
}

QRectF PokerSlider::knob() const
{
    const QRect place = rect().toRect();
    const qreal filled = filledWidth(value_, minimum_, maximum_, place.width());
    const qreal side = std::min<qreal>(place.height(), 18);
    // The knob's centre, not its edge, lies at the end of the filled part. On a slider 108 wide
    // starting at 0, value 25 of 0 to 100 puts the centre at 4 + 25 = 29, and a knob of side 18
    // starts at 20.
    return {place.left() + 4 + filled - side / 2, place.top() + (place.height() - side) / 2, side, side};
}

int PokerSlider::valueAt(qreal x) const
{
    const QRect place = rect().toRect();
    const qreal span = std::max(0, place.width() - 8);
    if (span <= 0)
        return minimum_;
    // Undoes the sum in knob: x = 29 on that 108 wide slider gives (29 - 4) / 100 = 0.25, so 25.
    // Points beyond the track give the nearest end.
    const double fraction = std::clamp((x - place.left() - 4) / span, 0.0, 1.0);
    return minimum_ + int(std::lround(fraction * (maximum_ - minimum_)));
}

void PokerSlider::mouseDown(const QPointF& point)
{
    const QRectF held = knob();
    // The knob's own middle height stands in for the pointer's, so only the horizontal distance
    // decides, with 2 to spare on either side.
    dragging_ = held.adjusted(-2, -2, 2, 2).contains(point.x(), held.center().y());
    if (dragging_) {
        // Remembering where the knob was gripped stops it jumping to centre itself on the pointer:
        // gripped 4 right of its centre, it stays 4 behind throughout the drag.
        grabOffset_ = point.x() - held.center().x();
        return;
    }
    // Beside the knob: a page towards the pointer, as a slider widget does,
    // and more while held.
    heldAt_ = point.x();
    pageTowards(heldAt_);
    // The repeat reads heldAt_ afresh each time, so pages follow a pointer that mouseDragged has
    // moved along the track.
    repeat_.start(repeatDelay, repeatInterval, [this] { return pageTowards(heldAt_); });
}

void PokerSlider::mouseUp(const QPointF&)
{
    dragging_ = false;
    repeat_.stop();
}

void PokerSlider::mouseDragged(const QPointF& point)
{
    if (dragging_)
        setValue(valueAt(point.x() - grabOffset_));
    else
        heldAt_ = point.x();
}

bool PokerSlider::keyPressed(QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: step(-1); return true;
    case Qt::Key_Right:
    case Qt::Key_Up: step(1); return true;
    case Qt::Key_PageDown: step(-pageSteps_); return true;
    case Qt::Key_PageUp: step(pageSteps_); return true;
    case Qt::Key_Home: setValue(minimum_); return true;
    case Qt::Key_End: setValue(maximum_); return true;
    default: return false;
    }
}

bool PokerSlider::wheeled(QWheelEvent& event)
{
    // A notch scrolls as many steps as a slider widget scrolls lines; a
    // wheel that turns in parts of a notch adds them up until a step.
    const QPoint delta = event.angleDelta();
    // The larger of the two directions counts, and the horizontal one is negated.
    const int turned = std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : -delta.x();
    if (turned == 0)
        return false;
    // Turning back starts afresh, as a slider widget does.
    if ((turned > 0) != (wheelRest_ > 0))
        wheelRest_ = 0;
    // A full notch is 120. With 3 scroll lines, a turn of 30 adds 90 and gives no step; another 30
    // makes 180, which gives one step and leaves 60. The division drops towards zero, so the rest
    // keeps the sign of the turn.
    wheelRest_ += turned * QApplication::wheelScrollLines();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    step(steps);
    return true;
}

void PokerSlider::paint(QPainter& painter) const
{
    // Drawn as the slider widget drew itself: from its whole-pixel corner.
    const QRect place = rect().toRect();
    painter.translate(place.topLeft());
    const int width = place.width();
    const int height = place.height();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(4, (height - trackHeight) / 2, std::max(0, width - 8), trackHeight);
    QPainterPath whole;
    whole.addRoundedRect(track, trackHeight / 2, trackHeight / 2);
    painter.fillPath(whole, QColor(Qt::gray));
    const qreal filled = filledWidth(value_, minimum_, maximum_, width);
    QPainterPath part;
    part.addRoundedRect(QRectF(track.topLeft(), QSizeF(filled, trackHeight)), trackHeight / 2, trackHeight / 2);
    painter.fillPath(part, tessaly::Colors::accentText());

    // knob answers in canvas coordinates while the painter now starts at the slider's corner, so
    // the corner is taken off again.
    const QRectF knobPlace = knob().translated(-place.topLeft());
    const auto pointer = tessaly::ThemedImages::bottomBarSliderPointerName();
    const std::optional<QPixmap> image = pointer ? SkinImages::named(*pointer) : std::nullopt;
    if (image && !image->isNull()) {
        painter.drawPixmap(knobPlace.toRect(), *image);
    } else {
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(knobPlace);
    }
    // The ring needs both: the canvas holding the keyboard focus and this slider being its focused
    // item.
    if (canvas() && canvas()->hasFocus() && canvas()->focusedItem() == this) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(tessaly::Colors::accentText(), 1.5));
        painter.drawEllipse(knobPlace.adjusted(-1, -1, 1, 1));
    }
}

} // namespace varnel
