#include "engine/table/PotWinner.h"

namespace tessaly {

PotWinner::PotWinner(const JsonReader& json)
    : breakers(Card::cardsOf(json["Breakers"].toList()))
    , cards(Card::cardsOf(json["Cards"].toList()))
    , playerID(json["IdPlayer"].toInt())
    , handResult(json["HandResult"].toInt())
    , moneyWin(json["MoneyWin"].toInt())
{
    cards.append(breakers);
}

} // namespace tessaly
