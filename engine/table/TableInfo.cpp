/*
 * Builds one table's picture from a server snapshot and answers questions about its seats. The
 * constructor parses seats and pots and passes each through the clamps, so an amount that cannot
 * be shown becomes 0 before anything adds it up. Seat lookups go through the real index, the place
 * in players, and the user's own seat is found by the id of the current account. The pointers they
 * return lead into players and hold only until that list is changed or replaced.
 */
#include "engine/table/TableInfo.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Logger.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentPlayer.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableConsole.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace tessaly {

namespace {

std::optional<qint64> userId()
{
    const auto& user = UserManager::shared().currentUser();
    return user ? std::optional<qint64>(user->id) : std::nullopt;
}

void clampAmount(qint64& amount, const JsonReader& sent, qint64 tableId, const char* message, const char* place,
                 qsizetype index, const char* what)
{
    const bool negative = amount < 0;
    // A negative amount is the plain case: -50 is logged and becomes 0. A parsed 0 is suspect when
    // the message held a number that does not fit an integer, so that one is logged as it was
    // sent. A real 0 or a missing value passes quietly.
    if (!negative && (amount != 0 || !sent.isNumber() || sent.toOptionalInt()))
        return;
    static const QString className = runtimeClassName(typeid(TableInfo));
    debugPrintPretty(className, QStringLiteral("Table %1: the %2's %3 %4 %5 is %6; shown as 0")
                                    .arg(tableId)
                                    .arg(QLatin1StringView(message), QLatin1StringView(place))
                                    .arg(index)
                                    .arg(QLatin1StringView(what))
                                    .arg(negative ? QString::number(amount) : sent.toText()));
    amount = 0;
}

} // namespace

void clampSeatAmounts(Player& player, const JsonReader& sent, qint64 tableId, const char* message, qsizetype index)
{
    clampAmount(player.money, sent["Money"], tableId, message, "seat", index, "stack");
    clampAmount(player.moneyBid, sent["MoneyBid"], tableId, message, "seat", index, "bet");
    clampAmount(player.moneyBidTotal, sent["MoneyBidTotal"], tableId, message, "seat", index, "bets in the hand");
}

void clampPotAmounts(PotDetail& pot, const JsonReader& sent, qint64 tableId, const char* message, qsizetype index)
{
    clampAmount(pot.amount, sent["Amount"], tableId, message, "pot", index, "amount");
    clampAmount(pot.amountRake, sent["AmountRake"], tableId, message, "pot", index, "rake");
}

TableInfo::TableInfo(const JsonReader& json)
    : tableID(json["Id"].toInt())
    , IdTournament(json["IdTournament"].isNumber() ? json["IdTournament"].toOptionalInt() : std::nullopt)
    , status(json["Status"].toInt())
    , publicCards(Card::cardsOf(json["PublicCards"]))
    , bountyPotRing(json["BountyPotRing"].toInt())
    , handNumber_(json["HandNumber"].toInt())
{
    const QList<JsonReader> seats = json["Players"].toList();
    players.reserve(seats.size());
    for (const JsonReader& seat : seats) {
        // The seat is added before it is clamped, so size() - 1 is its real index in the log line.
        // The reference is used only until the next seat is added.
        Player& player = players.emplace_back(seat);
        clampSeatAmounts(player, seat, tableID, "snapshot", players.size() - 1);
    }
    const QList<JsonReader> pots = json["PotsDetails"].toList();
    potDetails.reserve(pots.size());
    for (const JsonReader& pot : pots) {
        PotDetail& detail = potDetails.emplace_back(pot);
        clampPotAmounts(detail, pot, tableID, "snapshot", potDetails.size() - 1);
    }
}

void TableInfo::setHandNumber(qint64 number)
{
    printHandFlow(this, [number] { return QStringLiteral("Setting hand number: ") + QString::number(number); });
    // Going from 41 to 42 remembers 41; setting 42 again keeps 41 instead of overwriting it with
    // 42.
    if (number != handNumber_)
        previousHandID = handNumber_;
    handNumber_ = number;
}

void TableInfo::clearHandCards()
{
    potDetails.clear();
    publicCards.clear();
    tableCardsT1.clear();
    tableCardsT2.clear();
    handStrength.reset();
}

bool TableInfo::imPlaying() const
{
    return myPlayer() != nullptr;
}

std::optional<CardList> TableInfo::myCards() const
{
    const Player* me = myPlayer();
    if (!me)
        return std::nullopt;
    // One hidden card hides the whole hand: the caller gets an empty list, which differs from the
    // nullopt of a user without a seat.
    if (!me->cards || std::any_of(me->cards->cbegin(), me->cards->cend(), [](const auto& card) { return !card; }))
        return CardList{};
    return me->cards;
}

bool TableInfo::imInTheHand() const
{
    const Player* me = myPlayer();
    return me && me->holdsCards() && !me->hasFolded;
}

std::optional<qsizetype> TableInfo::getIndexOfPlayerID(qint64 playerId) const
{
    const auto real = getRealIndexOfPlayerID(playerId);
    if (!real)
        return std::nullopt;
    // A fakeIndex of -1 means the seat is not rotated, so its real index is where it is drawn.
    const qint64 fake = players.at(*real).fakeIndex;
    return fake != -1 ? qsizetype(fake) : *real;
}

std::optional<qsizetype> TableInfo::getRealIndexOfPlayerID(qint64 playerId) const
{
    for (qsizetype i = 0; i < players.size(); ++i) {
        if (players.at(i).id == playerId)
            return i;
    }
    return std::nullopt;
}

const Player* TableInfo::getPlayerById(qint64 playerId) const
{
    const auto index = getRealIndexOfPlayerID(playerId);
    return index ? &players.at(*index) : nullptr;
}

Player* TableInfo::getPlayerById(qint64 playerId)
{
    // The object is not const here, so the cast merely takes off the const that the shared lookup
    // added.
    return const_cast<Player*>(std::as_const(*this).getPlayerById(playerId));
}

const Player* TableInfo::myPlayer() const
{
    const auto id = userId();
    return id ? getPlayerById(*id) : nullptr;
}

Player* TableInfo::myPlayer()
{
    return const_cast<Player*>(std::as_const(*this).myPlayer());
}

const Player* TableInfo::getPlayerByIndex(qint64 index) const
{
    if (index < 0 || index >= players.size())
        return nullptr;
    // An index inside the list can still name an empty seat, which is told by its id 0 and
    // answered with null.
    const Player& seat = players.at(index);
    return seat.id != 0 ? &seat : nullptr;
}

Player* TableInfo::getPlayerByIndex(qint64 index)
{
    return const_cast<Player*>(std::as_const(*this).getPlayerByIndex(index));
}

bool TableInfo::isPlaying() const
{
    // A single unfolded hand is not play: at least two seats must still hold cards.
    return std::count_if(players.cbegin(), players.cend(),
                         [](const Player& seat) { return seat.holdsCards() && !seat.hasFolded; }) > 1;
}

qsizetype TableInfo::getTotalPlayers() const
{
    return std::count_if(players.cbegin(), players.cend(), [](const Player& seat) { return seat.id != 0; });
}

void TableInfo::updatePlayersBountyWithInfo(const TournamentInfo& tournament) const
{
    // The bounties are written to the open table found through TableManager, not to the object the
    // method is called on, which is why it can be const.
    const auto& tables = TableManager::shared().activeTables;
    const auto table = std::find_if(tables.cbegin(), tables.cend(), [&](const auto& model) {
        return model->info && model->info->IdTournament == tournament.id;
    });
    if (table == tables.cend())
        return;
    for (Player& seat : (*table)->info->players) {
        // A seat whose player is not in the tournament's list keeps the bounty it had.
        const auto entry = std::find_if(tournament.players.cbegin(), tournament.players.cend(),
                                        [&](const auto& player) { return player && player->IdPlayer == seat.id; });
        if (entry != tournament.players.cend())
            seat.bounty = (*entry)->Bounty;
    }
}

} // namespace tessaly
