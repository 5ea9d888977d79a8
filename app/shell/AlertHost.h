#pragma once

namespace varnel {

class BaseController;

// Where a box the engine asks for goes: over the client's window the player
// is in, else over its main window.
class AlertHost {
public:
    static BaseController* controller();
};

} // namespace varnel
