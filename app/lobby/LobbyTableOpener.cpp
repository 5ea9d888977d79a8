#include "app/lobby/LobbyTableOpener.h"

#include "app/lobby/LobbyListModel.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Notification.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Scheduler.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableManager.h"
#include "engine/connection/Socket.h"

namespace varnel {

using tessaly::NotificationNames;
using tessaly::TableManager;

namespace {

constexpr int windowDelayMs = 500;

// A full table, or one the player sits at already, asks for nothing.
void takeFirstFreeSeat(const tessaly::ActiveTableModel& table)
{
    if (table.imPlaying())
        return;
    if (const qint64 seat = table.firstEmptySeat(); seat >= 0)
        tessaly::Socket::shared().takeSeat(table.tableID, seat);
}

} // namespace

bool LobbyTableOpener::hasTableWindow(qint64 tableID) const
{
    return windows_.hasTableWindow && windows_.hasTableWindow(tableID);
}

void LobbyTableOpener::openTable(qint64 tableID) const
{
    if (windows_.openTable)
        windows_.openTable(tableID);
}

bool LobbyTableOpener::needsWindow(qint64 tableID) const
{
    return TableManager::shared().activeTableWithId(tableID) && !hasTableWindow(tableID);
}

void LobbyTableOpener::openRingTable(const tessaly::LobbyTablePtr& entry)
{
    if (!entry || !windows_.openTable)
        return;
    TableManager& tables = TableManager::shared();
    if (entry->isTournament()) {
        // A tournament's id is no table id: only a table of that tournament
        // may answer for it.
        if (const auto table = tables.activeTableWithTournamentId(entry->id))
            openTable(table->tableID);
        else
            openTournamentLobby(entry);
        return;
    }
    if (hasTableWindow(entry->id) || tables.activeTableWithId(entry->id)) {
        // The owner brings the window forward, or makes a new one for a
        // controller whose window was closed.
        openTable(entry->id);
        return;
    }
    tables.addActiveTable(tessaly::ActiveTableModel::forTable(entry));
    openTable(entry->id);
}

void LobbyTableOpener::openTournamentLobby(const tessaly::LobbyTablePtr& entry)
{
    if (entry && windows_.openTournament)
        windows_.openTournament(entry->id);
}

void LobbyTableOpener::openRingTable(qint64 tableID)
{
    const int row = model_.rowOfId(tableID);
    if (row >= 0)
        openRingTable(model_.entryAt(row));
}

void LobbyTableOpener::openTournamentLobby(qint64 tableID)
{
    const int row = model_.rowOfId(tableID);
    if (row >= 0)
        openTournamentLobby(model_.entryAt(row));
}

void LobbyTableOpener::joinRingTable(qint64 tableID)
{
    openRingTable(tableID);
    if (!hasTableWindow(tableID))
        return;
    const auto table = TableManager::shared().activeTableWithId(tableID);
    if (!table)
        return;
    if (table->info) {
        takeFirstFreeSeat(*table);
        return;
    }
    // A window just opened has asked for the table's details: no seat is
    // known to be free before they come, so the join waits for them.
    auto& pending = pendingJoins_[tableID];
    if (pending.lock() == table)
        return;
    pending = table;
    // The opener lives as long as the lobby it serves.
    QPointer<QObject> lobby = context_;
    LobbyTableOpener* self = this;
    std::weak_ptr<tessaly::ActiveTableModel> joined = table;
    TableManager::shared().operationsBeforeInfo[tableID].append([lobby, self, joined, tableID] {
        if (!lobby)
            return;
        const auto waiting = self->pendingJoins_.constFind(tableID);
        if (waiting == self->pendingJoins_.cend() || waiting->lock() != joined.lock())
            return;
        self->pendingJoins_.erase(waiting);
        // The table left and opened again meanwhile is another visit.
        const auto table = joined.lock();
        if (table && table == TableManager::shared().activeTableWithId(tableID) && self->hasTableWindow(tableID))
            takeFirstFreeSeat(*table);
    });
}

void LobbyTableOpener::refreshActiveTables()
{
    for (const auto& table : TableManager::shared().activeTables) {
        if (hasTableWindow(table->tableID))
            continue;
        const qint64 tableID = table->tableID;
        tessaly::Engine::current().scheduler().singleShot(windowDelayMs, context_, [this, tableID] {
            // Checked again: the table may have closed or got its window.
            if (!needsWindow(tableID))
                return;
            tessaly::postNotification(NotificationNames::openPokerWindow,
                                      QVariant::fromValue(TableManager::shared().activeTableWithId(tableID)));
        });
    }
}

void LobbyTableOpener::openPokerWindowForTbl(const tessaly::Notification& notification)
{
    if (!notification.object.canConvert<std::shared_ptr<tessaly::ActiveTableModel>>())
        return;
    const auto table = notification.object.value<std::shared_ptr<tessaly::ActiveTableModel>>();
    if (table)
        openTable(table->tableID);
}

void LobbyTableOpener::goToTournament(const tessaly::Notification& notification)
{
    bool isNumber = false;
    const qint64 tableID = notification.object.toLongLong(&isNumber);
    if (!isNumber || !TableManager::shared().activeTableWithId(tableID))
        return;
    tessaly::Engine::current().scheduler().singleShot(windowDelayMs, context_, [this, tableID] {
        if (TableManager::shared().activeTableWithId(tableID))
            openTable(tableID);
    });
}

void LobbyTableOpener::startReplayerNotification(const tessaly::Notification& notification)
{
    if (!notification.object.canConvert<std::shared_ptr<tessaly::HandReplayData>>())
        return;
    const auto replay = notification.object.value<std::shared_ptr<tessaly::HandReplayData>>();
    if (replay && !replay->events.isEmpty())
        openTable(TableManager::currentReplayerTableID);
}

} // namespace varnel
