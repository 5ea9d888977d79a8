/*
 * Maps a kind of bid to its sound and hands that to the sound manager. The mapping is static and
 * needs no engine, while playing goes through the manager taken from the engine at construction.
 */
#include "engine/table/GameSounds.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/PokerSound.h"
#include "engine/foundation/SoundManager.h"

namespace tessaly {

GameSounds::GameSounds(Engine& engine) : manager(engine.service<SoundManager>()) {}

GameSounds& GameSounds::shared()
{
    return Engine::current().service<GameSounds>();
}

std::optional<PokerSound> GameSounds::soundFor(BidType type)
{
    // The silent bids are listed rather than left to a default, so a compiler that checks enum
    // switches can point out a newly added bid type.
    switch (type) {
    case BidType::Fold:
        return PokerSound::fold;
    case BidType::BidCheck:
        return PokerSound::check;
    case BidType::BidBet:
    case BidType::BidCall:
        return PokerSound::bet;
    case BidType::BidRaise:
        return PokerSound::raise;
    case BidType::BidAllIn:
        return PokerSound::allIn;
    case BidType::BidAnte:
    case BidType::BidSmallBlind:
    case BidType::BidBigBlind:
    case BidType::BidStraddle:
    case BidType::BidRock:
        break;
    }
    return std::nullopt;
}

void GameSounds::playSound(BidType type)
{
    if (const std::optional<PokerSound> sound = soundFor(type))
        manager.playSound(*sound);
}

} // namespace tessaly
