#include "app/controls/DeferredWhileCovered.h"

#include <QEvent>

#include <utility>

namespace varnel {

DeferredWhileCovered::DeferredWhileCovered(QWidget* view) : QObject(view), view_(view) {}

bool DeferredWhileCovered::defer(int key, std::function<void()> work)
{
    QWidget* window = view_->window();
    if (window->updatesEnabled()) {
        // Done now, it replaces what waited under its key.
        waiting_.remove(key);
        return false;
    }
    waiting_.insert(key, std::move(work));
    if (window_ != window) {
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        // Turned on again, the window's updates ask for its repaint first.
        window->installEventFilter(this);
    }
    return true;
}

bool DeferredWhileCovered::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::UpdateRequest && !waiting_.isEmpty())
        runWaiting();
    return QObject::eventFilter(watched, event);
}

void DeferredWhileCovered::runWaiting()
{
    // Work may defer again (the window covered meanwhile) or add work.
    const QHash<int, std::function<void()>> waiting = std::exchange(waiting_, {});
    for (const std::function<void()>& work : waiting)
        work();
}

} // namespace varnel
