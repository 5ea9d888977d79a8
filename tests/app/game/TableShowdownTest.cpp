// A showdown as the server pushes it, against the scripted server: the
// player's pair of aces beats Cal's ace high. The pot result names the five
// cards each hand is made of; what is not among the winner's five is veiled,
// on the board and in every seat. Cal's plate names his hand, the player's
// own plate keeps its stack while the table's hand line names his, and a
// word Cal says over his shown cards leaves them in sight.
#include "app/controls/TextItem.h"
#include "app/table/ChatBubble.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerCardCell.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/SingleCardView.h"
#include "app/game/MacGameContainerView.h"
#include "engine/connection/Card.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/ServerCards.h"

namespace varnel::testing {
namespace {

using tessaly::testing::serverCards;

constexpr qint64 showdownTable = 108;
constexpr qint64 cal = 22;

QJsonObject message(int type, QJsonObject fields)
{
    fields.insert("MsgType", type);
    fields.insert("IdTable", showdownTable);
    return fields;
}

class TableShowdownTest : public TableWindowFixture {
protected:
    // The demo, and a table where the player sits with Ann, Cal and Dot.
    QByteArray scenarioText() const override
    {
        const QJsonArray seats{player(21, "Ann", 250000), player(cal, "Cal", 180050), player(userID, "demo", 61500),
                               QJsonObject{{"Id", 0}}, player(24, "Dot", 5000), QJsonObject{{"Id", 0}}};
        return withSnapshotOnJoin(scenario(), showdownTable, seats);
    }

    PokerPlayerCell* seatOf(qint64 playerID) const
    {
        for (PokerPlayerCell* cell : controller->gameContainerView()->playerCells())
            if (!cell->isEmpty() && cell->content().playerID == playerID)
                return cell;
        return nullptr;
    }

    static QList<bool> veils(PokerPlayerCell* seat)
    {
        QList<bool> veiled;
        for (SingleCardView* card : seat->cardsView()->cardViews())
            veiled << card->isVeiled();
        return veiled;
    }

    GameViewController* controller = nullptr;
};

TEST_F(TableShowdownTest, TheWinningCardsStayBrightAndTheOthersAreVeiled)
{
    controller = open(showdownTable);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    controller->view()->window()->resize(1000, 760);
    // The engine's clock runs on with the real one, so the pot flies. Each
    // turn advances it 20 ms however long the turn took: a sanitized build on
    // a loaded machine needs many more real seconds to reach the same moment
    // of the animation, so the bound is generous (a pass returns at once).
    const auto waitFor = [&](const std::function<bool()>& condition) {
        return QTest::qWaitFor(
            [&] {
                clock().advance(20);
                return condition();
            },
            30000);
    };

    // The river is out and Cal and the player have called to the showdown.
    server.sendServerMsg({message(22, {{"IdPlayer", userID}, {"AllCards", serverCards("As Ks")}}),
                          message(22, {{"IdPlayer", cal}, {"Cards", QJsonArray{QJsonObject{}, QJsonObject{}}}}),
                          message(70, {{"Value", 2}, {"Cards", serverCards("As Ad Ks 9s 7c")}}),
                          message(27, {{"Pots", QJsonArray{QJsonObject{{"Amount", 2400}}}}})});
    server.sendServerMsg({message(4, {{"Value", 6}, {"AllCards", serverCards("Ad 7c 2h 9s 4c")}}),
                          message(24, {{"IdPlayer", cal}, {"Cards", serverCards("Qh Jd")}})});
    const QJsonObject pot{
        {"Amount", 2400},
        {"Winners", QJsonArray{QJsonObject{
                        {"IdPlayer", userID}, {"HandResult", 2}, {"Cards", serverCards("As Ad Ks 9s 7c")}, {"MoneyWin", 2400}}}},
        {"Loosers", QJsonArray{QJsonObject{{"IdPlayer", cal}, {"HandResult", 1}, {"Cards", serverCards("Ad Qh Jd 9s 7c")}}}}};
    server.sendServerMsg({message(30, {{"Pot", pot}}),
                          message(32, {{"IdPlayer", userID}, {"Value", 2400}, {"Value2", 63900}})});

    // The pot has flown to the player, whose stack has grown by it.
    PokerPlayerCell* mine = nullptr;
    PokerPlayerCell* loser = nullptr;
    ASSERT_TRUE(waitFor([&] {
        mine = controller->gameContainerView()->myPlayerCell();
        loser = seatOf(cal);
        return mine && loser && mine->content().detail == QStringLiteral("639.00 $") &&
               veils(loser) == QList<bool>{true, true};
    }));
    EXPECT_EQ(veils(mine), (QList<bool>{false, false}));
    QList<bool> board;
    for (PokerCardCell* cell : controller->gameContainerView()->communityCardsCollection()->cells())
        board << (cell->card() && cell->card()->isDisolved);
    EXPECT_EQ(board, (QList<bool>{false, false, true, false, true}));
    // Cal's plate names his hand in the accent colour; the player's keeps its
    // stack, his hand named on the line under the table.
    EXPECT_EQ(loser->content().detail, QStringLiteral("Ace High"));
    EXPECT_EQ(loser->content().detailInk, SeatContent::Ink::accent);
    EXPECT_EQ(controller->handStrengthLabel()->text(), QStringLiteral("Pair of Aces"));

    // Cal's word at the showdown stands over his shown cards.
    server.sendServerMsg({message(1001, {{"IdPlayer", cal}, {"Text", "nice hand"},
                                         {"PlayerData", QJsonObject{{"Id", cal}, {"Name", "Cal"}}}})});
    ASSERT_TRUE(waitFor([&] { return loser->chatBubble()->isVisible(); }));
    ASSERT_TRUE(loser->cardsView()->isVisible());
    qreal cardsTop = loser->y();
    for (SingleCardView* card : loser->cardsView()->cardViews())
        cardsTop = std::min<qreal>(cardsTop, card->rect().top());
    // At most the pixel they share when rounded.
    EXPECT_LE(loser->chatBubble()->rect().toAlignedRect().bottom(), cardsTop);
}

// Ruled: the hand line under the table took the width of the words it held
// when the window last laid itself out, so a hand named between two turns
// of other players was cut to the width of nothing. It is placed as its
// words come.
TEST_F(TableShowdownTest, RulingTheHandLineTakesTheWidthOfItsWordsAsTheyCome)
{
    controller = open(showdownTable);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    controller->view()->window()->resize(1000, 760);
    TextItem* line = controller->handStrengthLabel();
    server.sendServerMsg({message(22, {{"IdPlayer", userID}, {"AllCards", serverCards("As Ks")}}),
                          message(70, {{"Value", 2}, {"Cards", serverCards("As Ad Ks 9s 7c")}})});
    ASSERT_TRUE(QTest::qWaitFor([&] { return line->text() == QStringLiteral("Pair of Aces"); }, 5000));
    // Within the pixel the rounding to whole pixels adds.
    EXPECT_NEAR(line->rect().width(), line->naturalSize().width(), 1);
    // The surface spans the window from its corner: the line's place on it
    // is its place in the window.
    ASSERT_EQ(controller->gameContainerView()->pos(), QPoint());
    EXPECT_NEAR(line->rect().center().x(), controller->view()->width() / 2.0, 1.0);
}

} // namespace
} // namespace varnel::testing
