#pragma once

#include "tests/screenshots/ScreenshotSteps.h"

namespace varnel::screenshots {

// The pictures of the whole screen that scripts/screenshots takes on a
// desktop with a window manager, where windows have frames and title bars:
// the lobby, Preferences over it and four tables tiled by "Resize"
// ("desktop"), the lobby at twice the scale ("scaled"), and eight tables on
// a 3840 x 2160 screen as they open and as "Resize" tiles them ("4k").
QList<ScreenshotStep> desktopSteps();
QList<ScreenshotStep> scaledSteps();
QList<ScreenshotStep> fourKSteps();

} // namespace varnel::screenshots
