/*
 * Builds pots, pot results and dealer chat lines from JSON and server messages and checks how pots
 * are matched and removed and what the texts say. A message names a table and a player by id, and
 * the names, currency and chip format come from the open table with that id, so the tables have to
 * be opened before a line is made. An id that matches no open table gives no line or an empty
 * message. The helper line() flattens a chat item, pictures included, into one string that can be
 * compared.
 */
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/GameStatus.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableManager.h"
#include "tests/engine/table/TableFixture.h"
#include "tests/support/ShownText.h"

namespace tessaly::testing {
namespace {

class PotsAndChatTest : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // Table 12 is the cash table, with Bo in the first seat, an empty seat between, and Ann in
        // the third.
        openTable(12, R"({"Type": 1, "Currency": 1, "Variant2": 1})",
                  R"({"Players": [{"Id": 3, "Name": "Bo"}, {"Id": 0}, {"Id": 7, "Name": "Ann"}]})");
        // A sit-and-go whose amounts are counted in the dollar currency.
        openTable(13, R"({"Type": 2, "TournamentStartupChips": 1500})", R"({"Players": [{"Id": 7, "Name": "Ann"}]})")
            ->summary->currency = 1;
    }

    // "Ann: raised to 2.50 $." as the window shows it.
    static QString line(const std::optional<DealerChatItem>& item)
    {
        // A missing item becomes visible text, so a list of expected lines can also say where no
        // line is made.
        if (!item)
            return QStringLiteral("<none>");
        QString text = item->sender.isEmpty() ? QString() : item->sender + QStringLiteral(": ");
        // Pictures appear as their name in square brackets, which lets a check name the exact card
        // image.
        for (const StyledText::Span& span : item->itemDataString.spans)
            text += span.isImage ? u'[' + span.text + u']' : span.text;
        return text;
    }

    // The message kind comes first and the table second, so in bid(12, 12, 3, 50) the first 12 is
    // the kind and the second the table.
    static ServerMsg bid(int kind, qint64 table, qint64 player, qint64 value)
    {
        return ServerMsg(JsonReader(QJsonObject{{QStringLiteral("MsgType"), kind},
                                                {QStringLiteral("IdTable"), table},
                                                {QStringLiteral("IdPlayer"), player},
                                                {QStringLiteral("Value"), value}}));
    }
};

TEST_F(PotsAndChatTest, PotsCompareByAmountAndBoard)
{
    const PotDetail plain(json(R"({"Amount": 100})"));
    EXPECT_FALSE(PotResult(json(R"({"Pot": {"Amount": 100}})")).hasMultiplePots());
    // IsR2T is enough to report several pots, even with OmahaHi false and no amount.
    EXPECT_TRUE(PotResult(json(R"({"Pot": {"IsR2T": true, "OmahaHi": false}})")).hasMultiplePots());
    // Equality takes in the amount and the board flags but not IndexPot, so equal pots on one
    // board cannot be told apart by ==. ofAmount makes a pot with no board flag.
    EXPECT_FALSE(PotDetail(json(R"({"Amount": 100, "IsR2TSerie1": true})")) ==
                 PotDetail(json(R"({"Amount": 100, "IsR2TSerie2": true})")));
    EXPECT_TRUE(PotDetail(json(R"({"Amount": 100, "IndexPot": 1})")) == PotDetail(json(R"({"Amount": 100, "IndexPot": 2})")));
    EXPECT_TRUE(PotDetail::ofAmount(100) == plain);
}

TEST_F(PotsAndChatTest, APaidPotLeavesTheTableOnceByAmountAndBoard)
{
    auto table = TableManager::shared().activeTableWithId(12);
    ASSERT_TRUE(table && table->info);
    // All three amounts are equal, so only the board flag separates the second pot from the
    // others; IndexPot is there to see which ones remain.
    table->info->potDetails = {PotDetail(json(R"({"Amount": 300, "IndexPot": 0})")),
                               PotDetail(json(R"({"Amount": 300, "IndexPot": 1, "IsR2TSerie2": true})")),
                               PotDetail(json(R"({"Amount": 300, "IndexPot": 2})"))};
    // The result of the second board's pot takes that pot, not the first
    // pot of the same amount.
    const PotResult second(json(R"({"IdTable": 12, "Pot": {"Amount": 300, "IsR2TSerie2": true}})"));
    EXPECT_TRUE(table->removePaidPot(second));
    ASSERT_EQ(table->info->potDetails.size(), 2);
    EXPECT_EQ(table->info->potDetails.at(0).indexPot, 0);
    EXPECT_EQ(table->info->potDetails.at(1).indexPot, 2);
    // Two equal pots: the first goes, then the other; then nothing is left
    // to remove.
    EXPECT_TRUE(table->removePaidPot(PotDetail::ofAmount(300)));
    // Of two equal pots the first in the list is removed, index 0, and the one with index 2 stays.
    ASSERT_EQ(table->info->potDetails.size(), 1);
    EXPECT_EQ(table->info->potDetails.at(0).indexPot, 2);
    EXPECT_TRUE(table->removePaidPot(PotDetail::ofAmount(300)));
    EXPECT_FALSE(table->removePaidPot(PotDetail::ofAmount(300)));
    // Without table info the removal reports false, the same answer as when no pot matches.
    table->info.reset();
    EXPECT_FALSE(table->removePaidPot(PotDetail::ofAmount(300)));
}

TEST_F(PotsAndChatTest, WinnersFromAShowdownPayload)
{
    // 16777217 is 2^24 + 1, which a 32-bit float cannot hold, so an exact match shows that the
    // amount did not pass through one.
    const PotResult result(json(R"({"IdTable": 12, "Pot": {"IdTable": 99, "Amount": 16777217, "Winners": [
        {"IdPlayer": 7, "HandResult": 2, "Cards": [{"Number": 13, "Suit": 0}, {"Number": 13, "Suit": 1}],
         "Breakers": [{"Number": 12, "Suit": 2}], "MoneyWin": 16777217},
        {"IdPlayer": 3, "HandResult": 2}], "Loosers": [{"IdPlayer": 5}, "junk"]}})"));
    // The outer table id, 12, is used and not the 99 inside Pot.
    EXPECT_EQ(result.IdTable, 12);
    EXPECT_EQ(result.amount, 16777217);
    ASSERT_EQ(result.winners.size(), 2);
    const PotWinner& first = result.winners[0];
    // The breakers are appended to the winner's cards as well as kept on their own: two kings and
    // one queen make three, with the queen last.
    EXPECT_EQ(first.cards.size(), 3);
    EXPECT_EQ(first.breakers.size(), 1);
    EXPECT_EQ(first.cards[2]->name, CardNumberType::queen);
    EXPECT_EQ(first.moneyWin, 16777217);
    // A winner without MoneyWin gets 0, and the entry that is not an object still counts among the
    // loosers.
    EXPECT_EQ(result.winners[1].moneyWin, 0);
    EXPECT_EQ(result.loosers.size(), 2);
    // Bo is named first although the payload lists Ann first, so the names do not follow the
    // payload's order. The hand is still described by the kings, which come with Ann's entry
    // alone.
    EXPECT_EQ(result.winningMessage(), testing::shown("Bo") + ", " + testing::shown("Ann") + " won with a Pair of Kings");

    const PotResult hi(json(R"({"IdTable": 12, "Pot": {"OmahaHi": true, "Winners": [
        {"IdPlayer": 7, "HandResult": 2, "Cards": [{"Number": 13, "Suit": 0}]}]}})"));
    EXPECT_EQ(hi.winningMessage(), testing::shown("Ann") + " won with a Hi: Pair of Kings");
    const PotResult lo(json(R"({"IdTable": 12, "Pot": {"OmahaLow": true, "Winners": [{"IdPlayer": 7, "HandResult": 1,
        "Cards": [{"Number": 5, "Suit": 0}, {"Number": 4, "Suit": 0}, {"Number": 3, "Suit": 1}, {"Number": 2, "Suit": 0},
                  {"Number": 14, "Suit": 2}]}]}})"));
    // A low hand is spelled out card by card, with the 14 written as A, where a high hand gets its
    // rank's name.
    EXPECT_EQ(lo.winningMessage(), testing::shown("Ann") + " won with a Lo: 5 4 3 2 A");
    // With no hand result to name, the message falls back to the plain pot text.
    EXPECT_EQ(PotResult(json(R"({"IdTable": 12, "Pot": {"Winners": [{"IdPlayer": 7}]}})")).winningMessage(),
              testing::shown("Ann") + " won the pot!");
    // Player 70 is not seated, so the name is empty and the text starts with the space that would
    // follow it.
    EXPECT_EQ(PotResult(json(R"({"IdTable": 12, "Pot": {"Winners": [{"IdPlayer": 70, "HandResult": 55}]}})")).winningMessage(),
              " won the pot!");
    // A table that is not open, or a pot without winners, gives an empty message.
    EXPECT_EQ(PotResult(json(R"({"IdTable": 404, "Pot": {"Winners": [{"IdPlayer": 7}]}})")).winningMessage(), "");
    EXPECT_EQ(PotResult(json(R"({"IdTable": 12, "Pot": {}})")).winningMessage(), "");
}

TEST_F(PotsAndChatTest, DealerChatLinesForASequenceOfBids)
{
    // The last three make no line: player 99 is not at the table, table 404 is not open, and kind
    // 21 has no text here.
    const QList<ServerMsg> bids = {
        bid(12, 12, 3, 50), bid(13, 12, 7, 100), bid(17, 12, 3, 250), bid(16, 12, 7, 16777217),
        bid(14, 12, 3, 0),  bid(10, 12, 7, 0),   bid(18, 12, 3, 0),  bid(45, 12, 3, 0),
        bid(10, 12, 99, 0), bid(10, 404, 7, 0),  bid(21, 12, 7, 0),
    };
    QStringList lines;
    for (const ServerMsg& msg : bids)
        lines << line(DealerChatItem::playerAction(msg));
    // Cash amounts are divided by 100 and grouped by thousands, so 16777217 reads 167,772.17.
    // Check, fold and all-in lines show no amount, while the straddle prints its value even when
    // it is 0.
    EXPECT_EQ(lines, (QStringList{
                         "Bo: small blind 0.50 $.",
                         "Ann: big blind 1.00 $.",
                         "Bo: raised to 2.50 $.",
                         "Ann: called 167,772.17 $.",
                         "Bo: checked.",
                         "Ann: folded.",
                         "Bo: went all in.",
                         "Bo: posted straddle. 0 $.",
                         "<none>",
                         "<none>",
                         "<none>",
                     }));
    const auto raise = DealerChatItem::playerAction(bid(17, 12, 3, 250));
    EXPECT_EQ(raise->playerID, 3);
    EXPECT_EQ(raise->itemDataString.spans[0].style, DealerChatItem::defaultAttributes());

    // Tournament chips show no fraction; a tip keeps the currency's decimals.
    EXPECT_EQ(line(DealerChatItem::playerAction(bid(17, 13, 7, 250))), "Ann: raised to 2 $.");
    // Tips are read from Value2. On the same table 13, a raise of 250 reads 2 $ and a tip of 250
    // reads 2.50 $.
    EXPECT_EQ(line(DealerChatItem::dealerTipUpgrade(json(R"({"IdTable": 13, "IdPlayer": 7, "Value2": 250})"))),
              "Ann: stripped the dealer for 2.50 $.");
    EXPECT_EQ(line(DealerChatItem::dealerTipChange(json(R"({"IdTable": 13, "IdPlayer": 7, "Value2": 16777217})"))),
              "Ann: replaced the dealer for 167,772.17 $.");
    EXPECT_EQ(line(DealerChatItem::chipsBought(bid(42, 12, 7, 10000))), "Ann: bought up to 100.00 $.");
    EXPECT_EQ(line(DealerChatItem::potWon(json(R"({"IdTable": 12, "IdPlayer": 7, "Value": 16777217,
        "Cards": [{"Number": 14, "Suit": 0}]})"))),
              "Ann: won 167,772.17 $. [chat_h14]");
    // The second entry, number 20 with no suit, is left out instead of showing as a picture.
    EXPECT_EQ(line(DealerChatItem::revealedCards(json(R"({"IdTable": 12, "IdPlayer": 3,
        "Cards": [{"Number": 2, "Suit": 3}, {"Number": 20}]})"))),
              "Bo: reveals [chat_s2]");
}

TEST_F(PotsAndChatTest, AmountsInTournamentChipsEndTheLineWithTheirLastDigit)
{
    // This table's currency prints no symbol, so the full stop comes straight after the number.
    openTable(14, R"({"Type": 2, "Currency": 8, "TournamentStartupChips": 1500})",
              R"({"Players": [{"Id": 7, "Name": "Ann"}]})");
    struct Case {
        int kind;
        qint64 value;
        const char* line;
    };
    // The values all end in zero, so a formatter that trimmed trailing zeros would turn 60 into 6
    // and fail here.
    const Case cases[] = {
        {17, 60, "Ann: raised to 60."},
        {16, 1500, "Ann: called 1,500."},
        {15, 20, "Ann: bets 20."},
        {12, 10, "Ann: small blind 10."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(DealerChatItem::playerAction(bid(c.kind, 14, 7, c.value))), QString::fromUtf8(c.line)) << c.kind;
}

TEST_F(PotsAndChatTest, DealerChatKeepsItsNewest500Lines)
{
    const auto table = openTable(14, R"({"Type": 1})");
    // Of the 620 lines the oldest 120 are dropped, so the list runs from hand 121 to hand 620.
    for (qint64 hand = 1; hand <= 620; ++hand)
        table->addDealerChatItem(DealerChatItem::handStarted(hand));
    ASSERT_EQ(table->dealerChatMessages.size(), 500);
    EXPECT_EQ(line(table->dealerChatMessages.front()), line(DealerChatItem::handStarted(121)));
    EXPECT_EQ(line(table->dealerChatMessages.back()), line(DealerChatItem::handStarted(620)));
}

TEST_F(PotsAndChatTest, BoardAndHandLines)
{
    const GameStatus flop(GameStatusType::Flop, json(R"({"Cards": [{"Number": 2, "Suit": 0}, {"Number": 3, "Suit": 1}]})"));
    EXPECT_EQ(line(DealerChatItem::boardCards(flop)), "Game: Flop. [chat_h2][chat_d3]");
    const GameStatus rabbit(GameStatusType::River,
                            json(R"({"Cards": [{"Number": 2, "Suit": 0}, {"Number": 9, "Suit": 2, "IsRabbitHunting": true}]})"));
    // Once a card is flagged as rabbit hunting the line changes its heading and shows the flagged
    // cards alone; the 2 of hearts is left out.
    EXPECT_EQ(line(DealerChatItem::boardCards(rabbit)), "Game: Rabbit Hunting cards [chat_c9]");
    // A street without cards keeps the space after its name, so the expected text ends in one.
    EXPECT_EQ(line(DealerChatItem::boardCards(GameStatus(GameStatusType::preFlop, json("{}")))), "Game: PreFlop. ");
    EXPECT_EQ(line(DealerChatItem::handStarted(501)), "Game: Hand started. (#501)");
    // The streets are named in the language chosen when the line is made.
    Settings::shared().setLanguage(QStringLiteral("ru"));
    EXPECT_EQ(line(DealerChatItem::boardCards(GameStatus(GameStatusType::preFlop, json("{}")))),
              clean(QStringLiteral("TEXT.DEALER.GAME")) + QStringLiteral(": Префлоп. "));
    EXPECT_EQ(line(DealerChatItem::boardCards(GameStatus(GameStatusType::TripleDrawBettingRound2, json("{}")))),
              clean(QStringLiteral("TEXT.DEALER.GAME")) + QStringLiteral(": 2-й круг торговли. "));
    // The language is a shared setting. It has to go back to English here, because the texts
    // checked below are English.
    Settings::shared().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(line(DealerChatItem::rabbitHuntingRequested(QStringLiteral("Bo"))),
              "Game: Rabbit hunting requested by " + testing::shown("Bo"));
    const DealerChatItem separator = DealerChatItem::newHandSeparator();
    EXPECT_EQ(line(separator), "===== NEW HAND =====");
    EXPECT_EQ(separator.itemDataString.spans[0].style->color, QColor(QStringLiteral("#FF9800")));

    EXPECT_EQ(DealerChatItem::colorForPlayerIndex(0), QColor(QStringLiteral("#29B6F6")));
    // Index 9, the one after it and -1 share one colour, so an index out of range still gets a
    // colour.
    for (qint64 index : {9, 10, -1})
        EXPECT_EQ(DealerChatItem::colorForPlayerIndex(index), QColor(QStringLiteral("#D4E157")));
}

TEST_F(PotsAndChatTest, AddingALinePostsTheTable)
{
    QVariantList posted;
    // The observer has to be in place before the line is added, as the post is checked right
    // afterwards with no wait.
    NotificationCenter::shared().addObserver(NotificationNames::dealerChatMessageRecieved,
                                             [&](const Notification& n) { posted.append(n.object); });
    const auto table = TableManager::shared().activeTableWithId(12);
    table->addDealerChatItem(DealerChatItem::endOfHand());
    EXPECT_EQ(table->dealerChatMessages.size(), 1);
    // One line makes one post, which carries the table's id as a qint64 and not the line itself.
    EXPECT_EQ(posted, QVariantList{qint64(12)});
}

} // namespace
} // namespace tessaly::testing
