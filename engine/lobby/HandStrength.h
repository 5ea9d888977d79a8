#pragma once

#include "engine/connection/Card.h"
#include "engine/lobby/HandType.h"

#include <QString>

namespace tessaly {

// A category the server announced with the cards that make it, named for the
// player ("Full House, Kings full of 3s").
class HandStrength {
public:
    HandStrength(HandType type, CardList cards) : type(type), cards(std::move(cards)) {}

    HandType type;
    // The cards that define the category first, then the rest.
    CardList cards;

    // The sentence for the category in the language of the texts shown; a
    // category that arrives with fewer cards than its sentence names gives
    // the category's name alone.
    QString getStringValue() const;
    // Each card's short rank followed by a blank ("4 3 2 A ").
    QString getCardsShortNames() const;

private:
    const Card* cardAt(qsizetype index) const;
    QString flushText(const Card& first) const;
};

} // namespace tessaly
