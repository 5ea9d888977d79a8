/*
 * Works out the amounts a betting bar offers on a table's open turn and sends the player's choice.
 * The turn is looked up afresh through the table id on each call, so the chosen amount is the
 * state carried between taps. Raise limits are derived from the turn; the plus, minus, slider and
 * typed-amount paths use them, while several presets write their amount unchecked and rely on the
 * clamp made when betting. Decisions carry the token their control was drawn with, which ties them
 * to that turn rather than to whichever is open by then. For a new turn, refresh() has to run
 * first, or the amount of the previous one stays.
 */
#include "engine/table/BetManager.h"

#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TypedAmount.h"
#include "engine/foundation/WholeNumber.h"
#include "engine/lobby/LimitType.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableConsole.h"
#include "engine/table/TableManager.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tessaly {

// Null while no table id is set. Callers test the result for null before using it.
std::shared_ptr<ActiveTableModel> BetManager::tableData() const
{
    if (!tableID)
        return nullptr;
    return TableManager::shared().activeTableWithId(*tableID);
}

// The pointer is borrowed: the table's playerTurn owns the object, so it must not be kept past
// anything that can replace or drop the turn. A non-null result also means limits() has a value,
// since both need the same table and turn; several callers dereference limits() on that ground.
PlayerTurnChange* BetManager::turn() const
{
    const auto table = tableData();
    if (!table || !table->playerTurn)
        return nullptr;
    return &*table->playerTurn;
}

// Stores the amount as given, without holding it to the limits, and posts the change even when the
// value is the same as before.
void BetManager::setCurrentBetValue(qint64 value)
{
    currentBetValue_ = value;
    printHandFlow([value] { return QStringLiteral("CurrentBetValue to: ") + QString::number(value); });
    postNotification(NotificationNames::betValueChange, QVariant::fromValue(this));
}

// ---- Texts

Currency BetManager::currency(const ActiveTableModel& table) const
{
    // A table without a lobby entry, or whose currency the skin lacks, gets a default Currency, so
    // amounts can still be formatted.
    if (table.summary) {
        if (auto found = Skin::shared().currencyWithID(table.summary->currency))
            return *found;
    }
    return Currency{};
}

QString BetManager::moneyText(qint64 amount) const
{
    const auto table = tableData();
    if (!table)
        return {};
    // Without a lobby entry the amount is formatted as on a ring table.
    const bool isTournament = table->summary && table->summary->modelType != LobbyModelType::ring;
    return AmountText::units(amount, currency(*table), isTournament, false);
}

QString BetManager::withSymbol(qint64 amount) const
{
    const auto table = tableData();
    if (!table)
        return {};
    return moneyText(amount) + AmountText::symbolSuffix(currency(*table));
}

// The order of the tests matters: a bring-in wins over everything, and -1 must be caught before
// the amount is used in a subtraction. A minimum bet of 0, or one the player already has in, is a
// check. With 100 to match and 40 already in, the text is a call of 60.
QString BetManager::callButtonText() const
{
    const PlayerTurnChange* t = turn();
    if (t && t->isBringIn)
        return clean(QStringLiteral("BUTTON.BRINGIN"));
    if (t && t->minimumBet == -1)
        return LocalizationKeys::allIn();
    if (t && (t->minimumBet == 0 || t->minimumBet == t->playerAlreadyBet))
        return LocalizationKeys::check();
    return LocalizationKeys::call() + QLatin1Char('\n') + defaultCallValue();
}

QString BetManager::defaultCallValue() const
{
    const PlayerTurnChange* t = turn();
    return t ? withSymbol(t->minimumBet - t->playerAlreadyBet) : QString();
}

QString BetManager::studRaiseValue() const
{
    const PlayerTurnChange* t = turn();
    return t ? withSymbol(t->studRaiseValue) : QString();
}

QString BetManager::defaultRaiseValue() const
{
    const PlayerTurnChange* t = turn();
    if (!t)
        return {};
    const auto table = tableData();
    const bool fixedLimit =
        table && table->summary && limitTypeFrom(table->summary->limit) == LimitType::fixedLimit;
    // A minimum raise of 0 has no starting raise to show: fixed limit shows the maximum raise,
    // other limits show 0.
    if (t->minimumRaise == 0)
        return withSymbol(fixedLimit ? t->maximumRaise : 0);
    // The amount the turn starts at, the same that refresh() sets.
    return withSymbol(limits()->lower);
}

QString BetManager::currentBetString() const
{
    return withSymbol(currentBetValue_);
}

QString BetManager::currentBetAmountString() const
{
    return moneyText(currentBetValue_);
}

// ---- Presets

qint64 BetManager::blind() const
{
    const auto table = tableData();
    return table && table->summary ? table->summary->blind : 0;
}

// The entry's blind counts as half a big blind here: with a blind of 50, two big blinds are 200
// and three are 300.
qint64 BetManager::twoBBVal() const
{
    return 4 * blind();
}

qint64 BetManager::threeBBVal() const
{
    return 6 * blind();
}

qint64 BetManager::oneHalfBetValue() const
{
    const PlayerTurnChange* t = turn();
    return t ? t->potValue / 2 : 0;
}

qint64 BetManager::threeFoursBetValue() const
{
    const PlayerTurnChange* t = turn();
    // The remainder is scaled separately so nothing is lost: for a pot of 103, 25 * 3 = 75 plus 3
    // * 3 / 4 = 2 gives 77, the same as 309 / 4.
    if (!t)
        return 0;
    // Three quarters without the overflow of pot × 3 on a huge pot.
    return t->potValue / 4 * 3 + t->potValue % 4 * 3 / 4;
}

// The slider position of the current amount: with limits 200 to 1000, a bet of 400 stands at 25.
// Presets are stored unclamped, so the result can fall below 0 or above 100.
double BetManager::percentageBet() const
{
    const auto l = limits();
    if (!l)
        return 0;
    const double range = double(l->upper) - double(l->lower);
    // A turn whose limits coincide has one amount: the slider stays at its start.
    if (range == 0)
        return 0;
    return (double(currentBetValue_) - double(l->lower)) * 100 / range;
}

std::optional<BetManager::RaiseLimits> BetManager::limits() const
{
    const auto table = tableData();
    if (!table || !table->playerTurn)
        return std::nullopt;
    return raiseLimits(*table->playerTurn, table->isPotLimit());
}

// The result keeps lower <= upper whatever the turn says, and describes any conflict in
// contradiction. With a minimum raise of 200, a maximum of -1, a stack of 150 and 20 already in,
// upper becomes 170; being below 200, it pulls lower down too, leaving 170 as the one amount, all
// in.
BetManager::RaiseLimits BetManager::raiseLimits(const PlayerTurnChange& t, bool potLimit)
{
    // A raise minimum without a positive maximum (0 or -1) bounds nothing
    // above: held to it, a raise would go out as a check or a fold. The
    // stack is then the most a raise can go to.
    const qint64 upper =
        t.minimumRaise > 0 && t.maximumRaise <= 0 ? t.playerBalance + t.playerAlreadyBet : t.maximumRaise;
    RaiseLimits l{t.minimumRaise, upper, {}};
    if (t.minimumRaise > 0 && potLimit) {
        // The pot caps the raise only when it reaches the minimum: a pot of 600 cuts a maximum of
        // 1000 to 600, while a pot of 120 under a minimum of 200 is noted and not applied.
        if (t.potValue >= t.minimumRaise)
            l.upper = std::min(l.upper, t.potValue);
        else
            l.contradiction = QStringLiteral("the pot %1 is below the minimum raise %2")
                                  .arg(t.potValue)
                                  .arg(t.minimumRaise);
    }
    if (l.upper < l.lower) {
        if (t.minimumRaise > 0) {
            if (!l.contradiction.isEmpty())
                l.contradiction += QStringLiteral(", ");
            l.contradiction += QStringLiteral("the maximum raise %1 is below the minimum raise %2")
                                   .arg(upper)
                                   .arg(t.minimumRaise);
        }
        // A stack short of the minimum raise goes all in; an empty one leaves
        // the minimum, which the server judges.
        if (l.upper > 0 || t.minimumRaise <= 0)
            l.lower = l.upper;
        else
            l.upper = l.lower;
    }
    return l;
}

// The amount must be covered by the stack alone, chips already bet not counted, and lie within the
// limits, both ends included. With limits 200 to 800 and a stack of 500, 400 is offered and 600 is
// not.
bool BetManager::presetAvailable(qint64 amount) const
{
    const PlayerTurnChange* t = turn();
    const auto l = limits();
    return t && l && t->playerBalance >= amount && amount >= l->lower && l->upper >= amount;
}

bool BetManager::twoBBAvailable() const
{
    return presetAvailable(twoBBVal());
}

bool BetManager::threeBBAvailable() const
{
    return presetAvailable(threeBBVal());
}

bool BetManager::oneHalfAvailable() const
{
    return presetAvailable(oneHalfBetValue());
}

bool BetManager::threeFoursAvailable() const
{
    return presetAvailable(threeFoursBetValue());
}

bool BetManager::potAvailable() const
{
    const PlayerTurnChange* t = turn();
    return t && presetAvailable(t->potValue);
}

// ---- Amount controls

void BetManager::refresh()
{
    const PlayerTurnChange* t = turn();
    // The open turn may be another player's; the amount is then left as it was.
    if (!t || !UserManager::shared().isMyid(t->playerID))
        return;
    const RaiseLimits l = *limits();
    if (!l.contradiction.isEmpty())
        debugPrintPretty(this, QStringLiteral("Turn of table %1: %2; raises go from %3 to %4")
                                   .arg(t->tableID)
                                   .arg(l.contradiction)
                                   .arg(l.lower)
                                   .arg(l.upper));
    // With no minimum raise the starting amount is the turn's maximum raise, not the lower limit,
    // which would be 0 or less.
    setCurrentBetValue(t->minimumRaise == 0 ? t->maximumRaise : l.lower);
}

qint64 BetManager::step(bool up) const
{
    const qint64 b = blind();
    // Without a blind there is no grid: the amount moves by one unit.
    if (b == 0)
        return 1;
    // One blind; an amount whose quotient does not multiply back exactly
    // moves by the (truncated) difference instead.
    const double c = double(currentBetValue_);
    const double q = (c / double(b)) * double(b);
    if (q == c)
        return b;
    return toInt(up ? q - c : c - q).value_or(0);
}

void BetManager::plusTapped()
{
    const auto l = limits();
    if (!l)
        return;
    // The step is added first and cut back after, so near the top two changes are posted: from 950
    // with a step of 100 and an upper limit of 1000, observers get 1050 and then 1000.
    setCurrentBetValue(currentBetValue_ + step(true));
    if (l->upper < currentBetValue_)
        setCurrentBetValue(l->upper);
}

void BetManager::minusTapped()
{
    const auto l = limits();
    if (!l)
        return;
    // Taken before the amount changes, because step() reads the current amount.
    const qint64 down = step(false);
    printConsole(QStringLiteral("Removing step: ") + QString::number(down));
    setCurrentBetValue(currentBetValue_ - down);
    if (currentBetValue_ < l->lower)
        setCurrentBetValue(l->lower);
}

void BetManager::handleSliderMovedToPercentage(double p)
{
    const auto l = limits();
    if (!l)
        return;
    // Both ends are set exactly, without rounding to blinds, so limits that are no multiple of the
    // blind can still be reached.
    if (p == 0) {
        setCurrentBetValue(l->lower);
        return;
    }
    if (p == 100) {
        setCurrentBetValue(l->upper);
        return;
    }
    // Elsewhere the position is rounded to the nearest whole blind: 25 percent of 200 to 1000 is
    // 400, which a blind of 30 turns into 13 * 30 = 390.
    const double L = (double(l->upper) - double(l->lower)) * p / 100 + double(l->lower);
    const qint64 b = blind();
    // Without a blind the amount is the nearest unit.
    const double U = b != 0 ? double(b) * std::round(L / double(b)) : std::round(L);
    printConsole(QStringLiteral("Slider moved to percentage: ") + QString::number(p));
    printConsole(QStringLiteral("Previous Bet Value was: ") + QString::number(L));
    qint64 amount = 0;
    // Rounding can step past a limit, so the result is held to both before it is converted to an
    // integer; a value that is not finite takes the upper limit.
    if (!std::isfinite(U) || U >= double(l->upper))
        amount = l->upper;
    else if (U <= double(l->lower))
        amount = l->lower;
    else
        amount = toInt(U).value_or(l->upper);
    setCurrentBetValue(amount);
}

void BetManager::minTap()
{
    const PlayerTurnChange* t = turn();
    if (!t)
        return;
    // With no minimum raise this takes the minimum bet, where refresh() starts at the maximum
    // raise.
    setCurrentBetValue(t->minimumRaise == 0 ? t->minimumBet : limits()->lower);
}

void BetManager::maxTap(const TurnToken& drawn)
{
    const auto table = tableData();
    const PlayerTurnChange* t = turn();
    if (!table || !t)
        return;
    if (table->isPotLimit()) {
        // A turn without a positive maximum is bounded by the stack.
        const qint64 maximum = t->maximumRaise > 0 ? t->maximumRaise : t->playerBalance + t->playerAlreadyBet;
        // The smallest of maximum, pot and total stack: with a maximum of 1000, a pot of 600, a
        // stack of 450 and 50 already in, the result is 500.
        const qint64 pot = maximum < t->potValue ? maximum
                                                 : std::min(t->playerBalance + t->playerAlreadyBet, t->potValue);
        // A pot below the minimum raise would offer a raise the server refuses.
        setCurrentBetValue(raiseLimits(*t, true).clamp(pot));
    } else if (table->isFixedLimit()) {
        // In fixed limit the tap also sends the bet at once. The amount has to be set first, since
        // betAction() reads it from there.
        setCurrentBetValue(t->studRaiseValue);
        betAction(drawn);
    } else {
        setCurrentBetValue(limits()->upper);
    }
}

void BetManager::oneHalfTapped()
{
    setCurrentBetValue(oneHalfBetValue());
}

void BetManager::threeFoursTapped()
{
    setCurrentBetValue(threeFoursBetValue());
}

void BetManager::potTapped()
{
    if (const PlayerTurnChange* t = turn())
        setCurrentBetValue(t->potValue);
}

void BetManager::allInTapped()
{
    // Raise amounts include what the player already has in this round, so a stack of 450 with 50
    // in gives 500. Where the limits are tighter, betAction() cuts it down.
    if (const PlayerTurnChange* t = turn())
        setCurrentBetValue(t->playerBalance + t->playerAlreadyBet);
}

void BetManager::betTwoBigBlinds()
{
    if (tableData())
        setCurrentBetValue(twoBBVal());
}

void BetManager::betThreeBigBlinds()
{
    if (tableData())
        setCurrentBetValue(threeBBVal());
}

// ---- Typed amount

BetManager::TypedBet BetManager::typedBet(const QString& text) const
{
    const auto table = tableData();
    const PlayerTurnChange* t = turn();
    if (!table || !t)
        return {false, std::nullopt, std::nullopt, {}};
    const auto typed = TypedAmount::units(text, currency(*table).multiplier, TypedAmount::Commas::groupingOrDecimal,
                                          TypedAmount::Fraction::exact);
    if (!typed)
        return {false, std::nullopt, std::nullopt, {}};
    if (table->isFixedLimit())
        return {};
    const RaiseLimits l = raiseLimits(*t, table->isPotLimit());
    // Too high an amount is lowered to the upper limit, not refused. With limits 200 to 800 and a
    // stack of 1000, 900 becomes 800 and 150 is refused; the refusal still carries the typed
    // amount and the limits.
    const qint64 amount = std::min(*typed, l.upper);
    if (amount >= t->playerBalance || amount < l.lower)
        return {false, std::nullopt, typed, l};
    return {true, amount, typed, l};
}

// ---- Actions

void BetManager::sendBid(const TurnToken& drawn, qint64 amount)
{
    // The bar acts only on a table it has read the snapshot of.
    const auto table = tableData();
    if (!table || !table->info)
        return;
    // Listeners hear of a decision that went out or failed to go out; the other two outcomes end
    // without a signal.
    switch (TableManager::shared().betOnTableID(drawn, amount)) {
    case TableManager::BidOutcome::sent:
        emit decisionSent();
        break;
    case TableManager::BidOutcome::notSent:
        emit decisionNotSent();
        break;
    case TableManager::BidOutcome::turnPlayed:
    case TableManager::BidOutcome::notMeant:
        break;
    }
}

void BetManager::callAction(const TurnToken& drawn)
{
    // The call the control showed: the token's, not whatever turn is open.
    const bool callIsAllIn = drawn.call == -1 && drawn.alreadyIn != -1;
    sendBid(drawn, callIsAllIn ? drawn.maximumRaise : drawn.call);
}

void BetManager::betAction(const TurnToken& drawn)
{
    const PlayerTurnChange* t = turn();
    if (!t)
        return;
    const auto l = limits();
    if (!l)
        return;
    // This clamp is what holds unchecked presets to the limits: with limits 200 to 800, a stored
    // 1200 is sent as 800.
    const qint64 amount = l->clamp(currentBetValue_);
    // A bet is never sent as a check (0) or a fold (-1).
    if (amount <= 0) {
        debugPrintPretty(this, QStringLiteral("Turn of table %1: a bet of %2 is no bet; not sent")
                                   .arg(t->tableID)
                                   .arg(amount));
        return;
    }
    sendBid(drawn, amount);
}

void BetManager::foldAction(const TurnToken& drawn)
{
    sendBid(drawn, -1);
}

std::optional<TurnToken> BetManager::turnNow() const
{
    const auto table = tableData();
    return table ? TurnToken::of(*table) : std::nullopt;
}

// Unlike turnNow(), gives a token only while the table shows its betting buttons.
std::optional<TurnToken> BetManager::openTurn() const
{
    const auto table = tableData();
    if (!table || !table->showBettingButtons())
        return std::nullopt;
    return TurnToken::of(*table);
}

// Asks for confirmation only when checking would cost nothing and the player's setting wants the
// warning; otherwise the fold goes out directly.
void BetManager::foldTapped(const TurnToken& drawn)
{
    // Free to check by what the control showed.
    const bool checkIsFree = drawn.call == 0 || drawn.call == drawn.alreadyIn;
    if (!checkIsFree || !Settings::shared().warnWhenFolding()) {
        foldAction(drawn);
        return;
    }
    // The alert can outlive this object, so the answer goes through a guarded pointer that turns
    // null on destruction; the token is captured by value for the same reason.
    QPointer<BetManager> self(this);
    AlertRequest question;
    question.title = clean(QStringLiteral("TEXT.CONFIRMFOLD"));
    question.message = LocalizationKeys::wantToFold();
    question.okTitle = LocalizationKeys::fold();
    question.cancelTitle = LocalizationKeys::cancel();
    // The answer folds the turn asked about; one that came after that turn
    // ended folds nothing.
    question.onOk = [self, drawn] {
        if (self)
            self->foldAction(drawn);
    };
    presentAlert(std::move(question));
}

} // namespace tessaly
