#pragma once

#include <functional>
#include <memory>

namespace tessaly {
class Timer;
}

namespace varnel {

// A step run again and again while something stays held down, as a held
// button, slider groove or scroll bar arrow repeats: first after a delay,
// then at an interval, on the engine's clock, until stopped or until the
// step says it is done. Gone, it runs nothing more.
class HoldRepeat {
public:
    HoldRepeat();
    ~HoldRepeat();
    HoldRepeat(const HoldRepeat&) = delete;
    HoldRepeat& operator=(const HoldRepeat&) = delete;

    // The step returns whether to go on. Starting again replaces the step.
    void start(int delayMs, int intervalMs, std::function<bool()> step);
    void stop();
    bool isActive() const;

private:
    void fire();

    std::unique_ptr<tessaly::Timer> timer_;
    std::function<bool()> step_;
    int interval_ = 0;
    // Shared with each run of the step, which may end the holder.
    std::shared_ptr<bool> alive_;
};

} // namespace varnel
