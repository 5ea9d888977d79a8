// The table window's pure geometry: size classes from a frame, the table's
// place in the window, and the ten seat positions with their chips and folded
// cards per class.
#include "app/game/PokerCustomLayout.h"
#include "app/table/MacGameSize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace varnel {
namespace {

using tessaly::CellPosition;
using C = CellPosition;
using L = PokerCustomLayout;

// Checks the table geometry against fixed numbers, with no window opened. The size tests ask for a
// class, a table size and metrics directly. The seat tests start from the complete input that
// tableInput builds for one size class, change parts of it where a case needs that, and hand it to
// L::place. The placement that comes back holds optional rectangles for seats, chips and folded
// cards, indexed by a cell's raw value, which is what this helper supplies. An empty optional
// means the position was not placed.
int at(C cell) { return tessaly::rawValue(cell); }

TEST(SizeClassTest, FrameThresholds)
{
    struct Case {
        double width, height;
        MacGameSize expected;
    };
    // A class is reached only when width and height both pass its lower bounds, and a value on a
    // bound stays in the smaller class. So 1400 x 600 is small in spite of its width, and 1341 x
    // 930 is still medium while 1341 x 931 is big.
    const Case cases[] = {
        {650, 466.25, MacGameSize::verySmall}, // the opening size
        {710, 800, MacGameSize::verySmall},    // width at its bound
        {2000, 526.25, MacGameSize::verySmall}, // height at its bound
        {711, 527, MacGameSize::small},
        {860, 900, MacGameSize::small},
        {1400, 600, MacGameSize::small},
        {861, 650, MacGameSize::small},
        {861, 651, MacGameSize::medium},
        {1341, 930, MacGameSize::medium},
        {1340, 2000, MacGameSize::medium},
        {1341, 931, MacGameSize::big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(macGameSize(c.width, c.height), c.expected);
    }
}

TEST(SizeClassTest, RawValuesAndTableSizes)
{
    // The values just outside the range 0 to 3 must give no class rather than the nearest one.
    EXPECT_EQ(macGameSizeFromRaw(-1), std::nullopt);
    EXPECT_EQ(macGameSizeFromRaw(4), std::nullopt);
    EXPECT_EQ(macGameSizeFromRaw(0), MacGameSize::verySmall);
    EXPECT_EQ(macGameSizeFromRaw(3), MacGameSize::big);
    EXPECT_EQ(tableSize(MacGameSize::verySmall), QSizeF(510, 272));
    EXPECT_EQ(tableSize(MacGameSize::small), QSizeF(600, 320));
    EXPECT_EQ(tableSize(MacGameSize::medium), QSizeF(780, 416));
    EXPECT_EQ(tableSize(MacGameSize::big), QSizeF(1050, 560));
    // Centred across, 16 above the middle.
    EXPECT_EQ(tableRect(MacGameSize::verySmall, QSizeF(650, 466)), QRectF(70, 81, 510, 272));
    // Both heights are 0.055 of the table's height: 272 * 0.055 = 14.96 and 560 * 0.055 = 30.8.
    EXPECT_NEAR(surfaceMetrics(MacGameSize::verySmall).potViewHeight, 14.96, 1e-9);
    EXPECT_NEAR(surfaceMetrics(MacGameSize::big).potViewHeight, 30.8, 1e-9);
    EXPECT_EQ(windowMetrics(MacGameSize::medium).bettingBar, QSizeF(320, 172.8));
}

// Gives an input on which every position can be placed, with the surface's origin at zero. Some
// checks below rely on that origin, reading an x coordinate as a distance from the left edge.
L::Input tableInput(MacGameSize size)
{
    L::Input in;
    in.size = size;
    const QSizeF table = tableSize(size);
    in.surface = QRectF(QPointF(), table);
    QRectF image(QPointF(), table * 0.97);
    // The image is smaller than the surface, so it has to be centred for both to share a centre
    // line. For medium that line is y = 208; left at the origin, the image would have its centre
    // at 201.76.
    image.moveCenter(in.surface.center());
    in.reference = image;
    in.chipWidths = L::filled(qreal(40));
    return in;
}

TEST(SeatLayoutTest, ReferenceNumbersPerSizeClass)
{
    struct Row {
        MacGameSize size;
        double seatW, seatH, topOfA, cornerInset, chipH, chipFAbove, chipCGap, bottomInsetOfF;
        double lift, step, overhang;
    };
    // Except for lift, each column is a fixed multiple of seatH, which is an eighth of the table's
    // height. For verySmall, 272 / 8 = 34, the step is 0.18 * 34 = 6.12 and the overhang 0.6 * 34
    // = 20.4. The lift is 0.05 of the table's height less 1.6: 13.6 - 1.6 = 12.
    const Row rows[] = {
        {MacGameSize::verySmall, 98.0766, 34, 4.8552, 71.8855, 14.96, 22.44, 3.4, 29.1428, 12, 6.12, 20.4},
        {MacGameSize::small, 115.3842, 40, 5.712, 84.5712, 17.6, 26.4, 4, 34.2857, 14.4, 7.2, 24},
        {MacGameSize::medium, 149.9995, 52, 7.4256, 109.9426, 22.88, 34.32, 5.2, 44.5714, 19.2, 9.36, 31.2},
        {MacGameSize::big, 201.9223, 70, 9.996, 147.9996, 30.8, 46.2, 7, 60, 26.4, 12.6, 42},
    };
    // Wide enough for the rows' figures, which are rounded to four decimals.
    constexpr double eps = 1e-3;
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.size));
        const L::Input in = tableInput(r.size);
        const L::Placement p = L::place(in);
        for (int cell = 0; cell < L::cellCount; ++cell) {
            // These must be fatal checks, because the lines below dereference the optionals for
            // all ten cells.
            ASSERT_TRUE(p.seats[cell]) << cell;
            ASSERT_TRUE(p.chips[cell]) << cell;
            ASSERT_TRUE(p.folded[cell]) << cell;
            EXPECT_NEAR(p.seats[cell]->width(), r.seatW, eps);
            EXPECT_NEAR(p.seats[cell]->height(), r.seatH, eps);
            EXPECT_NEAR(p.chips[cell]->height(), r.chipH, eps);
            EXPECT_NEAR(p.folded[cell]->width(), r.overhang, eps);
        }
        const QRectF a = *p.seats[at(C::a)], b = *p.seats[at(C::b)], c = *p.seats[at(C::c)], d = *p.seats[at(C::d)],
                     e = *p.seats[at(C::e)], f = *p.seats[at(C::f)], g = *p.seats[at(C::g)], h = *p.seats[at(C::h)],
                     i = *p.seats[at(C::i)], j = *p.seats[at(C::j)];
        const QRectF& sv = in.surface;
        EXPECT_NEAR(a.top(), r.topOfA, eps);
        EXPECT_NEAR(a.center().x(), sv.center().x(), eps);
        EXPECT_NEAR(sv.right() - b.right(), r.cornerInset, eps);
        EXPECT_NEAR(g.left() - sv.left(), r.cornerInset, eps);
        // y grows downwards, so b lies one step below a, and at the other end e lies one step
        // above f.
        EXPECT_NEAR(b.top() - a.top(), r.step, eps);
        EXPECT_NEAR(sv.bottom() - f.bottom(), r.bottomInsetOfF, eps);
        EXPECT_NEAR(f.top() - e.top(), r.step, eps);
        EXPECT_NEAR(e.right(), b.right(), eps);
        EXPECT_NEAR(g.top(), e.top(), eps);
        // The side seats reach past the edges; d's top lies on the table's
        // centre line and c's bottom twice the lift above it.
        EXPECT_NEAR(c.right() - sv.right(), r.overhang, eps);
        EXPECT_NEAR(d.right() - sv.right(), r.overhang, eps);
        EXPECT_NEAR(sv.left() - h.left(), r.overhang, eps);
        EXPECT_NEAR(i.left(), h.left(), eps);
        EXPECT_NEAR(d.top(), in.reference->center().y(), eps);
        // For medium the centre is 208 and the lift 19.2, so d starts at 208 and c ends at 169.6,
        // leaving 38.4 between them.
        EXPECT_NEAR(in.reference->center().y() - c.bottom(), 2 * r.lift, eps);
        EXPECT_NEAR(h.center().y(), d.center().y(), eps);
        EXPECT_NEAR(i.center().y(), c.center().y(), eps);
        EXPECT_NEAR(j.left(), g.left(), eps);
        EXPECT_NEAR(j.top(), b.top(), eps);

        const auto chip = [&](C cell) { return *p.chips[at(cell)]; };
        EXPECT_NEAR(f.top() - chip(C::f).bottom(), r.chipFAbove, eps);
        EXPECT_NEAR(c.left() - chip(C::c).right(), r.chipCGap, eps);
        EXPECT_NEAR(chip(C::a).top(), a.bottom() + 2, eps);
        // The factor scales the coordinate itself, not the seat's width. For big, b's left is
        // about 700.08, so the chip ends at about 770.09, some 70 inside the seat's span.
        EXPECT_NEAR(chip(C::b).right(), b.left() * 1.1, eps);
        EXPECT_NEAR(chip(C::b).top(), b.bottom() - 6, eps);
        EXPECT_NEAR(chip(C::d).right(), chip(C::c).right(), eps);
        EXPECT_NEAR(chip(C::e).right(), chip(C::b).right(), eps);
        EXPECT_NEAR(e.top() - chip(C::e).bottom(), r.size == MacGameSize::verySmall ? 14 : 28, eps);
        // Chip g takes its x from its own seat but its height from chip e, so it needs both.
        EXPECT_NEAR(chip(C::g).center().x(), g.right(), eps);
        EXPECT_NEAR(chip(C::g).center().y(), chip(C::e).center().y(), eps);
        EXPECT_NEAR(chip(C::h).left() - h.right(), r.chipCGap, eps);
        EXPECT_NEAR(chip(C::i).left(), chip(C::h).left(), eps);
        EXPECT_NEAR(chip(C::i).center().y(), chip(C::c).center().y(), eps);
        EXPECT_NEAR(chip(C::j).left(), chip(C::g).left(), eps);
        EXPECT_NEAR(chip(C::j).center().y(), chip(C::b).center().y(), eps);

        const auto folded = [&](C cell) { return *p.folded[at(cell)]; };
        EXPECT_NEAR(folded(C::a).top(), a.bottom() + 10, eps);
        EXPECT_NEAR(folded(C::c).right(), c.left() - 10, eps);
        EXPECT_NEAR(folded(C::f).bottom(), f.top(), eps);
        EXPECT_NEAR(folded(C::h).left(), h.right() + 10, eps);

        // The side seats of one side do not overlap each other.
        EXPECT_FALSE(c.intersects(d));
        EXPECT_FALSE(h.intersects(i));
        EXPECT_FALSE(b.intersects(c));
        EXPECT_FALSE(d.intersects(e));
    }
}

TEST(SeatLayoutTest, MissingViewsLeaveTheirPositionsAndWhatHangsOnThemUnplaced)
{
    // The expected lists are complete: a cell not named in them must be placed.
    struct Case {
        const char* what;
        std::function<void(L::Input&)> change;
        std::vector<C> seatsUnplaced, chipsUnplaced;
    };
    const Case cases[] = {
        // Chip g hangs on chip e.
        {"no seat b", [](L::Input& in) { in.hasSeat[at(C::b)] = false; }, {C::b, C::e, C::j}, {C::b, C::e, C::g, C::j}},
        // Seat h hangs on seat d, chip h on chip d.
        {"no chip c", [](L::Input& in) { in.hasChip[at(C::c)] = false; }, {C::c, C::d, C::h, C::i},
         {C::c, C::d, C::h, C::i}},
        {"no table image", [](L::Input& in) { in.reference.reset(); }, {C::c, C::d, C::h, C::i}, {C::c, C::d, C::h, C::i}},
    };
    const auto contains = [](const std::vector<C>& cells, int cell) {
        return std::find(cells.begin(), cells.end(), static_cast<C>(cell)) != cells.end();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that one case's missing view does not carry over into the
        // next.
        L::Input in = tableInput(MacGameSize::medium);
        c.change(in);
        const L::Placement p = L::place(in);
        for (int cell = 0; cell < L::cellCount; ++cell) {
            EXPECT_EQ(!p.seats[cell], contains(c.seatsUnplaced, cell)) << cell;
            EXPECT_EQ(!p.chips[cell], contains(c.chipsUnplaced, cell)) << cell;
            // Folded cards follow the seats, not the chips: without seat b, cell g loses its chip
            // but keeps its folded cards.
            EXPECT_EQ(!p.folded[cell], contains(c.seatsUnplaced, cell)) << cell;
        }
    }
}

TEST(SeatLayoutTest, FoldedCardsAreOptionalAndThePreviewHugsTheEdges)
{
    L::Input in = tableInput(MacGameSize::big);
    // Only the folded cards are taken away; the seats must still all be placed.
    in.hasFolded = L::filled(false);
    in.isMiniSize = true;
    const L::Placement p = L::place(in);
    for (int cell = 0; cell < L::cellCount; ++cell) {
        EXPECT_TRUE(p.seats[cell]);
        EXPECT_FALSE(p.folded[cell]);
    }
    // The preview replaces the usual corner inset, about 148 for big, with 7.
    EXPECT_NEAR(in.surface.right() - p.seats[at(C::b)]->right(), 7, 1e-9);
    EXPECT_NEAR(p.seats[at(C::g)]->left(), 7, 1e-9);
    const qreal centre = in.reference->center().y();
    // Here d's top and c's bottom lie 8 either side of a line one lift above the centre. The gap
    // between them is therefore 16 whatever the lift, where the full-size layout leaves twice the
    // lift.
    EXPECT_NEAR(p.seats[at(C::d)]->top(), centre - L::sideSeatsLift(MacGameSize::big) + 8, 1e-9);
    EXPECT_NEAR(p.seats[at(C::c)]->bottom(), centre - L::sideSeatsLift(MacGameSize::big) - 8, 1e-9);
}

} // namespace
} // namespace varnel
