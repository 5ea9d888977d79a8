#pragma once

#include "engine/table/TurnCountdown.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace tessaly {

struct ServerMsg;

// The turn to return cards in a draw game ("PlayerTurnCardsReturnChange").
// Its countdown counts timeToPlay itself down.
class PlayerTurnCardsReturnChange {
public:
    explicit PlayerTurnCardsReturnChange(const ServerMsg& msg);
    ~PlayerTurnCardsReturnChange();
    PlayerTurnCardsReturnChange(const PlayerTurnCardsReturnChange&) = delete;
    PlayerTurnCardsReturnChange& operator=(const PlayerTurnCardsReturnChange&) = delete;

    qint64 tableID = 0;
    qint64 playerID = 0;
    qint64 handNumber = 0;
    // Seconds left to decide; 0 when the message carried no value.
    double timeToPlay = 0;
    bool played = false;
    std::function<void()> onTimeChange;

    // Starts or restarts the countdown, from value when given.
    void runTimer(std::optional<double> value = std::nullopt);
    // Stops, sets timeToPlay to 0 and reports.
    void stopTimer();
    // Stops silently (the user's cards went out).
    void deinitSelf() { countdown.cancel(); }
    bool isTimerRunning() const { return countdown.isRunning(); }

    TurnCountdown countdown;

private:
    void report() const;
};

} // namespace tessaly
