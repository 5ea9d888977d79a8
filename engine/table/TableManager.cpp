/*
 * Keeps the open tables in step with the server: handlers find a table by its id and edit its
 * snapshot or summary in place. A new snapshot replaces the whole picture, then runs the work
 * queued while it was awaited. A turn is stored on its table and answered through betOnTableID, by
 * an armed pre-action or by the player, and the decision sent is recorded there. When the
 * connection is lost before an answer, that decision stays in doubt until a snapshot, a turn, the
 * player's own bid or a new hand settles it. List changes are announced together, once the current
 * work is done.
 */
#include "engine/table/TableManager.h"
#include "engine/table/TableBounds.h"
#include "engine/table/TurnToken.h"

#include "engine/table/TournamentEndResult.h"

#include "engine/lobby/MTTTableAssigned.h"

#include "engine/table/PlayerTurnCardsReturnChange.h"

#include "engine/lobby/MixTablesDetails.h"

#include "engine/account/GameSpeedType.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/SoundManager.h"
#include "engine/foundation/ExactNumber.h"
#include "engine/foundation/Variant2.h"
#include "engine/foundation/WholeNumber.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/HandType.h"
#include "engine/lobby/LobbyGameModel.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/lobby/TournamentStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/BidType.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameStatus.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/JumpToTableHandler.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableConsole.h"
#include "engine/table/TableInfo.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

// The lobby list's own entry object of an id, or null.
LobbyTablePtr lobbyEntry(const LobbyTableList& lobby, qint64 id)
{
    // Returns shared ownership, so the entry stays alive for the caller after the lobby list is
    // replaced. Null entries in the list are skipped.
    const auto found = std::find_if(lobby.cbegin(), lobby.cend(), [id](const auto& entry) { return entry && entry->id == id; });
    return found == lobby.cend() ? nullptr : *found;
}

bool isUser(qint64 playerId)
{
    return UserManager::shared().isMyid(playerId);
}

// The first seat of the table with the player's id; null without a snapshot.
Player* seatOf(ActiveTableModel* table, qint64 playerId)
{
    // Accepts a null table as well, so handlers can pass the result of a lookup straight in.
    return table && table->info ? table->info->getPlayerById(playerId) : nullptr;
}

std::optional<qsizetype> seatIndexOf(const TableInfo& info, qint64 playerId)
{
    for (qsizetype i = 0; i < info.players.size(); ++i) {
        if (info.players.at(i).id == playerId)
            return i;
    }
    return std::nullopt;
}

// Positions of the cards on a board that make a winner's hand.
void markUsedPositions(const CardList& board, const Card& card, QList<qsizetype>& used)
{
    // Stops at the first match, so one card marks at most one position. Two winners sharing a
    // board card add the same position twice, which does no harm because the list is only asked
    // whether it contains a position.
    for (qsizetype i = 0; i < board.size(); ++i) {
        if (sameCard(board.at(i), card)) {
            used.append(i);
            return;
        }
    }
}

void disolveUnusedPositions(const CardList& board, const QList<qsizetype>& used)
{
    // Looks at no more than the first five positions and skips empty ones. On a board of five with
    // 0, 2 and 3 used, the cards at 1 and 4 are dimmed.
    for (qsizetype i = 0; i < std::min<qsizetype>(5, board.size()); ++i) {
        if (!used.contains(i) && board.at(i))
            board.at(i)->isDisolved = true;
    }
}

// A number printed the way the server's tools print a floating-point one:
// 3 as "3.0".
QString floatText(const ExactNumber& value)
{
    // The shortest form of 6 is "6" and becomes "6.0", while "2.5" stays. The test for e leaves
    // exponents such as "1e+20" alone, and the test for n does the same for "nan" and "inf".
    QString text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

TableManager::TableManager() = default;
TableManager::~TableManager() = default;

TableManager& TableManager::shared()
{
    return Engine::current().service<TableManager>();
}

// ---- Registry

void TableManager::setCurrentTableId(qint64 tableId)
{
    // Stored before posting, so an observer that asks for currentTable() gets the new one. The
    // notification goes out even when the id is the same as before.
    currentTableId_ = tableId;
    postNotification(NotificationNames::currentTableChange);
}

std::shared_ptr<ActiveTableModel> TableManager::currentTable() const
{
    return activeTableWithId(currentTableId_);
}

std::shared_ptr<ActiveTableModel> TableManager::currentReplayerData() const
{
    return activeTableWithId(currentReplayerTableID);
}

const LobbyTableList& TableManager::tables() const
{
    return LobbyList::shared().tables();
}

void TableManager::setTables(LobbyTableList tables)
{
    // The lobby list restarts the clock itself.
    LobbyList::shared().setTables(std::move(tables));
}

std::shared_ptr<ActiveTableModel> TableManager::activeTableWithId(qint64 tableId) const
{
    // Reads each table without a null check, which relies on the list holding no null pointers;
    // addActiveTable refuses them for that reason. The shared pointer returned keeps the table
    // alive while a handler works on it, even if it is removed meanwhile.
    const auto found = std::find_if(activeTables.cbegin(), activeTables.cend(),
                                    [tableId](const auto& table) { return table->tableID == tableId; });
    return found == activeTables.cend() ? nullptr : *found;
}

LobbyTable* TableManager::lobbyTableWithID(qint64 id) const
{
    // The raw pointer is borrowed from the lobby list and must not be kept past a change of that
    // list.
    const auto& list = tables();
    const auto found = std::find_if(list.cbegin(), list.cend(), [id](const auto& entry) { return entry && entry->id == id; });
    return found == list.cend() ? nullptr : found->get();
}

std::shared_ptr<ActiveTableModel> TableManager::activeTableWithTournamentId(qint64 tournamentId) const
{
    // The tournament is read from the snapshot, so a table that has none yet cannot be found this
    // way. With several tables of one tournament open, the first in the list is taken.
    const auto found = std::find_if(activeTables.cbegin(), activeTables.cend(), [tournamentId](const auto& table) {
        return table->info && table->info->IdTournament == tournamentId;
    });
    return found == activeTables.cend() ? nullptr : *found;
}

void TableManager::addActiveTable(std::shared_ptr<ActiveTableModel> table)
{
    if (!table)
        return;
    // A table with the same id is replaced in its place, which keeps the order of the open tables
    // and one table per id.
    const auto same = std::find_if(activeTables.begin(), activeTables.end(),
                                   [&](const auto& open) { return open->tableID == table->tableID; });
    if (same != activeTables.end())
        *same = std::move(table);
    else
        activeTables.push_back(std::move(table));
    postActiveTablesChanged();
}

void TableManager::removeActiveTable(const std::shared_ptr<ActiveTableModel>& table)
{
    // Matches the object itself, not its id, and announces nothing: the callers post the change.
    const auto at = std::find(activeTables.begin(), activeTables.end(), table);
    if (at != activeTables.end())
        activeTables.erase(at);
}

void TableManager::removeActiveTableWithID(qint64 tableId)
{
    // The local pointer keeps the table alive through the steps below. The change is posted even
    // when no such table was open.
    if (const auto table = activeTableWithId(tableId)) {
        // Every betting logic of the table goes with it: the window's bar
        // keeps one of its own beside any the engine made.
        std::erase_if(UserManager::shared().betManagers,
                      [tableId](const auto& m) { return m && m->tableID == tableId; });
        myTurnTableIds.removeOne(tableId);
        removeActiveTable(table);
    }
    postActiveTablesChanged();
}

void TableManager::removeObjectsForTournamentID(qint64 tournamentId)
{
    // The ids are collected first because removing a table erases from activeTables, which would
    // invalidate the iterators of a loop over it.
    std::vector<qint64> ids;
    for (const auto& table : activeTables) {
        if (table->info && table->info->IdTournament == tournamentId)
            ids.push_back(table->tableID);
    }
    for (const qint64 id : ids) {
        myTurnTableIds.removeOne(id);
        UserManager::shared().removeSpectatingTournamentObject(SpectatingTournament{tournamentId, id});
        removeActiveTableWithID(id);
    }
}

void TableManager::removeActiveTableWithTournamentID(qint64 tournamentId)
{
    if (const auto table = activeTableWithTournamentId(tournamentId)) {
        myTurnTableIds.removeOne(table->tableID);
        removeActiveTable(table);
    }
    postActiveTablesChanged();
}

void TableManager::clearEverything()
{
    LobbyList::shared().clear();
    movedTo_.clear();
    activeTables.clear();
    setCurrentTableId(-1);
}

void TableManager::endLogin()
{
    // Delayed work of the login goes first: none of it may run for the next.
    lifetime_ = std::make_unique<QObject>();
    // The delayed call that would have lowered this flag went with the old lifetime_. Left raised,
    // it would make postActiveTablesChanged return early from then on, and no later change of
    // tables would be announced.
    activeTablesChangePending_ = false;
    // Their betting logic is the account's, and goes with it.
    const bool hadTables = !activeTables.empty();
    // Emptied after hadTables was read and before the notifications below, so observers find no
    // table of the ended login.
    activeTables.clear();
    registeredTournaments.clear();
    myTurnTableIds.clear();
    gameStartObjectForTournaments.clear();
    operationsBeforeInfo.clear();
    movedTo_.clear();
    if (currentTableReplayerData) {
        currentTableReplayerData->stop();
        currentTableReplayerData.reset();
    }
    // Posts only when there was something to end, so ending a login that had no current table
    // stays silent.
    if (currentTableId_ != -1)
        setCurrentTableId(-1);
    if (hadTables)
        postActiveTablesChanged();
    if (!lobbyMessages.isEmpty()) {
        lobbyMessages.clear();
        postNotification(NotificationNames::lobbyRecievedMessage);
    }
}

QStringList TableManager::loginState() const
{
    // Mirrors endLogin: each piece of state that method empties has a line here, so the list is
    // empty once it has done its work. State added to one of the two belongs in the other.
    QStringList kept;
    for (const auto& table : activeTables)
        kept << QStringLiteral("open table %1").arg(table->tableID);
    for (const auto& entry : registeredTournaments)
        kept << QStringLiteral("registration %1").arg(entry ? entry->id : -1);
    for (const qint64 id : myTurnTableIds)
        kept << QStringLiteral("turn at %1").arg(id);
    for (const ServerMsg& start : gameStartObjectForTournaments)
        kept << QStringLiteral("tournament start %1").arg(start.IdTournament.value_or(-1));
    for (auto it = operationsBeforeInfo.cbegin(); it != operationsBeforeInfo.cend(); ++it)
        kept << QStringLiteral("work waiting for %1").arg(it.key());
    for (auto it = movedTo_.cbegin(); it != movedTo_.cend(); ++it)
        kept << QStringLiteral("moved to %1").arg(it.key());
    if (currentTableReplayerData)
        kept << QStringLiteral("replay");
    if (currentTableId_ != -1)
        kept << QStringLiteral("current table %1").arg(currentTableId_);
    if (!lobbyMessages.isEmpty())
        kept << QStringLiteral("lobby chat");
    return kept;
}

void TableManager::clearLobbyData()
{
    LobbyList::shared().clear();
}

void TableManager::leaveTableWithID(qint64 tableId)
{
    const auto found = std::find_if(activeTables.begin(), activeTables.end(),
                                    [tableId](const auto& table) { return table->tableID == tableId; });
    if (found != activeTables.end())
        activeTables.erase(found);
    // The lobby entry outlives the table, so its seated flag is cleared separately, whether or not
    // a table was open.
    if (LobbyTable* entry = lobbyTableWithID(tableId))
        entry->isImSitOnTheTable = false;
}

void TableManager::addRegisteredTournamentWithID(qint64 tournamentId)
{
    const LobbyTablePtr entry = lobbyEntry(tables(), tournamentId);
    // Only a tournament listed in the lobby and running with late registration is kept; for others
    // nothing is stored and no subscription is sent.
    if (!entry || entry->status2 != rawValue(TournamentStatus::RunningWithLateRegistration))
        return;
    // The entry is known to be non-null here, which the removal and the lookup by id rely on when
    // they read entry->id unchecked.
    registeredTournaments.push_back(entry);
    Socket::shared().subscribeToTournament(tournamentId, std::nullopt, true);
}

void TableManager::removeRegisteredTournamentWithID(qint64 tournamentId)
{
    // Every entry of it: one left behind would rebuild its table later.
    std::erase_if(registeredTournaments, [tournamentId](const auto& entry) { return entry->id == tournamentId; });
}

LobbyTablePtr TableManager::registeredTournament(qint64 tournamentId) const
{
    const auto found = std::find_if(registeredTournaments.cbegin(), registeredTournaments.cend(),
                                    [tournamentId](const auto& entry) { return entry->id == tournamentId; });
    return found == registeredTournaments.cend() ? nullptr : *found;
}

void TableManager::markTournamentUnregistered(qint64 tournamentId)
{
    // The lobby entry and the summaries of open tables are updated separately, since the list may
    // no longer hold a tournament whose table is still open.
    if (LobbyTable* entry = LobbyList::shared().find(tournamentId))
        entry->setRegistered(false);
    for (const auto& table : activeTables) {
        if (table->summary && table->info && table->info->IdTournament == tournamentId)
            table->summary->setRegistered(false);
    }
    postNotification(NotificationNames::lobbyTablesRecieved);
}

void TableManager::postActiveTablesChanged()
{
    // Gathers changes: three calls within one handler schedule a single notification. The delay of
    // 0 puts it after the running code, so observers see the finished state and not a step in the
    // middle.
    if (activeTablesChangePending_)
        return;
    activeTablesChangePending_ = true;
    Engine::current().scheduler().singleShot(0, lifetime_.get(), [this] {
        // Lowered before posting, so an observer that changes the tables again gets a further
        // notification instead of having its change swallowed.
        activeTablesChangePending_ = false;
        postNotification(NotificationNames::activeTablesChanged);
    });
}

// ---- Tournament clock

void TableManager::runTimer(bool /*reset*/)
{
    // Assigning replaces the ticker of an earlier call, so starting twice leaves one clock
    // running.
    tournamentTimerTicker_ = Engine::current().scheduler().createTimer();
    tournamentTimerTicker_->start(tournamentTickMs, true, [this] { updateTimer(); });
}

void TableManager::stopTimer()
{
    printHandFlow(QStringLiteral("Stoping timer"));
    tournamentTimerTicker_.reset();
}

void TableManager::updateTimer()
{
    // One tick of the tournament clock. Entries of the lobby list count down only while the
    // tournament list is the selected one; kept tournaments that the list no longer holds count
    // down regardless.
    LobbyTableList entries;
    if (PokerFilters::shared().selectedGameModel() == LobbyGameModel::tournament)
        entries = tables();
    // A tournament window outlives its entry in the lobby list: its countdown
    // goes on.
    for (const auto& kept : OpenTournaments::shared().unlisted())
        entries.push_back(kept);
    for (qint64 LobbyTable::*countdown :
         {&LobbyTable::startIn, &LobbyTable::registrationsStartIn, &LobbyTable::registrationEndsIn}) {
        for (const auto& entry : entries) {
            // Each countdown stops at 0: a value of 1 becomes 0, and the next tick leaves it
            // there.
            if (entry && entry.get()->*countdown >= 1)
                --(entry.get()->*countdown);
        }
    }
    // Observers of tickSecond may open or close tables.
    const auto open = activeTables;
    for (const auto& table : open) {
        if (table->summary && table->summary->modelType != LobbyModelType::ring)
            table->tickSecond(1);
    }
}

void TableManager::updateTimeBecauseOfBackgroundBy(qint64 seconds)
{
    // Applies a whole stay in the background as one step. Tables with a start or break countdown
    // still running get tickSecond once with all the seconds, while ring tables and those with
    // nothing left to count are passed over. The list is copied because observers may change it.
    const auto open = activeTables;
    for (const auto& table : open) {
        if (table->summary && table->summary->modelType != LobbyModelType::ring &&
            std::max(table->summary->gameStartsIn, table->summary->breakEndsIn) > 0)
            table->tickSecond(seconds);
    }
    if (PokerFilters::shared().selectedGameModel() == LobbyGameModel::tournament) {
        for (const auto& entry : tables()) {
            if (entry && entry->startIn >= 1)
                entry->startIn -= seconds;
        }
    }
}

// ---- Snapshot and seating

void TableManager::handleInfo(const std::shared_ptr<TableInfo>& info)
{
    if (!info)
        return;
    // A tournament's snapshot may open its table, so this runs before the lookup by table id: the
    // lookup then finds a table made just now and gives it the snapshot like any other.
    const qint64 tournamentId = info->IdTournament.value_or(-1);
    if (tournamentId != -1)
        openRegisteredTournamentTable(tournamentId, info);
    const auto table = activeTableWithId(info->tableID);
    if (table)
        table->info = info;
    if (tournamentId != -1) {
        // The lookup by tournament reads the tables' snapshots, so it comes after the assignment
        // above. A result of 0 means that no start is known and leaves the summary's countdown as
        // it is.
        if (const qint64 startsIn = gameStartsInForTableID(tournamentId)) {
            if (const auto tournamentTable = activeTableWithTournamentId(tournamentId))
                tournamentTable->summary->gameStartsIn = startsIn;
        }
    }
    if (table) {
        // Both marks were set by resubscribeActiveTables. Taking them out as they are read makes
        // the line about missed play appear for the first snapshot after a reconnection and not
        // for later ones.
        const auto handInPlay = std::exchange(table->handInPlayWhenCut, std::nullopt);
        const bool wasSeated = std::exchange(table->seatedWhenCut, false);
        const QString name = table->summary ? table->summary->name() : QString();
        if (auto line = DealerChatItem::missedWhileDisconnected(wasSeated, handInPlay, *info, name))
            table->addDealerChatItem(std::move(*line));
        if (SentDecision* decision = decisionInDoubt(*table)) {
            // Set before settling, because a settled decision is removed from the table and the
            // pointer is dead afterwards. If the snapshot leaves it undecided, this flag is what
            // lets the next turn settle it.
            decision->snapshotSeen = true;
            settleDecision(*table, decision->bySnapshot(*info));
        }
        const Player* mine = info->myPlayer();
        table->myPlayerStatus = mine ? mine->status : std::nullopt;
        // Who leaves at the next hand is the snapshot's too: a status skipped
        // or lost with a connection would leave the list as it was.
        table->playersLeftNextHand.clear();
        for (const Player& seat : info->players) {
            if (seat.id != 0 && seat.status == PlayerStatus::leftNextHand)
                table->playersLeftNextHand.append(seat.id);
        }
        // Rebuilt by real seat index from the snapshot, so bets drawn from earlier messages do not
        // linger.
        table->amounts.clear();
        for (qsizetype seat = 0; seat < info->players.size(); ++seat)
            table->amounts.insert(seat, info->players.at(seat).moneyBid);
    }
    // Runs after the snapshot is in place, since the queued work looks up seats in it. take()
    // empties the queue first, so an operation that queues more work starts a new list rather than
    // growing the one being walked. Work is dropped from the queue even if no table is open for
    // it.
    const auto queued = operationsBeforeInfo.take(info->tableID);
    for (const auto& operation : queued)
        operation();
}

void TableManager::endOpenTurn(ActiveTableModel& table, const QString& why, bool withDraw)
{
    if (table.playerTurn) {
        debugPrintPretty(this, QStringLiteral("Table %1: the turn of player %2 ended %3")
                                   .arg(table.tableID)
                                   .arg(table.playerTurn->playerID)
                                   .arg(why));
        table.playerTurn->stopTimer();
        table.playerTurn.reset();
    }
    if (withDraw && table.playerReturnCardsTurn) {
        table.playerReturnCardsTurn->deinitSelf();
        table.playerReturnCardsTurn.reset();
    }
    // The handler is told only when the table was really waiting for the player, so the end of
    // another player's turn does not disturb it.
    if (myTurnTableIds.removeOne(table.tableID))
        JumpToTableHandler::shared().handleTurn();
}

void TableManager::endSkippedTurns(qint64 tableId, bool turn, bool draw)
{
    const auto table = activeTableWithId(tableId);
    if (!table)
        return;
    // Passes false for the draw, because the draw has its own flag below: with turn true and draw
    // false, an open card draw stays.
    if (turn && table->playerTurn)
        endOpenTurn(*table, QStringLiteral("among the events skipped to catch up"), false);
    if (draw && table->playerReturnCardsTurn) {
        table->playerReturnCardsTurn->deinitSelf();
        table->playerReturnCardsTurn.reset();
    }
    postActiveTablesChanged();
    // Carries nothing but the table id, enough for observers to know which table to reload.
    ServerMsg named;
    named.IdTable = tableId;
    postNotification(NotificationNames::reloadActiveTable, QVariant::fromValue(named));
}

void TableManager::openRegisteredTournamentTable(qint64 tournamentId, const std::shared_ptr<TableInfo>& info)
{
    // The kept entry, once the tournament's details named it; the lobby list
    // may be another tab's by now.
    const auto registered =
        std::find_if(registeredTournaments.cbegin(), registeredTournaments.cend(), [tournamentId](const auto& entry) {
            return entry->tourneyInfo && entry->tourneyInfo->id == tournamentId;
        });
    if (registered != registeredTournaments.cend()) {
        // Built before the erase below, which invalidates the iterator. No snapshot is set here:
        // handleInfo looks the table up by the id given next and stores the snapshot itself.
        auto table = std::make_shared<ActiveTableModel>(*registered);
        table->tableID = info->tableID;
        // Every entry of the tournament goes: one left behind would build the
        // open table anew at a later snapshot.
        std::erase_if(registeredTournaments, [tournamentId](const auto& entry) {
            return entry->id == tournamentId || (entry->tourneyInfo && entry->tourneyInfo->id == tournamentId);
        });
        addActiveTable(table);
        setCurrentTableId(info->tableID);
        return;
    }
    if (!activeTableWithId(info->tableID)) {
        // A table the player was moved to opens from the tournament's kept
        // entry when the lobby's list holds none.
        LobbyTablePtr entry = lobbyEntry(tables(), tournamentId);
        // Taken out even when the lobby list has the entry, so a record of a move is used once. It
        // counts only if it belongs to the tournament of this snapshot.
        const LobbyTablePtr moved = movedTo_.take(info->tableID);
        if (!entry && moved && moved->id == tournamentId)
            entry = moved;
        if (entry) {
            auto table = std::make_shared<ActiveTableModel>(entry);
            table->tableID = info->tableID;
            // Set before the table is added, because the lookup by tournament further down
            // recognises a table by its snapshot.
            table->info = info;
            addActiveTable(table);
        }
    }
    const auto sameTournament = activeTableWithTournamentId(tournamentId);
    // A fresh snapshot does not know the hand before its own, so the number is carried over from
    // the tournament's open table. The lookup returns only tables with a snapshot, so info can be
    // read without a check.
    info->previousHandID = sameTournament ? sameTournament->info->previousHandID : std::nullopt;
    postNotification(NotificationNames::leaveTournamentInfoAndOpenTable, QVariant::fromValue(tournamentId));
    if (info->myPlayer()) {
        const qint64 tableId = info->tableID;
        // Bound to lifetime_, so the jump is dropped if the login ends within that second. It
        // captures the id and not the table, which may be closed by then.
        Engine::current().scheduler().singleShot(1000, lifetime_.get(), [tableId] {
            postNotification(NotificationNames::goToTournamentTable, QVariant::fromValue(tableId));
        });
    }
    if (const qint64 startsIn = gameStartsInForTableID(tournamentId)) {
        if (const auto tournamentTable = activeTableWithTournamentId(tournamentId))
            tournamentTable->summary->gameStartsIn = startsIn;
    }
}

qint64 TableManager::gameStartsInForTableID(qint64 tournamentId) const
{
    // 0 stands both for no kept start and for one whose Value3 is no readable number; callers
    // treat either as nothing to set.
    for (const ServerMsg& start : gameStartObjectForTournaments) {
        if (start.IdTournament == tournamentId)
            return toInt(start.Value3).value_or(0);
    }
    return 0;
}

void TableManager::handlePlayerSatDown(const JsonReader& object)
{
    const qint64 seat = object["Value"].toInt();
    const qint64 tableId = object["IdTable"].toInt();
    Player player(object["PlayerData"]);
    clampSeatAmounts(player, object["PlayerData"], tableId, "sit-down", seat);
    const auto table = activeTableWithId(tableId);
    // Asked before the player is moved into the seat below, after which its id should not be read.
    // An id of 0 is an empty seat and cannot be the user.
    const bool isMine = player.id != 0 && isUser(player.id);
    if (table && table->info) {
        // The seat number comes from the server and is used as an index, so one outside the list
        // changes no seat and is logged.
        if (seat >= 0 && seat < table->info->players.size())
            table->info->players[seat] = std::move(player);
        else
            printConsole(QStringLiteral("Seat ") + QString::number(seat) + QStringLiteral(" is not at table ") +
                         QString::number(tableId));
    }
    if (isMine) {
        // Posted even when the table is not open here, so the jump does not depend on a snapshot
        // having arrived.
        postNotification(NotificationNames::handleJumpToTable, QVariant::fromValue(tableId));
        if (table && table->summary)
            table->summary->isImSitOnTheTable = true;
    }
}

void TableManager::handlePlayerLeave(const JsonReader& message)
{
    const qint64 playerId = message["IdPlayer"].toInt();
    const auto table = activeTableWithId(message["IdTable"].toInt());
    if (!table)
        return;
    // The seat is blanked rather than removed, which keeps the real index of the seats after it.
    if (Player* seat = seatOf(table.get(), playerId))
        *seat = Player();
    if (isUser(playerId)) {
        table->myPlayerStatus.reset();
        table->postBigBlind = false;
        // Once the user has no seat the drawing is no longer rotated: with fakeIndex back at -1,
        // getIndexOfPlayerID falls back to the real index.
        if (table->info) {
            for (Player& seat : table->info->players) {
                if (!isUser(seat.id))
                    seat.fakeIndex = -1;
            }
        }
    }
}

void TableManager::handlePlayerStatus(const JsonReader& message)
{
    // A code that stands for no known status leaves the seat, the user's status and the leaving
    // list as they were.
    const auto status = playerStatusFrom(message["Value"].toInt());
    if (!status)
        return;
    const qint64 playerId = message["IdPlayer"].toInt();
    const auto table = activeTableWithId(message["IdTable"].toInt());
    if (!table)
        return;
    if (isUser(playerId))
        table->myPlayerStatus = status;
    Player* seat = seatOf(table.get(), playerId);
    if (seat)
        seat->status = status;
    // A lost connection does not cancel a wish to leave: a player marked as leaving stays on the
    // list when the disconnected status follows, while other statuses take him off it.
    if (*status == PlayerStatus::leftNextHand)
        table->playersLeftNextHand.append(playerId);
    else if (*status != PlayerStatus::disconnected)
        table->playersLeftNextHand.removeOne(playerId);
    // Without cards the seat no longer counts as being in the hand, which isPlaying and
    // imInTheHand decide by the cards held.
    if (*status == PlayerStatus::sitout && seat)
        seat->cards.reset();
}

void TableManager::handleDealer(const ServerMsg& message)
{
    markOneSeat(message, &Player::isDealer, NotificationNames::updateDealer);
}

void TableManager::handleRock(const ServerMsg& message)
{
    markOneSeat(message, &Player::isRock, NotificationNames::reloadActiveTable);
}

void TableManager::markOneSeat(const ServerMsg& message, bool Player::*mark, NotificationNames posted)
{
    if (!message.IdTable)
        return;
    if (const auto table = activeTableWithId(*message.IdTable); table && table->info) {
        // Every seat loses the mark before one gains it, so at most one holds it. A message
        // without a player, or with one who is not seated, leaves it with nobody.
        for (Player& seat : table->info->players)
            seat.*mark = false;
        if (message.IdPlayer) {
            if (Player* seat = table->info->getPlayerById(*message.IdPlayer))
                seat->*mark = true;
        }
    }
    postNotification(posted, QVariant::fromValue(message));
}

// ---- Hand start and end

void TableManager::handleGameStart(const ServerMsg& message)
{
    // An earlier start of the same tournament is replaced, so gameStartsInForTableID, which takes
    // the first match, reads the newest.
    const auto same = std::find_if(gameStartObjectForTournaments.begin(), gameStartObjectForTournaments.end(),
                                   [&](const ServerMsg& kept) { return kept.IdTournament == message.IdTournament; });
    if (same != gameStartObjectForTournaments.end())
        gameStartObjectForTournaments.erase(same);
    gameStartObjectForTournaments.append(message);
}

void TableManager::handleRemoveGameStartObjectForTableID(qint64 tournamentId)
{
    const auto same = std::find_if(gameStartObjectForTournaments.begin(), gameStartObjectForTournaments.end(),
                                   [&](const ServerMsg& kept) { return kept.IdTournament == tournamentId; });
    if (same != gameStartObjectForTournaments.end())
        gameStartObjectForTournaments.erase(same);
}

void TableManager::handleHandStart(const ServerMsg& message)
{
    if (!message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table)
        return;
    // A dealt hand means the tournament is running, so its kept start must not set a countdown at
    // the next snapshot.
    if (table->info && table->info->IdTournament)
        handleRemoveGameStartObjectForTableID(*table->info->IdTournament);
    if (message.values && message.values->size() >= 2 && table->summary) {
        // Only a count a table can have: a claim of none, of minus five or of
        // billions would take every seat away or add empty ones.
        const ExactNumber& seats = message.values->at(1);
        // Wholeness is tested before the conversion: 6.5 is refused and logged as it came, where
        // converting first would lose the fraction.
        if (seats.isWhole() && LobbyTable::isTableSize(seats.toInt()))
            table->summary->setSeatsOnTable(seats.toInt());
        else
            printConsole(QStringLiteral("Table %1: a hand start of %2 seats refused; the table keeps its %3")
                             .arg(*message.IdTable)
                             .arg(floatText(seats))
                             .arg(table->summary->seatsOnTable));
    }
    // The start of a different hand means no later message will speak of the decision's own, so it
    // is closed as unknowable. A start naming the same hand leaves the doubt open.
    if (SentDecision* decision = decisionInDoubt(*table); decision && decision->handNumber() != message.Value)
        settleDecision(*table, SentDecision::Fate::unknowable);
    // Whatever turn was open belonged to the hand before: the server ended it.
    endOpenTurn(*table, QStringLiteral("with the start of hand %1").arg(message.Value), true);
    if (table->info) {
        // setHandNumber keeps the number it replaces as the previous hand. The seats then lose
        // what belonged to that hand, cards, fold and bets, while stacks and statuses stay.
        table->info->setHandNumber(message.Value);
        for (Player& seat : table->info->players) {
            seat.cards.reset();
            seat.hasFolded = false;
            seat.moneyBid = 0;
            seat.moneyBidTotal = 0;
        }
    }
    table->addDealerChatItem(DealerChatItem::handStarted(message.Value));
}

void TableManager::handleHandEndForTable(qint64 tableId)
{
    const auto table = activeTableWithId(tableId);
    if (!table || !table->info)
        return;
    // Those who announced their leaving go first, so the loop below clears the seats that remain.
    table->removePlayersLeftNextHand();
    for (Player& seat : table->info->players) {
        seat.hasFolded = false;
        seat.moneyBid = 0;
        seat.moneyBidTotal = 0;
        seat.cards.reset();
        seat.handStrength.reset();
    }
    endOpenTurn(*table, QStringLiteral("with the end of the hand"), true);
    table->tripleDrawValues.clear();
    table->isR2TActive = false;
    table->updateRabbitHuntingAvailableTo(false);
    // Clears pots, boards and the user's announced hand strength; the seats' cards were dropped in
    // the loop above, because this call leaves them alone.
    table->info->clearHandCards();
    postActiveTablesChanged();
    table->addDealerChatItem(DealerChatItem::endOfHand());
    if (tableId != currentReplayerTableID)
        table->addDealerChatItem(DealerChatItem::newHandSeparator());
}

// ---- Pots and settlement

bool TableManager::potsFit(const ActiveTableModel& table, const QList<PotDetail>& pots) const
{
    // Each pot past the main one is a player's all in: no more than the seats.
    const qsizetype seats = table.info ? std::max<qsizetype>(table.info->players.size(), 1) : 1;
    // Without a snapshot the limit is one pot. With three seats, three pots pass and a list of
    // four is refused whole, not cut down.
    if (pots.size() <= seats)
        return true;
    debugPrintPretty(this, QStringLiteral("Table %1: %2 pots for %3 seats refused; the table keeps its pots")
                               .arg(table.tableID)
                               .arg(pots.size())
                               .arg(seats));
    return false;
}

void TableManager::handleMoveToPot(const QList<PotDetail>& pots, qint64 tableId)
{
    const auto table = activeTableWithId(tableId);
    // Refused pots end the handler here, so the bets stay in front of the seats as well and the
    // two do not drift apart.
    if (!table || !potsFit(*table, pots))
        return;
    if (table->info) {
        table->info->potDetails = pots;
        for (Player& seat : table->info->players) {
            // The round's bet moves into the hand's total: a seat with 50 bet and 100 from earlier
            // rounds ends with 0 and 150. The order matters, since the bet is zeroed after it is
            // added.
            seat.moneyBidTotal += seat.moneyBid;
            seat.moneyBid = 0;
        }
    }
    table->playerTurn.reset();
    table->amounts.clear();
}

void TableManager::handlePotResult(const PotResult& result)
{
    const auto table = activeTableWithId(result.IdTable);
    if (!table)
        return;
    TableInfo* info = table->info.get();
    // First wipes what the previous pot left, dimmed cards and named hands, so a second pot of the
    // same hand is drawn from a clean start.
    if (info) {
        for (Player& seat : info->players) {
            seat.handStrength.reset();
            if (!seat.cards)
                continue;
            const bool dimmed = std::any_of(seat.cards->cbegin(), seat.cards->cend(),
                                            [](const auto& card) { return card && card->isDisolved; });
            if (dimmed)
                printHandFlow([&seat] { return QStringLiteral("Player: ") + seat.name + QStringLiteral(" reseting disolve on cards."); });
            for (const auto& card : *seat.cards) {
                if (card)
                    card->isDisolved = false;
            }
        }
    }
    table->resetDisolvedCards();

    // Kept apart for each board, because a hand run twice has two boards and a winner's card is
    // searched for on all three lists.
    QList<qsizetype> usedPublic;
    QList<qsizetype> usedT1;
    QList<qsizetype> usedT2;
    for (const PotWinner& winner : result.winners) {
        // A winner without cards showed none, so there is no hand to highlight: the handler ends
        // with the old dimming already removed and nothing newly dimmed.
        if (winner.cards.isEmpty())
            return;
        if (!info)
            continue;
        for (const auto& card : winner.cards) {
            if (!card)
                continue;
            markUsedPositions(info->publicCards, *card, usedPublic);
            markUsedPositions(info->tableCardsT1, *card, usedT1);
            markUsedPositions(info->tableCardsT2, *card, usedT2);
        }
        if (Player* seat = info->getPlayerById(winner.playerID)) {
            // A hand code that stands for no known type leaves the seat without a named hand; its
            // cards still count for the board.
            if (const auto type = handTypeFrom(winner.handResult))
                seat->handStrength = std::make_shared<HandStrength>(*type, winner.cards);
        }
    }
    if (!info)
        return;
    const CardList lastWinning = result.winners.isEmpty() ? CardList{} : result.winners.last().cards;
    for (Player& seat : info->players)
        seat.disolveCardsNotIn(lastWinning);
    // Losers get their hand named but mark no board positions, so a card that only a loser used is
    // dimmed.
    for (const PotWinner& loser : result.loosers) {
        if (Player* seat = info->getPlayerById(loser.playerID)) {
            if (const auto type = handTypeFrom(loser.handResult))
                seat->handStrength = std::make_shared<HandStrength>(*type, loser.cards);
        }
    }
    // Dimmed after all winners have been walked, so a card used by any of them stays lit. If one
    // uses 0, 1, 2 and another 2, 3, 4, nothing on that board is dimmed.
    disolveUnusedPositions(info->tableCardsT1, usedT1);
    disolveUnusedPositions(info->tableCardsT2, usedT2);
    disolveUnusedPositions(info->publicCards, usedPublic);
}

void TableManager::handleWinner(const MessageFields& message)
{
    const auto table = activeTableWithId(message[MessageFields::IdTable].toInt());
    if (!table)
        return;
    if (Player* seat = seatOf(table.get(), message[MessageFields::IdPlayer].toInt()))
        seat->money = ExactNumber::read(message[MessageFields::Value2]).value_or(ExactNumber()).toInt();
    // A message that makes no chat line gives an empty optional and adds nothing.
    if (auto line = DealerChatItem::potWon(message))
        table->addDealerChatItem(std::move(*line));
}

void TableManager::handlePotDonation(const ServerMsg& message)
{
    if (!message.IdTable)
        return;
    // The whole pot list is replaced by a single pot of the message's Value.
    if (const auto table = activeTableWithId(*message.IdTable); table && table->info)
        table->info->potDetails = {PotDetail::ofAmount(message.Value)};
    postNotification(NotificationNames::reloadActiveTable, QVariant::fromValue(message));
}

void TableManager::handleReturnBackMoney(const ServerMsg& message)
{
    if (!message.IdTable || !message.IdPlayer)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (Player* seat = seatOf(table.get(), *message.IdPlayer)) {
        // Value2 is the new stack and Value the part of the bet that comes back. With 300 bet in
        // the hand and 100 returned, the total drops to 200. An unreadable stack keeps the old
        // one.
        seat->money = toInt(message.Value2).value_or(seat->money);
        seat->moneyBidTotal -= message.Value;
    }
}

void TableManager::handleBountyRingCollect(const ServerMsg& message)
{
    // Collecting and awarding differ only in their numbers, so both take the same path: ring
    // amount, the player's stack and a chat line.
    handleBountyRing(message);
}

void TableManager::handleBountyRingAward(const ServerMsg& message)
{
    handleBountyRing(message);
}

void TableManager::handleBountyRing(const ServerMsg& message)
{
    if (!message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table)
        return;
    if (table->info) {
        // A ring amount that is no whole number leaves the ring as it was.
        table->info->bountyPotRing = toInt(message.Value3).value_or(table->info->bountyPotRing);
        if (message.IdPlayer) {
            if (Player* seat = table->info->getPlayerById(*message.IdPlayer))
                seat->money = toInt(message.Value2).value_or(seat->money);
        }
    }
    if (auto line = DealerChatItem::playerAction(message))
        table->addDealerChatItem(std::move(*line));
}

// ---- Turn to act and pre-actions

void TableManager::handlePlayerTurnChange(std::unique_ptr<PlayerTurnChange> turn)
{
    if (!turn)
        return;
    const auto table = activeTableWithId(turn->tableID);
    if (!table)
        return;
    if (table->summary)
        turn->gameSpeed = table->summary->isFast ? GameSpeedType::fast : GameSpeedType::medium;
    PlayerTurnChange* current = table->playerTurn.get();
    if (current)
        current->stopTimer();
    // The armed action lives on the turn being replaced, so it is read before the new one takes
    // its place and would otherwise be lost at each change of turn.
    PreAction carried = current ? current->getPreActionStatus() : PreAction::none;

    const Player* seat = UserManager::shared().isLoggedIn() && table->info ? table->info->myPlayer() : nullptr;
    if (seat) {
        // Armed for any amount, so a rise cannot cancel it; its level simply follows the highest
        // bet.
        if (carried == PreAction::callAny) {
            turn->preActionMoneyBalance = turn->highestBet;
        } else {
            // A bet above the one the action was armed against cancels a
            // check or a call, and turns a check-or-fold into a fold.
            const bool risen = current ? current->preActionMoneyBalance < turn->highestBet : turn->highestBet > 0;
            // A check armed at level 0 meets a highest bet of 40: the bet has risen, afterRise
            // gives none and nothing will be sent. A call armed at 40 that still meets 40 stays a
            // call, and its level is carried along.
            if (risen) {
                carried = afterRise(carried);
                turn->preActionMoneyBalance = 0;
            } else {
                turn->preActionMoneyBalance = current ? current->preActionMoneyBalance : 0;
            }
        }
    }
    // Each turn stored gets the next number, so two turns with the same player and amounts can
    // still be told apart.
    turn->serial = ++turnsTaken_;
    table->playerTurn = std::move(turn);
    PlayerTurnChange& now = *table->playerTurn;
    now.preAction = carried;
    // Told before the bar is drawn for it: the same turn again is the one
    // the lost decision was for.
    if (SentDecision* decision = decisionInDoubt(*table); decision && decision->snapshotSeen && table->info)
        settleDecision(*table, decision->byTurn(*table->info, now));
    if (!now.refusal.isEmpty())
        debugPrintPretty(this, QStringLiteral("Table %1: the turn of player %2 is refused, nothing is played for it: %3")
                                   .arg(now.tableID)
                                   .arg(now.playerID)
                                   .arg(now.refusal));

    // Only an open turn of the user that was not refused plays the armed action, joins the waiting
    // tables and sounds. A refused one falls to the other branch and is taken off the waiting
    // list, as is the table when another player is to act.
    if (UserManager::shared().isLoggedIn() && isUser(now.playerID) && now.refusal.isEmpty()) {
        if (table->info)
            sendPreAction(*table, now, seat);
        addMyTurnTableID(now.tableID);
        SoundManager::shared().playSound(PokerSound::yourTurn);
        // The turn may have been replaced by what the send set off.
        if (table->playerTurn) {
            table->playerTurn->preAction = PreAction::none;
            table->playerTurn->preActionMoneyBalance = 0;
        }
    } else {
        myTurnTableIds.removeOne(now.tableID);
    }
    // Checked again because the send above may have led to the turn being dropped.
    if (table->playerTurn)
        table->playerTurn->runTimer();
    postActiveTablesChanged();
}

void TableManager::sendPreAction(const ActiveTableModel& table, const PlayerTurnChange& turn, const Player* seat)
{
    std::optional<qint64> amount;
    // Whether the stack can match the highest bet. With 200 left and 50 already in, 240 can be
    // matched and minimumBet is sent; 300 cannot, so the turn's maximumRaise goes instead.
    const bool covers = turn.playerBalance + turn.playerAlreadyBet >= turn.highestBet;
    switch (turn.getPreActionStatus()) {
    case PreAction::callAny:
    case PreAction::call:
        if (seat)
            amount = covers ? turn.minimumBet : turn.maximumRaise;
        break;
    case PreAction::check:
        // A check armed is a check or nothing: with a call owed it would be
        // a call the player never chose.
        if (seat && turn.isCheck())
            amount = turn.minimumBet;
        else if (seat)
            debugPrintPretty(this, QStringLiteral("Table %1: a check was armed but the turn asks a call of %2; "
                                                  "nothing sent")
                                       .arg(table.tableID)
                                       .arg(turn.minimumBet - turn.playerAlreadyBet));
        break;
    case PreAction::fold:
        if (seat)
            amount = -1;
        break;
    case PreAction::checkFold:
        // Checks only when the seat's bet already matches the highest and the turn itself allows a
        // check; otherwise it folds with -1. A seat with 20 in against a highest bet of 20 checks,
        // and against 40 it folds.
        amount = (seat ? seat->moneyBid : 0) >= turn.highestBet && turn.isCheck() ? turn.minimumBet : -1;
        break;
    case PreAction::none:
        break;
    }
    // The token is taken from the table as it stands now and the bid goes through betOnTableID
    // like one chosen by hand, so an armed action meets the same checks and is recorded the same
    // way.
    const std::optional<TurnToken> token = TurnToken::of(table);
    if (amount && token)
        betOnTableID(*token, *amount);
}

void TableManager::addMyTurnTableID(qint64 tableId)
{
    // A table already waiting is not jumped to again, so a repeated turn does not pull the player
    // away from another table.
    if (myTurnTableIds.contains(tableId))
        return;
    myTurnTableIds.append(tableId);
    JumpToTableHandler::shared().jumpToTable(tableId);
}

void TableManager::removeMyTurnTableID(qint64 tableId)
{
    myTurnTableIds.removeOne(tableId);
}

void TableManager::handleTimeBankStatus(const ServerMsg& message)
{
    if (!message.IdPlayer || !message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table)
        return;
    if (Player* seat = seatOf(table.get(), *message.IdPlayer))
        seat->timeBank = message.Value;
    if (table->playerTurn)
        table->playerTurn->runTimer();
}

void TableManager::handleTimeBankUsing(const ServerMsg& message)
{
    if (!message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table || !table->playerTurn)
        return;
    table->playerTurn->countdown.playedTimeRunningOut = false;
    table->playerTurn->runTimer(double(message.Value));
}

// ---- Bids and folds

void TableManager::handleBidCallObject(const ServerMsg& message)
{
    if (!message.IdTable || !message.IdPlayer)
        return;
    const qint64 tableId = *message.IdTable;
    const qint64 playerId = *message.IdPlayer;
    const auto table = activeTableWithId(tableId);
    // Any bid stops the clock. Another player's bid leaves the turn object in place, because the
    // next turn reads the user's armed action from it; the user's own bid drops the turn further
    // down.
    if (table && table->playerTurn)
        table->playerTurn->stopTimer();
    if (UserManager::shared().isLoggedIn() && isUser(playerId)) {
        if (table)
            table->playerTurn.reset();
        // The server tells the player's own bid in the hand: it arrived.
        if (SentDecision* decision = table ? decisionInDoubt(*table) : nullptr; decision && table->info)
            settleDecision(*table, table->info->handNumber() == decision->handNumber() ? SentDecision::Fate::arrived
                                                                                       : SentDecision::Fate::unknowable);
        myTurnTableIds.removeOne(tableId);
        JumpToTableHandler::shared().handleTurn();
    }
    // Tested after the turn was dealt with, so a bid of an unknown kind still stops the clock and
    // settles a decision in doubt; what follows needs both the kind and an open table.
    const auto kind = bidTypeFrom(message.MsgTypeValue);
    if (!kind || !table)
        return;
    // A negative bet is none the table can show: told as none. A fold or a
    // check carries no amount of its own.
    const bool carriesAmount = *kind != BidType::Fold && *kind != BidType::BidCheck;
    // A raise of -5 is shown as 0 and logged. A fold or check keeps whatever Value it came with,
    // so it is neither altered nor logged.
    const qint64 bid = carriesAmount ? std::max<qint64>(message.Value, 0) : message.Value;
    if (bid != message.Value)
        debugPrintPretty(this, QStringLiteral("Table %1: player %2 bid %3; shown as 0")
                                   .arg(tableId)
                                   .arg(playerId)
                                   .arg(message.Value));
    if (table->info) {
        if (*kind == BidType::BidRaise)
            table->hadRaiseThisRound = true;
        Player* seat = table->info->getPlayerById(playerId);
        // A fold or a check leaves the seat's bet as it was, since the chips already put in stay
        // there.
        if (seat && *kind != BidType::Fold && *kind != BidType::BidCheck)
            seat->moneyBid = bid;
        if (seat) {
            // The stack left after the bid has three ways out: an unreadable one keeps the old
            // stack, one past largestAmount keeps it too and is logged, and a negative one becomes
            // 0.
            qint64 money = toInt(message.Value2).value_or(seat->money);
            if (money > largestAmount) {
                debugPrintPretty(this, QStringLiteral("Table %1: player %2 was left a stack of %3, past the money "
                                                      "range; the seat keeps its %4")
                                           .arg(tableId)
                                           .arg(playerId)
                                           .arg(money)
                                           .arg(seat->money));
                money = seat->money;
            }
            seat->money = std::max<qint64>(money, 0);
            if (money < 0)
                debugPrintPretty(this, QStringLiteral("Table %1: player %2 was left a stack of %3; shown as 0")
                                           .arg(tableId)
                                           .arg(playerId)
                                           .arg(money));
        }
        // Keyed by the real seat index, as handleInfo fills it, not by where the seat is drawn.
        if (const auto index = seatIndexOf(*table->info, playerId))
            table->amounts.insert(*index, bid);
    }
    if (*kind == BidType::Fold)
        handleFold(playerId, tableId);
    std::optional<DealerChatItem> line;
    if (bid == message.Value) {
        line = DealerChatItem::playerAction(message);
    } else {
        ServerMsg shown = message;
        shown.Value = bid;
        line = DealerChatItem::playerAction(shown);
    }
    if (line)
        table->addDealerChatItem(std::move(*line));
}

void TableManager::handleFold(qint64 playerId, qint64 tableId)
{
    const auto table = activeTableWithId(tableId);
    if (Player* seat = seatOf(table.get(), playerId)) {
        // hasFolded lasts for the hand, while foldedThisRound is cleared at the next change of
        // game status.
        seat->hasFolded = true;
        seat->foldedThisRound = true;
    }
}

// ---- Balances

void TableManager::handlePlayerBalance(const ServerMsg& message)
{
    if (!message.IdPlayer)
        return;
    const qint64 playerId = *message.IdPlayer;
    // One message can serve two purposes. For the user it updates an account, with the type in the
    // first value, the currency in Value2 and the amount in Value; and if it names a table, the
    // same Value becomes the seat's stack below. Either part can happen without the other.
    if (UserManager::shared().isLoggedIn() && isUser(playerId) && message.values && !message.values->isEmpty()) {
        const ExactNumber& code = message.values->first();
        const auto type = accountTypeFromRawValue(code.toInt());
        const auto currencyId = toInt(message.Value2);
        if (type && currencyId)
            handleUpdateAccountBalanceBasedOnAccountType(*type, *currencyId, message.Value);
        else
            printConsole(QStringLiteral("Not valid account type: ") + floatText(code) + QStringLiteral(", amount: ") +
                         QString::number(message.Value));
    }
    if (!message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table || !table->info)
        return;
    if (Player* seat = table->info->getPlayerById(playerId)) {
        // The seat keeps its stack when the amount is past the range, but the chat line below is
        // still made from the message.
        if (message.Value > largestAmount)
            debugPrintPretty(this, QStringLiteral("Table %1: a stack of %2 for player %3 is past the money range; the "
                                                  "seat keeps its %4")
                                       .arg(*message.IdTable)
                                       .arg(message.Value)
                                       .arg(playerId)
                                       .arg(seat->money));
        else
            seat->money = message.Value;
    }
    if (auto line = DealerChatItem::chipsBought(message))
        table->addDealerChatItem(std::move(*line));
}

void TableManager::handleUpdateAccountBalanceBasedOnAccountType(AccountType type, qint64 currencyId, qint64 amount)
{
    UserManager::shared().updateBalance(type, currencyId, amount);
}

// ---- Hole cards, board and streets

void TableManager::handleMyHiddenCards(const MessageFields& message)
{
    const CardList cards = Card::cardsOf(message[MessageFields::AllCards]);
    const auto table = activeTableWithId(message[MessageFields::IdTable].toInt());
    if (table) {
        // Being dealt in ends the wait that handleSkipNextHand started.
        table->postBigBlind = false;
        if (table->info) {
            if (Player* mine = table->info->myPlayer())
                mine->cards = cards;
        }
    }
    Settings& settings = Settings::shared();
    // Written only when it was set, which spares a settings write at each deal.
    if (settings.boolOrFalse(SettingsKeys::justReentry))
        settings.setValue(SettingsKeys::justReentry, false);
}

void TableManager::handleOtherPlayerHiddenCards(const MessageFields& message)
{
    const qint64 tableId = message[MessageFields::IdTable].toInt();
    const qint64 playerId = message[MessageFields::IdPlayer].toInt();
    const auto table = activeTableWithId(tableId);
    if (table && table->info) {
        Player* seat = table->info->getPlayerById(playerId);
        if (!seat)
            return;
        // A seat without cards has no list at all, so one is made before anything can be added to
        // it.
        if (!seat->cards)
            seat->cards = CardList{};
        // Cards are added to those the seat has, not put in their place. A card whose Number is 0
        // or missing is face down and is stored as null, which keeps the count of cards right.
        for (const JsonReader& object : message[MessageFields::Cards].toList())
            seat->cards->append(object["Number"].toInt() != 0 ? Card::getCard(object) : nullptr);
        return;
    }
    // The snapshot has not arrived: once it has, the seat shows one more card
    // face down.
    operationsBeforeInfo[tableId].append([this, tableId, playerId] {
        // Looked up when the work runs and not when it is queued, because the table may have been
        // opened or replaced in between.
        const auto later = activeTableWithId(tableId);
        Player* seat = seatOf(later.get(), playerId);
        if (seat && seat->cards)
            seat->cards->append(nullptr);
    });
}

void TableManager::handleRevealOrMuckCard(const MessageFields& message)
{
    const CardList cards = Card::cardsOf(message[MessageFields::Cards]);
    // A message without cards ends here, so it cannot wipe the hand a seat already shows.
    if (cards.isEmpty())
        return;
    const qint64 tableId = message[MessageFields::IdTable].toInt();
    const auto table = activeTableWithId(tableId);
    if (!table)
        return;
    const qint64 playerId = message[MessageFields::IdPlayer].toInt();
    if (Player* seat = seatOf(table.get(), playerId))
        seat->cards = cards;
    if (auto line = DealerChatItem::revealedCards(tableId, playerId, cards))
        table->addDealerChatItem(std::move(*line));
}

void TableManager::handleGameStatusChange(const GameStatus& status)
{
    const auto table = activeTableWithId(status.tableID);
    if (!table)
        return;
    table->hadRaiseThisRound = false;
    table->pickedCardThisDrawingRound = false;
    // An action armed on one street must not be played on the next. The following turn takes its
    // armed action from this object, so disarming it here is what ends it.
    if (table->playerTurn) {
        table->playerTurn->stopTimer();
        table->playerTurn->preAction = PreAction::none;
        table->playerTurn->preActionMoneyBalance = 0;
    }
    if (table->info) {
        for (Player& seat : table->info->players)
            seat.foldedThisRound = false;
    }
    if (table->summary)
        table->summary->gameStatus = std::make_shared<GameStatus>(status);
    // The current board is passed along with the new cards, so the result is built from both.
    if (status.allCards && table->info)
        table->info->publicCards = Card::applyUnfoldItemsFrom(*status.allCards, table->info->publicCards);
    if (status.newStatus == GameStatusType::Showdown) {
        // At the showdown nobody is to act any more, so a betting turn and a card draw both end.
        table->playerTurn.reset();
        if (table->playerReturnCardsTurn)
            table->playerReturnCardsTurn->deinitSelf();
        table->playerReturnCardsTurn.reset();
    }
    switch (status.newStatus) {
    case GameStatusType::waitingPlayers:
    case GameStatusType::Showdown:
    case GameStatusType::ReplaceCards1:
    case GameStatusType::ReplaceCards2:
    case GameStatusType::ReplaceCards3:
        // The seats' draw counts go back to -1 at the start of each replacing round, at the
        // showdown and while waiting for players; other statuses keep the counts for display.
        if (table->info) {
            for (Player& seat : table->info->players)
                seat.drawCardsAmount = -1;
        }
        break;
    default:
        break;
    }
    table->addDealerChatItem(DealerChatItem::boardCards(status));
}

void TableManager::handleCommunityCards(const CommunityCards& cards)
{
    const auto table = activeTableWithId(cards.tableID);
    if (!table)
        return;
    // Ends the open turn even when no snapshot is there to put the cards on.
    table->playerTurn.reset();
    if (!table->info)
        return;
    // Each of the two boards is touched only if the message brought cards for it, so one can grow
    // while the other stays.
    if (cards.communityCardsR2T1)
        table->info->tableCardsT1 = Card::applyUnfoldItemsFrom(*cards.communityCardsR2T1, table->info->tableCardsT1);
    if (cards.communityCardsR2T2)
        table->info->tableCardsT2 = Card::applyUnfoldItemsFrom(*cards.communityCardsR2T2, table->info->tableCardsT2);
}

void TableManager::handleHandType(const ServerMsg& message)
{
    const auto type = handTypeFrom(message.Value);
    if (!type || message.cards.isEmpty() || !message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    // Kept on the table and not on a seat, because it describes the user's own hand;
    // clearHandCards forgets it.
    if (table && table->info)
        table->info->handStrength = std::make_shared<HandStrength>(*type, message.cards);
}

void TableManager::resubscribeActiveTables(bool reconnected)
{
    Socket& socket = Socket::shared();
    if (socket.status() != ConnectionStatus::loggedin)
        return;
    // A copy: the requests below must not see the list change under them.
    const auto tables = activeTables;
    for (const auto& table : tables) {
        // The hand replayer's table lives only here; the server knows no such table.
        if (table->tableID == Socket::replayTableId)
            continue;
        if (reconnected) {
            // Recorded before forgetHand below, which drops the state these two answers are read
            // from. The hand number is kept only if the user still held unfolded cards; the seat
            // is noted either way.
            table->handInPlayWhenCut = table->info && table->info->imInTheHand()
                                           ? std::optional(table->info->handNumber())
                                           : std::nullopt;
            table->seatedWhenCut = table->info && table->info->myPlayer();
        }
        // The lost connection's view of the hand goes; the details rebuild it.
        table->forgetHand();
        removeMyTurnTableID(table->tableID);
        socket.getTableDetails(table->tableID);
        // The join below sends no password, so a table that has one gets the request for its
        // details and nothing more.
        if (table->summary && table->summary->hasPassword)
            continue;
        if (table->summary && table->summary->modelType != LobbyModelType::ring)
            socket.getTournamentSummaryForID(table->summary->id);
        socket.joinTable(table->tableID, std::nullopt);
    }
}

void TableManager::resubscribeLists()
{
    Socket& socket = Socket::shared();
    // Asks for nothing before the login is complete, as the requests below belong to a logged-in
    // session.
    if (socket.status() != ConnectionStatus::loggedin)
        return;
    // The lobby's list, with its registrations and the waiting lists kept
    // on it, is what the last session's server held: it goes at once and
    // comes again from this one.
    if (LobbyList::shared().size() > 0)
        PokerFilters::shared().reloadLobbyList();
    // A tournament window's subscription ended with the last session.
    for (const qint64 tournamentId : OpenTournaments::shared().ids())
        socket.subscribeToTournament(tournamentId, Settings::shared().getRealPasswordForTourney(tournamentId), true);
}

void TableManager::leaveTable(qint64 tableId, bool reasonWasChips)
{
    // The replay table is the client's own: the server has no table to leave.
    if (tableId != currentReplayerTableID)
        Socket::shared().leaveTable(tableId);
    // When the player ran out of chips the leave is sent but the table stays open here.
    if (!reasonWasChips)
        leaveTableWithID(tableId);
}

TableManager::BidOutcome TableManager::betOnTableID(const TurnToken& token, qint64 amount)
{
    // A bid passes its checks in this order: the user's turn is open, it is the turn the control
    // was drawn for, the amount is allowed, no decision was sent for it yet, and the connection
    // took it. The first that fails names the outcome, so notMeant covers the first three,
    // turnPlayed the fourth and notSent the fifth.
    PlayerTurnChange* myTurn = nullptr;
    const auto table = activeTableWithId(token.tableID);
    if (table && table->playerTurn) {
        const auto& user = UserManager::shared().currentUser();
        if (user && table->playerTurn->playerID == user->id)
            myTurn = table->playerTurn.get();
    }
    // A bid is the player's answer to his own turn: without one open at the
    // table (another player's turn, none, a table moved or gone) it would be
    // played for whatever turn the server holds now.
    if (!myTurn) {
        debugPrintPretty(this, QStringLiteral("Table %1: no turn of the player's is open there; a bid of %2 not sent")
                                   .arg(token.tableID)
                                   .arg(amount));
        return BidOutcome::notMeant;
    }
    // The decision answers the turn it was drawn for: a control drawn late
    // (a client behind its server) may show a turn that has passed, and its
    // amounts would be played for the one open now.
    if (TurnToken::of(*table) != token) {
        debugPrintPretty(this, QStringLiteral("Table %1: a bid of %2 was chosen for turn %3 of hand %4, not the "
                                              "player's open turn; not sent")
                                   .arg(token.tableID)
                                   .arg(amount)
                                   .arg(token.turn)
                                   .arg(token.handNumber));
        return BidOutcome::notMeant;
    }
    // No bid leaves that the server could not mean: a refused turn has none,
    // and an amount outside the turn's bounds is a fault of the client's.
    if (!myTurn->refusal.isEmpty() || !myTurn->allowsBid(amount)) {
        debugPrintPretty(this, QStringLiteral("Table %1: a bid of %2 is not one the turn can mean; not sent")
                                   .arg(token.tableID)
                                   .arg(amount));
        return BidOutcome::notMeant;
    }
    // A slow server leaves the turn on screen: a second decision would be
    // played as the next street's.
    if (myTurn->played) {
        debugPrintPretty(this, QStringLiteral("Table %1: a decision for this turn was sent already; %2 not sent")
                                   .arg(token.tableID)
                                   .arg(amount));
        return BidOutcome::turnPlayed;
    }
    // Only a decision that left counts: one the connection could not take
    // leaves the turn open, or the player would fold on the server's clock.
    if (!Socket::shared().betOnTableID(token.tableID, token.handNumber, amount))
        return BidOutcome::notSent;
    // Set after the send has succeeded, so a second bid is turned away until the turn is replaced
    // or reopened.
    myTurn->played = true;
    // Takes the place of any earlier decision and copies what it needs, so it stays readable after
    // the turn and the snapshot are gone.
    if (table->info)
        table->lastDecision.emplace(*table->info, *myTurn, amount);
    return BidOutcome::sent;
}

void TableManager::decisionRefused(qint64 tableId, std::optional<qint64> handNumber)
{
    // Without a hand number the turn is reopened whatever hand is shown; with one, the hand must
    // match.
    if (reopenPlayedTurn(tableId, handNumber))
        debugPrintPretty(this, QStringLiteral("Table %1: the server refused the decision; the turn is open again").arg(tableId));
}

void TableManager::decisionUnanswered(qint64 tableId, qint64 handNumber)
{
    const auto table = activeTableWithId(tableId);
    // Doubt is raised only while the turn of that very decision is still on screen: the same hand,
    // the user's turn, already played. If the table has moved on, the decision needs no more
    // watching.
    if (!table || !table->lastDecision || table->lastDecision->handNumber() != handNumber || !table->playerTurn ||
        !table->playerTurn->played || !isUser(table->playerTurn->playerID))
        return;
    // It may be in the server's hands: the turn stays played, so nothing
    // more goes for it, and the server's next word on the table tells.
    table->lastDecision->inDoubt = true;
    // A snapshot from before this loss proves nothing, so a turn may settle the decision only
    // after a new one has come.
    table->lastDecision->snapshotSeen = false;
    debugPrintPretty(this, QStringLiteral("Table %1: the decision of %2 in hand %3 may not have reached the server; "
                                          "the table's next snapshot tells")
                               .arg(tableId)
                               .arg(table->lastDecision->amount())
                               .arg(handNumber));
    table->addDealerChatItem(DealerChatItem::gameLine(LocalizationKeys::actionMayNotHaveReached()));
    for (const auto& manager : UserManager::shared().betManagers)
        if (manager && manager->tableID == tableId)
            emit manager->decisionInDoubt();
}

void TableManager::settleDecision(ActiveTableModel& table, SentDecision::Fate fate)
{
    if (fate == SentDecision::Fate::undecided)
        return;
    // Taken off the table before anything is told, so chat and signal handlers find no decision
    // pending and it is settled once. The caller must know that one is there, which
    // decisionInDoubt ensures.
    const SentDecision decision = *std::exchange(table.lastDecision, std::nullopt);
    const QString what = QStringLiteral("Table %1: the decision of %2 in hand %3 ")
                             .arg(table.tableID)
                             .arg(decision.amount())
                             .arg(decision.handNumber());
    switch (fate) {
    case SentDecision::Fate::arrived:
        debugPrintPretty(this, what + QStringLiteral("reached the server"));
        table.addDealerChatItem(DealerChatItem::gameLine(LocalizationKeys::actionReached()));
        break;
    // The turn is not reopened here: a decision is found lost either because the seat is already
    // folded or because the same turn has come anew as an object of its own.
    case SentDecision::Fate::lost:
        debugPrintPretty(this, what + QStringLiteral("did not reach the server"));
        table.addDealerChatItem(DealerChatItem::gameLine(LocalizationKeys::actionDidNotReach()));
        for (const auto& manager : UserManager::shared().betManagers)
            if (manager && manager->tableID == table.tableID)
                emit manager->decisionLost();
        break;
    case SentDecision::Fate::unknowable:
        debugPrintPretty(this, what + QStringLiteral("went with a hand or a seat the server says no more of"));
        break;
    case SentDecision::Fate::undecided:
        break;
    }
}

SentDecision* TableManager::decisionInDoubt(ActiveTableModel& table)
{
    // Frames of the lost connection still handed on said nothing after it.
    if (!table.lastDecision || !table.lastDecision->inDoubt || Socket::shared().status() < ConnectionStatus::connected)
        return nullptr;
    // Points into the table's optional, so it is dead once the decision is settled or another bid
    // is recorded.
    return &*table.lastDecision;
}

bool TableManager::reopenPlayedTurn(qint64 tableId, std::optional<qint64> handNumber)
{
    const auto table = activeTableWithId(tableId);
    if (!table || !table->playerTurn || !table->playerTurn->played || !isUser(table->playerTurn->playerID))
        return false;
    if (handNumber && (!table->info || table->info->handNumber() != *handNumber))
        return false;
    // Cleared before the signal, so a listener that bids at once is not told that the turn was
    // played.
    table->playerTurn->played = false;
    for (const auto& manager : UserManager::shared().betManagers)
        if (manager && manager->tableID == tableId)
            emit manager->turnReopened();
    return true;
}

void TableManager::recordRegistration(qint64 tournamentId, qint64 newValue)
{
    // With the tournament's table already open there is nothing to keep for later. A value of 1
    // registers and any other removes.
    if (activeTableWithTournamentId(tournamentId))
        return;
    if (newValue == 1)
        addRegisteredTournamentWithID(tournamentId);
    else
        removeRegisteredTournamentWithID(tournamentId);
}

// ---- Small table events, handed over parsed

void TableManager::handlePotSplitted(const QList<PotDetail>& pots, qint64 tableId)
{
    // Only the pots change: unlike handleMoveToPot, this leaves the bets in front of the seats and
    // the open turn alone.
    if (const auto table = activeTableWithId(tableId); table && table->info && potsFit(*table, pots))
        table->info->potDetails = pots;
}

void TableManager::handleSkipNextHand(qint64 tableId)
{
    // Stays set until the user is next dealt cards or leaves the table.
    if (const auto table = activeTableWithId(tableId))
        table->postBigBlind = true;
}

void TableManager::handleRabbitHuntingOffered(qint64 tableId)
{
    if (const auto table = activeTableWithId(tableId))
        table->updateRabbitHuntingAvailableTo(true);
}

void TableManager::handleBlindChanged(std::optional<qint64> tournamentId, qint64 blind, qint64 ante)
{
    const auto table = tournamentId ? activeTableWithTournamentId(*tournamentId) : nullptr;
    if (!table || !table->summary)
        return;
    // A 0 means that this part did not change, so a message with only a new ante keeps the blind.
    if (blind != 0)
        table->summary->blind = blind;
    if (ante != 0)
        table->summary->ante = ante;
}

void TableManager::handleGamePause(qint64 tableId, qint64 breakEndsIn)
{
    if (const auto table = activeTableWithId(tableId); table && table->summary)
        table->summary->breakEndsIn = breakEndsIn;
}

bool TableManager::handleVariantChanged(qint64 tableId, std::optional<qint64> code)
{
    const auto table = activeTableWithId(tableId);
    // False is returned just for a rotating table given no code or an unknown one. A table that is
    // not open, or does not rotate, counts as handled.
    if (table && table->summary && table->summary->mixTablesDetails) {
        if (!code || !variant2From(*code))
            return false;
        table->summary->mixTablesDetails->currentVariant = *code;
    }
    return true;
}

void TableManager::handleLimitChanged(qint64 tableId, qint64 limit)
{
    if (const auto table = activeTableWithId(tableId); table && table->summary)
        table->summary->limit = limit;
}

void TableManager::handleDealerStatus(DealerStatus status)
{
    if (!status.tableID)
        return;
    // The table keeps the status itself, so it is moved in after its id has been read.
    if (const auto table = activeTableWithId(*status.tableID))
        table->dealerStatus = std::move(status);
}

void TableManager::handleDealerChatItem(qint64 tableId, DealerChatItem item)
{
    if (const auto table = activeTableWithId(tableId))
        table->addDealerChatItem(std::move(item));
}

void TableManager::handleReEntryOffered(qint64 tournamentId)
{
    const auto table = activeTableWithTournamentId(tournamentId);
    if (!table || !table->summary)
        return;
    LobbyTable& summary = *table->summary;
    // Kept for comparison, so observers are told only when the flag really changed the state.
    const PlayerTournamentState before = summary.tournamentState;
    // Setting the flag recomputes the entry's tournament state.
    summary.setCanReEntry(true);
    if (summary.tournamentState != before)
        postNotification(NotificationNames::tournamentInfoReceived);
}

void TableManager::handleSpinNGoMultiplier(qint64 tournamentId, qint64 multiplier)
{
    if (const auto table = activeTableWithTournamentId(tournamentId); table && table->summary)
        table->summary->spinNGoMultiplier = multiplier;
}

void TableManager::handleStatsPlayerOnline(qint64 ringPlayers, qint64 onlinePlayers, qint64 tournamentPlayers)
{
    totalRingPlayers = ringPlayers;
    totalOnlinePlayers = onlinePlayers;
    totalTournamentPlayers = tournamentPlayers;
}

std::optional<qint64> TableManager::seatReplayPlayer(Player player)
{
    const auto replay = activeTableWithId(Socket::replayTableId);
    if (!replay || !replay->info)
        return std::nullopt;
    player.cards.reset();
    // The player's rank serves as the seat index here and is checked against the list before use.
    const qint64 seat = player.rank;
    if (seat < 0 || seat >= replay->info->players.size())
        return std::nullopt;
    // Read before the player is moved into the seat, since it is needed once more below.
    const qint64 playerId = player.id;
    replay->info->players[seat] = std::move(player);
    if (UserManager::shared().isMyid(playerId) && replay->summary)
        replay->summary->isImSitOnTheTable = true;
    return seat;
}

} // namespace tessaly
