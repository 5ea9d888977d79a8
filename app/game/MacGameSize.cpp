/*
 * Classes a window frame by ordered limits, the first match winning, so 1400 x 600 is small, its
 * height failing big.
 */
#include "app/game/MacGameSize.h"

namespace varnel {

MacGameSize macGameSize(double width, double height)
{
    if (height <= 526.25 || width <= 710)
        return MacGameSize::verySmall;
    if (width > 1340 && height > 930)
        return MacGameSize::big;
    if (height <= 650 || width <= 860)
        return MacGameSize::small;
    return MacGameSize::medium;
}

} // namespace varnel
