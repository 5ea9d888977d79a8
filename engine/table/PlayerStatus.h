#pragma once

namespace tessaly {

// What a seated player is doing at the table.
enum class PlayerStatus {
    ready,
    sitout,
    disconnected,
    sitoutNextHand,
    leftNextHand,
    cashier,
    leaveSeat,
    sitOutNextBB,
};

} // namespace tessaly
