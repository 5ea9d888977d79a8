#pragma once

#include "engine/foundation/JsonReader.h"

#include <optional>

namespace tessaly {

// Between the connection and the reply router. Every lobby list replaces the
// whole lobby, whatever its kind, so of lists waiting behind one another only
// the newest is worth applying: a list with more frames already waiting
// behind it is held, replacing any list held before. The held list goes to
// the router before any other frame, when a list comes with nothing behind
// it (the newer one goes instead), and whenever the connection stops handing
// frames on (whatever the last one was); so effects keep the order of the
// frames, and a burst of lists is applied once a turn. A held list goes with
// its connection's frames when they are dropped.
class ReplyCoalescer {
public:
    void receive(const JsonReader& frame, bool moreWaiting);
    // The connection stops handing frames on: the held list goes now.
    void release();
    // Its connection's frames are dropped: so is the held list.
    void clear() { heldList_.reset(); }

private:
    std::optional<JsonReader> heldList_;
};

} // namespace tessaly
