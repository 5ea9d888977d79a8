/*
 * Runs a step after a first delay and then at an interval, with fire rearming the timer each time,
 * until the step returns false or stop is called.
 */
#include "app/controls/HoldRepeat.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

namespace varnel {

HoldRepeat::HoldRepeat() : alive_(std::make_shared<bool>(true)) {}

HoldRepeat::~HoldRepeat()
{
    *alive_ = false;
}

void HoldRepeat::start(int delayMs, int intervalMs, std::function<bool()> step)
{
    if (!timer_)
        timer_ = tessaly::Engine::current().scheduler().createTimer();
    step_ = std::move(step);
    interval_ = intervalMs;
    timer_->start(delayMs, false, [this] { fire(); });
}

void HoldRepeat::stop()
{
    step_ = nullptr;
    if (timer_)
        timer_->stop();
}

bool HoldRepeat::isActive() const
{
    return timer_ && timer_->isActive();
}

void HoldRepeat::fire()
{
    // A copy, since the step may call stop or start, which replace step_ while it is still
    // running.
    const std::function<bool()> step = step_;
    if (!step)
        return;
    // The step may delete this object; the local share keeps the flag readable afterwards, and the
    // destructor has set it to false.
    const std::shared_ptr<bool> alive = alive_;
    // Running again first: the step may stop it.
    timer_->start(interval_, false, [this] { fire(); });
    if (step())
        return;
    if (*alive)
        stop();
}

} // namespace varnel
