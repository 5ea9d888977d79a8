#pragma once

#include "engine/account/GameSpeedType.h"
#include "engine/foundation/JsonReader.h"
#include "engine/table/PreAction.h"
#include "engine/table/TurnCountdown.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tessaly {

struct Currency;

// One turn to act at one table ("PlayerTurnChange"): whose turn, the limits
// of the bet, the stack and the pot, and the countdown of the time to act.
// Amounts are integer server units; times are seconds. The record owns its
// countdown: replacing or dropping the turn stops it.
class MessageFields;

class PlayerTurnChange {
public:
    // The time to act when neither the message nor the site settings give
    // one (the settings normally arrive before any table opens).
    static constexpr double fallbackTurnSeconds = 15.0;

    // Without a time of its own the turn takes the site's normal time.
    explicit PlayerTurnChange(const MessageFields& json);
    ~PlayerTurnChange();
    PlayerTurnChange(const PlayerTurnChange&) = delete;
    PlayerTurnChange& operator=(const PlayerTurnChange&) = delete;

    qint64 tableID = 0;
    qint64 playerID = 0;
    // 0: checking is free; -1: only all-in or fold remain.
    qint64 minimumBet = 0;
    qint64 minimumRaise = 0;
    qint64 maximumRaise = 0;
    qint64 playerAlreadyBet = 0;
    qint64 chipsMovedToPot = 0;
    qint64 potValue = 0;
    qint64 highestBet = 0;
    qint64 playerBalance = 0;
    GameSpeedType gameSpeed = GameSpeedType::medium;
    double timeToPlay = 0;
    double timeLeft = 0;
    // The running countdown is the time bank's.
    bool timeBank = false;
    // The user has sent a decision for this turn.
    bool played = false;
    // Why the client cannot play the turn: an amount below the -1 that
    // stands for "none", or one that is not a whole number of units. Empty
    // for a turn it plays; a refused turn shows no bar and sends no bid.
    QString refusal;
    // Told apart from every other turn the engine took in (0: none given),
    // so an answer can be bound to the turn it was asked for.
    quint64 serial = 0;
    // Called on every countdown step (twice on the step that ends it).
    std::function<void()> onTimeChange;
    bool isBringIn = false;
    qint64 studRaiseValue = 0;
    std::optional<PreAction> preAction;
    // The highest bet when the pre-action was armed.
    qint64 preActionMoneyBalance = 0;

    bool isCheck() const { return minimumBet == 0 || minimumBet == playerAlreadyBet; }
    bool isAllinOrFold() const { return minimumBet == -1; }
    bool isCallOrFold() const { return minimumRaise == 0 && maximumRaise == 0; }
    bool checkOrAllIn() const { return minimumRaise == maximumRaise; }
    bool isCallAllInOrFold() const { return minimumRaise == 0 && maximumRaise > 0; }
    bool isHigherThanOneHalf() const { return playerBalance < potValue / 2 || potValue / 2 < minimumRaise; }
    bool isHigherThanThreeFourth() const;
    bool potHigher() const { return playerBalance < potValue; }
    bool potHigherThanPlayerBalance() const { return allInValue() < potValue; }
    bool potHigherThanMaximumRaise() const { return maximumRaise < potValue; }
    qint64 allInValue() const;
    // Whether a bid of amount is one the turn can mean: a fold (-1), a check
    // (0) where checking is free, or a positive amount no larger than the
    // most the turn offers (its call, its largest raise or the stack; the
    // first two never beyond the stack where the turn gives one).
    bool allowsBid(qint64 amount) const;

    // Starts or restarts the countdown: from value as a time-bank countdown,
    // else from timeToPlay.
    void runTimer(std::optional<double> value = std::nullopt);
    // Stops the countdown, sets timeLeft to 0 and reports.
    void stopTimer();
    bool isTimerRunning() const { return countdown.isRunning(); }
    bool isMine() const;

    PreAction getPreActionStatus() const { return preAction.value_or(PreAction::none); }
    qint64 getPreActionMoneyBalance() const { return preActionMoneyBalance; }
    void setPreActionStatus(PreAction action) { preAction = action; }
    void setPreActionMoneyBalance(qint64 balance) { preActionMoneyBalance = balance; }

    // What is left to call, in the currency's units.
    QString getCallValueString(const Currency& currency, qint64 alreadyBet) const;

    TurnCountdown countdown;

private:
    void report() const;
    // A call or raise beyond what the player holds (his stack and what is
    // in front of him) is the all in he can make: no bid of the turn asks
    // more than the stack.
    void holdToStack();
};

} // namespace tessaly
