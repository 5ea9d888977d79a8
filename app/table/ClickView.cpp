/*
 * Turns a released mouse button, or Space, Return or Enter, into a call of onClick with the view's
 * tag; with no handler set, the event goes on to BaseView.
 */
#include "app/table/ClickView.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace varnel {

ClickView::ClickView(QWidget* parent) : BaseView(parent) {}

void ClickView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!onClick) {
        BaseView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The handler may drop this view.
    const auto handler = onClick;
    handler(tag());
}

void ClickView::keyPressEvent(QKeyEvent* event)
{
    if (onClick && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        // Copied as on mouse release, so the function stays alive while it runs.
        const auto handler = onClick;
        handler(tag());
        return;
    }
    BaseView::keyPressEvent(event);
}

} // namespace varnel
