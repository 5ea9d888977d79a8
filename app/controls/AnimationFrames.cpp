#include "app/controls/AnimationFrames.h"

#include "app/controls/ClockAnimation.h"
#include "engine/connection/FramesBehind.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

#include <algorithm>
#include <utility>

namespace varnel {

AnimationFrames::AnimationFrames(tessaly::Engine& engine) : engine_(engine), timer_(engine.scheduler().createTimer())
{
    connect(&engine.service<tessaly::FramesBehind>(), &tessaly::FramesBehind::changed, this, [this](bool behind) {
        if (behind)
            finishAll();
    });
}

AnimationFrames::~AnimationFrames() = default;

AnimationFrames& AnimationFrames::shared()
{
    return tessaly::Engine::current().service<AnimationFrames>();
}

void AnimationFrames::add(ClockAnimation* animation, qint64 endsAtMs)
{
    remove(animation);
    if (running_.isEmpty())
        lastFrameMs_ = engine_.scheduler().elapsedMs();
    running_.append({animation, endsAtMs});
    schedule();
}

void AnimationFrames::remove(ClockAnimation* animation)
{
    running_.removeIf([animation](const Running& entry) { return !entry.animation || entry.animation == animation; });
    if (running_.isEmpty())
        timer_->stop();
}

int AnimationFrames::runningCount() const
{
    return int(std::count_if(running_.cbegin(), running_.cend(), [](const Running& entry) { return entry.animation; }));
}

bool AnimationFrames::isBehind() const
{
    return engine_.service<tessaly::FramesBehind>().isBehind();
}

void AnimationFrames::finishAll()
{
    // An end may start the next animation: started now, it ends at once.
    const QList<Running> running = std::exchange(running_, {});
    timer_->stop();
    for (const Running& entry : running) {
        if (entry.animation)
            entry.animation->finish();
    }
}

void AnimationFrames::schedule()
{
    if (running_.isEmpty()) {
        timer_->stop();
        return;
    }
    // The next frame, or sooner the end of an animation.
    qint64 due = lastFrameMs_ + frameMs;
    for (const Running& entry : std::as_const(running_))
        due = std::min(due, entry.endsAtMs);
    const qint64 now = engine_.scheduler().elapsedMs();
    timer_->start(int(std::clamp<qint64>(due - now, 0, frameMs)), false, [this] { tick(); });
}

void AnimationFrames::tick()
{
    lastFrameMs_ = engine_.scheduler().elapsedMs();
    // A step may start or stop animations (a fade's end starts the next):
    // those of this frame are stepped, the new ones from the next.
    const QList<Running> frame = running_;
    for (const Running& entry : frame) {
        // One that ends takes itself off the clock.
        if (entry.animation)
            entry.animation->stepFrame();
    }
    running_.removeIf([](const Running& entry) { return !entry.animation; });
    schedule();
}

} // namespace varnel
