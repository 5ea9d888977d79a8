/*
 * Copies the table and both card lists out of the message; the round itself comes from the caller,
 * already converted.
 */
#include "engine/table/GameStatus.h"

#include "engine/connection/ServerMsg.h"

namespace tessaly {

GameStatus::GameStatus(GameStatusType status, const MessageFields& serverMessage)
    : tableID(serverMessage[MessageFields::IdTable].toInt())
    , cards(Card::optionalCardsOf(serverMessage[MessageFields::Cards]))
    , allCards(Card::optionalCardsOf(serverMessage[MessageFields::AllCards]))
    , newStatus(status)
{
}

} // namespace tessaly
