#pragma once

#include "engine/connection/NetworkStatusListener.h"

#include <QObject>

#include <memory>
#include <vector>

namespace tessaly {

class Engine;
class Throttler;

// Watches whether the machine has a network and drives the connection from
// it. Bursts of changes settle for 0.35 s before anyone is told.
class ReachabilityManager final : public QObject {
public:
    static constexpr int settleDelayMs = 350;

    explicit ReachabilityManager(Engine& engine);
    ~ReachabilityManager() override;

    static ReachabilityManager& shared();

    NetworkConnection reachabilityStatus() const { return reachabilityStatus_; }
    // True unless the last report was "unavailable" (nothing reported yet
    // counts as unavailable).
    bool isNetworkAvailable() const { return reachabilityStatus_ != NetworkConnection::unavailable; }

    // Follows the system's network information. Without a backend the
    // network is taken as reachable, once.
    void startMonitoring();

    // A change reported by the monitor: stored at once, settled later.
    void reachabilityChanged(NetworkConnection status);

    void addListener(NetworkStatusListener* listener);
    void removeListener(NetworkStatusListener* listener);

private:
    void handleReachabilityChange();

    NetworkConnection reachabilityStatus_ = NetworkConnection::unavailable;
    std::vector<NetworkStatusListener*> listeners_;
    std::unique_ptr<Throttler> throttler_;
    bool monitoring_ = false;
};

} // namespace tessaly
