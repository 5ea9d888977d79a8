/*
 * Builds the lines of the dealer chat from server messages and table events. Lines about a seated
 * player go through seatOf, which finds the open table and the player; when either is missing, no
 * line is made and the caller gets nothing. Amounts are then formatted in that table's currency
 * and put into a localised phrase, with card images appended where the event shows cards. Lines
 * about the game itself carry the game's name as speaker and need no seat.
 */
#include "engine/table/DealerChatItem.h"

#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatus.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <algorithm>

namespace tessaly {

namespace {

// Borrows and owns nothing: both references point into the open table, so a Seat is used within
// the call that asked for it and is not stored.
struct Seat {
    const ActiveTableModel& table;
    const Player& player;
};

// The open table, its snapshot and the seated player a message is about.
std::optional<Seat> seatOf(qint64 tableId, qint64 playerId)
{
    const auto table = TableManager::shared().activeTableWithId(tableId);
    if (!table || !table->info)
        return std::nullopt;
    const Player* player = table->info->getPlayerById(playerId);
    // A player record with id 0 counts as nobody, just like a missing one.
    if (!player || player->id == 0)
        return std::nullopt;
    return Seat{*table, *player};
}

// "2.50 $": server units in the table's currency; plain units when the skin
// does not know the currency.
QString amountText(const ActiveTableModel& table, qint64 units, bool isTournament)
{
    // A table without a summary takes the same path as an unknown currency, so the line still
    // appears, without a symbol.
    const auto currency = table.summary ? table.summary->currencyVal() : std::nullopt;
    if (!currency)
        return AmountText::units(units, 1, 0, isTournament, true);
    return AmountText::units(units, *currency, isTournament, true) + AmountText::symbolSuffix(*currency);
}

bool playsTournamentChips(const ActiveTableModel& table)
{
    // Every model type except ring counts as tournament chips; a table with no summary yet counts
    // as ring.
    return table.summary && table.summary->modelType != LobbyModelType::ring;
}

// Lines are written in the language chosen when they are made: a line
// already in the chat is a record of its moment and keeps its words.
using Keys = LocalizationKeys;

QString withAmount(const QString& phrase, const QString& amount)
{
    // Works on a copy because replace changes the string in place. A phrase without the marker
    // comes back unchanged.
    return QString(phrase).replace(QStringLiteral("#amount"), amount);
}

std::optional<QString> actionText(ServerMessage kind, const QString& amount)
{
    // Fold, check and all-in ignore the amount, as their phrases take none. Message kinds not
    // listed here give nothing, which is how playerAction filters out messages that are no table
    // action; a new action needs a case here to reach the chat.
    switch (kind) {
    case ServerMessage::Fold: return Keys::dealerFolded();
    case ServerMessage::BidAnte: return withAmount(Keys::dealerAnte(), amount);
    case ServerMessage::BidSmallBlind: return withAmount(Keys::dealerSmallBlind(), amount);
    case ServerMessage::BidBigBlind: return withAmount(Keys::dealerBigBlind(), amount);
    case ServerMessage::BidCheck: return Keys::dealerChecked();
    case ServerMessage::BidBet: return withAmount(Keys::dealerBets(), amount);
    case ServerMessage::BidCall: return withAmount(Keys::dealerCalled(), amount);
    case ServerMessage::BidRaise: return withAmount(Keys::dealerRaised(), amount);
    case ServerMessage::BidAllIn: return Keys::dealerAllIn();
    case ServerMessage::BidRock: return withAmount(Keys::dealerRock(), amount);
    case ServerMessage::BidStraddle: return withAmount(Keys::dealerStraddle(), amount);
    case ServerMessage::BountyRingCollect: return withAmount(Keys::dealerPostsBounty(), amount);
    case ServerMessage::BountyRingAward: return withAmount(Keys::dealerWonBounty(), amount);
    default: return std::nullopt;
    }
}

} // namespace

StyledText::Style DealerChatItem::defaultAttributes()
{
    return {QStringLiteral("Arial"), 12, QColor(Qt::white)};
}

StyledText::Style DealerChatItem::separatorAttributes()
{
    return {QStringLiteral("Arial"), 14, QColor(QStringLiteral("#FF9800"))};
}

QColor DealerChatItem::colorForPlayerIndex(qint64 index)
{
    static const QColor colors[] = {
        QColor(41, 182, 246), QColor(239, 83, 80),  QColor(255, 167, 38), QColor(102, 187, 106), QColor(171, 71, 188),
        QColor(255, 238, 88), QColor(236, 64, 122), QColor(92, 107, 192), QColor(38, 198, 218),
    };
    // The palette holds nine colours, for index 0 to 8; -1 or 9 gets the fallback colour instead
    // of reading past the array.
    if (index < 0 || index >= qint64(std::size(colors)))
        return QColor(212, 225, 87);
    return colors[index];
}

QColor DealerChatItem::tableEventColor()
{
    return QColor(76, 175, 80);
}

void DealerChatItem::appendCards(StyledText& text, const CardList& cards)
{
    for (const auto& card : cards) {
        // Lists may hold null entries; these are skipped, so the line shows fewer images than the
        // list has entries.
        if (card)
            text.appendImage(card->getChatSizeCardImageName(), cardImageHeight, Card::readerName(card.get()));
    }
}

DealerChatItem DealerChatItem::gameLine(const QString& line)
{
    StyledText text;
    text.append(line, defaultAttributes());
    return DealerChatItem(Keys::dealerGame(), std::move(text));
}

DealerChatItem DealerChatItem::handStarted(qint64 handNumber)
{
    return gameLine(Keys::dealerHandStarted().replace(QStringLiteral("#number"), QString::number(handNumber)));
}

DealerChatItem DealerChatItem::newHandSeparator()
{
    StyledText text;
    // The separator has an empty speaker and its own style, which sets it apart from the lines
    // made by gameLine.
    text.append(Keys::dealerNewHand(), separatorAttributes());
    return DealerChatItem(QString(), std::move(text));
}

DealerChatItem DealerChatItem::endOfHand()
{
    return gameLine(Keys::dealerEndOfHand());
}

DealerChatItem DealerChatItem::replacedBySnapshot(qint64 events)
{
    return gameLine(Keys::dealerReplacedBySnapshot().replace(QStringLiteral("#count"), QString::number(events)));
}

std::optional<DealerChatItem> DealerChatItem::missedWhileDisconnected(bool wasSeated, std::optional<qint64> handInPlay,
                                                                     const TableInfo& now, const QString& tableName)
{
    QString line;
    // The order of these tests decides the message. A lost seat is reported first, even if no hand
    // was in play. After that a remembered hand is needed: with hand 120 remembered, a snapshot at
    // hand 121 means it ended, while a snapshot still at 120 without the player in it means he was
    // folded. A player still in the same hand missed nothing worth a line.
    if (wasSeated && !now.myPlayer())
        line = Keys::dealerStoodUpWhileDisconnected().replace(QStringLiteral("#table"), isolatedServerText(tableName));
    else if (!handInPlay)
        return std::nullopt;
    else if (now.handNumber() != *handInPlay)
        line = Keys::dealerHandEndedWhileDisconnected();
    else if (!now.imInTheHand())
        line = Keys::dealerFoldedWhileDisconnected();
    else
        return std::nullopt;
    return gameLine(line);
}

std::optional<DealerChatItem> DealerChatItem::playerAction(const ServerMsg& msg)
{
    if (!msg.IdTable || !msg.IdPlayer)
        return std::nullopt;
    // Both lookups may fail independently: the seat when the table is not open or the player is
    // not in its snapshot, the kind when the message code is unknown.
    const auto seat = seatOf(*msg.IdTable, *msg.IdPlayer);
    const auto kind = serverMessageFrom(msg.MsgTypeValue);
    if (!seat || !kind)
        return std::nullopt;
    const auto line = actionText(*kind, amountText(seat->table, msg.Value, playsTournamentChips(seat->table)));
    if (!line)
        return std::nullopt;
    StyledText text;
    text.append(*line, defaultAttributes());
    return DealerChatItem(seat->player.name, std::move(text), *msg.IdPlayer);
}

std::optional<DealerChatItem> DealerChatItem::revealedCards(const JsonReader& json)
{
    // Only unpacks the fields; the seat check and the wording are in the overload below, so both
    // entries give the same line.
    return revealedCards(json["IdTable"].toInt(), json["IdPlayer"].toInt(), Card::cardsOf(json["Cards"]));
}

std::optional<DealerChatItem> DealerChatItem::revealedCards(qint64 tableId, qint64 playerId, const CardList& cards)
{
    const auto seat = seatOf(tableId, playerId);
    if (!seat)
        return std::nullopt;
    StyledText text;
    // The space keeps the words apart from the first card image.
    text.append(Keys::dealerReveals() + u' ', defaultAttributes());
    appendCards(text, cards);
    return DealerChatItem(seat->player.name, std::move(text), playerId);
}

DealerChatItem DealerChatItem::boardCards(const GameStatus& status)
{
    // A status without cards is treated as an empty list, which leaves a line with the street name
    // alone.
    const CardList cards = status.cards.value_or(CardList{});
    CardList rabbit;
    std::copy_if(cards.cbegin(), cards.cend(), std::back_inserter(rabbit),
                 [](const auto& card) { return card && card->isRabbitHunting; });
    StyledText text;
    // One rabbit card is enough to switch the whole line: with five cards of which the last two
    // are flagged, only those two are shown and the street name is left out.
    if (!rabbit.isEmpty()) {
        text.append(Keys::dealerRabbitCards() + u' ', defaultAttributes());
        appendCards(text, rabbit);
    } else {
        text.append(streetName(status.newStatus) + QStringLiteral(". "), defaultAttributes());
        appendCards(text, cards);
    }
    return DealerChatItem(Keys::dealerGame(), std::move(text));
}

DealerChatItem DealerChatItem::rabbitHuntingRequested(const QString& name)
{
    return gameLine(Keys::dealerRabbitRequested().replace(QStringLiteral("#name"), isolatedServerText(name)));
}

std::optional<DealerChatItem> DealerChatItem::chipsBought(const ServerMsg& msg)
{
    // Both IDs are optional in the message and are dereferenced below, so this test has to come
    // first.
    if (!msg.IdTable || !msg.IdPlayer)
        return std::nullopt;
    const auto seat = seatOf(*msg.IdTable, *msg.IdPlayer);
    if (!seat)
        return std::nullopt;
    StyledText text;
    text.append(withAmount(Keys::dealerBoughtUpTo(),
                           amountText(seat->table, msg.Value, playsTournamentChips(seat->table))));
    return DealerChatItem(seat->player.name, std::move(text), seat->player.id);
}

std::optional<DealerChatItem> DealerChatItem::potWon(const MessageFields& json)
{
    const auto seat = seatOf(json[MessageFields::IdTable].toInt(), json[MessageFields::IdPlayer].toInt());
    if (!seat)
        return std::nullopt;
    StyledText text;
    // Read as an integer: a pot of 16,777,217 units must not show 16,777,216.
    text.append(withAmount(Keys::dealerWon(), amountText(seat->table, json[MessageFields::Value].toInt(),
                                                         playsTournamentChips(seat->table))) +
                u' ');
    // Appended after the amount and its trailing space; an empty list leaves the line ending
    // there.
    appendCards(text, Card::cardsOf(json[MessageFields::Cards]));
    return DealerChatItem(seat->player.name, std::move(text));
}

std::optional<DealerChatItem> DealerChatItem::dealerTipUpgrade(const JsonReader& msg)
{
    // The two tip events share dealerTip and differ only in the phrase, which must contain #amount
    // for the sum to appear.
    return dealerTip(msg, Keys::dealerTipUpgrade());
}

std::optional<DealerChatItem> DealerChatItem::dealerTipChange(const JsonReader& msg)
{
    return dealerTip(msg, Keys::dealerTipChange());
}

std::optional<DealerChatItem> DealerChatItem::dealerTip(const JsonReader& msg, const QString& words)
{
    // Asks for the fields themselves, so a message lacking an ID is dropped before any lookup is
    // tried.
    if (!msg.contains(QStringLiteral("IdTable")) || !msg.contains(QStringLiteral("IdPlayer")))
        return std::nullopt;
    const auto seat = seatOf(msg["IdTable"].toInt(), msg["IdPlayer"].toInt());
    if (!seat)
        return std::nullopt;
    StyledText text;
    // The sum comes from Value2, not Value, and is formatted with the tournament flag off whatever
    // the table plays, unlike the bets and pots above.
    text.append(withAmount(words, amountText(seat->table, msg["Value2"].toInt(), false)));
    return DealerChatItem(seat->player.name, std::move(text), seat->player.id);
}

} // namespace tessaly
