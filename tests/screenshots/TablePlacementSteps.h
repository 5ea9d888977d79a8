#pragma once

class QWidget;

namespace varnel::screenshots {

class ScreenshotDriver;

// A full cash table watched by the player, its waiting list open in the
// window's lower right corner.
bool tableWaitingList(ScreenshotDriver& driver);
// The same list collapsed to its head.
bool tableWaitingListCollapsed(ScreenshotDriver& driver);
QWidget* waitingListWindow(ScreenshotDriver& driver);
// A triple-draw table at the player's draw, two cards picked, with the
// stand-pat and discard buttons in the corner.
bool tableDrawButtons(ScreenshotDriver& driver);
QWidget* drawButtonsWindow(ScreenshotDriver& driver);

} // namespace varnel::screenshots
