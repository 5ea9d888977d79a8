#pragma once

#include "engine/foundation/Engine.h"

namespace tessaly {

// The table test-mode switches.
class Debug {
public:
    static Debug& shared() { return Engine::current().service<Debug>(); }

    // Received reply frames are logged while this is on (from start-up).
    bool loggingEnabled = true;
};

} // namespace tessaly
