#include "engine/lobby/HandStrength.h"

#include "engine/foundation/Logger.h"

#include <algorithm>

namespace tessaly {

const Card* HandStrength::cardAt(qsizetype index) const
{
    return index < cards.size() ? cards.at(index).get() : nullptr;
}

QString HandStrength::getCardsShortNames() const
{
    QString text;
    for (const auto& card : cards) {
        if (card)
            text += shortName(card->name) + u' ';
    }
    return text;
}

QString HandStrength::flushText(const Card& first) const
{
    const QString high = cardName(first.name) + QStringLiteral(" High Flush");
    const bool oneSuit = std::all_of(cards.cbegin(), cards.cend(),
                                     [&](const auto& card) { return card && card->type == first.type; });
    if (oneSuit)
        return high + QStringLiteral(", ") + getFlushName(first.type);
    QStringList dump;
    for (const auto& card : cards)
        dump << (card ? card->description() : QStringLiteral("?"));
    debugPrintPretty(QStringLiteral("tessaly.HandStrength"),
                     QStringLiteral("EVENT: - FLUSH STATE NULL: CARDS: ") + dump.join(u' '));
    return high;
}

QString HandStrength::getStringValue() const
{
    const Card* c0 = cardAt(0);
    const Card* c2 = cardAt(2);
    const Card* c3 = cardAt(3);
    switch (type) {
    case HandType::hidden: return {};
    case HandType::BADUGI_1_CARD:
    case HandType::BADUGI_2_CARDS:
    case HandType::BADUGI_3_CARDS:
    case HandType::BADUGI_4_CARDS: return getCardsShortNames();
    default: break;
    }
    if (!c0)
        return strengthName(type);
    switch (type) {
    case HandType::high: return cardName(c0->name) + QStringLiteral(" High");
    case HandType::pair: return QStringLiteral("Pair of ") + cardNameMultiple(c0->name);
    case HandType::twopair:
        if (!c2)
            return strengthName(type);
        return QStringLiteral("Two Pairs ") + cardNameMultiple(c0->name) + u' ' + cardNameMultiple(c2->name);
    case HandType::tripple: return QStringLiteral("Three of a kind - ") + cardNameMultiple(c0->name);
    case HandType::straight: return cardName(c0->name) + QStringLiteral(" High Straight");
    case HandType::flush: return flushText(*c0);
    case HandType::fullHouse:
        if (!c3)
            return strengthName(type);
        return QStringLiteral("Full House, ") + cardNameMultiple(c0->name) + QStringLiteral(" full of ") +
               cardNameMultiple(c3->name);
    case HandType::fourOfAKind: return QStringLiteral("Four of a kind ") + cardNameMultiple(c0->name);
    case HandType::straightFlush: {
        const auto high = std::count_if(cards.cbegin(), cards.cend(), [](const auto& card) {
            return card && rawValue(card->name) >= rawValue(CardNumberType::ten);
        });
        if (high > 4)
            return QStringLiteral("Royal Flush");
        return QStringLiteral("Straight Flush, ") + cardName(c0->name) + QStringLiteral(" High");
    }
    default: return {};
    }
}

} // namespace tessaly
