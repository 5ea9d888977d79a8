#pragma once

#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "engine/table/TurnToken.h"

namespace tessaly::testing {

// The token a control drawn right now at the table would hand over: the
// table's turn as it stands; without a turn, one naming the table alone,
// which the bid road refuses.
inline TurnToken tokenAt(qint64 tableId)
{
    if (const auto table = TableManager::shared().activeTableWithId(tableId)) {
        if (const auto token = TurnToken::of(*table))
            return *token;
    }
    TurnToken none;
    none.tableID = tableId;
    return none;
}

} // namespace tessaly::testing
