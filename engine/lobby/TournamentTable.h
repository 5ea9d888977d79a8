#pragma once

#include "engine/lobby/TournamentPlayer.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace tessaly {

// One table of a running tournament as the tournament window lists it; the
// window gathers its players and counts them.
class TournamentTable {
public:
    TournamentTable() = default;

    std::vector<std::shared_ptr<TournamentPlayer>> players;
    qint64 playersMax = 0;
    qint64 low = 0;
    qint64 high = 0;
    qint64 id = 0;
};

} // namespace tessaly
