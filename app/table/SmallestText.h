#pragma once

#include <QtGlobal>

namespace varnel {

// No text of a table window is drawn smaller, in design points (logical
// pixels), at any size class: below it a player no longer reads a name, a
// stack or a bet at a glance. A class whose own size is smaller takes this.
constexpr qreal smallestTableText = 9;

} // namespace varnel
