#pragma once

namespace tessaly {

// Which list the bonus popup shows.
enum class PopupBonusType { bonus, tickets };

} // namespace tessaly
