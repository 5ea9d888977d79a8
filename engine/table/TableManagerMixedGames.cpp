#include "engine/table/TableManager.h"

#include "engine/lobby/LobbyList.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/ActiveTableModel.h"

#include <cmath>
#include <limits>

namespace tessaly {

namespace {

// The server sends the hand counters as floating point; anything that is not
// a number within range counts as 0.
qint64 handCounter(double value)
{
    if (!std::isfinite(value) || value < double(std::numeric_limits<qint64>::min()) ||
        value >= double(std::numeric_limits<qint64>::max()))
        return 0;
    return qint64(value);
}

} // namespace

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
    summary.mixTableTotalHands = handCounter(message.Value2);
    summary.setMixTableCurrentHandIndex(handCounter(message.Value3));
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
