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

    // The running tables of a tournament from its players, in the order of
    // that list: players without chips are left out, each table's players go
    // from the largest stack down (low and high are its last and first
    // stacks), and tables go from the largest stack down. Ties keep the
    // order of the list.
    static std::vector<TournamentTable> fromPlayers(const std::vector<std::shared_ptr<TournamentPlayer>>& players);
};

} // namespace tessaly
