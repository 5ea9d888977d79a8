#pragma once

#include <functional>

namespace tessaly {

// What the account layer tells the layers above it, filled in by the Engine's
// wiring (dispatch/EngineWiring.cpp). An empty one does nothing.
struct AccountCallbacks {
    // The player logged out and their account state is gone: the lobby's
    // filters and lists and the open tables go with it.
    std::function<void()> userCleared;
};

} // namespace tessaly
