#pragma once

#include <QFlags>
#include <QString>

#include <optional>

namespace varnel {

// A table window's controls in the parts a table's event may change, each
// read from the table model on its own.
enum class ControlsPart {
    // The betting bar, the pre-action boxes and the draw buttons.
    turn = 0x1,
    // The pot's amount over the table.
    pot = 0x2,
    // The buttons beside the table, the bottom bar, the hand's badges and
    // strength.
    window = 0x4,
    // The waiting list, the tournament box and the dealer's options, and the
    // window's layout, which the waiting list moves.
    panels = 0x8,
    // The line of blinds and name, and a draw game's status line.
    labels = 0x10,
};
Q_DECLARE_FLAGS(ControlsParts, ControlsPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlsParts)
inline constexpr ControlsParts everyControl{ControlsPart::turn, ControlsPart::pot, ControlsPart::window,
                                            ControlsPart::panels, ControlsPart::labels};

// What one table event changed of a table window, handed to the window in
// one value: the window redraws each thing named once, from its table model.
struct TableChange {
    enum class Redraw {
        // The seat-status answer lifts the sit-out guard.
        statusAnswered = 0x1,
        // The dealer's picture from his status.
        dealer = 0x2,
        // The run-it-twice button from the player's own choice.
        runItTwice = 0x4,
        // The post-big-blind and rabbit-hunting buttons.
        handButtons = 0x8,
        // The seat whose turn it was shows its time bar run out.
        stopSeatTimer = 0x10,
        // The player's own cards can no longer be picked to draw.
        dropCardSelection = 0x20,
        // The break's notice shows, its countdown written anew, while no
        // hand is played in it.
        breakNotice = 0x80,
        // The pot's amount over the table.
        potLabel = 0x200,
        // The bets on the table fly into the pot.
        chipsToPot = 0x400,
        board = 0x800,
        pots = 0x1000,
        seats = 0x2000,
        // No seat's turn any more.
        clearActiveSeat = 0x4000,
        // The bottom bar, the hand's badges and strength, and the dealer's
        // bounty.
        bottomButtons = 0x8000,
        chat = 0x10000,
        // The player's picked cards go with the drawing round.
        clearDrawPicks = 0x20000,
    };
    Q_DECLARE_FLAGS(Redraws, Redraw)

    Redraws redraws;
    // The parts of the controls read again; every control for a change the
    // event cannot narrow.
    ControlsParts controls;
    // The hand's strength under the table, when the event names it.
    std::optional<QString> handStrength;
    // A draw game's status line, when the event names it.
    std::optional<QString> statusLine;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TableChange::Redraws)

} // namespace varnel
