#pragma once

#include "tests/screenshots/ScreenshotSteps.h"

namespace varnel::screenshots {

// The pictures of the whole screen that scripts/screenshots takes on a
// desktop with a window manager, where windows have frames and title bars:
// the lobby, Preferences over it and four tables tiled by "Resize"
// ("desktop"), and the lobby at twice the scale ("scaled").
QList<ScreenshotStep> desktopSteps();
QList<ScreenshotStep> scaledSteps();

} // namespace varnel::screenshots
