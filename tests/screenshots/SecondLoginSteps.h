#pragma once

class QWidget;

namespace varnel::screenshots {

class ScreenshotDriver;

// The lobby's logout question while the player sits at a table: it names
// the tables logging out leaves.
bool logoutQuestionSeated(ScreenshotDriver& driver);
// The lobby's logout (Yes), then the login screen again under another name:
// the lobby as the second login shows it.
bool lobbyAfterSecondLogin(ScreenshotDriver& driver);
// A cash table where the player sits, the lobby in front of it when the
// player's turn comes there: the table's window asks for attention, its
// urgency hint set on the X server.
bool tableAskingAttention(ScreenshotDriver& driver);
QWidget* attentionTableWindow(ScreenshotDriver& driver);

} // namespace varnel::screenshots
