/*
 * Checks rank and suit while they are still 64-bit, so narrowing to int cannot turn an
 * out-of-range number into a valid card.
 */
#include "engine/table/Card.h"

namespace tessaly {

std::shared_ptr<Card> Card::getCard(const JsonReader& dict)
{
    const qint64 number = dict["Number"].toInt();
    const qint64 suit = dict["Suit"].toInt();
    if (number < 2 || number > 14 || suit < 0 || suit > 3)
        return nullptr;
    return std::make_shared<Card>(int(number), int(suit), dict["IsPublic"].toBool(), dict["IsRabbitHunting"].toBool());
}

} // namespace tessaly
