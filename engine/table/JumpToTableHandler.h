#pragma once

#include <QtGlobal>

namespace tessaly {

// Brings the table that waits for the user forward when the player asked for
// it (the saved "jump_to_table"): posts handleJumpToTable with the table id.
// It keeps no state: the waiting tables are the table manager's.
class JumpToTableHandler {
public:
    static JumpToTableHandler& shared();

    void jumpToTable(qint64 tableId);
    // Jumps to the waiting table with the least time left (a table without a
    // running turn first; the earlier open table on a tie).
    void handleTurn();
};

} // namespace tessaly
