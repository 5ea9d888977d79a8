#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace tessaly {
class Engine;
class Timer;
} // namespace tessaly

namespace varnel {

class ClockAnimation;

// The one clock of every running animation. A single timer of the engine's
// scheduler steps them all in the same turn of the event loop, at most 30
// frames a second, so that chips in flight at several tables and a fade
// cost one repaint of each window per frame rather than one per animation;
// an animation's last frame still lands exactly on its end. While the client
// is behind its server (tessaly::FramesBehind) the clock shows no passing
// state: every running animation jumps to its end, and so does each started
// then.
class AnimationFrames : public QObject {
    Q_OBJECT
public:
    static constexpr int frameMs = 33;

    explicit AnimationFrames(tessaly::Engine& engine);
    ~AnimationFrames() override;
    // The current engine's clock of animations.
    static AnimationFrames& shared();

    // Steps the animation from the next frame on until it ends at endsAtMs
    // (the scheduler's elapsed time).
    void add(ClockAnimation* animation, qint64 endsAtMs);
    void remove(ClockAnimation* animation);
    int runningCount() const;
    bool isBehind() const;

private:
    struct Running {
        QPointer<ClockAnimation> animation;
        qint64 endsAtMs;
    };
    void tick();
    void schedule();
    void finishAll();

    tessaly::Engine& engine_;
    std::unique_ptr<tessaly::Timer> timer_;
    QList<Running> running_;
    qint64 lastFrameMs_ = 0;
};

} // namespace varnel
