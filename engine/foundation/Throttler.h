#pragma once

#include <functional>
#include <memory>

namespace tessaly {

class Timer;

// Debounce: of a burst of calls spaced closer than the delay, only the last
// block runs, one delay after that call. Runs on the engine's scheduler (the
// main thread). Destroying the throttler drops a pending block: its owner is
// gone and must not be called back.
class Throttler {
public:
    explicit Throttler(int minimumDelayMs);
    ~Throttler();
    Throttler(const Throttler&) = delete;
    Throttler& operator=(const Throttler&) = delete;

    void throttle(std::function<void()> block);
    int minimumDelayMs() const { return minimumDelayMs_; }

private:
    int minimumDelayMs_;
    std::unique_ptr<Timer> timer_;
};

} // namespace tessaly
