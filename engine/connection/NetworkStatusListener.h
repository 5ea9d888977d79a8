#pragma once

namespace tessaly {

// The kind of network the monitor reports. none: it cannot tell.
enum class NetworkConnection {
    none,
    unavailable,
    wifi,
    cellular,
};

// Told of every settled change of the network.
class NetworkStatusListener {
public:
    virtual ~NetworkStatusListener() = default;
    virtual void networkStatusDidChange(NetworkConnection status) = 0;
};

} // namespace tessaly
