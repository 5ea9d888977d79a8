#pragma once

namespace varnel {

// The kinds of the lobby's filter drop-downs.
enum class DropdownType { stakes, limit, speed, tableOptions, currency, gameTypes };

} // namespace varnel
