#pragma once

#include "engine/connection/Card.h"
#include "engine/connection/StyledText.h"
#include "engine/foundation/JsonReader.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

class MessageFields;

class ActiveTableModel;
class GameStatus;
class TableInfo;
struct ServerMsg;

// One line of a table's dealer chat: who it is about, its styled text (which
// may end in small card pictures) and the player it belongs to, which picks
// the sender's colour. The builders return nothing when the message's table
// is not open, has no snapshot, or the player is not seated there.
class DealerChatItem {
public:
    DealerChatItem(QString sender, StyledText itemDataString, std::optional<qint64> playerID = std::nullopt)
        : sender(std::move(sender)), itemDataString(std::move(itemDataString)), playerID(playerID)
    {
    }

    // A player's name, the word for the game (in the language of the line)
    // for events of the table, "" for the separator.
    QString sender;
    StyledText itemDataString;
    std::optional<qint64> playerID;

    // Arial 12, white.
    static StyledText::Style defaultAttributes();
    // Arial 14, #FF9800.
    static StyledText::Style separatorAttributes();
    // Card pictures stand 17 points high in the line.
    static constexpr double cardImageHeight = 17;

    // The sender colour of a seat index: nine colours, then one for the rest.
    static QColor colorForPlayerIndex(qint64 index);
    // The sender colour of table events and of players no longer seated.
    static QColor tableEventColor();

    // A line of the game's own, in the default attributes.
    static DealerChatItem gameLine(const QString& line);
    static DealerChatItem handStarted(qint64 handNumber);
    static DealerChatItem newHandSeparator();
    static DealerChatItem endOfHand();
    // The events of hands the client fell behind on, skipped for the
    // table's snapshot: their lines are told as this one.
    static DealerChatItem replacedBySnapshot(qint64 events);
    // The first snapshot after a reconnection, of a table where the player
    // was seated (and in hand handInPlay) when the connection was lost: a
    // seat he no longer holds, named by the table, else how that hand went on
    // without him; nothing while he is still in it.
    static std::optional<DealerChatItem> missedWhileDisconnected(bool wasSeated, std::optional<qint64> handInPlay,
                                                                 const TableInfo& now, const QString& tableName);
    // Bids and folds, and the bounty collect and award messages.
    static std::optional<DealerChatItem> playerAction(const ServerMsg& msg);
    static std::optional<DealerChatItem> revealedCards(const JsonReader& json);
    static std::optional<DealerChatItem> revealedCards(qint64 tableId, qint64 playerId, const CardList& cards);
    static DealerChatItem boardCards(const GameStatus& status);
    static DealerChatItem rabbitHuntingRequested(const QString& name);
    static std::optional<DealerChatItem> chipsBought(const ServerMsg& msg);
    static std::optional<DealerChatItem> potWon(const MessageFields& json);
    // The tip answers take the message object so the price stays exact.
    static std::optional<DealerChatItem> dealerTipUpgrade(const JsonReader& msg);
    static std::optional<DealerChatItem> dealerTipChange(const JsonReader& msg);

private:
    static std::optional<DealerChatItem> dealerTip(const JsonReader& msg, const QString& text);
    static void appendCards(StyledText& text, const CardList& cards);
};

} // namespace tessaly
