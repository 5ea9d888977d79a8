#pragma once

#include "engine/account/AccountType.h"
#include "engine/connection/Message.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/LoginScoped.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/BlindInformation.h"
#include "engine/table/SentDecision.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class ActiveTableModel;
class HandReplayData;
class LiveLobbyRing;
class LiveLobbyRingSelected;
class LiveLobbyTournament;
class MixTablesDetails;
class MTTTableAssigned;
class PlayerTurnCardsReturnChange;
class TournamentEndResult;
class TournamentInfo;
class CommunityCards;
class DealerChatItem;
class DealerStatus;
class GameStatus;
class JsonReader;
class Player;
class PlayerTurnChange;
class PotDetail;
class PotResult;
class TableInfo;
class Timer;
struct TurnToken;

// The registry of everything at the table for the logged-in player: the open
// tables (one model per table window, plus the replay pseudo-table), the
// tables where it is the user's turn, kept tournament starts, work waiting for
// a table's snapshot, and the one-second tournament clock. Each in-hand
// server message has a handler here that brings the table's model up to date;
// the dispatcher tells the table windows afterwards.
class TableManager final : public LoginScoped {
public:
    static constexpr qint64 currentReplayerTableID = -11;
    static constexpr int tournamentTickMs = 1000;

    TableManager();
    ~TableManager();
    static TableManager& shared();

    // ---- Registry
    // One per open table window, in opening order (a replaced table keeps its
    // place).
    std::vector<std::shared_ptr<ActiveTableModel>> activeTables;
    // Tournaments the player joined whose table is not open yet: the entry
    // the table is built from when its first snapshot arrives, whatever the
    // lobby then lists.
    LobbyTableList registeredTournaments;
    // Tables where the user has to act, in the order the turns came; no id
    // twice.
    QList<qint64> myTurnTableIds;
    // Tournament GameStart messages, at most one per tournament, kept until
    // the first hand of the tournament starts.
    QList<ServerMsg> gameStartObjectForTournaments;
    // Lobby footer figures.
    qint64 totalOnlinePlayers = 0;
    qint64 totalRingPlayers = 0;
    qint64 totalTournamentPlayers = 0;
    // Work that waits for a table's snapshot, by table id, run in order once
    // the snapshot is applied.
    QHash<qint64, QList<std::function<void()>>> operationsBeforeInfo;

    // The engine's current table; -1 for none. Every change posts
    // currentTableChange.
    qint64 currentTableId() const { return currentTableId_; }
    void setCurrentTableId(qint64 tableId);
    std::shared_ptr<ActiveTableModel> currentTable() const;
    std::shared_ptr<ActiveTableModel> currentReplayerData() const;

    // The lobby list of the selected tab. Replacing it (emptying included)
    // restarts the tournament clock.
    const LobbyTableList& tables() const;
    void setTables(LobbyTableList tables);

    // The first open table with this id.
    std::shared_ptr<ActiveTableModel> activeTableWithId(qint64 tableId) const;
    LobbyTable* lobbyTableWithID(qint64 id) const;
    // The first open table whose snapshot belongs to the tournament.
    std::shared_ptr<ActiveTableModel> activeTableWithTournamentId(qint64 tournamentId) const;

    // Registers an open table; a model for a table id already open takes the
    // old one's place and nothing of the old one is kept.
    void addActiveTable(std::shared_ptr<ActiveTableModel> table);
    // Forgets the table, its betting logic and its turn.
    void removeActiveTableWithID(qint64 tableId);
    // The tournament is over: forgets each of its open tables.
    void removeObjectsForTournamentID(qint64 tournamentId);
    void removeActiveTableWithTournamentID(qint64 tournamentId);
    // Back to the login screen: lobby list, open tables, current table.
    void clearEverything();
    // Everything of the login's: open tables with their turns and their
    // betting logic, kept registrations and tournament starts, tables moved
    // to, work waiting for snapshots or delayed, the replay and the lobby
    // chat. The lobby's player counts and the tournament clock outlive it.
    void endLogin() override;
    QStringList loginState() const override;
    void clearLobbyData();
    // Forgets the open table at once, without waiting for the server.
    void leaveTableWithID(qint64 tableId);
    // Tells the server the player leaves the table; the table is forgotten at
    // once unless the player leaves for lack of chips.
    void leaveTable(qint64 tableId, bool reasonWasChips);
    // What became of a bid.
    enum class BidOutcome {
        sent,
        // A decision for the turn went out already.
        turnPlayed,
        // The connection is down or not logged in again: nothing went.
        notSent,
        // No turn of the player's open at the table, no amount the turn can
        // mean, or a turn the client refused.
        notMeant,
    };
    // Sends the bet while the turn the token names is the logged-in
    // player's open turn at its table, and nothing otherwise (a turn that
    // passed, another street, another hand). Once it was written, that turn
    // counts as played, and nothing more is sent for it until the server's
    // next turn replaces it or refuses the decision.
    BidOutcome betOnTableID(const TurnToken& token, qint64 amount);
    // The server refused the decision sent at the table (of the hand, when
    // the refusal names one): while the player's turn it was sent for is
    // still open, the player may decide again.
    void decisionRefused(qint64 tableId, std::optional<qint64> handNumber = std::nullopt);
    // The decision sent in the hand may never have reached the server (its
    // connection was lost before the server said anything after it): while
    // its turn is still the table's, the player is told so, the turn stays
    // played (nothing is sent again), and the table's next snapshot, turn,
    // own bid or hand start tells him whether it arrived; one that did not
    // leaves the turn the server opens again to play.
    void decisionUnanswered(qint64 tableId, qint64 handNumber);
    // A registration (newValue 1) or unregistration about to go out: while
    // none of the tournament's tables is open it is remembered here. The
    // connection's registration request calls it, whoever sends the request.
    void recordRegistration(qint64 tournamentId, qint64 newValue);
    // After a login: asks again for every open table the server knows.
    // After a reconnection each table notes the hand the player was in, for
    // its next snapshot to say how that hand went on.
    void resubscribeActiveTables(bool reconnected);
    // After a login that renews a lost session: what the client keeps of
    // the last session's lists goes and is asked for again.
    void resubscribeLists();
    // A late registration (the lobby entry is running with late
    // registration) keeps that entry and subscribes to the tournament; any
    // other registration waits for the server's tournament summary.
    void addRegisteredTournamentWithID(qint64 tournamentId);
    void removeRegisteredTournamentWithID(qint64 tournamentId);
    // The kept entry of a tournament, or null.
    LobbyTablePtr registeredTournament(qint64 tournamentId) const;
    // The table the user was seated at in a tournament he registered to and
    // whose table is not open yet: the one the details make the client join.
    std::optional<qint64> tableAwaitedAfterRegistration(const TournamentInfo& info) const;
    // The server refused the registration: the lobby entry and the open
    // tables of the tournament are no longer registered, and the lobby is
    // told to refresh.
    void markTournamentUnregistered(qint64 tournamentId);

    // ---- Tournament clock: one tick a second from the first runTimer() on.
    void runTimer(bool reset = true);
    void stopTimer();
    void updateTimer();
    void updateTimeBecauseOfBackgroundBy(qint64 seconds);

    // ---- Snapshot and seating
    void handleInfo(const std::shared_ptr<TableInfo>& info);
    // A table catching up skipped the end of the turn (or draw turn) it
    // holds: the turn ends here, and the table's window reads it again.
    void endSkippedTurns(qint64 tableId, bool turn, bool draw);
    void openRegisteredTournamentTable(qint64 tournamentId, const std::shared_ptr<TableInfo>& info);
    qint64 gameStartsInForTableID(qint64 tournamentId) const;
    void handlePlayerSatDown(const JsonReader& object);
    void handlePlayerLeave(const JsonReader& message);
    void handlePlayerStatus(const JsonReader& message);
    void handleDealer(const ServerMsg& message);
    void handleRock(const ServerMsg& message);

    // ---- Hand start and end
    void handleGameStart(const ServerMsg& message);
    void handleRemoveGameStartObjectForTableID(qint64 tournamentId);
    void handleHandStart(const ServerMsg& message);
    void handleHandEndForTable(qint64 tableId);

    // ---- Pots and settlement
    void handleMoveToPot(const QList<PotDetail>& pots, qint64 tableId);
    void handlePotResult(const PotResult& result);
    void handleWinner(const MessageFields& message);
    void handlePotDonation(const ServerMsg& message);
    void handleReturnBackMoney(const ServerMsg& message);
    void handleBountyRingCollect(const ServerMsg& message);
    void handleBountyRingAward(const ServerMsg& message);

    // ---- Turn to act and pre-actions. The turn becomes the table's current
    // turn (it is dropped when the table is not open).
    void handlePlayerTurnChange(std::unique_ptr<PlayerTurnChange> turn);
    void addMyTurnTableID(qint64 tableId);
    void removeMyTurnTableID(qint64 tableId);
    void handleTimeBankStatus(const ServerMsg& message);
    void handleTimeBankUsing(const ServerMsg& message);

    // ---- Bids and folds
    void handleBidCallObject(const ServerMsg& message);
    void handleFold(qint64 playerId, qint64 tableId);

    // ---- Balances
    void handlePlayerBalance(const ServerMsg& message);
    void handleUpdateAccountBalanceBasedOnAccountType(AccountType type, qint64 currencyId, qint64 amount);

    // ---- Hole cards, board and streets
    void handleMyHiddenCards(const MessageFields& message);
    void handleOtherPlayerHiddenCards(const MessageFields& message);
    void handleRevealOrMuckCard(const MessageFields& message);
    void handleGameStatusChange(const GameStatus& status);
    void handleCommunityCards(const CommunityCards& cards);
    void handleHandType(const ServerMsg& message);

    // ---- Hand replay on the replay table (-11)
    // The loaded replay; it stays until another one that can be shown
    // replaces it, or until its table is closed while it plays.
    std::shared_ptr<HandReplayData> currentTableReplayerData;
    // Stops the loaded replay; a replay that can be shown becomes the
    // current one with a fresh replay table in front.
    void setCurrentHandReplayerData(std::shared_ptr<HandReplayData> replay);

    // ---- Draw games
    void handlePlayerTurnCardsReturnChange(std::unique_ptr<PlayerTurnCardsReturnChange> turn);
    void handleCardDiscard(const ServerMsg& message);
    void handleReplaceCardsPeriodOver(const ServerMsg& message);

    // ---- Run it twice and rabbit hunting
    void handlePlayerSetRunItTwice(const ServerMsg& message);
    void handleRunningTwice(const ServerMsg& message);
    void handleRabbitHuntingStarted(const ServerMsg& message);

    // ---- Mixed-game rotation. The lobby entry and the open table share one
    // copy of the rotation.
    void handleMixTableHandIndex(const ServerMsg& message);
    void handleMixTablesDetails(const MixTablesDetails& details);

    // ---- Tournament and live-lobby updates. Each record changes the lobby
    // entry and the open table it names by id.
    void handleMTTTableAssigned(const MTTTableAssigned& assignment);
    void handleLiveLobbyTournament(const LiveLobbyTournament& record);
    void handleLiveLobbyRing(const LiveLobbyRing& record);
    void handleLiveLobbyRingSelected(const std::shared_ptr<LiveLobbyRingSelected>& record);
    // Marks the user out; the listeners hear of the result after it and
    // show it (the engine shows no box of its own).
    void handleTournamentEndResult(const TournamentEndResult& result);
    void handleTournamentSummary(const JsonReader& payload);
    void handleTournamentInformation(const JsonReader& payload);
    void handleBlindInformationForTourneyID(qint64 tournamentId, const QList<BlindInformation>& levels);

    // ---- Small table events, handed over parsed by the dispatcher.
    void handlePotSplitted(const QList<PotDetail>& pots, qint64 tableId);
    void handleSkipNextHand(qint64 tableId);
    void handleRabbitHuntingOffered(qint64 tableId);
    // A tournament's new blind and ante; 0 leaves that one as it was.
    void handleBlindChanged(std::optional<qint64> tournamentId, qint64 blind, qint64 ante);
    void handleGamePause(qint64 tableId, qint64 breakEndsIn);
    // False (nothing changed) when the table plays a rotation and the code
    // names no variant.
    bool handleVariantChanged(qint64 tableId, std::optional<qint64> code);
    void handleLimitChanged(qint64 tableId, qint64 limit);
    // The status names its table; one without a table id is dropped.
    void handleDealerStatus(DealerStatus status);
    void handleDealerChatItem(qint64 tableId, DealerChatItem item);
    // The open table of the tournament may re-enter; a changed tournament
    // state posts tournamentInfoReceived.
    void handleReEntryOffered(qint64 tournamentId);
    void handleSpinNGoMultiplier(qint64 tournamentId, qint64 multiplier);
    void handleStatsPlayerOnline(qint64 ringPlayers, qint64 onlinePlayers, qint64 tournamentPlayers);
    // Seats a player of the replayed hand (without cards) on the replay
    // table; the seat, or nothing when the replay table shows no snapshot or
    // the player's seat is out of range.
    std::optional<qint64> seatReplayPlayer(Player player);

    // ---- Table and lobby chat
    static constexpr qsizetype lobbyChatLimit = 500;
    // Lobby chat in ascending id order, the newest lobbyChatLimit messages.
    QList<Message> lobbyMessages;
    // Table chat goes to its open table, lobby chat ("IdTable" 0) to
    // lobbyMessages.
    void handleChat(const JsonReader& message);
    void handleLobbyChatMessage(const Message& message);

    // activeTablesChanged only makes lists redraw: posts within one turn of
    // the event loop are folded into one, right after it.
    void postActiveTablesChanged();

private:
    // Turns taken in: each one's serial.
    quint64 turnsTaken_ = 0;
    void handleBountyRing(const ServerMsg& message);
    // The dealer button and the rock mark: one seat at most carries it.
    void markOneSeat(const ServerMsg& message, bool Player::*mark, NotificationNames posted);
    // The server ended the table's open turn (and its draw turn with it):
    // it goes, the countdown stops, and the table is no longer one where the
    // player has to act. why ends the log line.
    void endOpenTurn(ActiveTableModel& table, const QString& why, bool withDraw);
    // Whether the table can hold the pots (no more than its seats); a log
    // line when not.
    bool potsFit(const ActiveTableModel& table, const QList<PotDetail>& pots) const;
    // Sends the armed pre-action of the user's own turn.
    void sendPreAction(const ActiveTableModel& table, const PlayerTurnChange& turn, const Player* seat);
    // Opens again the player's turn at the table that counts as played (of
    // the hand, when one is named); false when there is none.
    bool reopenPlayedTurn(qint64 tableId, std::optional<qint64> handNumber);
    // The table's decision in doubt, while the connection that brings the
    // server's word on it is open; null otherwise.
    static SentDecision* decisionInDoubt(ActiveTableModel& table);
    // Tells the player what became of the decision in doubt, once known, and
    // forgets it.
    void settleDecision(ActiveTableModel& table, SentDecision::Fate fate);
    void removeActiveTable(const std::shared_ptr<ActiveTableModel>& table);
    // A move to a table while none of the player's was open to follow it:
    // the tournament's entry is kept for the new table's snapshot, which
    // opens the table; without an entry the player is told.
    void awaitMovedTable(const MTTTableAssigned& assignment);

    qint64 currentTableId_ = -1;
    // Tables a tournament moved the player to, with the tournament's entry,
    // until their snapshot opens them.
    QHash<qint64, LobbyTablePtr> movedTo_;
    std::unique_ptr<Timer> tournamentTimerTicker_;
    bool activeTablesChangePending_ = false;
    // Cancels delayed work when the registry goes away, and when the login
    // that asked for it ends.
    std::unique_ptr<QObject> lifetime_ = std::make_unique<QObject>();
};

} // namespace tessaly
