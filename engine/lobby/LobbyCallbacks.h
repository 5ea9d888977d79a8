#pragma once

#include <functional>

namespace tessaly {

// What the lobby layer tells the layers above it, filled in by the Engine's
// wiring (dispatch/EngineWiring.cpp). An empty one does nothing.
struct LobbyCallbacks {
    // The lobby's list of tables was replaced or emptied.
    std::function<void()> lobbyListReplaced;
};

} // namespace tessaly
