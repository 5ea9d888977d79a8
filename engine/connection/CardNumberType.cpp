#include "engine/connection/CardNumberType.h"

namespace tessaly {

std::optional<CardNumberType> cardNumberTypeFrom(qint64 raw)
{
    if (raw < 2 || raw > 14)
        return std::nullopt;
    return static_cast<CardNumberType>(raw);
}

QString shortName(CardNumberType rank)
{
    switch (rank) {
    case CardNumberType::jack: return QStringLiteral("J");
    case CardNumberType::queen: return QStringLiteral("Q");
    case CardNumberType::King: return QStringLiteral("K");
    case CardNumberType::Ace: return QStringLiteral("A");
    default: return QString::number(rawValue(rank));
    }
}

QString cardName(CardNumberType rank)
{
    switch (rank) {
    case CardNumberType::jack: return QStringLiteral("Jack");
    case CardNumberType::queen: return QStringLiteral("Queen");
    case CardNumberType::King: return QStringLiteral("King");
    case CardNumberType::Ace: return QStringLiteral("Ace");
    default: return QString::number(rawValue(rank));
    }
}

QString cardNameMultiple(CardNumberType rank)
{
    return cardName(rank) + u's';
}

} // namespace tessaly
