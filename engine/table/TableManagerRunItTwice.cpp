/*
 * Keeps the run-it-twice choices and state of open tables and reports a rabbit hunting request in
 * the dealer chat. A message without a table id is dropped, and one for a table that is not open
 * changes no table.
 */
#include "engine/table/TableManager.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/TableInfo.h"

namespace tessaly {

void TableManager::handlePlayerSetRunItTwice(const ServerMsg& message)
{
    if (!message.IdTable || message.IdPlayer.value_or(0) == 0)
        return;
    // The settings screen shows the user's own choice, even for a table not
    // open here.
    if (UserManager::shared().isMyid(*message.IdPlayer))
        postNotification(NotificationNames::updatedGameSetting);
    const auto table = activeTableWithId(*message.IdTable);
    if (!table || !table->info)
        return;
    // Value 1 turns the choice on; any other value, such as 0 or 2, turns it off.
    if (Player* player = table->info->getPlayerById(*message.IdPlayer))
        player->runItTwice = message.Value == 1;
}

void TableManager::handleRunningTwice(const ServerMsg& message)
{
    if (!message.IdTable)
        return;
    if (const auto table = activeTableWithId(*message.IdTable))
        table->isR2TActive = true;
}

void TableManager::handleRabbitHuntingStarted(const ServerMsg& message)
{
    if (!message.IdTable || message.IdPlayer.value_or(0) == 0)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table || !table->info)
        return;
    // The chat line carries the player's name, so an id not found at the table adds no line.
    const Player* player = table->info->getPlayerById(*message.IdPlayer);
    if (!player)
        return;
    table->addDealerChatItem(DealerChatItem::rabbitHuntingRequested(player->name));
}

} // namespace tessaly
