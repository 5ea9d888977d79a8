#include "engine/foundation/Throttler.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

namespace tessaly {

Throttler::Throttler(int minimumDelayMs)
    : minimumDelayMs_(minimumDelayMs)
    , timer_(Engine::current().scheduler().createTimer())
{
}

Throttler::~Throttler() = default;

void Throttler::throttle(std::function<void()> block)
{
    // Restarting the one-shot timer cancels the block still waiting.
    timer_->stop();
    timer_->start(minimumDelayMs_, false, std::move(block));
}

} // namespace tessaly
