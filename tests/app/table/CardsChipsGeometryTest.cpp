// The pure geometry of cards, chips and pots: hole-card places, board
// places, folded piles, overlapping rows, chip widths and where the pots,
// the pot label and the bounty badge go.
#include "app/game/PotPlacement.h"
#include "app/table/ChipView.h"
#include "app/table/FoldCardsView.h"
#include "app/table/OverlapCollectionViewLayout.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerCardCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "engine/foundation/JsonReader.h"
#include "tests/support/FixedRandom.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace varnel {
namespace {

tessaly::PotDetail pot(const char* json)
{
    return tessaly::PotDetail(tessaly::JsonReader(QJsonDocument::fromJson(json).object()));
}

TEST(CardsChipsGeometryTest, HoleCardsOverlapByHalfAndStandByTheirState)
{
    // Five cards of proportions 0.75 at a height of 40.
    for (int i = 0; i < 5; ++i) {
        const QRectF hidden = PlayerCardContainer::cardFrame(i, 40, 0.75, false, false);
        EXPECT_DOUBLE_EQ(hidden.left(), 15.0 * i);
        EXPECT_DOUBLE_EQ(hidden.width(), 30);
        EXPECT_DOUBLE_EQ(hidden.height(), 40);
        // A third of a card lower than a raised one.
        EXPECT_NEAR(hidden.top(), 13.333, 1e-3);
        EXPECT_DOUBLE_EQ(PlayerCardContainer::cardFrame(i, 40, 0.75, false, true).top(), 0);
        // A public card stands between the two, selected or not.
        EXPECT_DOUBLE_EQ(PlayerCardContainer::cardFrame(i, 40, 0.75, true, false).top(), 8);
        EXPECT_DOUBLE_EQ(PlayerCardContainer::cardFrame(i, 40, 0.75, true, true).top(), 8);
    }
}

TEST(CardsChipsGeometryTest, BoardPlacesCountEveryRunOutPosition)
{
    struct Case {
        int cards, t1, t2, expected;
    };
    const Case cases[] = {
        {3, 0, 0, 3}, {3, 2, 2, 5}, {3, 2, 1, 5}, {0, 0, 0, 0}, {5, 0, 0, 5},
        // An empty first run-out never hides the second.
        {3, 0, 2, 5}, {0, 5, 5, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PokerTableCardsCollection::itemCountFor(c.cards, c.t1, c.t2), c.expected)
            << c.cards << " + " << c.t1 << "/" << c.t2;
    // 50 x 75 places two apart, scaled with the board.
    EXPECT_EQ(PokerTableCardsCollection::cellRect(0, 1), QRectF(0, 0, 50, 75));
    EXPECT_EQ(PokerTableCardsCollection::cellRect(4, 1), QRectF(208, 0, 50, 75));
    EXPECT_EQ(PokerTableCardsCollection::cellRect(2, 0.5), QRectF(52, 0, 25, 37.5));
    EXPECT_DOUBLE_EQ(PokerTableCardsCollection::boardWidth, 260);
}

TEST(CardsChipsGeometryTest, BoardCellsPlaceOneOrTwoCards)
{
    const QSizeF cell(50, 75);
    const QRectF plain = PokerCardCell::singleRect(cell, false, PokerCardCell::Type::big);
    EXPECT_NEAR(plain.width(), 0.7378 * 75, 1e-9);
    EXPECT_DOUBLE_EQ(plain.top(), 0);
    EXPECT_NEAR(plain.center().x(), 25, 1e-9);
    // A public card stands 20 lower, except as a preview.
    EXPECT_DOUBLE_EQ(PokerCardCell::singleRect(cell, true, PokerCardCell::Type::big).top(), 20);
    EXPECT_DOUBLE_EQ(PokerCardCell::singleRect(cell, true, PokerCardCell::Type::preview).top(), 0);
    const auto [upper, lower] = PokerCardCell::runItTwiceRects(cell);
    EXPECT_DOUBLE_EQ(upper.left(), 2);
    EXPECT_DOUBLE_EQ(upper.width(), 46);
    EXPECT_NEAR(upper.height(), 1.2716 * 46, 1e-9);
    EXPECT_DOUBLE_EQ(upper.bottom(), 37.5 - 2);
    EXPECT_DOUBLE_EQ(lower.top(), 37.5 + 2);
    EXPECT_EQ(lower.size(), upper.size());
    EXPECT_DOUBLE_EQ(PokerCardCell::radius(false, 1), 9);
    EXPECT_DOUBLE_EQ(PokerCardCell::radius(true, 1.2), 7.2);
}

TEST(CardsChipsGeometryTest, FoldedPilesLieNineApartAndFanWithinTheirRanges)
{
    const QSizeF pile(31.2, 31.2);
    EXPECT_EQ(FoldCardsView::backRect(0, pile), QRectF(2, 0, 23.2, 23.2));
    EXPECT_DOUBLE_EQ(FoldCardsView::backRect(1, pile).left(), 11);
    EXPECT_DOUBLE_EQ(FoldCardsView::backRect(3, pile).left(), 29);
    // The lowest and the highest draws bound every pile: the first back
    // turns by 14 to 26 degrees, the second by 21 to 39.
    tessaly::testing::FixedRandom low(0);
    tessaly::testing::FixedRandom high(1);
    const QList<qreal> least = FoldCardsView::fanAngles(2, low);
    const QList<qreal> most = FoldCardsView::fanAngles(2, high);
    ASSERT_EQ(least.size(), 2);
    EXPECT_DOUBLE_EQ(least.at(0), 14);
    EXPECT_DOUBLE_EQ(least.at(1), 21);
    EXPECT_LT(most.at(0), 26);
    EXPECT_GT(most.at(0), 25.9);
    EXPECT_LT(most.at(1), 39);
    EXPECT_GT(most.at(1), 38.8);
    EXPECT_EQ(FoldCardsView::fanAngles(4, low).size(), 4);
    EXPECT_TRUE(FoldCardsView::fanAngles(0, low).isEmpty());
}

TEST(CardsChipsGeometryTest, OverlappingRowsStepEighteen)
{
    OverlapCollectionViewLayout layout;
    layout.preferredSize = QSizeF(42.5, 85);
    EXPECT_DOUBLE_EQ(layout.itemRect(0, 100).left(), 10.625);
    EXPECT_DOUBLE_EQ(layout.itemRect(3, 100).left(), 18 * 3 + 10.625);
    // The middle of the upper half without a vertical offset.
    EXPECT_DOUBLE_EQ(layout.itemRect(1, 100).top(), 25);
    EXPECT_DOUBLE_EQ(layout.contentSize(3, QSizeF(300, 100)).width(), 301);
    EXPECT_DOUBLE_EQ(layout.contentSize(10, QSizeF(300, 100)).width(), 366.5);
    EXPECT_DOUBLE_EQ(layout.contentSize(10, QSizeF(300, 100)).height(), 99);
    // The hand-history rows.
    OverlapCollectionViewLayout history;
    history.preferredSize = QSizeF(19, 38);
    history.centerYDiff = 8;
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(history.itemRect(i, 60).top(), 4);
}

TEST(CardsChipsGeometryTest, ChipWidthsFollowTheirText)
{
    // A pot badge 28 high with a text 40 wide.
    EXPECT_DOUBLE_EQ(ChipView::widthFor(28, 40, true), 90);
    EXPECT_DOUBLE_EQ(ChipView::widthFor(28, 40, false), 74);
    EXPECT_DOUBLE_EQ(ChipView::widthFor(28, 0, true), 0);
    EXPECT_DOUBLE_EQ(ChipView::widthFor(18, 0, false), 0);
}

TEST(CardsChipsGeometryTest, PotsSplitBySeriesAndShowTheirRake)
{
    const QList<tessaly::PotDetail> pots{pot(R"({"Amount": 100, "IndexPot": 0})"),
                                         pot(R"({"Amount": 200, "IndexPot": 1, "IsR2TSerie2": true})"),
                                         pot(R"({"Amount": 300, "IndexPot": 2, "IsR2TSerie1": true})")};
    const auto [board, second] = PotsView::splitBySeries(pots);
    ASSERT_EQ(board.size(), 2);
    EXPECT_EQ(board.at(0).indexPot, 0);
    EXPECT_EQ(board.at(1).indexPot, 2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second.at(0).indexPot, 1);

    const tessaly::PotDetail raked = pot(R"({"Amount": 1000, "AmountRake": 50})");
    EXPECT_EQ(PotsView::shownAmount(raked, true), 1050);
    EXPECT_EQ(PotsView::shownAmount(raked, false), 1000);

    // The first badge on the anchor's left edge, each next 2 left of the one
    // before, a collapsed one included.
    const QList<QRectF> rects = PotsView::badgeRects(QRectF(100, 50, 100, 30), {60, 0, 40}, 26);
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects.at(0), QRectF(100, 52, 60, 26));
    EXPECT_EQ(rects.at(1), QRectF(98, 52, 0, 26));
    EXPECT_EQ(rects.at(2), QRectF(56, 52, 40, 26));
}

TEST(CardsChipsGeometryTest, PotViewsLabelAndBountyPlaces)
{
    const QRectF table(0, 0, 780, 416);
    // One board: under the board, the second view 4 to the right.
    const auto one = PotPlacement::potViews(MacGameSize::medium, table, false);
    const QRectF board = PotPlacement::boardFrame(table);
    EXPECT_EQ(board, QRectF(255, 151, 270, 90));
    EXPECT_EQ(one.board, QRectF(340, 241, 100, 22.88));
    EXPECT_EQ(one.secondBoard, QRectF(444, 241, 100, 22.88));
    const QRectF smallTable(0, 0, 510, 272);

    // Run it twice: the board's pots above the centre line, right edge at
    // 0.65 of the centre (0.75 in verySmall), the second board's 12 lower.
    const auto twice = PotPlacement::potViews(MacGameSize::medium, table, true);
    EXPECT_DOUBLE_EQ(twice.board.width(), 100);
    EXPECT_DOUBLE_EQ(twice.board.height(), 15);
    EXPECT_DOUBLE_EQ(twice.board.bottom(), 208 - 12);
    EXPECT_DOUBLE_EQ(twice.board.right(), 390 * 0.65);
    EXPECT_DOUBLE_EQ(twice.secondBoard.top(), twice.board.bottom() + 12);
    EXPECT_DOUBLE_EQ(twice.secondBoard.right(), twice.board.right());
    EXPECT_DOUBLE_EQ(PotPlacement::potViews(MacGameSize::verySmall, smallTable, true).board.right(), 255 * 0.75);
    // Placed on a surface wider than its table, from the table's corner.
    EXPECT_DOUBLE_EQ(PotPlacement::potViews(MacGameSize::medium, table.translated(100, 50), true).board.right(),
                     100 + 390 * 0.65);

    // A total 40 wide: a label 70 wide whose centre is at 24 % of the height.
    const QRectF label = PotPlacement::potLabel(MacGameSize::medium, table, 40);
    EXPECT_DOUBLE_EQ(label.width(), 70);
    EXPECT_DOUBLE_EQ(label.height(), 21);
    EXPECT_DOUBLE_EQ(label.center().y(), 416 * 0.24);
    EXPECT_DOUBLE_EQ(label.center().x(), 390);
    // A bounty 60 wide: 90 x 18, 2 under the label.
    const QRectF bounty = PotPlacement::bountyBadge(label, 60);
    EXPECT_EQ(bounty.size(), QSizeF(90, 18));
    EXPECT_DOUBLE_EQ(bounty.top(), label.bottom() + 2);
    EXPECT_DOUBLE_EQ(bounty.center().x(), label.center().x());
}

// The board is drawn smaller in the small classes, but the blinds line and
// the pots hang on its full 270 x 90 frame: the line's top 22 above the
// frame's bottom, the pots on it (6 into it in verySmall). So the shrunken
// board no longer lies over the line, nor the line over the logo.
TEST(CardsChipsGeometryTest, TheBlindsLineAndThePotsHangOnTheBoardsFullFrame)
{
    struct Case {
        MacGameSize size;
        QSizeF table;
        qreal frameBottom;
        qreal lineTop;
        qreal potsTop;
        qreal potsHeight;
    };
    const Case cases[] = {
        {MacGameSize::verySmall, {510, 272}, 169, 147, 163, 14.96},
        {MacGameSize::small, {600, 320}, 193, 171, 193, 17.6},
        {MacGameSize::medium, {780, 416}, 241, 219, 241, 22.88},
        {MacGameSize::big, {1050, 560}, 313, 291, 313, 30.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.size));
        // Placed on a surface larger than the table, from the table's corner.
        const QRectF table(QPointF(40, 30), c.table);
        EXPECT_EQ(PotPlacement::boardFrame(table).size(), QSizeF(270, 90));
        EXPECT_DOUBLE_EQ(PotPlacement::boardFrame(table).bottom(), 30 + c.frameBottom);
        const QRectF line = PotPlacement::blindsLine(table, QSizeF(120, 14));
        EXPECT_DOUBLE_EQ(line.top(), 30 + c.lineTop);
        EXPECT_DOUBLE_EQ(line.center().x(), 40 + c.table.width() / 2);
        EXPECT_EQ(line.size(), QSizeF(120, 14));
        const QRectF pots = PotPlacement::potViews(c.size, table, false).board;
        EXPECT_DOUBLE_EQ(pots.top(), 30 + c.potsTop);
        EXPECT_DOUBLE_EQ(pots.height(), c.potsHeight);
    }
}

} // namespace
} // namespace varnel
