#pragma once

#include "engine/connection/Card.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The canned hands of the table test mode.
enum class GameTestState : int {
    playing2Cards = 0,
    playing4Cards = 1,
    playing5Cards = 2,
    showdown2Cards = 3,
    showdown4Cards = 4,
    showdown5Cards = 5,
};

std::optional<GameTestState> gameTestStateFrom(qint64 raw);

constexpr int rawValue(GameTestState state) { return static_cast<int>(state); }
constexpr bool isShowdown(GameTestState state) { return rawValue(state) > 2; }

// The canned cards, all clubs and the same for every state, made afresh on
// each call. A seat's five slots: three empty, then two aces.
CardList testSeatCards();
// Ace, two, three.
CardList testTableCards();
// Four, five.
CardList testCommunityCards();

} // namespace tessaly
