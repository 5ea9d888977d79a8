#pragma once

#include "engine/table/TurnToken.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <optional>

namespace tessaly {

class ActiveTableModel;
class PlayerTurnChange;
struct Currency;

// The rules behind the betting bar of one table window: the amount the player
// is about to bet or raise to, every control that changes it (slider, plus and
// minus, min and max, presets), the texts of the bar, and the three actions
// that send the decision. Amounts are server units of the table currency.
//
// Every assignment of the amount posts betValueChange with this object, so a
// bar redraws from it; a listener tells its own table by tableID.
class BetManager final : public QObject {
    Q_OBJECT
public:
    BetManager() = default;

    std::optional<qint64> tableID;

    // The open table with tableID, and its turn to act; nothing when the table
    // is not open or between turns. Looked up afresh at every call.
    std::shared_ptr<ActiveTableModel> tableData() const;
    PlayerTurnChange* turn() const;

    qint64 currentBetValue() const { return currentBetValue_; }
    // Prints and posts even when the value is unchanged.
    void setCurrentBetValue(qint64 value);

    // Texts.
    QString callButtonText() const;
    QString defaultCallValue() const;
    QString studRaiseValue() const;
    QString defaultRaiseValue() const;
    QString currentBetString() const;
    QString currentBetAmountString() const;

    // Preset amounts and the slider position (0 to 100) of the amount.
    qint64 twoBBVal() const;
    qint64 threeBBVal() const;
    qint64 oneHalfBetValue() const;
    double percentageBet() const;
    qint64 threeFoursBetValue() const;
    // Whether a preset lies within the turn's limits and the player's stack.
    bool twoBBAvailable() const;
    bool threeBBAvailable() const;
    bool oneHalfAvailable() const;
    bool threeFoursAvailable() const;
    bool potAvailable() const;

    // The starting amount of the user's own turn.
    void refresh();
    void plusTapped();
    void handleSliderMovedToPercentage(double percentage);
    void minusTapped();
    void minTap();
    // At a fixed-limit table max bets at once, for the turn drawn.
    void maxTap(const TurnToken& drawn);
    void oneHalfTapped();
    void threeFoursTapped();
    void potTapped();
    void allInTapped();
    // Folds, after a confirmation when checking is free and the player asked
    // to be warned; the answer comes back through the alert presenter and
    // folds only the turn it was asked for.
    void foldTapped(const TurnToken& drawn);
    void betTwoBigBlinds();
    void betThreeBigBlinds();

    // Send the decision for the turn the control was drawn for; the bid road
    // sends nothing once that turn is not the player's open turn.
    void callAction(const TurnToken& drawn);
    // Raises to the amount, brought within the turn's limits first; an
    // amount that would go out as a check or a fold is not sent.
    void betAction(const TurnToken& drawn);
    void foldAction(const TurnToken& drawn);

    // The table's turn now, whoever's it is; nothing between turns.
    std::optional<TurnToken> turnNow() const;
    // The player's own turn at the table while the bar is his to act with
    // (seated, not yet played, one the client can read); nothing otherwise.
    std::optional<TurnToken> openTurn() const;

    // The amounts a bet or raise of the turn may take: from the minimum to
    // the maximum raise, at a pot-limit table no more than the pot. Values
    // that contradict each other still leave a legal amount: a pot below the
    // minimum raise bounds nothing, and a maximum below the minimum (a stack
    // short of a full raise) is the one amount left. A turn without a raise
    // minimum (call or all in) keeps the server's maximum. A raise minimum
    // without a positive maximum (0 or -1) raises up to the stack.
    struct RaiseLimits {
        qint64 lower = 0;
        qint64 upper = 0;
        // What contradicted, for the log; empty when the values agree.
        QString contradiction;

        qint64 clamp(qint64 amount) const { return std::clamp(amount, lower, upper); }
    };
    static RaiseLimits raiseLimits(const PlayerTurnChange& turn, bool potLimit);

    // What the amount the player typed (currency units, as the bar shows
    // them) means for the turn: valid is empty where the table leaves typed
    // amounts undecided (fixed limit), amount is set only for a valid one.
    // An amount above the largest raise of the turn counts as that raise.
    struct TypedBet {
        std::optional<bool> valid;
        std::optional<qint64> amount;
        // The number typed, in units, before it is held to the raises; none
        // for a text that is no amount, or where valid is empty.
        std::optional<qint64> number;
        RaiseLimits limits;
    };
    TypedBet typedBet(const QString& text) const;

signals:
    // A decision of this manager went out: a click, a confirmed fold, the
    // fixed-limit max. The turn now counts as played.
    void decisionSent();
    // A decision of this manager could not go: the connection is down or
    // not logged in again. The turn stays open.
    void decisionNotSent();
    // The decision sent at the table went out on a connection lost before
    // the server said anything after it: it may not have reached the
    // server. The turn stays played until the server's word on the table.
    void decisionInDoubt();
    // That word came: the decision did not reach the server. A turn of the
    // player's the server holds open is the table's to play again.
    void decisionLost();
    // The server refused the decision sent for the table's turn, which is
    // still open: the player may decide again.
    void turnReopened();

private:
    // The table's currency (a default one, shown as plain units without a
    // symbol, when the skin does not list it) and whether it plays chips.
    Currency currency(const ActiveTableModel& table) const;
    QString moneyText(qint64 amount) const;
    QString withSymbol(qint64 amount) const;
    qint64 blind() const;
    // The plus or minus step from the current amount.
    qint64 step(bool up) const;
    bool presetAvailable(qint64 amount) const;
    // The limits of the table's turn; nothing without an open table or turn.
    std::optional<RaiseLimits> limits() const;
    void sendBid(const TurnToken& drawn, qint64 amount);

    qint64 currentBetValue_ = 0;
};

} // namespace tessaly
