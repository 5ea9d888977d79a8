#include "engine/table/GameStatus.h"

namespace tessaly {

GameStatus::GameStatus(GameStatusType status, const JsonReader& serverMessage)
    : tableID(serverMessage["IdTable"].toInt())
    , cards(Card::optionalCardsOf(serverMessage["Cards"]))
    , allCards(Card::optionalCardsOf(serverMessage["AllCards"]))
    , newStatus(status)
{
}

} // namespace tessaly
