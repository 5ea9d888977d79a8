#pragma once

namespace varnel {

// The size class of a table window, from its frame.
enum class MacGameSize { verySmall, small, medium, big };

MacGameSize macGameSize(double width, double height);

} // namespace varnel
