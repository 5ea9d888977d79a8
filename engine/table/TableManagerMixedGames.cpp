#include "engine/table/TableManager.h"

#include "engine/lobby/LobbyList.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/ActiveTableModel.h"

namespace tessaly {

void TableManager::handleMixTableHandIndex(const ServerMsg& message)
{
    if (!message.IdTable)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table || !table->summary)
        return;
    LobbyTable& summary = *table->summary;
    // A step outside the rotation is logged and leaves the game as it is.
    summary.setMixTableVariantIndex(message.Value);
    summary.mixTableTotalHands = message.Value2.toInt();
    summary.setMixTableCurrentHandIndex(message.Value3.toInt());
    summary.syncMixTableDetailsObjectWithSummary();
}

void TableManager::handleMixTablesDetails(const MixTablesDetails& record)
{
    // One copy for the lobby entry and the open table: a change through one
    // is seen through the other.
    const auto details = std::make_shared<MixTablesDetails>(record);
    if (LobbyTable* entry = LobbyList::shared().find(details->tableID))
        entry->mixTablesDetails = details;
    if (const auto table = activeTableWithId(details->tableID); table && table->summary) {
        table->summary->mixTablesDetails = details;
        table->summary->syncMixTableDetailsObjectWithSummary();
    }
}

} // namespace tessaly
