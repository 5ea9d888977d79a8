/*
 * Runs the stored action on a left release inside the image, or on Space, Return or Enter while it
 * has the focus. Setting the action also switches the cursor and the focus policy, so an image
 * without one is not a Tab stop.
 */
#include "app/controls/ClickableAspectImage.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace varnel {

void ClickableAspectImage::setAction(std::function<void()> action)
{
    action_ = std::move(action);
    setCursor(action_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(action_ ? Qt::StrongFocus : Qt::NoFocus);
}

void ClickableAspectImage::run()
{
    if (auto action = action_) // a copy: the action may replace itself
        action();
}

void ClickableAspectImage::mouseReleaseEvent(QMouseEvent* event)
{
    AspectFitImage::mouseReleaseEvent(event);
    // The widget pressed gets the release wherever it happens, so dragging off the image before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        run();
}

void ClickableAspectImage::keyPressEvent(QKeyEvent* event)
{
    // Without an action the keys go to the base class.
    if (action_ && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        run();
        return;
    }
    AspectFitImage::keyPressEvent(event);
}

void ClickableAspectImage::enterEvent(QEnterEvent* event)
{
    AspectFitImage::enterEvent(event);
    inside_ = true;
}

void ClickableAspectImage::leaveEvent(QEvent* event)
{
    AspectFitImage::leaveEvent(event);
    inside_ = false;
}

} // namespace varnel
