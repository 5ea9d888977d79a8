#pragma once

#include "engine/foundation/Scheduler.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace tessaly {

// The 0.15 s countdown of a turn on the engine's clock, shared by the betting
// turn and the card-return turn. Each step takes 0.15 s off the seconds it
// is given, warns once with the time-running-out sound when the user's own
// turn reaches 5 whole seconds (never on the replay table), stops itself at 0
// and reports every step. Destroying it stops it, so a countdown never
// outlives its turn.
class TurnCountdown {
public:
    static constexpr int stepMs = 150;
    static constexpr double stepSeconds = 0.15;

    TurnCountdown(qint64 tableID, qint64 playerID) : tableID_(tableID), playerID_(playerID) {}

    // Starts or restarts counting down *seconds (owned by the turn record).
    void start(double* seconds, std::function<void()> onStep, std::function<void()> onExpired);
    // Stops without a report.
    void cancel() { timer_.reset(); }
    bool isRunning() const { return timer_ != nullptr; }
    // The seconds the last start counted down from (0 before any start): a
    // full time bar stands for them.
    double startSeconds() const { return startSeconds_; }

    bool playedTimeRunningOut = false;

private:
    void step();

    qint64 tableID_;
    qint64 playerID_;
    double* seconds_ = nullptr;
    double startSeconds_ = 0;
    std::function<void()> onStep_;
    std::function<void()> onExpired_;
    std::unique_ptr<Timer> timer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace tessaly
