#pragma once

#include "engine/foundation/Scheduler.h"

#include <functional>
#include <optional>
#include <memory>

namespace varnel {

// A join or leave a waiting-list view sent and the server has not yet
// confirmed. The view shows the server's list only, never what it asked for:
// its button waits until a list confirms the request, or until the server
// has let releaseMs pass without one.
class WaitingListRequest {
public:
    static constexpr int releaseMs = 15000;

    // onRelease runs when the wait ends without a confirming list.
    explicit WaitingListRequest(std::function<void()> onRelease);

    void sent(bool join);
    // A list from the server; returns whether it ended the wait.
    bool listArrived(bool userOnList);
    bool isPending() const { return bool(join_); }
    // Stops waiting without a release (the view shows another table).
    void forget();

private:
    std::function<void()> onRelease_;
    std::optional<bool> join_;
    std::unique_ptr<tessaly::Timer> timer_;
};

} // namespace varnel
