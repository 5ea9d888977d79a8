#pragma once

#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Variant2.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// What no table can hold, read where the server's values come in: the table
// keeps its last sound state, and the log says why.

// The most any amount at a table can be: 2^53 units, the largest whole
// number the server's JSON numbers carry exactly. Past it, a stack, a bet or
// a pot is none the server keeps (and would be drawn as a figure no table
// shows).
inline constexpr qint64 largestAmount = qint64(1) << 53;

// Why value, read as the amount key, is none a table holds: not a number (a
// number written as text counts), not whole, below the -1 of "none", or, for
// chips a player owns (a stack, a bet), past largestAmount. A turn's call or
// raise past it is only a figure the turn holds to the stack. Empty for a
// sound one, and for a missing value (none).
QString amountProblem(const char* key, const JsonReader& value, bool owned = false);

// The most cards the variant deals to a hand and lays on the board; for a
// variant not known (a rotation, a new code), the most any variant does.
int mostHoleCards(std::optional<Variant2> variant);
int mostBoardCards(std::optional<Variant2> variant);

// Why a table's snapshot ("Info") holds what no table can: seats that are
// not a list, a seat's amount that is none, more cards in a hand or on the
// board than the variant deals, more pots than seats. Empty for a sound one.
QString unsoundSnapshot(const JsonReader& info, std::optional<Variant2> variant);

} // namespace tessaly
