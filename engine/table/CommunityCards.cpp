/*
 * Reads a board message into its table ID and three card lists, each taken independently through
 * Card::optionalCardsOf.
 */
#include "engine/table/CommunityCards.h"

namespace tessaly {

CommunityCards::CommunityCards(const JsonReader& msg)
    : tableID(msg["IdTable"].toInt())
    , allCards(Card::optionalCardsOf(msg["AllCards"]))
    , communityCardsR2T1(Card::optionalCardsOf(msg["CommunityCardsR2T1"]))
    , communityCardsR2T2(Card::optionalCardsOf(msg["CommunityCardsR2T2"]))
{
}

} // namespace tessaly
