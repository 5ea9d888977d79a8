/*
 * Draws a vertical scroll bar on a canvas through QStyle alone and turns pointer events into new
 * values for the list behind it. A PaintedScrollBar is a snapshot: option() turns its fields into
 * the one style option that painting, hit testing and drag mapping share, so the part seen is the
 * part hit. ScrollBarHold keeps what outlives a snapshot: the lit and held parts, the grip and the
 * last pointer position. It asks bar_ for a fresh bar when it has to hit test or map a drag, and
 * hands values to scrollTo_ without storing them. mouseDown sets the grip or the repeat that
 * mouseUp ends.
 */
#include "app/controls/PaintedScrollBar.h"

#include "app/controls/ItemCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace varnel {

namespace {

QStyle* styleOf(const ItemCanvas* canvas)
{
    return canvas ? canvas->style() : QApplication::style();
}

} // namespace

// A negative maximum becomes 0, which keeps the range in order for the style and for std::clamp in
// press, whose lower bound must not pass its upper one. The value is kept as given.
PaintedScrollBar::PaintedScrollBar(const ItemCanvas* canvas, const QRect& place, int maximum, int value,
                                   int singleStep, int pageStep, const QColor& base)
    : canvas_(canvas)
    , place_(place)
    , maximum_(std::max(0, maximum))
    , value_(value)
    , singleStep_(singleStep)
    , pageStep_(pageStep)
    , base_(base)
{
}

int PaintedScrollBar::width(const ItemCanvas* canvas)
{
    QStyleOptionSlider option;
    option.orientation = Qt::Vertical;
    const QStyle* style = styleOf(canvas);
    // The contents are two arrow buttons and the shortest handle: an extent of 16 and a minimum of
    // 20 ask for 16 by 52. The style may add to that, so the width is read from its answer and not
    // from the extent.
    const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent, &option);
    const int sliderMin = style->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option);
    return style->sizeFromContents(QStyle::CT_ScrollBar, &option, QSize(extent, 2 * extent + sliderMin)).width();
}

void PaintedScrollBar::setActiveParts(QStyle::SubControl hovered, QStyle::SubControl pressed)
{
    hovered_ = hovered;
    pressed_ = pressed;
}

QStyle::SubControl PaintedScrollBar::partAt(const QPointF& point) const
{
    if (!place_.contains(point.toPoint()))
        return QStyle::SC_None;
    const QStyleOptionSlider bar = option();
    // The style knows the bar from its own origin, so the canvas point is shifted by place_ first:
    // in a bar at (300, 100), the point (305, 120) is hit as (5, 20).
    return styleOf(canvas_)->hitTestComplexControl(QStyle::CC_ScrollBar, &bar, point.toPoint() - place_.topLeft());
}

QStyleOptionSlider PaintedScrollBar::option() const
{
    QStyleOptionSlider option;
    if (canvas_) {
        option.palette = canvas_->palette();
        option.direction = canvas_->layoutDirection();
        option.fontMetrics = canvas_->fontMetrics();
        if (canvas_->isActiveWindow())
            option.state |= QStyle::State_Active;
    }
    // Set after the canvas's palette is copied, which would otherwise overwrite base_.
    option.palette.setColor(QPalette::Base, base_);
    option.state |= QStyle::State_Enabled;
    // The style places the bar's parts from the bar's own origin.
    option.rect = QRect(QPoint(0, 0), place_.size());
    option.subControls = QStyle::SC_All;
    // As a scroll bar widget: the part held down, or else the one under the
    // pointer.
    option.activeSubControls = pressed_ != QStyle::SC_None ? pressed_ : hovered_;
    if (pressed_ != QStyle::SC_None)
        option.state |= QStyle::State_Sunken;
    if (hovered_ != QStyle::SC_None || pressed_ != QStyle::SC_None)
        option.state |= QStyle::State_MouseOver;
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = maximum_;
    option.sliderPosition = value_;
    option.sliderValue = value_;
    option.singleStep = singleStep_;
    option.pageStep = pageStep_;
    return option;
}

void PaintedScrollBar::paint(QPainter& painter) const
{
    const QStyleOptionSlider bar = option();
    painter.save();
    // The clip is set before the translation because place_ is in canvas coordinates. Intersecting
    // keeps a clip the caller has already set.
    painter.setClipRect(place_, Qt::IntersectClip);
    painter.translate(place_.topLeft());
    styleOf(canvas_)->drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter);
    painter.restore();
}

PaintedScrollBar::Look PaintedScrollBar::look() const
{
    // The handle's rect is measured from the bar's own origin, not the canvas's. With a maximum of
    // 0 both atStart and atEnd are true.
    const QStyleOptionSlider bar = option();
    return {styleOf(canvas_)->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider),
            value_ <= 0, value_ >= maximum_, hovered_, pressed_};
}

PaintedScrollBar::Press PaintedScrollBar::press(const QPointF& point) const
{
    if (!place_.contains(point.toPoint()))
        return {};
    const QStyleOptionSlider bar = option();
    const QStyle* style = styleOf(canvas_);
    const QPoint onBar = point.toPoint() - place_.topLeft();
    // Steps stop at the ends: from 10, a page of 20 upwards gives -10, which becomes 0.
    const auto to = [this](int value) { return Press{std::nullopt, std::clamp(value, 0, maximum_)}; };
    switch (style->hitTestComplexControl(QStyle::CC_ScrollBar, &bar, onBar)) {
    case QStyle::SC_ScrollBarSlider:
        return {onBar.y() - style->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider).top(),
                std::nullopt};
    case QStyle::SC_ScrollBarAddLine:
        return to(value_ + singleStep_);
    case QStyle::SC_ScrollBarSubLine:
        return to(value_ - singleStep_);
    case QStyle::SC_ScrollBarAddPage:
        return to(value_ + pageStep_);
    case QStyle::SC_ScrollBarSubPage:
        return to(value_ - pageStep_);
    default:
        return {};
    }
}

int PaintedScrollBar::dragged(const QPointF& point, int grip) const
{
    // As a scroll bar maps its handle's top within the groove to a value.
    const QStyleOptionSlider bar = option();
    const QStyle* style = styleOf(canvas_);
    const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarGroove);
    const QRect handle = style->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider);
    // The span is the groove's height less the handle's, the way the handle's top can travel. With
    // a groove from 16 to 215 and a handle 40 high it is 160. For a bar at 100, a grip of 5 and a
    // pointer at 201, the handle's top is 96, 80 into the groove, so a maximum of 1000 gives 500.
    // Past either end sliderValueFromPosition returns 0 or the maximum.
    const int span = groove.bottom() - handle.height() + 1 - groove.top();
    const int top = point.toPoint().y() - place_.top() - grip;
    return QStyle::sliderValueFromPosition(0, maximum_, top - groove.top(), span);
}

ScrollBarHold::ScrollBarHold(std::function<PaintedScrollBar()> bar, std::function<void(int)> scrollTo,
                             std::function<void()> repaint)
    : bar_(std::move(bar)), scrollTo_(std::move(scrollTo)), repaint_(std::move(repaint))
{
}

void ScrollBarHold::light(QStyle::SubControl hovered, QStyle::SubControl pressed)
{
    // Pointer moves come often; one that changes neither part costs no repaint.
    if (hovered == hovered_ && pressed == pressed_)
        return;
    hovered_ = hovered;
    pressed_ = pressed;
    repaint_();
}

void ScrollBarHold::mouseDown(const QPointF& point)
{
    const PaintedScrollBar bar = bar_();
    const QStyle::SubControl part = bar.partAt(point);
    const PaintedScrollBar::Press press = bar.press(point);
    pointer_ = point;
    grip_ = press.grip;
    // The pressed part is stored before the repeat starts, since step() compares against it. Off
    // the bar the part is SC_None, so nothing is held, scrolled or repeated.
    light(part, part);
    if (press.value)
        scrollTo_(*press.value);
    if (part == QStyle::SC_ScrollBarAddLine || part == QStyle::SC_ScrollBarSubLine ||
        part == QStyle::SC_ScrollBarAddPage || part == QStyle::SC_ScrollBarSubPage)
        repeat_.start(repeatDelay, repeatInterval, [this] {
            step();
            return true;
        });
}

void ScrollBarHold::step()
{
    // Off the part held (the handle come under the pointer on the groove),
    // nothing moves until the pointer is on it again.
    const PaintedScrollBar bar = bar_();
    // The bar is made afresh because the handle has moved since the last step. A page press below
    // the handle stops stepping once the handle covers the pointer, as the part there is then the
    // slider and no longer SC_ScrollBarAddPage. The repeat itself runs on until mouseUp.
    if (bar.partAt(pointer_) != pressed_)
        return;
    if (const std::optional<int> value = bar.press(pointer_).value)
        scrollTo_(*value);
}

void ScrollBarHold::mouseDragged(const QPointF& point)
{
    // Recorded even without a grip, so that a held arrow or groove sees in step() whether the
    // pointer is still on it.
    pointer_ = point;
    if (grip_)
        scrollTo_(bar_().dragged(point, *grip_));
}

void ScrollBarHold::mouseUp()
{
    repeat_.stop();
    grip_.reset();
    // The release carries no point, so the part left lit is the one under the last known pointer
    // position.
    light(bar_().partAt(pointer_), QStyle::SC_None);
}

void ScrollBarHold::pointerMoved(const QPointF& point)
{
    pointer_ = point;
    light(bar_().partAt(point), pressed_);
}

void ScrollBarHold::pointerLeft()
{
    // The held part stays sunk when the pointer leaves; mouseUp is what lets go of it.
    light(QStyle::SC_None, pressed_);
}

} // namespace varnel
