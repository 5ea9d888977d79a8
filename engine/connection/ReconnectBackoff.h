#pragma once

#include <QtGlobal>

namespace tessaly {

class RandomSource;

// The waits between attempts to reconnect: the first after one second, then
// doubling up to half a minute, each later one drawn between half its span
// and the whole of it, so that clients cut off together do not all come
// back in the same second.
class ReconnectBackoff {
public:
    static constexpr int firstDelayMs = 1000;
    static constexpr int maxDelayMs = 30000;

    // The wait before the next attempt; every call counts one more attempt.
    int nextDelayMs(RandomSource& random);
    // After a connection that worked: the next wait is the first again.
    void reset() { attempts_ = 0; }
    int attempts() const { return attempts_; }

private:
    int attempts_ = 0;
};

} // namespace tessaly
