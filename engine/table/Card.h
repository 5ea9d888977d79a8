#pragma once

#include "engine/foundation/JsonReader.h"

#include <memory>

namespace tessaly {

// One playing card as the server sends it. Cards are shared: a flag set
// through one list is seen by every list holding the same card.
class Card {
public:
    Card(int number, int suit, bool isPublic, bool isRabbitHunting)
        : number(number), suit(suit), isPublic(isPublic), isRabbitHunting(isRabbitHunting)
    {
    }

    // The card of one {"Number", "Suit", "IsPublic", "IsRabbitHunting"}
    // object, each read leniently; none for a rank outside 2 to 14 or a suit
    // outside 0 to 3.
    static std::shared_ptr<Card> getCard(const JsonReader& dict);

    bool operator==(const Card& other) const { return number == other.number && suit == other.suit; }

    // 2 to 14, ace high.
    int number;
    // 0 hearts, 1 diamonds, 2 clubs, 3 spades.
    int suit;
    bool isPublic;
    bool isRabbitHunting;
};

} // namespace tessaly
