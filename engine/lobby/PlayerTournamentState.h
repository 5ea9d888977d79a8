/*
 * Numbers a player's standing in a tournament entry and converts both ways, refusing numbers
 * outside the range.
 */
#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// Where the logged-in player stands in a tournament entry.
enum class PlayerTournamentState : int {
    None = 0,
    NotRegistered = 1,
    Registered = 2,
    RegisteredAndPlaying = 3,
    RegisteredAndEliminated = 4,
    RegisteredAndEliminatedAndReEntry = 5,
};

constexpr std::optional<PlayerTournamentState> playerTournamentStateFrom(qint64 raw)
{
    // A new state needs this bound raised, or its number 6 would give nothing.
    if (raw < 0 || raw > 5)
        return std::nullopt;
    return static_cast<PlayerTournamentState>(raw);
}

constexpr int rawValue(PlayerTournamentState state) { return static_cast<int>(state); }

} // namespace tessaly
