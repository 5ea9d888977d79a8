// The inside of one seat: its two mirror images, the hole-card strip, the
// chat bubble and the time-bank bar.
#include "app/table/SeatInside.h"

#include "app/game/PokerCustomLayout.h"
#include "app/table/TableBackdrop.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnel {
namespace {

using tessaly::HorizontalPlayerSide;

TEST(SeatInsideTest, TimeBankLength)
{
    constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    struct Case {
        qreal seconds, total, expected;
    };
    // Seat 150 wide, avatar 44: a full bar is 90.
    const Case cases[] = {
        {13, 13, 90}, {6.5, 13, 45}, {0, 13, 0},  {14, 13, 0}, {-1, 13, 0},
        {5, 0, 0},    {0, 0, 0},     {nan, 13, 0}, {5, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " / " << c.total);
        EXPECT_DOUBLE_EQ(SeatInside::timeBankLength(150, 44, c.seconds, c.total), c.expected);
    }
}

SeatInside::Input seat(std::optional<HorizontalPlayerSide> side, bool named = true)
{
    SeatInside::Input in;
    in.size = MacGameSize::medium;
    in.seat = QSizeF(150, 52);
    in.side = side;
    in.hasName = named;
    in.cardAspect = 0.5;
    return in;
}

TEST(SeatInsideTest, LeftAndRightSeatsAreMirrorImages)
{
    const SeatInside::Parts left = SeatInside::layout(seat(HorizontalPlayerSide::Left));
    const SeatInside::Parts right = SeatInside::layout(seat(HorizontalPlayerSide::Right));
    // Avatar 52 - 0.14 x 52 square, 0.172 x 150 in from the far end.
    EXPECT_NEAR(left.avatar.width(), 44.72, 1e-9);
    EXPECT_NEAR(left.avatar.center().x(), 150 - 25.8, 1e-9);
    EXPECT_NEAR(right.avatar.center().x(), 25.8, 1e-9);
    EXPECT_NEAR(left.avatarRadius, 20.8, 1e-9);
    // Names run from 6 inside the far edge to just before the avatar.
    EXPECT_NEAR(left.name.left(), 6, 1e-9);
    EXPECT_NEAR(left.name.right(), left.avatar.left() - SeatInside::textGap, 1e-9);
    EXPECT_NEAR(right.name.left(), right.avatar.right() + SeatInside::textGap, 1e-9);
    EXPECT_NEAR(right.name.right(), 144, 1e-9);
    EXPECT_NEAR(left.detail.top(), left.name.bottom(), 1e-9);
    // Dealer button 10 outside the seat's near edge, pro mark on that edge.
    EXPECT_NEAR(left.dealer.left(), -10, 1e-9);
    EXPECT_NEAR(right.dealer.right(), 160, 1e-9);
    EXPECT_NEAR(left.dealer.width(), 0.45 * 52, 1e-9);
    EXPECT_NEAR(left.proMark.left(), 0, 1e-9);
    EXPECT_NEAR(right.proMark.right(), 150, 1e-9);
    // The texts make room for the pro mark.
    SeatInside::Input marked = seat(HorizontalPlayerSide::Left);
    marked.hasProMark = true;
    EXPECT_NEAR(SeatInside::layout(marked).name.left(), left.proMark.right(), 1e-9);
    marked.side = HorizontalPlayerSide::Right;
    EXPECT_NEAR(SeatInside::layout(marked).detail.right(), right.proMark.left(), 1e-9);
    // A seat without a side yet is laid out as a Right one.
    EXPECT_EQ(SeatInside::layout(seat(std::nullopt)).avatar, right.avatar);
}

TEST(SeatInsideTest, TakeASeatNameSitsBesideTheAvatar)
{
    const SeatInside::Parts left = SeatInside::layout(seat(HorizontalPlayerSide::Left, false));
    EXPECT_NEAR(left.name.left(), 0, 1e-9);
    EXPECT_NEAR(left.name.right(), left.avatar.left(), 1e-9);
    EXPECT_NEAR(left.name.top(), 52.0 / 15, 1e-9);
    const SeatInside::Parts right = SeatInside::layout(seat(HorizontalPlayerSide::Right, false));
    EXPECT_NEAR(right.name.left(), right.avatar.right(), 1e-9);
    EXPECT_NEAR(right.name.right(), 150, 1e-9);
}

TEST(SeatInsideTest, HoleCardsStandOnTheSeatsTopEdge)
{
    struct Case {
        MacGameSize size;
        int cards;
        qreal height, width, standIn;
    };
    // Card backs half as wide as high; each card covers half the one before.
    const Case cases[] = {
        {MacGameSize::verySmall, 0, 30, 7.5, 3},
        {MacGameSize::small, 2, 40, 30, 3.4},
        {MacGameSize::medium, 2, 50, 37.5, 6},
        {MacGameSize::big, 4, 65, 81.25, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.size));
        SeatInside::Input in = seat(HorizontalPlayerSide::Left);
        in.size = c.size;
        in.cardCount = c.cards;
        const SeatInside::Parts parts = SeatInside::layout(in);
        ASSERT_TRUE(parts.cards);
        EXPECT_NEAR(parts.cards->height(), c.height, 1e-9);
        EXPECT_NEAR(parts.cards->width(), c.width, 1e-9);
        EXPECT_NEAR(parts.cards->bottom(), c.standIn, 1e-9);
        EXPECT_NEAR(parts.cards->center().x(), 75, 1e-9);
    }
    SeatInside::Input unknownBack = seat(HorizontalPlayerSide::Left);
    unknownBack.cardAspect = 0;
    EXPECT_FALSE(SeatInside::layout(unknownBack).cards);
}

// The chat bubble stands over the avatar a tenth of the seat into its top
// edge; while the seat shows cards it stands on the highest of them, so a
// word said at a showdown leaves the hand in sight.
TEST(SeatInsideTest, RulingTheChatBubbleStandsOnTheCardsTheSeatShows)
{
    const QRectF avatar(100, 4, 44, 44);
    const QSizeF bubble(97, 38);
    // A seat 52 high: 5.2 into it.
    EXPECT_EQ(SeatInside::chatBubble(avatar, 52, bubble, std::nullopt), QRectF(73.5, 5.2 - 38, 97, 38));
    // Cards standing up to 27 above the seat: the bubble stands on them.
    EXPECT_EQ(SeatInside::chatBubble(avatar, 52, bubble, -27), QRectF(73.5, -27 - 38, 97, 38));
    // Cards lower than its own place leave it there.
    EXPECT_EQ(SeatInside::chatBubble(avatar, 52, bubble, 10), QRectF(73.5, 5.2 - 38, 97, 38));
}

// Over what it must not cover, the bubble goes below the seat, else to its
// left, else to its right, kept on the table; where each place covers some
// of it, the one that covers least.
TEST(SeatInsideTest, RulingTheChatBubbleGoesWhereItCoversNothingItMustNot)
{
    const QRectF table(0, 0, 600, 400);
    const QRectF seat(250, 150, 100, 50);
    const QRectF preferred(250, 110, 100, 40);
    struct Case {
        const char* what;
        QList<QRectF> keepOut;
        QRectF expected;
    };
    const QRectF below(250, 202, 100, 40);
    const QRectF left(148, 155, 100, 40);
    const QRectF right(352, 155, 100, 40);
    const Case cases[] = {
        {"nothing in the way", {}, preferred},
        {"the board above", {QRectF(200, 60, 200, 80)}, below},
        {"above and below", {QRectF(200, 60, 200, 80), QRectF(200, 210, 200, 50)}, left},
        {"all but the right", {QRectF(200, 60, 200, 80), QRectF(200, 210, 200, 50), QRectF(100, 150, 100, 50)}, right},
        // Below covers 40 x 8 of the strip; the others more.
        {"everywhere",
         {QRectF(240, 100, 120, 45), QRectF(250, 234, 100, 20), QRectF(140, 150, 100, 50), QRectF(360, 150, 100, 50)},
         below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SeatInside::chatBubbleClearOf(preferred, seat, c.keepOut, table), c.expected);
    }
    // Off the table at the left: moved back onto it.
    const QRectF edgeSeat(20, 150, 100, 50);
    EXPECT_EQ(SeatInside::chatBubbleClearOf(QRectF(20, 110, 100, 40), edgeSeat,
                                            {QRectF(0, 60, 200, 80), QRectF(0, 205, 200, 50), QRectF(122, 150, 200, 50)},
                                            table),
              QRectF(0, 155, 100, 40));
}

// Ruled: the player's own cards, larger than another seat's, covered his
// name. At every size class, on either side, with or without a pro mark and
// a hand of one to five cards: the place they take (raised or not) leaves
// the name's line whole, and at every seat of a full table in the smallest
// window of the class and a large one they stay inside the window.
TEST(SeatInsideTest, RulingThePlayersOwnCardsLeaveHisNameReadableAndStayInTheWindow)
{
    // The bundled card backs: 250 x 350.
    constexpr qreal aspect = 250.0 / 350;
    struct Class {
        MacGameSize size;
        QSizeF smallest, large;
    };
    const Class classes[] = {
        {MacGameSize::verySmall, {650, 467}, {1200, 526}},
        {MacGameSize::small, {711, 527}, {1300, 650}},
        {MacGameSize::medium, {861, 651}, {1340, 1000}},
        {MacGameSize::big, {1341, 931}, {2400, 1400}},
    };
    const auto own = [&](MacGameSize size, HorizontalPlayerSide side, int cards, bool proMark) {
        SeatInside::Input in;
        in.size = size;
        in.seat = PokerCustomLayout::seatSize(size);
        in.side = side;
        in.hasName = true;
        in.hasProMark = proMark;
        in.own = true;
        in.cardCount = cards;
        in.cardAspect = aspect;
        return SeatInside::layout(in);
    };
    // Where the cards may stand: their place and the third of a card below
    // it, where those not raised stand.
    const auto taken = [](const QRectF& cards) { return QRectF(cards.topLeft(), QSizeF(cards.width(), cards.height() * 4 / 3)); };
    for (const Class& c : classes) {
        for (const HorizontalPlayerSide side : {HorizontalPlayerSide::Left, HorizontalPlayerSide::Right}) {
            for (int cards = 1; cards <= 5; ++cards) {
                for (const bool proMark : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "class " << int(c.size) << ", side " << int(side) << ", "
                                                      << cards << " cards, pro mark " << proMark);
                    const SeatInside::Parts parts = own(c.size, side, cards, proMark);
                    ASSERT_TRUE(parts.cards);
                    EXPECT_NEAR(parts.cards->height(), SeatInside::ownHoleCardHeight(c.size), 1e-9);
                    const QRectF overlap = taken(*parts.cards).intersected(parts.name);
                    EXPECT_TRUE(overlap.width() < 1e-9 || overlap.height() < 1e-9)
                        << "over the name by " << overlap.width() << " x " << overlap.height();
                }
            }
        }
        for (const QSizeF& window : {c.smallest, c.large}) {
            ASSERT_EQ(macGameSize(window.width(), window.height()), c.size) << window.width() << " x " << window.height();
            PokerCustomLayout::Input in;
            in.size = c.size;
            in.surface = tableRect(c.size, window);
            in.reference = TableBackdrop::feltRect(in.surface);
            const PokerCustomLayout::Placement placement = PokerCustomLayout::place(in);
            for (int cell = 0; cell < PokerCustomLayout::cellCount; ++cell) {
                const auto& seatRect = placement.seats[cell];
                ASSERT_TRUE(seatRect) << cell;
                const auto side = tessaly::playerSide(tessaly::CellPosition(cell));
                for (int cards = 1; cards <= 5; ++cards) {
                    const QRectF place = taken(*own(c.size, side, cards, false).cards).translated(seatRect->topLeft());
                    EXPECT_TRUE(QRectF(QPointF(), window).contains(place))
                        << "class " << int(c.size) << ", " << window.width() << " x " << window.height() << ", cell "
                        << cell << ", " << cards << " cards";
                }
            }
        }
    }
}

TEST(SeatInsideTest, TimeBankBarRunsFromTheFrameTowardsTheAvatar)
{
    SeatInside::Input in = seat(HorizontalPlayerSide::Right);
    in.secondsToPlay = 6.5;
    in.totalTimebankTime = 13;
    const SeatInside::Parts right = SeatInside::layout(in);
    const qreal full = 150 - 44.72 - 16;
    EXPECT_NEAR(right.timeBank.left(), 0.31 * 150, 1e-9);
    EXPECT_NEAR(right.timeBank.width(), full / 2, 1e-9);
    EXPECT_NEAR(right.timeBank.height(), 5.2, 1e-9);
    EXPECT_NEAR(right.timeBank.bottom(), 52 - 0.14 * 52, 1e-9);
    in.side = HorizontalPlayerSide::Left;
    EXPECT_NEAR(SeatInside::layout(in).timeBank.right(), 150 - 0.31 * 150, 1e-9);
    in.secondsToPlay = 0;
    EXPECT_TRUE(SeatInside::layout(in).timeBank.isEmpty());
}

// The discard counts keep their place under the avatar unless the chat
// panel covers any of it; then they stand beside the plate's end away from
// the avatar, level with its middle or a point above the panel's top edge,
// over neither the panel nor the name and stack texts.
TEST(SeatInsideTest, RulingTheDiscardCountsStepOutOfThePanelsWay)
{
    struct Case {
        const char* what;
        HorizontalPlayerSide side;
        QRectF panel;
        QRectF expected;
    };
    // The lower-left seat of a draw game, 150 by 52 at (222, 448): its
    // counts, 38 wide, stand under the avatar at 496.36.
    const QPointF origin(222, 448);
    const QRectF chat(10, 500, 370, 190);
    const QRectF under(278, 448 + 26 + 22.36, 38, 19);
    const Case cases[] = {
        {"no panel", HorizontalPlayerSide::Left, QRectF(), under},
        {"a panel below them", HorizontalPlayerSide::Left, chat.translated(0, 20), under},
        {"a panel beside them", HorizontalPlayerSide::Left, chat.translated(-300, 0), under},
        {"a panel over their lower part", HorizontalPlayerSide::Left, chat, QRectF(183, 464.5, 38, 19)},
        {"avatar at the left", HorizontalPlayerSide::Right, chat, QRectF(373, 464.5, 38, 19)},
        {"a panel up to the plate's middle", HorizontalPlayerSide::Left, chat.translated(0, -30),
         QRectF(183, 450, 38, 19)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SeatInside::Input in = seat(c.side);
        in.drawCountsWidth = 38;
        const SeatInside::Parts parts = SeatInside::layout(in);
        const QRectF counts = parts.drawCounts.translated(origin);
        const QRectF place = SeatInside::drawCountsClearOf(counts, parts.frame.translated(origin),
                                                           parts.avatar.translated(origin), c.panel);
        EXPECT_NEAR(place.left(), c.expected.left(), 1e-9);
        EXPECT_NEAR(place.top(), c.expected.top(), 1e-9);
        EXPECT_EQ(place.size(), c.expected.size());
        EXPECT_FALSE(place.intersects(c.panel));
        EXPECT_FALSE(place.intersects(parts.name.translated(origin)));
        EXPECT_FALSE(place.intersects(parts.detail.translated(origin)));
    }
}

} // namespace
} // namespace varnel
