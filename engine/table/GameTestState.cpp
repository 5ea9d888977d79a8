/*
 * Supplies fixed cards for the table test mode and checks raw state numbers against the enum's
 * range, 0 to 5.
 */
#include "engine/table/GameTestState.h"

namespace tessaly {

namespace {

std::shared_ptr<Card> club(CardNumberType rank)
{
    return std::make_shared<Card>(CardType::clubs, rank, true, false);
}

} // namespace

std::optional<GameTestState> gameTestStateFrom(qint64 raw)
{
    if (raw < 0 || raw > 5)
        return std::nullopt;
    return static_cast<GameTestState>(raw);
}

CardList testSeatCards()
{
    // The null pointers stand for empty slots, so code walking this list must test each card
    // before using it.
    return {nullptr, nullptr, nullptr, club(CardNumberType::Ace), club(CardNumberType::Ace)};
}

CardList testTableCards()
{
    return {club(CardNumberType::Ace), club(CardNumberType::two), club(CardNumberType::three)};
}

CardList testCommunityCards()
{
    return {club(CardNumberType::four), club(CardNumberType::five)};
}

} // namespace tessaly
