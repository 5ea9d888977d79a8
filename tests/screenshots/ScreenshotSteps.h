#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace varnel::screenshots {

class ScreenshotDriver;

// One picture: what to do to reach the screen (false when it did not come),
// then the window it shows in (the main window when the step names none) is
// shot as "<name>.png". Steps run in order, each from where the last one left
// the client.
struct ScreenshotStep {
    QString name;
    std::function<bool(ScreenshotDriver&)> reach;
    std::function<QWidget*(ScreenshotDriver&)> window = {};
    // The whole screen, the window manager's frames included, instead of
    // the window alone.
    bool wholeScreen = false;
};

// Every screen's picture. A screen's issue adds its step here.
QList<ScreenshotStep> screenshotSteps();

} // namespace varnel::screenshots
