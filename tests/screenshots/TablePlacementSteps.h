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
// The same table at its second draw, each player's discards under his
// avatar, the running draw's in red.
bool tableDrawCounts(ScreenshotDriver& driver);
// The full cash table while a player thinks: his time bar as his turn of
// 20 s begins, and again 9 s later.
bool tableTurnClockStart(ScreenshotDriver& driver);
bool tableTurnClockLater(ScreenshotDriver& driver);

} // namespace varnel::screenshots
