/*
 * Supplies time, delays and timers in two forms: one on Qt's event loop and one on a counter that
 * tests move by hand. In the manual form, delays and timers sit in separate lists but draw their
 * order numbers from one counter, and fireNext() picks the earliest across both. advance() repeats
 * that until nothing is due within its window.
 */
#include "engine/foundation/Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace tessaly {

namespace {

class QtTimer final : public Timer {
public:
    // The timer is a member, so the connection goes away with this object and the captured pointer
    // cannot outlive it.
    QtTimer() { QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); }); }
    void start(int intervalMs, bool repeating, std::function<void()> onTimeout) override
    {
        callback_ = std::move(onTimeout);
        timer_.setSingleShot(!repeating);
        timer_.start(std::max(0, intervalMs));
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    void fire()
    {
        // The callback may stop, restart or destroy this timer; keep a copy.
        auto callback = callback_;
        if (callback)
            callback();
    }
    QTimer timer_;
    std::function<void()> callback_;
};

// One clock for the whole process, started on first use; each RealScheduler subtracts its own
// origin from it, so its elapsed time begins near zero.
qint64 monotonicNowMs()
{
    static QElapsedTimer clock = [] { QElapsedTimer t; t.start(); return t; }();
    return clock.elapsed();
}

} // namespace

RealScheduler::RealScheduler() : origin_(monotonicNowMs()) {}

QDateTime RealScheduler::now() const { return QDateTime::currentDateTime(); }

qint64 RealScheduler::nowMsSinceEpoch() const { return QDateTime::currentMSecsSinceEpoch(); }

qint64 RealScheduler::elapsedMs() const { return monotonicNowMs() - origin_; }

void RealScheduler::singleShot(int ms, const QObject* context, std::function<void()> fn)
{
    if (context) {
        QTimer::singleShot(std::max(0, ms), context, std::move(fn));
    } else {
        QTimer::singleShot(std::max(0, ms), std::move(fn));
    }
}

std::unique_ptr<Timer> RealScheduler::createTimer() { return std::make_unique<QtTimer>(); }

class ManualScheduler::ManualTimer final : public Timer {
public:
    explicit ManualTimer(ManualScheduler* owner) : owner_(owner) { owner_->timers_.push_back(this); }
    // The scheduler holds plain pointers, so a timer must take itself off the list. The owner is
    // null when the scheduler was destroyed first.
    ~ManualTimer() override
    {
        if (owner_)
            std::erase(owner_->timers_, this);
    }
    void start(int intervalMs, bool repeating, std::function<void()> onTimeout) override
    {
        interval_ = std::max(0, intervalMs);
        repeating_ = repeating;
        callback_ = std::move(onTimeout);
        active_ = true;
        // Starting again overwrites the due time and takes a new order number, so a restarted
        // timer waits its full interval and goes behind others due at the same moment.
        due_ = owner_ ? owner_->elapsed_ + interval_ : 0;
        order_ = owner_ ? owner_->nextId_++ : 0;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    int interval() const override { return interval_; }

    ManualScheduler* owner_;
    std::function<void()> callback_;
    qint64 due_ = 0;
    qint64 order_ = 0;
    int interval_ = 0;
    bool repeating_ = false;
    bool active_ = false;
};

ManualScheduler::ManualScheduler(QDateTime start) : start_(std::move(start)) {}

ManualScheduler::~ManualScheduler()
{
    for (auto* timer : timers_)
        timer->owner_ = nullptr;
}

QDateTime ManualScheduler::now() const { return start_.addMSecs(elapsed_); }

qint64 ManualScheduler::nowMsSinceEpoch() const { return start_.toMSecsSinceEpoch() + elapsed_; }

qint64 ManualScheduler::elapsedMs() const { return elapsed_; }

// Shifts the base instead of the counter: with 5000 ms elapsed, setting 12:00:00 stores 11:59:55.
// Due times and elapsedMs() are untouched, so a wall clock jump fires nothing.
void ManualScheduler::setNow(const QDateTime& wallClock) { start_ = wallClock.addMSecs(-elapsed_); }

void ManualScheduler::singleShot(int ms, const QObject* context, std::function<void()> fn)
{
    // Whether a context was given is stored apart, because the QPointer is null both for no
    // context and for a destroyed one.
    delays_.push_back(Entry{nextId_++, elapsed_ + std::max(0, ms), std::move(fn), QPointer<const QObject>(context),
                            context != nullptr});
}

std::unique_ptr<Timer> ManualScheduler::createTimer() { return std::make_unique<ManualTimer>(this); }

// A delay whose context is gone still counts until its due time passes and fireNext() discards it.
int ManualScheduler::pendingCount() const
{
    const auto activeTimers = std::count_if(timers_.begin(), timers_.end(), [](auto* t) { return t->active_; });
    return static_cast<int>(delays_.size() + activeTimers);
}

bool ManualScheduler::fireNext(qint64 until)
{
    // Earliest due first; among equals, the one scheduled first.
    qint64 bestDue = std::numeric_limits<qint64>::max();
    qint64 bestOrder = std::numeric_limits<qint64>::max();
    int delayIndex = -1;
    ManualTimer* timer = nullptr;
    for (int i = 0; i < static_cast<int>(delays_.size()); ++i) {
        const auto& e = delays_[static_cast<size_t>(i)];
        if (e.due < bestDue || (e.due == bestDue && e.id < bestOrder)) {
            bestDue = e.due;
            bestOrder = e.id;
            delayIndex = i;
        }
    }
    for (auto* t : timers_) {
        if (t->active_ && (t->due_ < bestDue || (t->due_ == bestDue && t->order_ < bestOrder))) {
            bestDue = t->due_;
            bestOrder = t->order_;
            timer = t;
            delayIndex = -1;
        }
    }
    if (bestDue > until)
        return false;
    // After a stall the due time may lie in the past; the clock must not run backwards to it.
    elapsed_ = std::max(elapsed_, bestDue);
    if (timer) {
        // The copy and the re-arming come before the call, since the callback may stop, restart or
        // destroy the timer, which is not touched afterwards.
        auto callback = timer->callback_;
        if (timer->repeating_) {
            // A zero interval would fire forever within one advance().
            timer->due_ = elapsed_ + std::max(1, timer->interval_);
            timer->order_ = nextId_++;
        } else {
            timer->active_ = false;
        }
        if (callback)
            callback();
        return true;
    }
    // Taken out of the list before it runs, as the function may schedule more delays and move the
    // vector's storage.
    Entry entry = std::move(delays_[static_cast<size_t>(delayIndex)]);
    delays_.erase(delays_.begin() + delayIndex);
    if (!entry.hasContext || entry.context)
        entry.fn();
    return true;
}

void ManualScheduler::stall(qint64 ms)
{
    elapsed_ += std::max<qint64>(0, ms);
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 until = elapsed_ + std::max<qint64>(0, ms);
    // Work scheduled by a callback also runs if it falls inside the window: advance(100) from zero
    // fires a 30 ms repeating timer at 30, 60 and 90, then leaves the clock at 100.
    while (fireNext(until)) {
    }
    elapsed_ = until;
}

} // namespace tessaly
