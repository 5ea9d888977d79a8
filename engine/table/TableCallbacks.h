#pragma once

#include <QJsonObject>

#include <functional>

namespace tessaly {

// What the table layer hands to the dispatcher above it, filled in by the
// Engine's wiring (dispatch/EngineWiring.cpp). An empty one drops it.
struct TableCallbacks {
    // A recorded pushed message the hand replayer plays, applied as if the
    // server had just sent it.
    std::function<void(const QJsonObject& message)> replayMessage;
};

} // namespace tessaly
