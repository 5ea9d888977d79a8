#pragma once

#include <QtGlobal>

namespace tessaly {

// The turn to act on a table.
class PlayerTurnChange {
public:
    // Whose turn it is.
    qint64 playerID = 0;
    // The user answered this turn (set when the bet goes out).
    bool played = false;
};

} // namespace tessaly
