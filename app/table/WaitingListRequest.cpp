/*
 * Remembers which way a request went, so that a list ends the wait only if it shows that outcome;
 * PendingRequest does the waiting.
 */
#include "app/table/WaitingListRequest.h"

namespace varnel {

WaitingListRequest::WaitingListRequest(QWidget* host, std::function<void()> onRelease)
    : request_(host, [this, onRelease = std::move(onRelease)] {
        join_.reset();
        if (onRelease)
            onRelease();
    })
{
}

void WaitingListRequest::sent(bool join)
{
    join_ = join;
    request_.sent();
}

void WaitingListRequest::forget()
{
    join_.reset();
    request_.forget();
}

bool WaitingListRequest::listArrived(bool userOnList)
{
    // After sent(true), a list without the user leaves the wait running.
    if (!join_ || *join_ != userOnList)
        return false;
    join_.reset();
    return request_.answered();
}

} // namespace varnel
