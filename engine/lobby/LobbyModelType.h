#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The game model of a lobby entry as the server numbers it.
enum class LobbyModelType : int {
    ring = 1,
    sng = 2,
    tourney = 4,
    spinNGo = 16,
};

// The case whose raw value is raw; nothing for any other number.
constexpr std::optional<LobbyModelType> lobbyModelTypeFrom(qint64 raw)
{
    switch (raw) {
    case 1: return LobbyModelType::ring;
    case 2: return LobbyModelType::sng;
    case 4: return LobbyModelType::tourney;
    case 16: return LobbyModelType::spinNGo;
    default: return std::nullopt;
    }
}

constexpr int rawValue(LobbyModelType type) { return static_cast<int>(type); }

} // namespace tessaly
