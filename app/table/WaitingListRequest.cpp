#include "app/table/WaitingListRequest.h"

#include "engine/foundation/Engine.h"

namespace varnel {

WaitingListRequest::WaitingListRequest(std::function<void()> onRelease) : onRelease_(std::move(onRelease)) {}

void WaitingListRequest::sent(bool join)
{
    join_ = join;
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(releaseMs, false, [this] {
        join_.reset();
        if (onRelease_)
            onRelease_();
    });
}

void WaitingListRequest::forget()
{
    join_.reset();
    timer_.reset();
}

bool WaitingListRequest::listArrived(bool userOnList)
{
    if (!join_ || *join_ != userOnList)
        return false;
    join_.reset();
    if (timer_)
        timer_->stop();
    return true;
}

} // namespace varnel
