#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace tessaly {

// A repeating or one-shot timer owned by whoever needs it. Destroying it
// cancels it, so an owner that goes away can never be called back.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(int intervalMs, bool repeating, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// Every timer and delay of the engine goes through the engine's scheduler, so
// tests can run seconds of countdowns and reconnect delays instantly.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Wall clock, for texts that show the time.
    virtual QDateTime now() const = 0;
    // The same as milliseconds since the epoch, without working out the
    // local time: for stamps taken many times a second.
    virtual qint64 nowMsSinceEpoch() const = 0;
    // Monotonic milliseconds, for measuring durations.
    virtual qint64 elapsedMs() const = 0;
    // Runs fn once after ms milliseconds on the main thread, unless context
    // (when given) was destroyed first.
    virtual void singleShot(int ms, const QObject* context, std::function<void()> fn) = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// The real clock: QTimer and the system time.
class RealScheduler final : public Scheduler {
public:
    RealScheduler();
    QDateTime now() const override;
    qint64 nowMsSinceEpoch() const override;
    qint64 elapsedMs() const override;
    void singleShot(int ms, const QObject* context, std::function<void()> fn) override;
    std::unique_ptr<Timer> createTimer() override;

private:
    qint64 origin_;
};

// A clock that only moves when told to. advance() fires every timer and delay
// that falls due, in time order, with now() set to each one's due time.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));
    ~ManualScheduler() override;

    QDateTime now() const override;
    qint64 nowMsSinceEpoch() const override;
    qint64 elapsedMs() const override;
    void singleShot(int ms, const QObject* context, std::function<void()> fn) override;
    std::unique_ptr<Timer> createTimer() override;

    void advance(qint64 ms);
    // The main thread was busy for ms: the clock moves on and nothing fires.
    // What fell due meanwhile fires at the next advance(), late, and a
    // repeating timer once, as a QTimer does after a stall.
    void stall(qint64 ms);
    void setNow(const QDateTime& wallClock);
    // Delays and active timers still waiting to fire.
    int pendingCount() const;

private:
    class ManualTimer;
    struct Entry {
        qint64 id;
        qint64 due;
        std::function<void()> fn;
        QPointer<const QObject> context;
        bool hasContext;
    };
    bool fireNext(qint64 until);

    QDateTime start_;
    qint64 elapsed_ = 0;
    qint64 nextId_ = 1;
    std::vector<Entry> delays_;
    std::vector<ManualTimer*> timers_;
    friend class ManualTimer;
};

} // namespace tessaly
