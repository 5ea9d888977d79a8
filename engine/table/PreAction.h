#pragma once

namespace tessaly {

// The action the user arms before their turn; the table manager plays it
// when the turn arrives.
enum class PreAction { callAny, fold, checkFold, check, call, none };

} // namespace tessaly
