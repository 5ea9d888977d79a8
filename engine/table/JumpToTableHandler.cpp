/*
 * Chooses which table waiting for the user comes forward and announces it as a notification.
 * handleTurn takes the waiting ids and the open tables from TableManager, picks the one with the
 * least time left and passes its id to jumpToTable, which posts it. Both check the saved setting,
 * as either can be called on its own.
 */
#include "engine/table/JumpToTableHandler.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QStringList>

#include <algorithm>

namespace tessaly {

JumpToTableHandler& JumpToTableHandler::shared()
{
    return Engine::current().service<JumpToTableHandler>();
}

void JumpToTableHandler::jumpToTable(qint64 tableId)
{
    if (Settings::shared().jumpToTableTurnedOn())
        postNotification(NotificationNames::handleJumpToTable, tableId);
}

void JumpToTableHandler::handleTurn()
{
    if (!Settings::shared().jumpToTableTurnedOn())
        return;
    const TableManager& tables = TableManager::shared();
    const auto& ids = tables.myTurnTableIds;
    if (ids.isEmpty()) {
        debugPrintPretty(this, QStringLiteral("No tables active turns"));
        return;
    }
    std::vector<const ActiveTableModel*> candidates;
    for (const auto& table : tables.activeTables) {
        if (ids.contains(table->tableID))
            candidates.push_back(table.get());
    }
    // A waiting id may belong to no open table, so the list can still be empty here, and front()
    // below needs an entry.
    if (candidates.empty())
        return;
    const auto timeLeft = [](const ActiveTableModel* table) {
        return table->playerTurn ? table->playerTurn->timeLeft : 0.0;
    };
    // Times of 12, 0 and 5 seconds sort to 0, 5, 12; the stable sort keeps equal times in the
    // order of activeTables.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const auto* a, const auto* b) { return timeLeft(a) < timeLeft(b); });
    QStringList written;
    for (const qint64 id : ids)
        written << QString::number(id);
    debugPrintPretty(this, QStringLiteral("My Table turn table ids: [") + written.join(QStringLiteral(", ")) + u']');
    debugPrintPretty(this, QStringLiteral("Handling turn for tableID: ") + QString::number(candidates.front()->tableID));
    jumpToTable(candidates.front()->tableID);
}

} // namespace tessaly
