#pragma once

#include "engine/foundation/Engine.h"
#include "engine/table/GameTestState.h"

namespace tessaly {

// The table test-mode switches. Nothing changes them at run time: test mode
// stays off and verbose logging on.
class Debug {
public:
    static Debug& shared() { return Engine::current().service<Debug>(); }

    // The table window shows mock players with canned cards.
    bool isEnabled = false;
    // Received reply frames are logged while this is on (from start-up) and
    // the replies log category is switched on.
    bool loggingEnabled = true;
    GameTestState state = GameTestState::playing2Cards;
};

} // namespace tessaly
