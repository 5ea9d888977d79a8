/*
 * Stretches its picture to the label's size and runs a stored action when the mouse is released
 * inside it.
 */
#include "app/controls/PokerImageView.h"

#include <QMouseEvent>

namespace varnel {

PokerImageView::PokerImageView(QWidget* parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void PokerImageView::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Runs a copy, so the action may replace tapAction_ or delete the view while it runs.
    if (auto action = tapAction_; action && rect().contains(event->position().toPoint()))
        action();
}

} // namespace varnel
