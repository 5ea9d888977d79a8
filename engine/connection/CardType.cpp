/*
 * Checks a raw suit number once on entry, then maps the suit to an untranslated image letter or a
 * translated name.
 */
#include "engine/connection/CardType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<CardType> cardTypeFrom(qint64 raw)
{
    // Zero is a real suit, hearts, so a missing number must not be passed on as 0.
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
    // Only a value cast from outside 0 to 3 gets here.
    return {};
}

QString getFlushName(CardType suit)
{
    switch (suit) {
    case CardType::hearts: return clean(QStringLiteral("TEXT.SUIT.HEARTS"));
    case CardType::diamonds: return clean(QStringLiteral("TEXT.SUIT.DIAMONDS"));
    case CardType::clubs: return clean(QStringLiteral("TEXT.SUIT.CLUBS"));
    case CardType::spades: return clean(QStringLiteral("TEXT.SUIT.SPADES"));
    }
    return {};
}

} // namespace tessaly
