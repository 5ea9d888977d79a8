#pragma once

#include "app/controls/PendingRequest.h"

#include <functional>
#include <optional>

namespace varnel {

// A join or leave a waiting-list view sent and the server has not yet
// confirmed. The view shows the server's list only, never what it asked for:
// its button waits until a list confirms the request, or until the server
// has let releaseMs pass without one, when the player reads that it did not
// answer.
class WaitingListRequest {
public:
    static constexpr int releaseMs = PendingRequest::timeoutMs;

    // onRelease runs when the wait ends without a confirming list; the
    // notice shows over host.
    explicit WaitingListRequest(QWidget* host, std::function<void()> onRelease);

    void sent(bool join);
    // A list from the server; returns whether it ended the wait.
    bool listArrived(bool userOnList);
    bool isPending() const { return request_.isPending(); }
    // Stops waiting without a release (the view shows another table).
    void forget();

private:
    std::optional<bool> join_;
    PendingRequest request_;
};

} // namespace varnel
