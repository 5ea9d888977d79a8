/*
 * Turns one turn message into bet limits, stack, pot and time to act, then runs the countdown for
 * it. The constructor first reads the amounts, then checks them and records any problem in
 * refusal; an accepted turn goes through holdToStack, which lowers its call and raises to what the
 * player holds. Later calls such as allowsBid rely on those adjusted limits. runTimer counts
 * timeLeft down and leaves timeToPlay alone, and both the steps and the end of the countdown reach
 * the owner through onTimeChange.
 */
#include "engine/table/PlayerTurnChange.h"

#include "engine/account/UserManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/Logger.h"
#include "engine/table/TableBounds.h"
#include "engine/table/TableConsole.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tessaly {

namespace {

const QString className = QStringLiteral("tessaly.PlayerTurnChange");

// Adds without wrapping round. A sum can overflow only when both numbers have the same sign, so
// the sign of b alone tells which limit to return.
qint64 saturatedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

using K = MessageFields;

} // namespace

PlayerTurnChange::PlayerTurnChange(const MessageFields& json)
    : tableID(json[K::IdTable].toInt())
    , playerID(json[K::IdPlayer].toInt())
    , minimumBet(json[K::Value].toInt())
    , minimumRaise(json[K::Value2].toInt())
    , maximumRaise(json[K::Value3].toInt())
    , countdown(tableID, playerID)
{
    // The list is walked once rather than looked into per element.
    std::array<JsonReader, 8> values;
    std::size_t count = 0;
    // Elements past the eighth are dropped, and a shorter list leaves default readers in the
    // remaining places, so the fixed indexes below stay within the array.
    forEachElement(json[K::Values], [&values, &count](const JsonReader& element) {
        if (count < values.size())
            values[count++] = element;
    });
    const auto value = [&values](std::size_t index) -> const JsonReader& { return values[index]; };
    playerBalance = value(0).toInt();
    playerAlreadyBet = value(1).toInt();
    chipsMovedToPot = value(2).toInt();
    potValue = value(3).toInt();
    highestBet = value(4).toInt();
    isBringIn = value(6).toInt() == 1;
    studRaiseValue = value(7).toInt();
    const auto siteTime = getTimeToPlay(GameSpeedType::medium);
    const double siteDefault = siteTime ? double(*siteTime) : fallbackTurnSeconds;
    // Holds the site's time until runTimer replaces it; the time sent with the turn goes to
    // timeToPlay.
    timeLeft = siteDefault;
    // The server's clients read the time at single precision.
    const JsonReader sentTime = value(5);
    // A time that is not a JSON number counts as not sent, and the site's time is used instead.
    const auto sent = sentTime.isNumber() ? sentTime.toSinglePrecision() : std::nullopt;
    timeToPlay = sent.value_or(siteDefault);

    // The stack and what is in front of the player are chips he owns; the
    // turn's call and raises past his stack are held to it below.
    const struct {
        const char* key;
        JsonReader amount;
        bool owned;
    } amounts[] = {
        {"Value", json[K::Value], false},        {"Value2", json[K::Value2], false},
        {"Value3", json[K::Value3], false},      {"balance", value(0), true},
        {"already bet", value(1), true},         {"moved to the pot", value(2), false},
        {"pot", value(3), false},                {"highest bet", value(4), false},
        {"stud raise", value(7), false},
    };
    QStringList problems;
    for (const auto& [key, amount, owned] : amounts)
        if (QString problem = amountProblem(key, amount, owned); !problem.isEmpty())
            problems << problem;
    // A call below what the player has in already would take chips back.
    if (problems.isEmpty() && minimumBet > 0 && minimumBet < playerAlreadyBet)
        problems << QStringLiteral("the call %1 is below the %2 the player has in").arg(minimumBet).arg(playerAlreadyBet);
    // Problems are gathered rather than stopping at the first, so the text names them all. The
    // call check above it runs only on amounts that passed: a call of 50 with 80 already in is
    // refused, while 0 and -1 are left alone.
    refusal = problems.join(QStringLiteral(", "));
    // A refused turn keeps its amounts as they were sent.
    if (refusal.isEmpty())
        holdToStack();
}

void PlayerTurnChange::holdToStack()
{
    // Without a stack the turn says nothing of what the player holds.
    if (playerBalance <= 0)
        return;
    // Limits count the chips already in front of the player, so they are compared with stack plus
    // bet. With 300 behind and 200 in, he holds 500: a call of 800 and a minimum raise of 1600
    // both become 500, and a maximum raise of 400 stays.
    const qint64 holds = allInValue();
    QStringList held;
    const std::pair<const char*, qint64*> amounts[] = {
        {"call", &minimumBet}, {"minimum raise", &minimumRaise}, {"maximum raise", &maximumRaise},
        {"stud raise", &studRaiseValue}};
    for (const auto& [name, amount] : amounts) {
        // The special values 0 and -1 pass here unchanged, so a free check and all-in-or-fold keep
        // their meaning.
        if (*amount <= holds)
            continue;
        held << QStringLiteral("%1 %2").arg(QLatin1StringView(name)).arg(*amount);
        *amount = holds;
    }
    if (!held.isEmpty())
        debugPrintPretty(className, QStringLiteral("Table %1: the turn of player %2 asks more than the %3 he holds "
                                                   "(%4); held to that all in")
                                        .arg(tableID)
                                        .arg(playerID)
                                        .arg(holds)
                                        .arg(held.join(QStringLiteral(", "))));
}

PlayerTurnChange::~PlayerTurnChange()
{
    printHandFlow(className, QStringLiteral("PlayerTurnChange: Reclaiming memory"));
}

bool PlayerTurnChange::isHigherThanThreeFourth() const
{
    // Divided first so that a huge pot cannot overflow.
    const qint64 threeFourths = potValue / 4 * 3 + (potValue % 4) * 3 / 4;
    // The split gives three fourths rounded down: a pot of 10 makes 2 * 3 + 2 * 3 / 4 = 7. True
    // means that bet is out of reach, being above the stack or below the minimum raise.
    return playerBalance < threeFourths || threeFourths < minimumRaise;
}

qint64 PlayerTurnChange::allInValue() const
{
    return saturatedSum(playerBalance, playerAlreadyBet);
}

bool PlayerTurnChange::allowsBid(qint64 amount) const
{
    if (amount == -1)
        return true;
    if (amount == 0)
        return isCheck();
    // The call and the largest raise count beside the all in because a turn without a stack is not
    // held to it: with no stack, 100 in and a call of 400, a bid of 400 must still pass. Amounts
    // below -1 fail the first test.
    return amount > 0 && amount <= std::max({minimumBet, maximumRaise, allInValue()});
}

void PlayerTurnChange::runTimer(std::optional<double> value)
{
    // Cancelled first, so the old countdown cannot act on the new timeLeft. A value marks the time
    // bank even when it is 0; a restart without one begins again from the full timeToPlay.
    countdown.cancel();
    timeBank = value.has_value();
    timeLeft = value.value_or(timeToPlay);
    printHandFlow(className, QStringLiteral("PlayerTurnChange: Creating timer"));
    // The callbacks hold this, which is why the turn cannot be copied. The end goes through
    // stopTimer, whose own report is the second one on the last step.
    countdown.start(&timeLeft, [this] { report(); }, [this] { stopTimer(); });
}

void PlayerTurnChange::stopTimer()
{
    printHandFlow(className, QStringLiteral("PlayerTurnChange: Stopping timer."));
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
    // A highest bet of 500 with 200 already in leaves 300. The lower bound on alreadyBet is there
    // because negating the smallest qint64 would overflow.
    return AmountText::units(saturatedSum(highestBet, -qMax(alreadyBet, -std::numeric_limits<qint64>::max())), currency,
                             currency.isTourney(), false);
}

} // namespace tessaly
