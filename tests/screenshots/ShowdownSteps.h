#pragma once

class QWidget;

namespace varnel::screenshots {

class ScreenshotDriver;

// A hold'em hand shown down, pushed as the server pushes one: the player's
// pair of aces beats Cal's ace high. The winning cards stay bright and the
// rest are veiled, Cal's plate names his hand, the player's hand is named
// under the table, the pot has flown to the player and Cal's word stands
// over his cards.
bool tableShowdown(ScreenshotDriver& driver);
// The same table at the window's opening size.
bool tableShowdownVerySmall(ScreenshotDriver& driver);
QWidget* showdownWindow(ScreenshotDriver& driver);

} // namespace varnel::screenshots
