#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// A table's betting limit by the server's numbers.
enum class LimitType : int {
    none = 0,
    noLimit = 1,
    potLimit = 2,
    fixedLimit = 4,
};

// The limit numbered raw: 0, 1, 2 or 4; nothing otherwise.
std::optional<LimitType> limitTypeFrom(qint64 raw);

constexpr int rawValue(LimitType limit) { return static_cast<int>(limit); }

// "", "NL", "PL", "FL", as the language's table words them.
QString getString(LimitType limit);

} // namespace tessaly
