/*
 * Words a hand category and its cards as a sentence for the player. getStringValue picks a phrase
 * by category and reads the ranks from fixed places in cards, so the order of that list decides
 * what is named. phrase fills the tokens of the text, flushText handles flushes, and the badugi
 * categories list their short ranks instead.
 */
#include "engine/lobby/HandStrength.h"

#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"

#include <algorithm>

namespace tessaly {

namespace {

// The phrase of key with the ranks and the suit in place of its tokens:
// "#rank" a rank's name, "#ranks" and "#others" two ranks as counted.
QString phrase(const char* key, const QString& rank = {}, const QString& ranks = {}, const QString& others = {},
               const QString& suit = {})
{
    // "#ranks" must be replaced before "#rank", which is its prefix; the other way round, "#ranks"
    // would turn into the single rank followed by a stray "s".
    return clean(QString::fromLatin1(key))
        .replace(QStringLiteral("#ranks"), ranks)
        .replace(QStringLiteral("#rank"), rank)
        .replace(QStringLiteral("#others"), others)
        .replace(QStringLiteral("#suit"), suit);
}

} // namespace

// Gives null both past the end and for an empty entry, so callers need one check. The index must
// not be negative.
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
    // The suit is named only if every card in the list shares it; an empty entry or one card of
    // another suit is enough to fail.
    const bool oneSuit = std::all_of(cards.cbegin(), cards.cend(),
                                     [&](const auto& card) { return card && card->type == first.type; });
    if (oneSuit)
        return phrase("TEXT.HAND.FLUSHOF", cardName(first.name), {}, {}, getFlushName(first.type));
    // With mixed suits the sentence names the high rank alone, and the cards are logged, an empty
    // entry as "?".
    const QString high = phrase("TEXT.HAND.FLUSH", cardName(first.name));
    QStringList dump;
    for (const auto& card : cards)
        dump << (card ? card->description() : QStringLiteral("?"));
    debugPrintPretty(QStringLiteral("tessaly.HandStrength"),
                     QStringLiteral("EVENT: - FLUSH STATE NULL: CARDS: ") + dump.join(u' '));
    return high;
}

QString HandStrength::getStringValue() const
{
    // These places follow from the order of the cards: in K K 3 3 the second pair starts at index
    // 2, and in K K K 3 3 the pair starts at index 3.
    const Card* c0 = cardAt(0);
    const Card* c2 = cardAt(2);
    const Card* c3 = cardAt(3);
    // Categories that need no first card are settled here, before the check on c0; the badugi ones
    // can thus return an empty text for an empty list.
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
    case HandType::high: return phrase("TEXT.HAND.HIGH", cardName(c0->name));
    case HandType::pair: return phrase("TEXT.HAND.PAIR", {}, cardNameMultiple(c0->name));
    case HandType::twopair:
        if (!c2)
            return strengthName(type);
        return phrase("TEXT.HAND.TWOPAIRS", {}, cardNameMultiple(c0->name), cardNameMultiple(c2->name));
    case HandType::tripple: return phrase("TEXT.HAND.THREEOFAKIND", {}, cardNameMultiple(c0->name));
    case HandType::straight: return phrase("TEXT.HAND.STRAIGHT", cardName(c0->name));
    case HandType::flush: return flushText(*c0);
    case HandType::fullHouse:
        if (!c3)
            return strengthName(type);
        return phrase("TEXT.HAND.FULLHOUSE", {}, cardNameMultiple(c0->name), cardNameMultiple(c3->name));
    case HandType::fourOfAKind: return phrase("TEXT.HAND.FOUROFAKIND", {}, cardNameMultiple(c0->name));
    case HandType::straightFlush: {
        // A royal flush needs five cards of ten or higher; K Q J 10 9 has four, so it is worded as
        // a straight flush by its first card.
        const auto high = std::count_if(cards.cbegin(), cards.cend(), [](const auto& card) {
            return card && rawValue(card->name) >= rawValue(CardNumberType::ten);
        });
        if (high > 4)
            return phrase("TEXT.HAND.ROYALFLUSH");
        return phrase("TEXT.HAND.STRAIGHTFLUSH", cardName(c0->name));
    }
    default: return {};
    }
}

} // namespace tessaly
