// The board, the bets, the folded piles, the pots and the chips in flight as
// the table surface paints them: items of its one paint, no widgets, each
// change repainting only the places it touches.
#include "app/controls/PaintedItem.h"
#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/ChipView.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerCardCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "engine/connection/Card.h"
#include "engine/table/PotDetail.h"
#include "tests/app/game/OfflineTableFixture.h"
#include "tests/app/game/PaintRecorder.h"

#include <QTest>

#include <algorithm>

namespace varnel::testing {
namespace {

tessaly::CardList clubs(std::initializer_list<int> ranks)
{
    tessaly::CardList cards;
    for (int rank : ranks)
        cards.append(std::make_shared<tessaly::Card>(tessaly::CardType::clubs, tessaly::CardNumberType(rank), false, false));
    return cards;
}

// The place an item takes on the surface, with the pixel its antialiased
// edge may reach.
QRect placeOf(const PaintedItem* item) { return item->paintedRect().toAlignedRect().adjusted(-1, -1, 1, 1); }

int differing(const QImage& a, const QImage& b, const QRect& place)
{
    int count = 0;
    const QRect inside = place & a.rect() & b.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

std::string describe(const QRegion& region)
{
    QStringList rects;
    for (const QRect& rect : region)
        rects << QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    return rects.join(QStringLiteral("; ")).toStdString();
}

double lightness(const QImage& image, const QRect& place)
{
    double sum = 0;
    const QRect inside = place & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return inside.isEmpty() ? 0 : sum / (inside.width() * inside.height());
}

class TableSurfaceMoneyTest : public OfflineTableFixture {
protected:
    // A six-seat table in the medium class at a flop: bets out, a pot.
    MacGameContainerView* openAtAFlop()
    {
        controller = open(900, 6, 4);
        controller->view()->window()->resize(1000, 760);
        controller->view()->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(controller->view()->window()));
        MacGameContainerView* surface = controller->gameContainerView();
        table = surface->model();
        table->info->players[1].moneyBid = 4000;
        table->info->players[3].moneyBid = 12000;
        table->info->publicCards = clubs({10, 11, 2});
        table->info->potDetails = {tessaly::PotDetail::ofAmount(60000)};
        surface->updateSeats();
        surface->updateBoard();
        surface->updatePots();
        // What the clock still moves (the piles' fanning) comes to rest.
        clock().advance(2000);
        settle();
        return surface;
    }

    // Every update asked for so far is drawn.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // The seat's bet showing that amount (the table turns the seats).
    static ChipView* betOf(MacGameContainerView* surface, qint64 amount)
    {
        for (ChipView* chip : surface->playerChipViews())
            if (chip->moneyAmount() == amount)
                return chip;
        return nullptr;
    }

    GameViewController* controller = nullptr;
    std::shared_ptr<tessaly::ActiveTableModel> table;
};

TEST_F(TableSurfaceMoneyTest, ASeatsBetChangingRepaintsOnlyItsPlaces)
{
    MacGameContainerView* surface = openAtAFlop();
    ChipView* bet = betOf(surface, 4000);
    ASSERT_NE(bet, nullptr);
    ASSERT_TRUE(bet->isVisible());
    ASSERT_GT(bet->rect().width(), 0);
    const QRect before = placeOf(bet);

    PaintRecorder painted(surface);
    table->info->players[1].moneyBid = 4000000;
    surface->updateSeats();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.painted.isEmpty(); }));
    settle();
    EXPECT_EQ(bet->moneyAmount(), 4000000);
    const QRect after = placeOf(bet);
    // Its places before and after, and its own seat at most: nothing else.
    const QRect seat = surface->playerCell(bet->tag())->geometry();
    EXPECT_TRUE((painted.painted - (QRegion(before) + QRegion(after) + QRegion(seat))).isEmpty())
        << describe(painted.painted) << " beyond " << describe(QRegion(before) + QRegion(after) + QRegion(seat));
    for (PokerCardCell* cell : surface->communityCardsCollection()->cells())
        EXPECT_FALSE(painted.painted.intersects(placeOf(cell))) << "the board";
    ChipView* other = betOf(surface, 12000);
    ASSERT_TRUE(other && other->isVisible());
    EXPECT_FALSE(painted.painted.intersects(placeOf(other))) << "another seat's bet";
    for (ChipView* badge : surface->firstPotChipView()->potViews())
        EXPECT_FALSE(painted.painted.intersects(placeOf(badge))) << "the pot";
    EXPECT_LT(painted.painted.boundingRect().width(), surface->width() / 4);
}

TEST_F(TableSurfaceMoneyTest, ChipsInFlightAreDrawnOnTheWayReachTheirPotAndAreGoneAfter)
{
    MacGameContainerView* surface = openAtAFlop();
    ChipView* bet = betOf(surface, 12000);
    ASSERT_NE(bet, nullptr);
    const QRect betPlace = placeOf(bet);
    const std::size_t items = surface->stacked().size();
    surface->moveChipsToPot(bet->tag());
    settle();
    const QImage launched = surface->grab().toImage();
    ASSERT_EQ(surface->flyingChips().size(), 1);
    ChipView* flying = surface->flyingChips().first();
    EXPECT_EQ(flying->moneyAmount(), 12000);
    EXPECT_EQ(bet->moneyAmount(), 0);

    // Half-way it is drawn by the surface where it is, clear of where it
    // left.
    clock().advance(MacGameContainerView::chipsToPotMs / 2);
    settle();
    const QRect midway = flying->rect().toRect();
    ASSERT_TRUE(flying->isVisible());
    ASSERT_FALSE(midway.intersects(betPlace));
    const QImage inFlight = surface->grab().toImage();
    EXPECT_GT(differing(inFlight, launched, midway), 40) << "a chip and its amount";

    // It lands on the pot, rests there a moment, then goes; where it flew
    // is drawn as before and no item was made for it.
    clock().advance(MacGameContainerView::chipsToPotMs - MacGameContainerView::chipsToPotMs / 2);
    EXPECT_EQ(flying->rect().topLeft().toPoint(), surface->firstPotChipView()->anchor().topLeft().toPoint());
    EXPECT_TRUE(flying->isVisible());
    clock().advance(MacGameContainerView::chipRemovalMs);
    settle();
    EXPECT_TRUE(surface->flyingChips().isEmpty());
    EXPECT_FALSE(flying->isVisible());
    EXPECT_EQ(surface->stacked().size(), items);
    const QImage landed = surface->grab().toImage();
    EXPECT_EQ(differing(landed, launched, midway), 0);
}

TEST_F(TableSurfaceMoneyTest, TheBoardsVeilAtTheShowdownIsDrawnByTheSurface)
{
    MacGameContainerView* surface = openAtAFlop();
    ASSERT_EQ(surface->communityCardsCollection()->itemCount(), 3);
    PokerCardCell* losing = surface->communityCardsCollection()->cells().at(1);
    const QRect card = losing->rect().toRect();
    const QImage bright = surface->grab().toImage();

    PaintRecorder painted(surface);
    table->info->publicCards.at(1)->isDisolved = true;
    surface->updateBoard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !painted.painted.isEmpty(); }));
    settle();
    const QImage veiled = surface->grab().toImage();
    EXPECT_LT(lightness(veiled, card) + 20, lightness(bright, card)) << "the losing card veiled";
    const QRect kept = surface->communityCardsCollection()->cells().at(0)->rect().toRect();
    EXPECT_DOUBLE_EQ(lightness(veiled, kept), lightness(bright, kept)) << "the winning card bright";
    EXPECT_TRUE(painted.painted.contains(card.center()));
    for (const QWidget* child : surface->findChildren<QWidget*>())
        EXPECT_FALSE(child->isVisible() && child->geometry().intersects(card)) << child->metaObject()->className();
    // A screen reader still reads the board's cards among the surface's items.
    const auto named = surface->accessibleItems();
    EXPECT_NE(std::find(named.begin(), named.end(), losing), named.end());
    EXPECT_FALSE(losing->accessibleName().isEmpty());

    // The same board again, as every refresh of the table sets it, draws
    // nothing.
    settle();
    painted.clear();
    surface->updateBoard();
    settle();
    EXPECT_TRUE(painted.painted.isEmpty()) << describe(painted.painted);
}

TEST_F(TableSurfaceMoneyTest, TheBoardChipsPilesAndPotsAreItemsOfTheSurfaceNotWidgets)
{
    MacGameContainerView* surface = openAtAFlop();
    table->isR2TActive = true;
    table->info->potDetails.append(tessaly::PotDetail(tessaly::JsonReader(QJsonObject{{"Amount", 500}, {"IsR2TSerie2", true}})));
    table->info->players[2].foldedThisRound = true;
    table->info->players[2].hasFolded = true;
    surface->updateSeats();
    surface->updatePots();
    surface->animateBountyAward(1, 100);
    settle();

    std::vector<const PaintedItem*> parts;
    for (PokerCardCell* cell : surface->communityCardsCollection()->cells())
        parts.push_back(cell);
    for (ChipView* chip : surface->playerChipViews())
        parts.push_back(chip);
    for (FoldCardsView* pile : surface->foldCardViews())
        parts.push_back(pile);
    for (PotsView* pots : {surface->firstPotChipView(), surface->r2tPotChipView()}) {
        ASSERT_TRUE(pots->isVisible());
        for (ChipView* badge : pots->potViews())
            parts.push_back(badge);
    }
    for (ChipView* chip : surface->flyingChips())
        parts.push_back(chip);
    ASSERT_GE(parts.size(), std::size_t(3 + 6 + 6 + 2 + 1));
    const auto& stacked = surface->stacked();
    for (const PaintedItem* part : parts)
        EXPECT_NE(std::find(stacked.begin(), stacked.end(), part), stacked.end());
    for (const QWidget* child : surface->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        EXPECT_FALSE(name == QStringLiteral("board") || name.startsWith(QStringLiteral("seatChips")) ||
                     name.startsWith(QStringLiteral("foldedCards")) || name.contains(QStringLiteral("ots")) ||
                     name == QStringLiteral("flyingChip"))
            << name.toStdString();
        const QString kind = QString::fromLatin1(child->metaObject()->className());
        EXPECT_FALSE(kind.contains(QStringLiteral("Chip")) || kind.contains(QStringLiteral("Pots")) ||
                     kind.contains(QStringLiteral("FoldCards")) || kind.contains(QStringLiteral("PokerCard")) ||
                     kind.contains(QStringLiteral("CardsCollection")))
            << kind.toStdString();
    }

    // What shows of each in the surface's own picture is its own paint: no
    // widget lies over its place, and hidden it leaves the picture there.
    // The flying chip leaves the pots' badges it starts under.
    clock().advance(MacGameContainerView::chipsToSeatMs / 2);
    FoldCardsView* pile = nullptr;
    for (FoldCardsView* each : surface->foldCardViews())
        if (each->isVisible())
            pile = each;
    ASSERT_NE(pile, nullptr);
    std::vector<PaintedItem*> kinds{surface->communityCardsCollection()->cells().at(0), surface->chipView(1),
                                    pile, surface->firstPotChipView()->potViews().at(0),
                                    surface->r2tPotChipView()->potViews().at(0), surface->flyingChips().at(0)};
    for (PaintedItem* part : kinds) {
        SCOPED_TRACE(typeid(*part).name());
        ASSERT_TRUE(part->isVisible());
        const QRect place = part->paintedRect().toAlignedRect();
        ASSERT_FALSE(place.isEmpty());
        EXPECT_EQ(surface->childAt(place.center()), nullptr);
        const QImage shown = surface->grab().toImage();
        part->setVisible(false);
        const QImage without = surface->grab().toImage();
        part->setVisible(true);
        // Hundreds of its pixels (a pile's turned cards cover only part of
        // their place, a chip's amount is written on a clear ground).
        EXPECT_GT(differing(shown, without, place), 300);
    }
}

} // namespace
} // namespace varnel::testing
