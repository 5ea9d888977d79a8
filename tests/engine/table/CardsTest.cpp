/*
 * Checks the small value types behind a table: cards, hand descriptions, numeric codes, board and
 * round records, mixed games, blinds, dealer pictures, player records and test-mode data. Most
 * tests feed a short JSON text or a hand-built card list to one type and compare the decoded
 * fields or the display text. Much of the weight is on bad input: unknown codes are refused, a bad
 * card is dropped from its list, and an absent list stays distinct from an empty one. Deck and
 * theme choices go through the shared Settings object, so the order of steps matters in the test
 * that changes them.
 */
#include "engine/connection/Card.h"
#include "engine/connection/PlayerData.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/HandStrength.h"
#include "engine/lobby/LimitType.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/table/BidType.h"
#include "engine/table/BlindInformation.h"
#include "engine/table/CommunityCards.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/Debug.h"
#include "engine/table/GameStatus.h"
#include "tests/engine/table/TableFixture.h"

namespace tessaly::testing {
namespace {

class CardsTest : public TableFixture {
protected:
    // Takes the rank first, as cards are spoken, while the Card constructor takes the suit first.
    // Both trailing flags are off.
    static std::shared_ptr<Card> card(CardNumberType rank, CardType suit)
    {
        return std::make_shared<Card>(suit, rank, false, false);
    }
    static CardList cards(std::initializer_list<std::pair<CardNumberType, CardType>> list)
    {
        CardList result;
        for (const auto& [rank, suit] : list)
            result.append(card(rank, suit));
        return result;
    }
};

TEST_F(CardsTest, DecodesCardsAndSkipsInvalidOnes)
{
    // An ace is 14, not 1, and suit 0 is hearts. IsPublic is the one flag sent, so the others must
    // come out false.
    const auto ace = Card::getCard(json(R"({"Number": 14, "Suit": 0, "IsPublic": true})"));
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->name, CardNumberType::Ace);
    EXPECT_EQ(ace->type, CardType::hearts);
    EXPECT_TRUE(ace->isPublic);
    EXPECT_FALSE(ace->isRabbitHunting || ace->isDisolved || ace->didUnfold);

    const auto ten = Card::getCard(json(R"({"Number": 10, "Suit": 3})"));
    ASSERT_TRUE(ten);
    EXPECT_EQ(shortName(ten->name), "10");
    EXPECT_EQ(ten->imageStem(), "s10");

    // Ranks 1 and 15 lie just outside the valid range, as do suits -1 and 4. The largest 64-bit
    // number must be refused too, not cut down to a smaller type where it could pass as a rank.
    for (const char* invalid : {R"({"Suit": 1})", R"({"Number": 1, "Suit": 1})", R"({"Number": 15, "Suit": 1})",
                                R"({"Number": 5, "Suit": 4})", R"({"Number": 5, "Suit": -1})", R"(["junk"])",
                                R"({"Number": 9223372036854775807, "Suit": 0})"})
        EXPECT_FALSE(Card::getCard(json(invalid))) << invalid;

    // The middle entry is invalid and is dropped without failing the list, so the king moves up
    // from index 2 to index 1.
    const CardList list = Card::cardsOf(json(R"([{"Number": 2, "Suit": 2}, {"Number": 0}, {"Number": 13, "Suit": 1}])"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1]->name, CardNumberType::King);
    // A missing key gives no list at all, which callers can tell from an empty one.
    EXPECT_FALSE(Card::optionalCardsOf(json(R"({"a": 1})")["Cards"]));
}

TEST_F(CardsTest, EqualityIgnoresFlags)
{
    auto a = card(CardNumberType::Ace, CardType::hearts);
    auto b = card(CardNumberType::Ace, CardType::hearts);
    // Two flags differ on the second card, yet equality looks at rank and suit alone.
    b->isPublic = true;
    b->didUnfold = true;
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a == *card(CardNumberType::Ace, CardType::spades));
    // A null pointer counts as a different card, so callers may pass an empty slot.
    EXPECT_FALSE(sameCard(nullptr, *a));
}

TEST_F(CardsTest, ImageNamesFollowTheDeckAndTheme)
{
    const auto two = card(CardNumberType::two, CardType::clubs);
    EXPECT_EQ(two->getCardImageName(false), "c2_1");
    // With nothing stored the deck suffix is 1; the stored "3" then changes both the plain and the
    // table name.
    Settings::shared().setValue(SettingsKeys::deckSetting, QStringLiteral("3"));
    EXPECT_EQ(two->getCardImageName(false), "c2_3");
    EXPECT_EQ(two->getCardImageName(true), "c2_table_3");
    // The stored deck is still "3" at this point, so falling back to suffix 1 shows that the theme
    // overrides the setting.
    Settings::shared().useTheme(true);
    EXPECT_EQ(two->getCardImageName(false), "c2_1");
    EXPECT_EQ(two->getCardImageName(true), "c2_table_1");

    const auto king = card(CardNumberType::King, CardType::diamonds);
    // The preview name carries its file extension, while the chat name does not.
    EXPECT_EQ(king->getPreviewCardImage(), "d13_preview.png");
    EXPECT_EQ(king->getChatSizeCardImageName(), "chat_d13");
}

TEST_F(CardsTest, UnfoldFlagCarriesOverToTheSameCards)
{
    CardList old = cards({{CardNumberType::Ace, CardType::hearts}, {CardNumberType::King, CardType::spades}});
    old[0]->didUnfold = true;
    const CardList fresh = cards({{CardNumberType::King, CardType::spades},
                                  {CardNumberType::Ace, CardType::hearts},
                                  {CardNumberType::two, CardType::diamonds}});
    // Cards are matched by rank and suit, not by position: the unfolded ace is at index 0 in the
    // old list and at index 1 in the fresh one.
    Card::applyUnfoldItemsFrom(fresh, old);
    EXPECT_FALSE(fresh[0]->didUnfold);
    EXPECT_TRUE(fresh[1]->didUnfold);
    EXPECT_FALSE(fresh[2]->didUnfold);
    // An empty old list clears nothing, so a flag already carried over survives.
    Card::applyUnfoldItemsFrom(fresh, {});
    EXPECT_TRUE(fresh[1]->didUnfold);
}

TEST_F(CardsTest, HandStrengthSentences)
{
    using N = CardNumberType;
    using S = CardType;
    // The texts depend on the order of the cards, with the leading rank first: queens before
    // threes gives "Queens full of 3s". Court cards and aces are spelled out, and lower ranks use
    // digits. A straight flush from the ace becomes "Royal Flush", a flush of two cards in
    // different suits names no suit, and a hidden hand gives no text even with a card present.
    struct Case {
        HandType type;
        CardList cards;
        const char* text;
    } cases[] = {
        {HandType::pair, cards({{N::King, S::hearts}, {N::King, S::spades}, {N::two, S::clubs}}), "Pair of Kings"},
        {HandType::twopair,
         cards({{N::King, S::hearts}, {N::King, S::spades}, {N::eight, S::clubs}, {N::eight, S::hearts}}),
         "Two Pairs Kings 8s"},
        {HandType::fullHouse,
         cards({{N::queen, S::hearts}, {N::queen, S::spades}, {N::queen, S::clubs}, {N::three, S::hearts},
                {N::three, S::clubs}}),
         "Full House, Queens full of 3s"},
        {HandType::flush,
         cards({{N::Ace, S::hearts}, {N::nine, S::hearts}, {N::seven, S::hearts}, {N::four, S::hearts},
                {N::two, S::hearts}}),
         "Ace High Flush, Hearts"},
        {HandType::flush, cards({{N::Ace, S::hearts}, {N::nine, S::spades}}), "Ace High Flush"},
        {HandType::straightFlush,
         cards({{N::Ace, S::spades}, {N::King, S::spades}, {N::queen, S::spades}, {N::jack, S::spades},
                {N::ten, S::spades}}),
         "Royal Flush"},
        {HandType::straightFlush,
         cards({{N::King, S::spades}, {N::queen, S::spades}, {N::jack, S::spades}, {N::ten, S::spades},
                {N::nine, S::spades}}),
         "Straight Flush, King High"},
        {HandType::straight, cards({{N::ten, S::spades}, {N::nine, S::hearts}}), "10 High Straight"},
        {HandType::tripple, cards({{N::five, S::spades}}), "Three of a kind - 5s"},
        {HandType::fourOfAKind, cards({{N::jack, S::spades}}), "Four of a kind Jacks"},
        {HandType::high, cards({{N::Ace, S::spades}}), "Ace High"},
        {HandType::BADUGI_4_CARDS,
         cards({{N::four, S::spades}, {N::three, S::hearts}, {N::two, S::clubs}, {N::Ace, S::diamonds}}), "4 3 2 A "},
        {HandType::hidden, cards({{N::Ace, S::spades}}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandStrength(c.type, c.cards).getStringValue(), c.text) << c.text;

    // Too few cards never reads past the list.
    EXPECT_FALSE(HandStrength(HandType::fullHouse, cards({{N::two, S::spades}})).getStringValue().isEmpty());
    // Even an empty list must yield some text for a pair, so the sentence cannot rely on a first
    // card being there.
    EXPECT_FALSE(HandStrength(HandType::pair, {}).getStringValue().isEmpty());
    EXPECT_EQ(HandStrength(HandType::high, {}).getCardsShortNames(), "");
    // A space follows each short name, the last one included, which is why the Badugi text above
    // ends in a space.
    EXPECT_EQ(HandStrength(HandType::high, cards({{N::ten, S::spades}})).getCardsShortNames(), "10 ");
}

TEST_F(CardsTest, VocabulariesAcceptOnlyTheirCodes)
{
    // The codes are not one unbroken range: 10 and 99 are refused, 100 is the first Badugi hand,
    // and 104 is past the end. A plain upper-bound check would let the gap through.
    EXPECT_FALSE(handTypeFrom(10));
    EXPECT_FALSE(handTypeFrom(99));
    EXPECT_FALSE(handTypeFrom(104));
    EXPECT_EQ(handTypeFrom(100), HandType::BADUGI_1_CARD);
    EXPECT_EQ(strengthName(HandType::hidden), "");
    EXPECT_EQ(strengthName(HandType::BADUGI_4_CARDS), "Badugi-");

    EXPECT_FALSE(gameStatusTypeFrom(7));
    EXPECT_FALSE(gameStatusTypeFrom(10));
    EXPECT_FALSE(gameStatusTypeFrom(17));
    // Cards can still be exchanged after the third betting round, but the fourth follows the last
    // draw.
    EXPECT_TRUE(replaceCardsEnabled(GameStatusType::TripleDrawBettingRound3));
    EXPECT_FALSE(replaceCardsEnabled(GameStatusType::TripleDrawBettingRound4));
    EXPECT_TRUE(isReplaceCardsMode(GameStatusType::ReplaceCards2));
    EXPECT_EQ(stringValue(GameStatusType::ReplaceCards3), "Last drawing round");

    // The straddle code 45 stands apart, with its neighbour 44 refused.
    EXPECT_EQ(bidTypeFrom(45), BidType::BidStraddle);
    EXPECT_FALSE(bidTypeFrom(20));
    EXPECT_FALSE(bidTypeFrom(44));
    EXPECT_EQ(getTextToShow(BidType::BidSmallBlind), getTextToShow(BidType::BidBigBlind));
    EXPECT_EQ(getTextToShow(BidType::BidStraddle), "BID");
    EXPECT_EQ(getTextToShow(BidType::BidRock), "Bid Rock");

    EXPECT_FALSE(limitTypeFrom(3));
    // The result is dereferenced unchecked, so this relies on 4 being a known code even though 3
    // is not.
    EXPECT_EQ(getString(*limitTypeFrom(4)), "FL");

    EXPECT_FALSE(gameTestStateFrom(6));
    EXPECT_FALSE(isShowdown(GameTestState::playing5Cards));
    EXPECT_TRUE(isShowdown(GameTestState::showdown2Cards));
}

TEST_F(CardsTest, RoundAndBoardRecordsKeepAbsentListsApart)
{
    // With no Cards key the optional stays unset; the empty array below sets it to an empty list.
    // Merging the two would lose the difference between "not sent" and "no cards".
    const GameStatus without(GameStatusType::Flop, json(R"({"IdTable": 4})"));
    EXPECT_EQ(without.tableID, 4);
    EXPECT_FALSE(without.cards);
    const GameStatus empty(GameStatusType::Flop, json(R"({"Cards": []})"));
    ASSERT_TRUE(empty.cards);
    EXPECT_TRUE(empty.cards->isEmpty());

    // One of the board lists is sent, and the others must stay unset instead of becoming empty.
    const CommunityCards board(json(R"({"IdTable": 3, "CommunityCardsR2T2": [{"Number": 2, "Suit": 0}]})"));
    EXPECT_FALSE(board.allCards);
    EXPECT_FALSE(board.communityCardsR2T1);
    ASSERT_TRUE(board.communityCardsR2T2);
    EXPECT_EQ(board.communityCardsR2T2->size(), 1);
}

TEST_F(CardsTest, MixedGamesAndBlindLevels)
{
    // A missing bring-in falls back to 0, but an unknown limit or variant, as in the two calls
    // below, rejects the whole step.
    const auto step = MixTableRotation::fromJson(json(R"({"Variant": 20, "Limit": 4, "Ante": 5, "Blind": 10})"));
    ASSERT_TRUE(step);
    EXPECT_EQ(step->bringIn, 0);
    EXPECT_EQ(step->variant, 20);
    EXPECT_FALSE(MixTableRotation::fromJson(json(R"({"Variant": 20, "Limit": 3})")));
    EXPECT_FALSE(MixTableRotation::fromJson(json(R"({"Variant": 99, "Limit": 1})")));

    // A record without Tables is still valid and simply has no steps.
    const auto rotation = MixTablesDetails::fromJson(json(R"({"IdTable": 5, "CurrentVariant": 1})"));
    ASSERT_TRUE(rotation);
    EXPECT_TRUE(rotation->tables.empty());
    // Of three steps sent, two remain: a step that cannot be read is left out and the record
    // survives. An unknown CurrentVariant, as in the call below, fails it outright.
    const auto mixed = MixTablesDetails::fromJson(json(
        R"({"CurrentVariant": 1, "Tables": [{"Variant": 1, "Limit": 1}, {"Variant": 7, "Limit": 1}, {"Variant": 10, "Limit": 2}]})"));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->tables.size(), 2u);
    EXPECT_FALSE(MixTablesDetails::fromJson(json(R"({"CurrentVariant": 6})")));

    EXPECT_EQ(BlindInformation(json(R"({})")).blindString(), "0/0");
    // The text is the blind and twice the blind, 1500 and 3000.
    EXPECT_EQ(BlindInformation(json(R"({"Blind": 1500})")).blindString(), "1500/3000");
    EXPECT_EQ(BlindInformation(json(R"({"PeriodStartMinutes": 12.5})")).periodStartMinutes, 12.5);
    // Twice the largest 64-bit number does not fit, so the check covers just the part before the
    // slash.
    EXPECT_EQ(BlindInformation(json(R"({"Blind": 9223372036854775807})")).blindString().section(u'/', 0, 0),
              "9223372036854775807");
}

TEST_F(CardsTest, DealerPictures)
{
    const auto status = [&](const char* url, int value) {
        return DealerStatus(JsonReader(QJsonObject{{QStringLiteral("Text"), QString::fromLatin1(url)},
                                                    {QStringLiteral("Value"), value}}));
    };
    // The next dealer is the folder number plus one, with the picture reset to 0, so d2/3 becomes
    // d3/0. After d4 the number wraps to d1.
    EXPECT_EQ(status("dealers/d2/3.png", 4).getNextDealerImageURL(), "dealers/d3/0.png");
    EXPECT_EQ(status("dealers/d4/2.png", 3).getNextDealerImageURL(), "dealers/d1/0.png");
    // Going up a level keeps the dealer and advances the picture, here from 1 to 2.
    EXPECT_EQ(status("dealers/d2/1.png", 2).goToNextLevel(), "dealers/d2/2.png");
    // A path without a dealer folder, or with a folder lacking a number such as dx, comes back
    // unchanged.
    EXPECT_EQ(status("1.png", 2).getNextDealerImageURL(), "1.png");
    EXPECT_EQ(status("dealers/dx/1.png", 2).getNextDealerImageURL(), "dealers/dx/1.png");
    const DealerStatus bare(json("{}"));
    EXPECT_EQ(bare.value2, 0);
    EXPECT_EQ(bare.url, "");
}

TEST_F(CardsTest, PlayerRecordLenientAndStrict)
{
    // The constructor reads the won amount from Value2 and accepts missing fields. Its keys are
    // case-sensitive, so the lower-case names in the next record leave both values at 0.
    const PlayerData lenient(json(R"({"Id": 7, "Value2": 1500, "EndingPosition": 2})"));
    EXPECT_EQ(lenient.id, 7);
    EXPECT_EQ(lenient.amountWon, 1500);
    EXPECT_EQ(lenient.EndingPosition, 2);
    const PlayerData lower(json(R"({"id": 7, "amountWon": 1500})"));
    EXPECT_EQ(lower.id, 0);
    EXPECT_EQ(lower.amountWon, 0);

    QJsonObject full = QJsonDocument::fromJson(R"({"Avatar": "a", "Bounty": 1, "City": "c", "Country": "n", "id": 7,
        "Money": 5, "Name": "Ann", "RunItTwice": true, "Status": 1, "TimeBank": 3, "EndingPosition": 2, "Rank": 4,
        "amountWon": 9})").object();
    // The strict decoder uses the other spelling, id and amountWon, and gives no record when Rank
    // is missing or Money is a string.
    const auto decoded = PlayerData::decode(full);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->id, 7);
    EXPECT_EQ(decoded->amountWon, 9);
    // Rank is removed from a copy, so full is still complete when the Money check below reuses it.
    QJsonObject noRank = full;
    noRank.remove(QStringLiteral("Rank"));
    QString error;
    EXPECT_FALSE(PlayerData::decode(noRank, &error));
    EXPECT_FALSE(error.isEmpty());
    full[QStringLiteral("Money")] = QStringLiteral("5");
    EXPECT_FALSE(PlayerData::decode(full));
}

TEST_F(CardsTest, TestModeSwitchesAndCannedCards)
{
    const Debug& debug = Debug::shared();
    EXPECT_FALSE(debug.isEnabled);
    EXPECT_TRUE(debug.loggingEnabled);
    EXPECT_EQ(debug.state, GameTestState::playing2Cards);
    const CardList seat = testSeatCards();
    ASSERT_EQ(seat.size(), 5);
    // The first three seat cards are null pointers, so code that walks this list must test each
    // entry before using it.
    EXPECT_FALSE(seat[0] || seat[1] || seat[2]);
    EXPECT_EQ(seat[3]->name, CardNumberType::Ace);
    EXPECT_EQ(seat[4]->type, CardType::clubs);
    EXPECT_EQ(testTableCards().size(), 3);
    EXPECT_EQ(testCommunityCards()[1]->name, CardNumberType::five);
    // Each call builds new card objects, so a flag set on one caller's card does not show up in
    // another's. Both temporary lists live until the comparison ends, so the addresses cannot
    // match through reuse.
    EXPECT_NE(testTableCards()[0].get(), testTableCards()[0].get());
}

} // namespace
} // namespace tessaly::testing
