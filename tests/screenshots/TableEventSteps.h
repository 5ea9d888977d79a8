#pragma once

class QWidget;

namespace varnel::screenshots {

class ScreenshotDriver;

// The demo's cash table window (opened by the chat step) with its dealer
// picture and the tip popup open over it.
bool tableDealerTips(ScreenshotDriver& driver);
// The same window with the player's own folded hand at its lower right.
bool tableFoldedHand(ScreenshotDriver& driver);
// The leave question the leave button asks there, the player seated.
bool tableLeaveQuestion(ScreenshotDriver& driver);
QWidget* cashTableWindow(ScreenshotDriver& driver);

} // namespace varnel::screenshots
