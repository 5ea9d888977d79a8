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
// The player's turn there before the flop, as the demo deals it, with an
// amount typed into the betting bar and its raise button reading it.
bool tableTypedRaise(ScreenshotDriver& driver);
QWidget* cashTableWindow(ScreenshotDriver& driver);

} // namespace varnel::screenshots
