#pragma once

#include <QList>
#include <QtGlobal>

namespace tessaly {

class CommunityCards;
class GameStatus;
class HandReplayData;
class JsonReader;
class PlayerTurnCardsReturnChange;
class PlayerTurnChange;
class PotDetail;
class PotResult;
class TableInfo;
class TournamentEndResult;
struct ServerMsg;

// What a table window hears of table events. Every registered window hears
// every event of every table, in registration order, and ignores those of
// tables it does not show. Where the engine updates the table first, the
// table's ActiveTableModel already holds the new state when the call comes.
//
// A window registers with ServerMessageHandler::addGameListener() and leaves
// with removeGameListener(); destroying it also removes it. Once removed it
// is never called again, not even later in the event being dispatched or by
// a delayed call.
class PokerGameHandleDelegate {
public:
    PokerGameHandleDelegate() = default;
    PokerGameHandleDelegate(const PokerGameHandleDelegate&) = delete;
    PokerGameHandleDelegate& operator=(const PokerGameHandleDelegate&) = delete;
    virtual ~PokerGameHandleDelegate();

    // "the record" is a copy of the message's ServerMsg; "the message" is the
    // pushed message with every key the server sent.
    virtual void rabbitHuntingStarted(const ServerMsg& record) = 0;
    virtual void communityCardsChanged(const CommunityCards& cards) = 0;
    // Run it twice was switched on for the hand.
    virtual void tableChanged(const ServerMsg& record) = 0;
    // Both arrive before the engine applies the bounty ring.
    virtual void bountyRingAwarded(const ServerMsg& record) = 0;
    virtual void bountyRingCollected(const ServerMsg& record) = 0;
    virtual void replaceCardsPeriodOver(const ServerMsg& record) = 0;
    // These five name the table they concern (0 when the message named
    // none: every window redraws from its own table).
    virtual void runItTwiceChanged(qint64 tableID) = 0;
    // The dealer status or the dealer chat of a table changed.
    virtual void dealerStatusChanged(qint64 tableID) = 0;
    // A table snapshot; also the replay table's own snapshot.
    virtual void tableInfoReceived(const TableInfo& info) = 0;
    virtual void playerTurnChanged(const PlayerTurnChange& turn) = 0;
    // Every bid message (fold, blinds, check, bet, call, raise, all-in,
    // straddle, rock), after its sound and the engine's update.
    virtual void playerBid(const ServerMsg& record) = 0;
    virtual void playerBalanceChanged(const ServerMsg& record) = 0;
    virtual void handStarted(const ServerMsg& record) = 0;
    virtual void potsChanged(const QList<PotDetail>& pots, qint64 tableID) = 0;
    virtual void rebuyOffered(const ServerMsg& record) = 0;
    // The offer is already kept by AddonRebuyManager.
    virtual void addOnOffered(const ServerMsg& record) = 0;
    virtual void reEntryOffered(const ServerMsg& record) = 0;
    virtual void playerStatusChanged(const JsonReader& message) = 0;
    virtual void playerLeft(const JsonReader& message) = 0;
    // Shown or mucked cards.
    virtual void cardsRevealed(const JsonReader& message) = 0;
    virtual void cardsDiscarded(const ServerMsg& record) = 0;
    // The user's own hole cards.
    virtual void myCardsDealt(const JsonReader& message) = 0;
    // Another player's face-down cards.
    virtual void hiddenCardsDealt(const JsonReader& message) = 0;
    virtual void potResultReceived(const PotResult& result) = 0;
    // 0 when the message named no table.
    virtual void handEnded(qint64 tableID) = 0;
    // Before the tournament's tables are forgotten.
    virtual void gameEnded(qint64 tournamentID) = 0;
    // The server asks whether the user shows the cards (auto-muck off).
    virtual void showCardsAsked(const ServerMsg& record) = 0;
    virtual void timeBankUsed(const ServerMsg& record) = 0;
    // Not sent by the engine.
    virtual void playerValueChanged(const ServerMsg& record) = 0;
    virtual void gameStatusChanged(const GameStatus& status) = 0;
    // A seated player: 0.1 s after the seat was taken, or a replay's player.
    virtual void playerDataReceived(const JsonReader& message) = 0;
    virtual void winnersDeclared(qint64 tableID) = 0;
    virtual void privateTablePasswordAnswered(bool accepted) = 0;
    virtual void handTypeReceived(qint64 tableID) = 0;
    virtual void handReplayDataReceived(const HandReplayData& replay) = 0;
    virtual void skipNextHandChanged(qint64 tableID) = 0;
    virtual void rabbitHuntingOffered(qint64 tableID) = 0;
    // Not sent by the engine.
    virtual void breakStateChanged(qint64 tableID) = 0;
    // Chat of a table (lobby chat reaches no table window).
    virtual void chatMessageReceived(const ServerMsg& record) = 0;
    virtual void tournamentEndResultReceived(const TournamentEndResult& result) = 0;
    virtual void playerTurnCardsReturnChanged(const PlayerTurnCardsReturnChange& turn) = 0;
    // The mixed-game rotation, limit or variant changed.
    virtual void mixedGameChanged(qint64 tableID) = 0;
    // Right after mixedGameChanged() to the same window.
    virtual void variantAnnounced(const ServerMsg& record) = 0;
};

} // namespace tessaly
