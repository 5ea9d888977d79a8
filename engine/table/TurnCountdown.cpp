#include "engine/table/TurnCountdown.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/SoundManager.h"
#include "engine/lobby/LobbyTable.h"

namespace tessaly {

void TurnCountdown::start(double* seconds, std::function<void()> onStep, std::function<void()> onExpired)
{
    timer_.reset();
    seconds_ = seconds;
    startSeconds_ = *seconds;
    onStep_ = std::move(onStep);
    onExpired_ = std::move(onExpired);
    timer_ = Engine::current().scheduler().createTimer();
    timer_->start(stepMs, true, [this] { step(); });
}

void TurnCountdown::step()
{
    *seconds_ -= stepSeconds;
    if (UserManager::shared().isMyid(playerID_) && qint64(*seconds_) == 5 && tableID_ != LobbyTable::replayId &&
        !playedTimeRunningOut) {
        SoundManager::shared().playSound(PokerSound::timeRunningOut);
        playedTimeRunningOut = true;
    }
    // Reporting may drop the turn that owns this countdown: nothing of this
    // object is touched after a report unless it is still alive.
    const auto onStep = onStep_;
    const auto onExpired = onExpired_;
    const std::weak_ptr<int> alive = alive_;
    if (*seconds_ <= 0)
        onExpired();
    if (onStep && !alive.expired())
        onStep();
}

} // namespace tessaly
