/*
 * Converts a raw server number into a rank and a rank into text. The range is checked once, in
 * cardNumberTypeFrom; the text functions take their rank as valid and report no error.
 */
#include "engine/connection/CardNumberType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<CardNumberType> cardNumberTypeFrom(qint64 raw)
{
    // Compared at full 64-bit width, before the cast narrows to int: 4294967298 would otherwise
    // wrap to 2 and pass as a two.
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
    // Two to ten print their own value, so a ten gives "10", the one short name with two
    // characters.
    default: return QString::number(rawValue(rank));
    }
}

QString cardName(CardNumberType rank)
{
    // Only the four named ranks go through a text key; a seven falls to the default and is "7" in
    // every language.
    switch (rank) {
    case CardNumberType::jack: return clean(QStringLiteral("TEXT.CARD.JACK"));
    case CardNumberType::queen: return clean(QStringLiteral("TEXT.CARD.QUEEN"));
    case CardNumberType::King: return clean(QStringLiteral("TEXT.CARD.KING"));
    case CardNumberType::Ace: return clean(QStringLiteral("TEXT.CARD.ACE"));
    default: return QString::number(rawValue(rank));
    }
}

QString cardNameMultiple(CardNumberType rank)
{
    // Each rank has its own key, numbers included, and there is no default, so a compiler that
    // checks enum switches can point out a rank left out.
    switch (rank) {
    case CardNumberType::two: return clean(QStringLiteral("TEXT.CARDS.2"));
    case CardNumberType::three: return clean(QStringLiteral("TEXT.CARDS.3"));
    case CardNumberType::four: return clean(QStringLiteral("TEXT.CARDS.4"));
    case CardNumberType::five: return clean(QStringLiteral("TEXT.CARDS.5"));
    case CardNumberType::six: return clean(QStringLiteral("TEXT.CARDS.6"));
    case CardNumberType::seven: return clean(QStringLiteral("TEXT.CARDS.7"));
    case CardNumberType::eight: return clean(QStringLiteral("TEXT.CARDS.8"));
    case CardNumberType::nine: return clean(QStringLiteral("TEXT.CARDS.9"));
    case CardNumberType::ten: return clean(QStringLiteral("TEXT.CARDS.10"));
    case CardNumberType::jack: return clean(QStringLiteral("TEXT.CARDS.JACKS"));
    case CardNumberType::queen: return clean(QStringLiteral("TEXT.CARDS.QUEENS"));
    case CardNumberType::King: return clean(QStringLiteral("TEXT.CARDS.KINGS"));
    case CardNumberType::Ace: return clean(QStringLiteral("TEXT.CARDS.ACES"));
    }
    // Reached only by a value cast from outside 2 to 14: for 1 this gives an empty string, where
    // cardName gives "1".
    return {};
}

} // namespace tessaly
