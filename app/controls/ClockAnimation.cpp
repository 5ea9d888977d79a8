/*
 * Moves a property, or a value handed to a setter, from its start to its end by the scheduler's
 * clock. start() notes the time, applies the start value and joins the shared AnimationFrames;
 * each stepFrame() turns the elapsed time into progress through the curve, and apply() mixes and
 * delivers the value. finish() and stop() both set ended_, leave the frames and delete the object
 * later, but only finish() applies the end value and emits finished().
 */
#include "app/controls/ClockAnimation.h"

#include "app/controls/AnimationFrames.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"

#include <QRect>
#include <QRectF>

namespace varnel {

ClockAnimation::ClockAnimation(QObject* target, const QByteArray& property, const QVariant& from, const QVariant& to,
                               int durationMs, const QEasingCurve& curve)
    : QObject(target)
    , target_(target)
    , property_(property)
    , from_(from)
    , to_(to)
    , curve_(curve)
    , durationMs_(std::max(durationMs, 0))
{
}

ClockAnimation::ClockAnimation(QObject* owner, std::function<void(const QVariant&)> setter, const QVariant& from,
                               const QVariant& to, int durationMs, const QEasingCurve& curve)
    : QObject(owner)
    , target_(owner)
    , setter_(std::move(setter))
    , from_(from)
    , to_(to)
    , curve_(curve)
    , durationMs_(std::max(durationMs, 0))
{
}

ClockAnimation::~ClockAnimation()
{
    if (frames_)
        frames_->remove(this);
}

void ClockAnimation::start()
{
    startedAt_ = tessaly::Engine::current().scheduler().elapsedMs();
    running_ = true;
    AnimationFrames& frames = AnimationFrames::shared();
    // On this path finished() is emitted inside start(), so a handler has to be connected before
    // the call.
    if (durationMs_ == 0 || frames.isBehind()) {
        finish();
        return;
    }
    apply(0.0);
    frames_ = &frames;
    frames_->add(this, startedAt_ + durationMs_);
}

void ClockAnimation::stop()
{
    if (ended_)
        return;
    ended_ = true;
    if (frames_)
        frames_->remove(this);
    running_ = false;
    deleteLater();
}

void ClockAnimation::apply(double progress)
{
    // Once the target or owner is gone the setter is not called either, as it may reach into that
    // object.
    if (!target_)
        return;
    QVariant value;
    if (from_.typeId() == QMetaType::QRect) {
        const QRect a = from_.toRect();
        const QRect b = to_.toRect();
        // Position and size are each rounded to whole pixels: a left edge going from 10 to 21 is
        // at 15.5 halfway, so 16.
        const auto mix = [progress](int x, int y) { return qRound(x + (y - x) * progress); };
        value = QRect(QPoint(mix(a.left(), b.left()), mix(a.top(), b.top())),
                      QSize(mix(a.width(), b.width()), mix(a.height(), b.height())));
    } else if (from_.typeId() == QMetaType::QRectF) {
        const QRectF a = from_.toRectF();
        const QRectF b = to_.toRectF();
        const auto mix = [progress](qreal x, qreal y) { return x + (y - x) * progress; };
        value = QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                       QSizeF(mix(a.width(), b.width()), mix(a.height(), b.height())));
    } else {
        const double a = from_.toDouble();
        value = a + (to_.toDouble() - a) * progress;
    }
    if (setter_)
        setter_(value);
    else
        target_->setProperty(property_.constData(), value);
}

bool ClockAnimation::stepFrame()
{
    if (ended_)
        return true;
    const qint64 elapsed = tessaly::Engine::current().scheduler().elapsedMs() - startedAt_;
    if (elapsed < durationMs_) {
        // 100 ms into a 400 ms run, the curve is given 0.25.
        apply(curve_.valueForProgress(double(elapsed) / durationMs_));
        return false;
    }
    finish();
    return true;
}

void ClockAnimation::finish()
{
    if (ended_)
        return;
    // Progress 1 skips the curve, so the target lands on the end value however early the last
    // frame came.
    apply(1.0);
    running_ = false;
    ended_ = true;
    if (frames_)
        frames_->remove(this);
    deleteLater();
    // A handler may delete the animation: nothing of it is read after this.
    emit finished();
}

} // namespace varnel
