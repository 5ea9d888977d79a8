#pragma once

#include "engine/table/Player.h"

#include <QList>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The server's snapshot of a table.
class TableInfo {
public:
    // The tournament the table belongs to.
    std::optional<qint64> IdTournament;
    // One per seat.
    QList<Player> players;
};

} // namespace tessaly
