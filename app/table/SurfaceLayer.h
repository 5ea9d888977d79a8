#pragma once

namespace varnel::SurfaceLayer {

// Where each thing painted on a table surface lies among the others, lowest
// first; the same order the table's parts always had. The lines on the felt
// and the bounty under the pot label keep the lowest place (0).
constexpr int board = 10;
// Each seat lies over its own hole cards, and a later seat over an earlier
// one with its cards.
constexpr int seatsBase = 20;
constexpr int holeCards(int position) { return seatsBase + 2 * position; }
constexpr int seat(int position) { return seatsBase + 2 * position + 1; }
// The user's own cards over every seat, his own included: whole.
constexpr int ownHoleCards = 43;
// Chips on their way lie under the pots they fly to or from.
constexpr int chipFlights = 44;
constexpr int pots = 45;
constexpr int secondBoardPots = 46;
// What stands outside a seat (dealer button, note, bounty, discard counts)
// lies over every seat and the pots.
constexpr int seatOutside = 50;
// Bets and folded piles over those; the pot label and a draw game's status
// line over them (they take no input); the chat bubbles over everything on
// the table.
constexpr int bets = 60;
constexpr int labels = 65;
constexpr int bubbles = 70;
// The window's own lines (the table's name, the hand's strength, the hand
// numbers) lie over everything on the table and under the window's
// controls, where they stood as widgets: the window raised its controls
// over them.
constexpr int windowTexts = 75;
// The window's controls painted by the surface lie over the whole table:
// the betting bar's picture as it fades (in or out) lies under the
// pre-action boxes and their shadow, which show in the bar's place as it
// goes.
constexpr int barFading = 80;
constexpr int preActionShadow = 81;
constexpr int preActions = 82;
// The tournament details box and the draw pair lie over those and under the
// betting bar, as their widgets were stacked over the surface and under the
// bar.
constexpr int tournamentDetails = 83;
constexpr int drawButtons = 84;
// The betting bar's buttons and slider lie over the boxes, as the bar lay
// over the surface (the two never show together but as the bar fades out),
// and the line telling that a decision did not go over its buttons.
constexpr int bettingBar = 85;

// The table window's own buttons beside the table (buy chips, leave, sit
// out...) lie over everything the surface paints, as they stood over the
// surface when they were widgets.
constexpr int windowButtons = 90;

// The user's folded hand lies over them, as it lay over the surface as a
// widget; its badge over its cards.
constexpr int foldedHand = 92;
constexpr int foldedHandBadge = 93;

// The chat panel (its background, tabs, rows and the line over its field)
// lies over them, as its widget stood over the surface and the window's
// other controls.
constexpr int chatPanel = 94;
// The waiting list lies over all of them, the folded hand in the same corner
// included: the window raised its widget over the surface's and its own
// controls at every layout.
constexpr int waitingList = 95;
// A tournament's break notice dims all of those, as its widget lay over the
// surface, the folded hand and the chat panel included; the window's buttons
// keep clear of it by the places it leaves uncovered, not by their layer.
// The chat's field, a widget over the surface that no layer here reaches, is
// hidden while the notice shows (ChatView::setFieldCovered), as the notice's
// widget was raised over it.
constexpr int pauseNotice = 96;
// The replay table's bar over it, as the window raised its widget over the
// notice's (the replay table has no break, the two never show together).
constexpr int replayer = 97;
// The window's popups (the buy-in, the dealer's tips, a player's note, the
// spin reel) dim all of those and keep the pointer and the keyboard from
// them while they show, as their widgets raised over the window did. The
// window's text fields, which no layer here reaches, are hidden meanwhile
// (ItemCanvas::modalChanged).
constexpr int popups = 98;
// Its questions (leave, fold, rebuy...), alerts and notices do the same over
// a popup too: an alert that comes while the dealer's tips show keeps the
// keyboard from the tips' buttons under its veil.
constexpr int questions = 99;
// A toast's veil and text over everything, the replay bar and a question
// included: the window raised its widget over all of its controls as it
// showed. It takes no pointer, so what lies under it still takes its clicks.
constexpr int toasts = 100;
// The connection's state (lost, reconnecting) dims everything, a toast
// included, and keeps the pointer from it: the window raised its overlay's
// widget over all of its controls. The text fields are hidden under it.
constexpr int connectionOverlay = 101;

} // namespace varnel::SurfaceLayer
