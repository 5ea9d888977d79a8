/*
 * Checks raw hand category numbers and gives the categories their names. HandStrength falls back
 * on strengthName when it has too few cards for a full sentence.
 */
#include "engine/lobby/HandType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<HandType> handTypeFrom(qint64 raw)
{
    // The numbers have a gap: 9 is straightFlush and 100 is BADUGI_1_CARD, while 10 or 99 gives
    // nothing. A new category outside these ranges needs the check widened too, or it is never
    // recognised.
    if ((raw >= 0 && raw <= 9) || (raw >= 100 && raw <= 103))
        return static_cast<HandType>(raw);
    return std::nullopt;
}

QString strengthName(HandType type)
{
    switch (type) {
    case HandType::hidden: return {};
    case HandType::high: return clean(QStringLiteral("LABEL.HIGH"));
    case HandType::pair: return clean(QStringLiteral("LABEL.PAIROF"));
    case HandType::twopair: return clean(QStringLiteral("LABEL.TWOPAIRS"));
    case HandType::tripple: return clean(QStringLiteral("LABEL.TRIPPLEOF"));
    case HandType::straight: return clean(QStringLiteral("LABEL.STRAIGHT"));
    case HandType::flush: return clean(QStringLiteral("LABEL.FLUSH"));
    case HandType::fullHouse: return clean(QStringLiteral("LABEL.FULLHOUSE"));
    case HandType::fourOfAKind: return clean(QStringLiteral("LABEL.FOUROFKIND"));
    case HandType::straightFlush: return clean(QStringLiteral("LABEL.STRAIGHTFLUSH"));
    // The badugi names bypass clean, so they are the same in every language, and they end in a
    // hyphen.
    case HandType::BADUGI_1_CARD: return QStringLiteral("1-Card-");
    case HandType::BADUGI_2_CARDS: return QStringLiteral("2-Card-");
    case HandType::BADUGI_3_CARDS: return QStringLiteral("3-Card-");
    case HandType::BADUGI_4_CARDS: return QStringLiteral("Badugi-");
    }
    return {};
}

} // namespace tessaly
