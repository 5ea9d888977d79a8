#pragma once

#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"

#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {

class LobbyTable;

// The state of one open table.
class ActiveTableModel {
public:
    explicit ActiveTableModel(std::shared_ptr<LobbyTable> summary) : summary(std::move(summary)) {}

    // -1 until the opener sets it; the hand replayer's table is -11.
    qint64 tableID = -1;
    // The table's lobby entry.
    std::shared_ptr<LobbyTable> summary;
    std::optional<PlayerTurnChange> playerTurn;
    std::optional<TableInfo> info;
};

} // namespace tessaly
