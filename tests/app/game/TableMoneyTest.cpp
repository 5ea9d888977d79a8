// The money and cards on the table surface: hole cards, bets, folded piles,
// the board, the pots and the chips flying between seats and pots. Each
// view is made once: events change what they show, never how many there are.
#include "app/controls/AnimationFrames.h"
#include "app/controls/ClockAnimation.h"
#include "app/controls/LabelText.h"
#include "app/controls/TextItem.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/ChatBubble.h"
#include "app/table/ChipView.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "app/table/SingleCardView.h"
#include "app/table/SurfaceLayer.h"
#include "tests/engine/table/TableFixture.h"

#include <QApplication>
#include <QPointer>

namespace varnel {
namespace {

class TableMoneyTest : public tessaly::testing::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        login(7);
        table = openTable(12, R"({"Type": 1, "Currency": 1, "Variant2": 1, "MaxPlayers": 6})",
                          R"({"Players": [
                {"Id": 7, "Name": "Ann", "Status": 1, "Money": 9000,
                 "Cards": [{"Number": 14, "Suit": 0}, {"Number": 13, "Suit": 0}]},
                {"Id": 3, "Name": "Bo", "Status": 1, "Money": 8000, "MoneyBid": 250, "Cards": [{}, {}]},
                {"Id": 4, "Name": "Cy", "Status": 1, "Money": 7000, "Cards": [{}, {}]},
                {"Id": 0}, {"Id": 0}, {"Id": 0}]})");
        // Face-down cards come as empty entries.
        for (tessaly::Player& player : table->info->players) {
            if (player.id == 3 || player.id == 4)
                player.cards = tessaly::CardList{nullptr, nullptr};
        }
        surface = new MacGameContainerView(12, &host);
        host.resize(1000, 760);
        surface->setGeometry(host.rect());
        host.show();
        surface->setGameSize(MacGameSize::medium);
        surface->updateSeats();
    }

    void advance(qint64 ms)
    {
        clock().advance(ms);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // How many widgets and painted items the surface holds.
    int widgets() const { return int(surface->findChildren<QWidget*>().size() + surface->stacked().size()); }

    QWidget host;
    MacGameContainerView* surface = nullptr;
    std::shared_ptr<tessaly::ActiveTableModel> table;
};

TEST_F(TableMoneyTest, SeatsShowTheirCardsBetsAndFoldedPiles)
{
    // The user's own cards face up, the others' backs.
    PokerPlayerCell* mine = surface->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->cellPosition(), tessaly::CellPosition::f);
    ASSERT_EQ(mine->cardsView()->cardViews().size(), 2);
    EXPECT_TRUE(mine->cardsView()->isVisible());
    EXPECT_NE(mine->cardsView()->cardViews().at(0)->card(), nullptr);
    PokerPlayerCell* bo = nullptr;
    for (PokerPlayerCell* cell : surface->playerCells())
        if (cell->content().playerID == 3)
            bo = cell;
    ASSERT_NE(bo, nullptr);
    ASSERT_EQ(bo->cardsView()->cardViews().size(), 2);
    EXPECT_EQ(bo->cardsView()->cardViews().at(0)->card(), nullptr);
    // The cards stand on the seat's top edge.
    EXPECT_LT(bo->cardsView()->rect().top(), bo->geometry().top());
    EXPECT_GT(bo->cardsView()->rect().bottom(), bo->geometry().top());

    // Bo's bet in front of him, sized to its text.
    ChipView* bet = surface->chipView(bo->tag());
    ASSERT_NE(bet, nullptr);
    EXPECT_EQ(bet->moneyAmount(), 250);
    EXPECT_TRUE(bet->isVisible());
    EXPECT_GT(bet->rect().width(), 0);
    EXPECT_EQ(surface->chipView(mine->tag())->rect().width(), 0);

    // Cy folds: his cards go, a pile of two backs lies in front of him.
    const int before = widgets();
    tessaly::Player* cy = table->info->getPlayerById(4);
    cy->foldedThisRound = true;
    cy->hasFolded = true;
    surface->updateSeats();
    PokerPlayerCell* cyCell = surface->playerCell(int(*table->info->getIndexOfPlayerID(4)));
    ASSERT_NE(cyCell, nullptr);
    EXPECT_FALSE(cyCell->cardsView()->isVisible());
    FoldCardsView* pile = surface->foldCardsView(cyCell->tag());
    ASSERT_NE(pile, nullptr);
    EXPECT_TRUE(pile->isVisible());
    EXPECT_EQ(pile->cardCount(), 2);
    // The next round: no pile. (A refresh may rebuild the player list.)
    table->info->getPlayerById(4)->foldedThisRound = false;
    surface->updateSeats();
    EXPECT_FALSE(pile->isVisible());
    EXPECT_EQ(widgets(), before) << "nothing is made or dropped by a refresh";

    // Dissolved cards are veiled where they are.
    const QList<SingleCardView*> views = mine->cardsView()->cardViews();
    table->info->myPlayer()->cards->at(0)->isDisolved = true;
    surface->updateSeats();
    EXPECT_EQ(mine->cardsView()->cardViews(), views);
    EXPECT_TRUE(views.at(0)->isVeiled());
}

// A hand that starts without the server announcing its first round leaves
// the fold of the hand before marked on the seats; its pile goes all the
// same, and no pile lies on the new cards.
TEST_F(TableMoneyTest, RulingAFoldOfTheHandBeforeLeavesNoPileOnTheNextHand)
{
    PokerPlayerCell* mine = surface->myPlayerCell();
    tessaly::Player* me = table->info->getPlayerById(7);
    me->foldedThisRound = true;
    me->hasFolded = true;
    surface->updateSeats();
    FoldCardsView* pile = surface->foldCardsView(mine->tag());
    ASSERT_TRUE(pile->isVisible());

    tessaly::TableManager::shared().handleHandStart(tessaly::ServerMsg(json(R"({"IdTable": 12, "Value": 4713})")));
    table->info->getPlayerById(7)->cards = tessaly::CardList{
        std::make_shared<tessaly::Card>(tessaly::CardType::hearts, tessaly::CardNumberType(9), false, false),
        std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(9), false, false)};
    surface->updateSeats();
    EXPECT_TRUE(table->info->getPlayerById(7)->foldedThisRound) << "no round change has come";
    EXPECT_FALSE(pile->isVisible());
    EXPECT_TRUE(mine->cardsView()->isVisible());
}

TEST_F(TableMoneyTest, BetsFlyIntoThePotAndThePotFliesToItsWinner)
{
    PokerPlayerCell* bo = surface->playerCell(int(*table->info->getIndexOfPlayerID(3)));
    ChipView* bet = surface->chipView(bo->tag());
    ASSERT_EQ(bet->moneyAmount(), 250);
    const int before = widgets();

    surface->moveChipsToPot(bo->tag());
    EXPECT_EQ(bet->moneyAmount(), 0) << "the seat's chips go at once";
    ASSERT_EQ(surface->flyingChips().size(), 1);
    ChipView* flying = surface->flyingChips().first();
    EXPECT_EQ(flying->moneyAmount(), 250);
    advance(MacGameContainerView::chipsToPotMs);
    EXPECT_EQ(flying->rect().topLeft().toPoint(), surface->firstPotChipView()->anchor().topLeft().toPoint());
    EXPECT_EQ(surface->flyingChips().size(), 1) << "a moment on the pot before it goes";
    advance(MacGameContainerView::chipRemovalMs);
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(widgets(), before);

    // The engine has moved the bets to a pot.
    table->info->potDetails = {tessaly::PotDetail::ofAmount(250), tessaly::PotDetail::ofAmount(90)};
    surface->updatePots();
    ASSERT_EQ(surface->firstPotChipView()->potViews().size(), 2);
    // Two pot badges, made this once.
    const int withPots = widgets();
    EXPECT_EQ(withPots, before + 2);
    EXPECT_TRUE(surface->firstPotChipView()->isVisible());
    EXPECT_FALSE(surface->r2tPotChipView()->isVisible());

    // Ann wins the first pot: it leaves the table and its view as the chip
    // leaves it.
    PokerPlayerCell* mine = surface->myPlayerCell();
    surface->showPotResult(mine->tag(), tessaly::PotDetail::ofAmount(250), 240);
    ASSERT_EQ(table->info->potDetails.size(), 1);
    EXPECT_EQ(table->info->potDetails.first().amount, 90);
    EXPECT_EQ(surface->firstPotChipView()->potViews().size(), 1);
    ASSERT_EQ(surface->flyingChips().size(), 1);
    EXPECT_EQ(surface->flyingChips().first()->moneyAmount(), 240);
    EXPECT_EQ(surface->flyingChips().first(), flying) << "the landed chip flies again";
    advance(MacGameContainerView::chipsToSeatMs);
    EXPECT_TRUE(surface->flyingChips().isEmpty()) << "removed on arrival";

    // A pot result or a bounty for a seat with no chip view has nowhere to
    // fly: the pot leaves the table, and no chip crosses it to the corner.
    surface->showPotResult(42, tessaly::PotDetail::ofAmount(90), std::nullopt);
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(surface->findChildren<ClockAnimation*>(QString::fromLatin1(ChipFlights::flightName)).size(), 0);
    EXPECT_TRUE(table->info->potDetails.isEmpty());
    EXPECT_FALSE(surface->firstPotChipView()->isVisible());
    surface->animateBountyAward(42, 100);
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(surface->findChildren<ClockAnimation*>(QString::fromLatin1(ChipFlights::flightName)).size(), 0);
    // Nothing to collect from a seat without chip view.
    surface->animateBountyCollect(42, 100);
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(widgets(), withPots);
}

// A table in a currency the skin does not know shows no amount: its chips
// fly nowhere, and no frame of the animations' clock is spent on them.
TEST_F(TableMoneyTest, ChipsThatShowNothingDoNotFly)
{
    table->summary->currency = 77;
    PokerPlayerCell* bo = surface->playerCell(int(*table->info->getIndexOfPlayerID(3)));
    surface->updateSeats();
    ChipView* bet = surface->chipView(bo->tag());
    ASSERT_EQ(bet->moneyAmount(), 250);
    ASSERT_TRUE(bet->paintedRect().isEmpty());

    surface->moveChipsToPot(bo->tag());
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(AnimationFrames::shared().runningCount(), 0);
    table->info->potDetails = {tessaly::PotDetail::ofAmount(250)};
    surface->updatePots();
    // The pot goes to its winner, whose seat shows what it won at once.
    surface->showPotResult(surface->myPlayerCell()->tag(), tessaly::PotDetail::ofAmount(250), 240);
    EXPECT_TRUE(table->info->potDetails.isEmpty());
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(AnimationFrames::shared().runningCount(), 0);
    EXPECT_EQ(surface->findChildren<ClockAnimation*>(QString::fromLatin1(ChipFlights::flightName)).size(), 0);
}

// Bets reaching the pot slip under its badge: the pot's new amount is read
// alone, not under the amounts flying into it. They still fly over the felt,
// the board and the seats.
TEST_F(TableMoneyTest, RulingChipsReachingThePotSlipUnderItsBadge)
{
    table->info->potDetails = {tessaly::PotDetail::ofAmount(500)};
    surface->updatePots();
    PokerPlayerCell* bo = surface->playerCell(int(*table->info->getIndexOfPlayerID(3)));
    surface->moveChipsToPot(bo->tag());
    ASSERT_EQ(surface->flyingChips().size(), 1);
    ChipView* flying = surface->flyingChips().first();
    advance(MacGameContainerView::chipsToPotMs);
    ASSERT_TRUE(flying->isVisible());
    ChipView* badge = surface->firstPotChipView()->potViews().first();
    EXPECT_TRUE(flying->rect().intersects(badge->rect())) << "it lands on the pot";
    // Later items are drawn over earlier ones.
    const std::vector<PaintedItem*>& order = surface->stacked();
    const auto at = [&](const PaintedItem* item) { return std::find(order.begin(), order.end(), item) - order.begin(); };
    EXPECT_LT(at(flying), at(badge));
    EXPECT_LT(flying->z(), SurfaceLayer::secondBoardPots);
    EXPECT_GT(flying->z(), SurfaceLayer::board);
    for (int position = 0; position < PokerCustomLayout::cellCount; ++position)
        EXPECT_GT(flying->z(), SurfaceLayer::seat(position)) << position;
}

// In the two small classes the board is drawn smaller, and the blinds line
// and the pots stay where its full frame puts them: the board's cards end
// above the line, the line above the pots, and the line below the logo's
// middle.
// Ruled: after a switch to Russian the line read "олдем, PL, Блайнды:
// 0.1/0", cut at both ends in the place the English words had measured. A
// longer line takes the room its words need, as wide as the line each size
// lays out anew would be.
TEST_F(TableMoneyTest, RulingTheBlindsLineKeepsALongerLanguagesWordsWhole)
{
    surface->setBlindsLine(QStringLiteral("Hold'em, PL, Blinds: 0.1/0.2"));
    const QRectF english = surface->blindAndNameLabel()->rect();
    surface->setBlindsLine(QStringLiteral("Холдем, PL, Блайнды: 0.1/0.2"));
    const QRectF russian = surface->blindAndNameLabel()->rect();
    EXPECT_GE(russian.width(), surface->blindAndNameLabel()->naturalSize().width());
    EXPECT_GT(russian.width(), english.width());
    EXPECT_DOUBLE_EQ(russian.center().x(), english.center().x());
}

TEST_F(TableMoneyTest, TheShrunkenBoardLeavesTheBlindsLineInSight)
{
    tessaly::CardList flop;
    for (int rank : {10, 11, 2})
        flop.append(std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(rank), false, false));
    table->info->publicCards = flop;
    table->info->potDetails = {tessaly::PotDetail::ofAmount(500)};
    surface->setBlindsLine(QStringLiteral("Hold'em, PL, Blinds: 0.1/0.2"));
    surface->updateBoard();
    for (MacGameSize size : {MacGameSize::verySmall, MacGameSize::small}) {
        SCOPED_TRACE(int(size));
        surface->setGameSize(size);
        advance(PokerTableCardsCollection::scaleMs);
        PokerTableCardsCollection* board = surface->communityCardsCollection();
        const qreal cardsBottom =
            board->boardRect().top() + PokerTableCardsCollection::cellRect(0, surfaceMetrics(size).boardScale).bottom();
        const QRect line = surface->blindAndNameLabel()->rect().toRect();
        // In small the cards reach the label's top point, above its text.
        EXPECT_LE(cardsBottom, line.top() + 1);
        EXPECT_GT(line.top(), surface->tableRect().center().y());
        EXPECT_LE(line.bottom(), surface->firstPotChipView()->anchor().top());
    }
}

// A seat showing its cards keeps them in sight under a chat message.
TEST_F(TableMoneyTest, RulingAChatBubbleStandsOverTheCardsItsSeatShows)
{
    PokerPlayerCell* bo = surface->playerCell(int(*table->info->getIndexOfPlayerID(3)));
    ASSERT_TRUE(bo->cardsView()->isVisible());
    bo->showChatMessage(QStringLiteral("nice hand"), 3, QStringLiteral("Bo"));
    qreal cardsTop = bo->geometry().top();
    for (SingleCardView* card : bo->cardsView()->cardViews())
        cardsTop = std::min<qreal>(cardsTop, card->rect().top());
    ASSERT_LT(cardsTop, bo->geometry().top());
    // At most the pixel they share when rounded.
    EXPECT_LE(bo->chatBubble()->rect().toAlignedRect().bottom(), cardsTop);
    // Without cards it stands on the seat again.
    table->info->getPlayerById(3)->cards.reset();
    surface->updateSeats();
    EXPECT_FALSE(bo->cardsView()->isVisible());
    EXPECT_GT(bo->chatBubble()->rect().toAlignedRect().bottom(), bo->geometry().top());
}

TEST_F(TableMoneyTest, RunItTwicePotsAndBoard)
{
    table->isR2TActive = true;
    table->info->potDetails = {tessaly::PotDetail::ofAmount(500),
                               tessaly::PotDetail(json(R"({"Amount": 500, "IsR2TSerie2": true})"))};
    surface->updatePots();
    const QRectF tableRect = surface->tableRect();
    const QRectF first = surface->firstPotChipView()->anchor();
    const QRectF second = surface->r2tPotChipView()->anchor();
    EXPECT_DOUBLE_EQ(first.bottom(), tableRect.center().y() - 12);
    EXPECT_DOUBLE_EQ(second.top(), first.bottom() + 12);
    EXPECT_EQ(surface->firstPotChipView()->potViews().size(), 1);
    EXPECT_EQ(surface->r2tPotChipView()->potViews().size(), 1);
    // The second board's pot flies from the lower view.
    surface->showPotResult(surface->myPlayerCell()->tag(), table->info->potDetails.at(1), std::nullopt);
    ASSERT_EQ(surface->flyingChips().size(), 1);
    EXPECT_LE((surface->flyingChips().first()->rect().topLeft().toPoint() - second.topLeft().toPoint()).manhattanLength(), 1);
    EXPECT_EQ(table->info->potDetails.size(), 1);
    EXPECT_FALSE(table->info->potDetails.first().isR2TSerie2);

    // The board shows the common cards, then the two run-outs.
    const auto cards = [](int count) {
        tessaly::CardList list;
        for (int i = 0; i < count; ++i)
            list.append(std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(3 + i), false, false));
        return list;
    };
    table->info->publicCards = cards(3);
    table->info->tableCardsT1 = cards(2);
    table->info->tableCardsT2 = cards(2);
    surface->updateBoard();
    EXPECT_EQ(surface->communityCardsCollection()->itemCount(), 5);
    table->info.reset();
    surface->updateBoard();
    EXPECT_EQ(surface->communityCardsCollection()->itemCount(), 0);
    surface->updatePots();
    EXPECT_FALSE(surface->firstPotChipView()->isVisible());
}

TEST_F(TableMoneyTest, ASurfaceClosedMidFlightLeavesNothingBehind)
{
    PokerPlayerCell* bo = surface->playerCell(int(*table->info->getIndexOfPlayerID(3)));
    surface->moveChipsToPot(bo->tag());
    surface->animateBountyAward(bo->tag(), 100);
    ASSERT_EQ(surface->flyingChips().size(), 2);
    const QList<ClockAnimation*> flights = surface->findChildren<ClockAnimation*>(QString::fromLatin1(ChipFlights::flightName));
    ASSERT_EQ(flights.size(), 2);
    QPointer<ClockAnimation> toPot = flights.at(0);
    QPointer<ClockAnimation> toSeat = flights.at(1);
    delete surface;
    surface = nullptr;
    EXPECT_TRUE(toPot.isNull());
    EXPECT_TRUE(toSeat.isNull());
    // The flights' ends come and find nothing to do: no animation, timer or
    // view of theirs stays under the window.
    advance(MacGameContainerView::chipsToPotMs + MacGameContainerView::chipRemovalMs);
    EXPECT_EQ(host.findChildren<QObject*>().size(), 0);
    EXPECT_EQ(host.findChildren<QWidget*>().size(), 0);
}

TEST_F(TableMoneyTest, NoTableNoMoney)
{
    const int before = widgets();
    const QString potText = surface->potAmountLabel()->text();
    // The chips shown: no flight's chip among them, and where they are.
    const auto shownChips = [this] {
        QStringList shown;
        for (const PaintedItem* item : surface->stacked())
            if (const auto* chip = dynamic_cast<const ChipView*>(item); chip && chip->isVisible() && !chip->text().isEmpty())
                shown << QStringLiteral("%1 at %2,%3").arg(chip->text()).arg(chip->rect().x()).arg(chip->rect().y());
        return shown;
    };
    const QStringList chipsBefore = shownChips();
    ASSERT_EQ(chipsBefore.size(), 1) << "Bo's bet";
    tessaly::TableManager::shared().activeTables.clear();
    surface->moveChipsToPot(0);
    surface->showPotResult(0, tessaly::PotDetail::ofAmount(10), 10);
    surface->animateBountyAward(0, 10);
    surface->clearBetAmounts();
    surface->updatePots();
    surface->updatePotAmountLabel();
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_EQ(surface->findChildren<ClockAnimation*>(QString::fromLatin1(ChipFlights::flightName)).size(), 0);
    EXPECT_EQ(shownChips(), chipsBefore) << "no chip shown or moved for a table that is gone";
    EXPECT_EQ(widgets(), before) << "no chip made for a table that is gone";
    EXPECT_FALSE(surface->firstPotChipView()->isVisible());
    EXPECT_EQ(surface->potAmountLabel()->text(), potText);
    advance(MacGameContainerView::chipsToPotMs + MacGameContainerView::chipRemovalMs);
    EXPECT_EQ(widgets(), before);
    EXPECT_EQ(shownChips(), chipsBefore);
}

} // namespace
} // namespace varnel
