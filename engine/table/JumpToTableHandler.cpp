#include "engine/table/JumpToTableHandler.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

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
        std::puts("No tables active turns");
        return;
    }
    std::vector<const ActiveTableModel*> candidates;
    for (const auto& table : tables.activeTables) {
        if (ids.contains(table->tableID))
            candidates.push_back(table.get());
    }
    if (candidates.empty())
        return;
    const auto timeLeft = [](const ActiveTableModel* table) {
        return table->playerTurn ? table->playerTurn->timeLeft : 0.0;
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const auto* a, const auto* b) { return timeLeft(a) < timeLeft(b); });
    QStringList written;
    for (const qint64 id : ids)
        written << QString::number(id);
    std::printf("My Table turn table ids: [%s]\n", qUtf8Printable(written.join(QStringLiteral(", "))));
    std::printf("Handling turn for tableID: %lld\n", static_cast<long long>(candidates.front()->tableID));
    jumpToTable(candidates.front()->tableID);
}

} // namespace tessaly
