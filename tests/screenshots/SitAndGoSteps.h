#pragma once

class QWidget;

namespace varnel::screenshots {

class ScreenshotDriver;

// The demo's Heads-up Turbo played to its end from the lobby: registered
// from its window, Fen's all-in called and the showdown won, "go to lobby"
// on the result; then the tournament's window as the server's end left it.
bool tournamentWindowAfterTheWin(ScreenshotDriver& driver);
QWidget* wonTournamentWindow(ScreenshotDriver& driver);

} // namespace varnel::screenshots
