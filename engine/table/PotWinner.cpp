/*
 * Reads one player's entry in a settled pot, finding its fields in one pass by the positions in
 * enum Key.
 */
#include "engine/table/PotWinner.h"

#include "engine/foundation/JsonFields.h"

namespace tessaly {

namespace {

enum Key : int { BreakersKey, CardsKey, IdPlayerKey, HandResultKey, MoneyWinKey };

// Same order as enum Key, whose values index this list.
const JsonFields::Keys& winnerKeys()
{
    static const JsonFields::Keys keys{"Breakers", "Cards", "IdPlayer", "HandResult", "MoneyWin"};
    return keys;
}

} // namespace

PotWinner::PotWinner(const JsonReader& winner) : PotWinner(JsonFields(winnerKeys(), winner)) {}

PotWinner::PotWinner(const JsonFields& json)
    : breakers(Card::cardsOf(json[BreakersKey]))
    , cards(Card::cardsOf(json[CardsKey]))
    , playerID(json[IdPlayerKey].toInt())
    , handResult(json[HandResultKey].toInt())
    , moneyWin(json[MoneyWinKey].toInt())
{
    // From here cards holds the breakers too, at its end, so text made from cards covers both.
    cards.append(breakers);
}

} // namespace tessaly
