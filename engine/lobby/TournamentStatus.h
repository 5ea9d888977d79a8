/*
 * Numbers a tournament's stages and converts between the number and the stage.
 */
#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The life stages of a tournament.
enum class TournamentStatus : int {
    Hidden = 0,
    Announced = 1,
    RegistrationOpen = 2,
    RunningWithLateRegistration = 3,
    RunningRegistrationClosed = 4,
    Completed = 5,
    Canceled = 6,
};

constexpr std::optional<TournamentStatus> tournamentStatusFrom(qint64 raw)
{
    // Both ends are valid stages, so 0 and 6 convert while -1 and 7 give nothing.
    if (raw < 0 || raw > 6)
        return std::nullopt;
    return static_cast<TournamentStatus>(raw);
}

constexpr int rawValue(TournamentStatus status) { return static_cast<int>(status); }

} // namespace tessaly
