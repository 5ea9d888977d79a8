#pragma once

#include "engine/table/GameStatusType.h"

#include <QtGlobal>

#include <optional>

namespace tessaly {

class ActiveTableModel;

// The one decision a control was drawn for: the table, the hand, the betting
// round, the turn itself (its serial) and the amounts the turn offered. Every
// control that acts for the player (the bar's buttons and amount, the
// pre-action boxes, the fold question) keeps the token it was drawn with and
// hands it over with what it does; the bid road sends nothing for a token
// that is not the player's open turn. A client behind its server draws late:
// a token tells a passed turn apart from the one on the table now, even
// where both ask the same.
struct TurnToken {
    qint64 tableID = 0;
    qint64 handNumber = 0;
    // The betting round the turn is in; none before the table told one.
    std::optional<GameStatusType> street;
    // Told apart from every other turn the engine took in; 0 for none.
    quint64 turn = 0;
    // Whose turn it is.
    qint64 playerID = 0;
    // The turn's amounts: the call ("MinimumBet"), what the player of the
    // turn has in already, the highest bet, the raises and what the player
    // holds in all.
    qint64 call = 0;
    qint64 alreadyIn = 0;
    qint64 highestBet = 0;
    qint64 minimumRaise = 0;
    qint64 maximumRaise = 0;
    qint64 holds = 0;

    bool operator==(const TurnToken&) const = default;

    // The table's turn now, whoever's it is; nothing between turns (hand 0
    // before the table's snapshot).
    static std::optional<TurnToken> of(const ActiveTableModel& table);
    // The same hand and betting round of the same table.
    bool sameStreet(const TurnToken& other) const
    {
        return tableID == other.tableID && handNumber == other.handNumber && street == other.street;
    }
};

} // namespace tessaly
