#include "engine/table/TableManager.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"

#include <algorithm>

namespace tessaly {

TableManager& TableManager::shared()
{
    return Engine::current().service<TableManager>();
}

std::shared_ptr<ActiveTableModel> TableManager::activeTableWithId(qint64 tableId) const
{
    const auto found = std::find_if(activeTables.cbegin(), activeTables.cend(),
                                    [tableId](const auto& table) { return table->tableID == tableId; });
    return found == activeTables.cend() ? nullptr : *found;
}

void TableManager::setCurrentTableId(qint64 tableId)
{
    currentTableId_ = tableId;
    postNotification(NotificationNames::currentTableChange);
}

void TableManager::leaveTableWithID(qint64 tableId)
{
    std::erase_if(activeTables, [tableId](const auto& table) { return table->tableID == tableId; });
}

void TableManager::addRegisteredTournamentWithID(qint64 tournamentId)
{
    if (std::find(registeredTournamentIds.cbegin(), registeredTournamentIds.cend(), tournamentId) ==
        registeredTournamentIds.cend())
        registeredTournamentIds.push_back(tournamentId);
}

void TableManager::removeRegisteredTournamentWithID(qint64 tournamentId)
{
    std::erase(registeredTournamentIds, tournamentId);
}

void TableManager::markTournamentUnregistered(qint64 tournamentId)
{
    if (LobbyTable* entry = LobbyList::shared().find(tournamentId))
        entry->setRegistered(false);
    for (const auto& table : activeTables) {
        if (table->summary && table->info && table->info->IdTournament == tournamentId)
            table->summary->setRegistered(false);
    }
}

} // namespace tessaly
