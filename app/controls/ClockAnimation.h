#pragma once

#include <QByteArray>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

namespace varnel {

class AnimationFrames;

// A property animation (of a number or a rectangle) stepped by the one clock
// of animations (AnimationFrames, on the engine's scheduler) instead of Qt's
// own animation timer, so every fade and scale follows the injected clock and
// tests can run them to the end at once. It deletes itself when it finishes
// or is stopped. One started while the client is behind its server, or
// running when it falls behind, jumps to its end: what it shows is overtaken.
class ClockAnimation : public QObject {
    Q_OBJECT
public:
    ClockAnimation(QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to, int durationMs,
                   const QEasingCurve& curve);
    // For what is not a QObject (a painted item): each frame's value goes to
    // the setter; the animation is the owner's child and ends with it.
    ClockAnimation(QObject* owner, std::function<void(const QVariant&)> setter, const QVariant& from,
                   const QVariant& to, int durationMs, const QEasingCurve& curve);
    ~ClockAnimation() override;

    void start();
    bool isRunning() const { return running_; }
    // Where it ends.
    const QVariant& endValue() const { return to_; }
    // Ends it where it is, without finished(); again, it does nothing.
    void stop();
    // A frame of the clock: the property where the time says; true once it
    // has ended (finished() is emitted then).
    bool stepFrame();
    // Jumps to its end, with finished(); ended already, it does nothing.
    void finish();

signals:
    void finished();

private:
    void apply(double progress);

    QPointer<QObject> target_;
    QByteArray property_;
    std::function<void(const QVariant&)> setter_;
    QVariant from_;
    QVariant to_;
    QEasingCurve curve_;
    QPointer<AnimationFrames> frames_;
    qint64 startedAt_ = 0;
    bool running_ = false;
    bool ended_ = false;
    int durationMs_;
};

} // namespace varnel
