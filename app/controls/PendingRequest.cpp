#include "app/controls/PendingRequest.h"

#include "app/controls/OstrelMessagePopup.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"

namespace varnel {

PendingRequest::PendingRequest(QWidget* host, std::function<void()> onNoAnswer)
    : host_(host)
    , onNoAnswer_(std::move(onNoAnswer))
{
}

void PendingRequest::sent()
{
    pending_ = true;
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(timeoutMs, false, [this] {
        pending_ = false;
        if (notice_)
            notice_(tessaly::LocalizationKeys::error(), tessaly::LocalizationKeys::noAnswer());
        else if (host_)
            OstrelMessagePopup::show(tessaly::LocalizationKeys::error(), tessaly::LocalizationKeys::noAnswer(),
                                     host_->window());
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
