#pragma once

#include "engine/connection/ConnectionStatus.h"

namespace tessaly {

// Told of every change of the connection state, also to the same value.
class ConnectionStatusDelegate {
public:
    virtual ~ConnectionStatusDelegate() = default;
    virtual void connectionStatusDidChange(ConnectionStatus status) = 0;
};

} // namespace tessaly
