#pragma once

namespace varnel {

// The questions a table window asks during play.
enum class MacGamePopupType { addon, rebuy, leaveTable, showCards, confirmFold, buyRemainingFunds, leaveSeat };

} // namespace varnel
