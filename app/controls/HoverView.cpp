/*
 * Turns pointer events into two flags and a background colour. Each handler runs BaseView's first,
 * then updates its flag and replaces the colour, so the latest event decides what shows.
 */
#include "app/controls/HoverView.h"

#include "engine/foundation/Colors.h"

#include <QMouseEvent>

namespace varnel {

namespace {
// Black at alpha 176: 0.69 * 255 = 175.95, rounded.
const QColor kHovered(0, 0, 0, qRound(0.69 * 255));
}

HoverView::HoverView(QWidget* parent)
    : BaseView(parent)
{
}

void HoverView::enterEvent(QEnterEvent* event)
{
    BaseView::enterEvent(event);
    mouseInside_ = true;
    setBackgroundColor(kHovered);
}

void HoverView::leaveEvent(QEvent* event)
{
    BaseView::leaveEvent(event);
    mouseInside_ = false;
    setBackgroundColor(Qt::transparent);
}

void HoverView::mousePressEvent(QMouseEvent* event)
{
    BaseView::mousePressEvent(event);
    mouseDown_ = true;
    setBackgroundColor(tessaly::Colors::accentGradientTo());
}

void HoverView::mouseReleaseEvent(QMouseEvent* event)
{
    BaseView::mouseReleaseEvent(event);
    mouseDown_ = false;
    // The press holds the pointer, so no leave arrived while it was outside.
    mouseInside_ = rect().contains(event->position().toPoint());
    // A release outside clears the colour here, as no hover remains to return to.
    setBackgroundColor(mouseInside_ ? kHovered : QColor(Qt::transparent));
}

} // namespace varnel
