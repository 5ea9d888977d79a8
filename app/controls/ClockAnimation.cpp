#include "app/controls/ClockAnimation.h"

#include "engine/foundation/Engine.h"

#include <QRect>

namespace varnel {

namespace {
constexpr int kFrameMs = 16;
}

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

ClockAnimation::~ClockAnimation() = default;

void ClockAnimation::start()
{
    tessaly::Scheduler& scheduler = tessaly::Engine::current().scheduler();
    startedAt_ = scheduler.elapsedMs();
    running_ = true;
    apply(0.0);
    timer_ = scheduler.createTimer();
    if (durationMs_ == 0)
        step();
    else
        timer_->start(std::min(kFrameMs, durationMs_), false, [this] { step(); });
}

void ClockAnimation::stop()
{
    if (ended_)
        return;
    ended_ = true;
    if (timer_)
        timer_->stop();
    running_ = false;
    deleteLater();
}

void ClockAnimation::apply(double progress)
{
    if (!target_)
        return;
    QVariant value;
    if (from_.typeId() == QMetaType::QRect) {
        const QRect a = from_.toRect();
        const QRect b = to_.toRect();
        const auto mix = [progress](int x, int y) { return qRound(x + (y - x) * progress); };
        value = QRect(QPoint(mix(a.left(), b.left()), mix(a.top(), b.top())),
                      QSize(mix(a.width(), b.width()), mix(a.height(), b.height())));
    } else {
        const double a = from_.toDouble();
        value = a + (to_.toDouble() - a) * progress;
    }
    target_->setProperty(property_.constData(), value);
}

void ClockAnimation::step()
{
    const qint64 elapsed = tessaly::Engine::current().scheduler().elapsedMs() - startedAt_;
    if (elapsed < durationMs_) {
        apply(curve_.valueForProgress(double(elapsed) / durationMs_));
        // The last frame lands exactly on the end.
        timer_->start(int(std::min<qint64>(kFrameMs, durationMs_ - elapsed)), false, [this] { step(); });
        return;
    }
    apply(1.0);
    timer_->stop();
    running_ = false;
    ended_ = true;
    deleteLater();
    emit finished();
}

} // namespace varnel
