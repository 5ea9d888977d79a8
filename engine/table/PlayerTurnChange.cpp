#include "engine/table/PlayerTurnChange.h"

#include "engine/account/AmountText.h"
#include "engine/account/Currency.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/JsonFields.h"
#include "engine/foundation/Logger.h"

#include <limits>

namespace tessaly {

namespace {

const QString className = QStringLiteral("tessaly.PlayerTurnChange");

qint64 saturatedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// A turn arrives for every action at every table: its keys are found in one
// pass rather than one lookup each.
namespace K {
enum : int { IdTable, IdPlayer, Value, Value2, Value3, Values };
} // namespace K

const JsonFields::Keys& turnKeys()
{
    static const JsonFields::Keys keys{"IdTable", "IdPlayer", "Value", "Value2", "Value3", "Values"};
    return keys;
}

} // namespace

PlayerTurnChange::PlayerTurnChange(const JsonReader& json) : PlayerTurnChange(JsonFields(turnKeys(), json)) {}

PlayerTurnChange::PlayerTurnChange(const JsonFields& json)
    : tableID(json[K::IdTable].toInt())
    , playerID(json[K::IdPlayer].toInt())
    , minimumBet(json[K::Value].toInt())
    , minimumRaise(json[K::Value2].toInt())
    , maximumRaise(json[K::Value3].toInt())
    , playerAlreadyBet(json[K::Values][1].toInt())
    , chipsMovedToPot(json[K::Values][2].toInt())
    , potValue(json[K::Values][3].toInt())
    , highestBet(json[K::Values][4].toInt())
    , playerBalance(json[K::Values][0].toInt())
    , isBringIn(json[K::Values][6].toInt() == 1)
    , studRaiseValue(json[K::Values][7].toInt())
    , countdown(tableID, playerID)
{
    const auto siteTime = getTimeToPlay(GameSpeedType::medium);
    const double siteDefault = siteTime ? double(*siteTime) : fallbackTurnSeconds;
    timeLeft = siteDefault;
    // The server's clients read the time at single precision.
    const JsonReader sentTime = json[K::Values][5];
    const auto sent = sentTime.isNumber() ? sentTime.toSinglePrecision() : std::nullopt;
    timeToPlay = sent.value_or(siteDefault);
}

PlayerTurnChange::~PlayerTurnChange()
{
    debugPrintPretty(className, QStringLiteral("PlayerTurnChange: Reclaiming memory"));
}

bool PlayerTurnChange::isHigherThanThreeFourth() const
{
    // Divided first so that a huge pot cannot overflow.
    const qint64 threeFourths = potValue / 4 * 3 + (potValue % 4) * 3 / 4;
    return playerBalance < threeFourths || threeFourths < minimumRaise;
}

qint64 PlayerTurnChange::allInValue() const
{
    return saturatedSum(playerBalance, playerAlreadyBet);
}

void PlayerTurnChange::runTimer(std::optional<double> value)
{
    countdown.cancel();
    timeBank = value.has_value();
    timeLeft = value.value_or(timeToPlay);
    debugPrintPretty(className, QStringLiteral("PlayerTurnChange: Creating timer"));
    countdown.start(&timeLeft, [this] { report(); }, [this] { stopTimer(); });
}

void PlayerTurnChange::stopTimer()
{
    debugPrintPretty(className, QStringLiteral("PlayerTurnChange: Stopping timer."));
    countdown.cancel();
    timeLeft = 0;
    report();
}

void PlayerTurnChange::report() const
{
    if (onTimeChange)
        onTimeChange();
}

bool PlayerTurnChange::isMine() const
{
    return UserManager::shared().isMyid(playerID);
}

QString PlayerTurnChange::getCallValueString(const Currency& currency, qint64 alreadyBet) const
{
    return AmountText::units(saturatedSum(highestBet, -qMax(alreadyBet, -std::numeric_limits<qint64>::max())), currency,
                             currency.isTourney(), false);
}

} // namespace tessaly
