#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// A seat's status; the values are the server's "Status" numbers and the ones
// the sit-out and back requests carry.
enum class PlayerStatus : int {
    ready = 1,
    sitout = 2,
    disconnected = 3,
    sitoutNextHand = 4,
    leftNextHand = 5,
    cashier = 6,
    leaveSeat = 7,
    sitOutNextBB = 8,
};

// The status numbered raw; nothing outside 1 to 8.
std::optional<PlayerStatus> playerStatusFrom(qint64 raw);

constexpr int rawValue(PlayerStatus status) { return static_cast<int>(status); }

// The status the seat's sit-out/back button asks for: a ready player asks to
// sit out next hand, a player at the cashier stays there, everyone else asks
// to be ready.
PlayerStatus nextMessage(PlayerStatus status);
// The caption of that button, localised.
QString getStringValue(PlayerStatus status);

} // namespace tessaly
