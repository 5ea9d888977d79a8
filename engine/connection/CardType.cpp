#include "engine/connection/CardType.h"

namespace tessaly {

std::optional<CardType> cardTypeFrom(qint64 raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<CardType>(raw);
}

QString getImageLetter(CardType suit)
{
    switch (suit) {
    case CardType::hearts: return QStringLiteral("h");
    case CardType::diamonds: return QStringLiteral("d");
    case CardType::clubs: return QStringLiteral("c");
    case CardType::spades: return QStringLiteral("s");
    }
    return {};
}

QString getFlushName(CardType suit)
{
    switch (suit) {
    case CardType::hearts: return QStringLiteral("Hearts");
    case CardType::diamonds: return QStringLiteral("Diamonds");
    case CardType::clubs: return QStringLiteral("Clubs");
    case CardType::spades: return QStringLiteral("Spades");
    }
    return {};
}

} // namespace tessaly
