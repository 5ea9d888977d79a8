/*
 * Applies the card-return and card-replacement events of an open table: the countdown for
 * returning cards, a discard, and the end of the replacement period. A table holds at most one
 * such countdown, which a new turn replaces and the period's end clears. Events for a table that
 * is not open change nothing.
 */
#include "engine/table/TableManager.h"

#include "engine/account/UserManager.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/TableInfo.h"

#include <algorithm>

namespace tessaly {

namespace {

// Null both when the table has no info and when the lookup finds no player, so callers test one
// pointer.
Player* seatOf(ActiveTableModel& table, qint64 playerId)
{
    return table.info ? table.info->getPlayerById(playerId) : nullptr;
}

} // namespace

void TableManager::handlePlayerTurnCardsReturnChange(std::unique_ptr<PlayerTurnCardsReturnChange> turn)
{
    if (!turn)
        return;
    const auto table = activeTableWithId(turn->tableID);
    if (!table)
        return;
    // One countdown per table: the turn replaced stops before the new one
    // starts.
    if (table->playerReturnCardsTurn)
        table->playerReturnCardsTurn->deinitSelf();
    table->playerReturnCardsTurn = std::move(turn);
    table->playerReturnCardsTurn->runTimer();
}

void TableManager::handleCardDiscard(const ServerMsg& message)
{
    if (message.IdPlayer.value_or(0) == 0 || !message.IdTable)
        return;
    if (const auto table = activeTableWithId(*message.IdTable)) {
        if (Player* player = seatOf(*table, *message.IdPlayer))
            player->cards.reset();
    }
}

void TableManager::handleReplaceCardsPeriodOver(const ServerMsg& message)
{
    if (!message.IdTable || message.IdPlayer.value_or(0) == 0)
        return;
    const auto table = activeTableWithId(*message.IdTable);
    if (!table)
        return;
    const qint64 playerId = *message.IdPlayer;
    const qint64 replaced = message.Value;
    // The removal below is capped at the hand's size: 3 replaced from a hand of 2 takes 2 cards.
    Player* player = seatOf(*table, playerId);
    // The user's own hand is redrawn from the cards the server deals next.
    if (player && !UserManager::shared().isMyid(playerId) && player->cards && replaced > 0)
        player->cards->remove(0, std::min<qsizetype>(replaced, player->cards->size()));
    // Recorded even when no player object was found for the id.
    table->appendDrawValueToPlayer(playerId, replaced);
    if (player)
        player->drawCardsAmount = replaced;
    // The countdown is stopped before it is released, whichever player the message names.
    if (table->playerReturnCardsTurn)
        table->playerReturnCardsTurn->deinitSelf();
    table->playerReturnCardsTurn.reset();
}

} // namespace tessaly
