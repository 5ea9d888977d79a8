/*
 * Copies the table's open turn into a value that can be compared after the turn itself has changed
 * or gone.
 */
#include "engine/table/TurnToken.h"

#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"

namespace tessaly {

std::optional<TurnToken> TurnToken::of(const ActiveTableModel& table)
{
    if (!table.playerTurn)
        return std::nullopt;
    const PlayerTurnChange& t = *table.playerTurn;
    // Filled by position: keep the members' declared order, as swapped amounts would still
    // compile.
    return TurnToken{table.tableID, table.info ? table.info->handNumber() : 0, table.round(), t.serial, t.playerID, t.minimumBet,
                     t.playerAlreadyBet, t.highestBet, t.minimumRaise, t.maximumRaise, t.allInValue()};
}

} // namespace tessaly
