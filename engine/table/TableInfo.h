#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The server's snapshot of a table.
class TableInfo {
public:
    // The tournament the table belongs to.
    std::optional<qint64> IdTournament;
};

} // namespace tessaly
