/*
 * Answers questions about a recorded hand by scanning its stored messages from the start on each
 * call, with nothing cached. Seats are built from the "InfoPlayer" events first and then given
 * hole cards, while winners and board both hang on the first event that carries one of three
 * winner codes. A recording without such an event gives no winners and an empty board.
 */
#include "engine/table/ReplayerSummary.h"

#include "engine/account/UserManager.h"
#include "engine/connection/Card.h"
#include "engine/connection/ServerMessage.h"
#include "engine/foundation/JsonReader.h"

namespace tessaly {

namespace {

CardList cardsOfEvent(const QJsonObject& event)
{
    return Card::cardsOf(JsonReader(event)["Cards"]);
}

} // namespace

// The pointer returned leads into events, so it holds only until that list is changed.
const QJsonObject* ReplayerSummary::firstEventNamed(const QString& name) const
{
    for (const QJsonObject& event : events) {
        if (event.value(QStringLiteral("MsgTypeLog")).toString() == name)
            return &event;
    }
    return nullptr;
}

const QJsonObject* ReplayerSummary::firstWinnerEvent() const
{
    // The log name is not used here: the numeric "MsgType" decides, and a missing or fractional
    // one matches none of the three codes.
    for (const QJsonObject& event : events) {
        const std::optional<qint64> type = JsonReader(event)["MsgType"].toWholeNumber();
        if (type == qint64(ServerMessage::WinnerByFold) || type == qint64(ServerMessage::WinnerByStrongestHand) ||
            type == qint64(ServerMessage::WinnerSplit))
            return &event;
    }
    return nullptr;
}

QList<Player> ReplayerSummary::getPlayers() const
{
    QList<Player> players;
    for (const QJsonObject& event : events) {
        if (event.value(QStringLiteral("MsgTypeLog")).toString() == QLatin1String("InfoPlayer"))
            players.append(Player(JsonReader(event)["PlayerData"]));
    }
    const QJsonObject* dealt = firstEventNamed(QStringLiteral("SendAllCardsToPlayer"));
    const QJsonObject* revealed = firstEventNamed(QStringLiteral("RevealCard"));
    for (Player& player : players) {
        if (UserManager::shared().isMyid(player.id))
            player.cards = dealt ? std::optional<CardList>(cardsOfEvent(*dealt)) : std::nullopt;
        else
            player.cards = revealed ? std::optional<CardList>(cardsOfEvent(*revealed)) : std::nullopt;
    }
    return players;
}

QList<Player> ReplayerSummary::getWinners() const
{
    const QJsonObject* winner = firstWinnerEvent();
    if (!winner)
        return {};
    const qint64 winnerId = JsonReader(*winner)["IdPlayer"].toInt();
    QList<Player> winners;
    // A winner is found among the rebuilt seats, so an id that no "InfoPlayer" event carried gives
    // an empty list.
    for (const Player& player : getPlayers()) {
        if (player.id == winnerId)
            winners.append(player);
    }
    return winners;
}

CardList ReplayerSummary::getTableCards() const
{
    const QJsonObject* winner = firstWinnerEvent();
    return winner ? cardsOfEvent(*winner) : CardList{};
}

} // namespace tessaly
