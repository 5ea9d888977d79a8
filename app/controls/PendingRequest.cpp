/*
 * Runs the wait between a request and its answer: sent() starts a timer, and either answered() or
 * forget() drops it, or it fires, tells the player and calls onNoAnswer_.
 */
#include "app/controls/PendingRequest.h"

#include "app/controls/OstrelMessagePopup.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

PendingRequest::PendingRequest(QWidget* host, std::function<void()> onNoAnswer, int waitMs)
    : host_(host)
    , onNoAnswer_(std::move(onNoAnswer))
    , waitMs_(waitMs)
{
}

void PendingRequest::sent()
{
    pending_ = true;
    // A new timer replaces the one of an earlier request, so sending again gets the full wait.
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(waitMs_, false, [this] {
        // Cleared first, so that the callbacks below find the wait over and a late answer makes
        // answered() return false. If the host has been destroyed its QPointer is null: no popup
        // is shown, but onNoAnswer_ still runs.
        pending_ = false;
        const QString message = message_ ? message_() : tessaly::LocalizationKeys::noAnswer();
        if (notice_)
            notice_(tessaly::LocalizationKeys::error(), message);
        else if (host_)
            OstrelMessagePopup::show(tessaly::LocalizationKeys::error(), message, host_->window());
        if (onNoAnswer_)
            onNoAnswer_();
    });
}

bool PendingRequest::answered()
{
    if (!pending_)
        return false;
    forget();
    return true;
}

void PendingRequest::forget()
{
    pending_ = false;
    timer_.reset();
}

} // namespace varnel
