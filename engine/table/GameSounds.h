#pragma once

#include "engine/table/BidType.h"

#include <optional>

namespace tessaly {

class Engine;
class SoundManager;
enum class PokerSound;

// The sound of each kind of bid.
class GameSounds {
public:
    explicit GameSounds(Engine& engine);
    static GameSounds& shared();

    // Blinds, antes, straddles and rocks are silent.
    static std::optional<PokerSound> soundFor(BidType type);
    void playSound(BidType type);

    SoundManager& manager;
};

} // namespace tessaly
