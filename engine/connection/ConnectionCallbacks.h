#pragma once

#include "engine/connection/FrameInbox.h"
#include "engine/foundation/JsonReader.h"

#include <QStringView>

#include <functional>
#include <optional>

namespace tessaly {

// What the connection hands to the layers above it, filled in by the Engine's
// wiring (dispatch/EngineWiring.cpp). An empty one drops what it is given.
struct ConnectionCallbacks {
    // Every reply frame the socket reads, one at a time, in arrival order,
    // with whether more frames already wait behind it.
    std::function<void(const JsonReader& frame, bool moreWaiting)> replyReceived;
    // What filters the frames as they are read and handed on (the tables'
    // catch-up); none lets every frame through.
    std::function<FrameInbox::Filter*()> frameFilter;
    // The socket hands no more frames on for now (all are handed on, or the
    // rest wait for a later turn of the event loop): what was held back to be
    // coalesced goes now.
    std::function<void()> repliesStopped;
    // The frames of a connection that is closed or replaced are dropped:
    // what was held back from them goes with them.
    std::function<void()> repliesDropped;
    // The logged-in player's id, for the requests that carry it; nothing
    // while nobody is logged in.
    std::function<std::optional<qint64>()> loggedInUserId;
    // A tournament registration (newValue 1) or unregistration about to go
    // out: the tables keep their record of the tournaments waiting for a seat.
    std::function<void(qint64 tournamentId, qint64 newValue)> registrationToggling;
    // A player's action in the hand went out after the last frame the server
    // sent, and the connection was lost before it sent another: the server
    // may never have read it (a stalled link's bytes die with it).
    std::function<void(qint64 tableId, qint64 handNumber)> actionUnanswered;
};

} // namespace tessaly
