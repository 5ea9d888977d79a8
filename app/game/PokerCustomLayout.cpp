/*
 * Computes rectangles for the ten seats of a table, their bets and their folded cards. place()
 * starts from seats a and f, centred on the surface, and from side seats c and d, hung on the
 * table image; the other seats take edges or centres from ones already placed, and the left side
 * mirrors the right. Results are optionals, so a seat that cannot be placed passes its absence on
 * to those that depend on it. chipClearOfOwnCards() is a separate step that moves one bet aside
 * from the cards it would cover.
 */
#include "app/game/PokerCustomLayout.h"

#include <algorithm>

namespace varnel {

using tessaly::CellPosition;

namespace {

// The raw value indexes ten-entry arrays without a bounds check, so the cells must number 0 to 9.
int at(CellPosition cell) { return tessaly::rawValue(cell); }

// Each helper turns the two anchors in its name into a top-left corner: byRightTop(300, 10) with a
// 100 x 40 size gives left 200, top 10.
QRectF byRightTop(qreal right, qreal top, QSizeF size) { return {right - size.width(), top, size.width(), size.height()}; }
QRectF byLeftTop(qreal left, qreal top, QSizeF size) { return {left, top, size.width(), size.height()}; }
QRectF byCentreXTop(qreal centreX, qreal top, QSizeF size)
{
    return {centreX - size.width() / 2, top, size.width(), size.height()};
}
QRectF byCentreXBottom(qreal centreX, qreal bottom, QSizeF size)
{
    return {centreX - size.width() / 2, bottom - size.height(), size.width(), size.height()};
}
QRectF byRightBottom(qreal right, qreal bottom, QSizeF size)
{
    return {right - size.width(), bottom - size.height(), size.width(), size.height()};
}
QRectF byRightCentreY(qreal right, qreal centreY, QSizeF size)
{
    return {right - size.width(), centreY - size.height() / 2, size.width(), size.height()};
}
QRectF byLeftCentreY(qreal left, qreal centreY, QSizeF size)
{
    return {left, centreY - size.height() / 2, size.width(), size.height()};
}
QRectF byCentreXCentreY(qreal centreX, qreal centreY, QSizeF size)
{
    return {centreX - size.width() / 2, centreY - size.height() / 2, size.width(), size.height()};
}

} // namespace

qreal PokerCustomLayout::sideSeatsLift(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return 12;
    case MacGameSize::small: return 14.4;
    case MacGameSize::medium: return 19.2;
    case MacGameSize::big: return 26.4;
    }
    // Reached by a value outside the four classes, which gets the medium distance; the two
    // functions below end the same way.
    return 19.2;
}

qreal PokerCustomLayout::cornerSeatsStep(MacGameSize size)
{
    // The steps are 18 % of the figures that foldedCardsSide() takes 60 % of: for medium, 52 *
    // 0.18 = 9.36.
    switch (size) {
    case MacGameSize::verySmall: return 6.12;
    case MacGameSize::small: return 7.2;
    case MacGameSize::medium: return 9.36;
    case MacGameSize::big: return 12.6;
    }
    return 9.36;
}

qreal PokerCustomLayout::sideSeatsOverhang(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return 20.4;
    case MacGameSize::small: return 24;
    case MacGameSize::medium: return 31.2;
    case MacGameSize::big: return 42;
    }
    return 31.2;
}

// Shares its numbers with sideSeatsOverhang(), so a change to those also resizes the folded cards.
qreal PokerCustomLayout::foldedCardsSide(MacGameSize size)
{
    // 60 % of 34, 40, 52 and 70.
    return sideSeatsOverhang(size);
}

QSizeF PokerCustomLayout::seatSize(MacGameSize size)
{
    const QSizeF table = tableSize(size);
    return {table.width() * 19.2307 / 100, table.height() * 12.5 / 100};
}

QRectF PokerCustomLayout::chipClearOfOwnCards(const QRectF& chip, const QRectF& cards, const QList<QRectF>& keepOut)
{
    constexpr qreal gap = 4;
    // Rectangles that merely touch do not intersect, and a chip of zero width intersects nothing,
    // so both come back unmoved.
    if (!chip.intersects(cards))
        return chip;
    const auto clear = [&keepOut](const QRectF& place) {
        return std::none_of(keepOut.begin(), keepOut.end(), [&place](const QRectF& out) { return out.intersects(place); });
    };
    // To the nearer side: his cards stand over his avatar, to one side of
    // his seat, and a bet moved past them lands on the next seat's.
    const qreal toRight = cards.right() + gap - chip.left();
    // Both shifts are positive distances that leave the gap of 4. A chip from 100 to 140 against
    // cards from 120 to 200 needs 104 to the right or 24 to the left, so it goes left and ends at
    // 116.
    const qreal toLeft = chip.right() - (cards.left() - gap);
    const QRectF nearer = chip.translated(toRight <= toLeft ? toRight : -toLeft, 0);
    if (clear(nearer))
        return nearer;
    // On the pots there (the small tables): under them, while still beside
    // his cards.
    qreal under = nearer.top();
    // Drops to 2 below the lowest rectangle met at the nearer place: with bottoms at 60 and 75 the
    // new top is 77. One that is reached only by the drop is caught by the clear() test on the
    // lowered place.
    for (const QRectF& out : keepOut)
        if (out.intersects(nearer))
            under = std::max(under, out.bottom() + gap / 2);
    const QRectF lower = nearer.translated(0, under - nearer.top());
    if (lower.bottom() <= cards.bottom() && clear(lower))
        return lower;
    // The last try. If this side is taken too, the chip goes to the nearer side and overlaps what
    // is there, but stays off his cards.
    const QRectF farther = chip.translated(toRight <= toLeft ? -toLeft : toRight, 0);
    return clear(farther) ? farther : nearer;
}

qreal PokerCustomLayout::chipHeight(MacGameSize size)
{
    // A chip is 44 % of a seat's height, itself 12.5 % of the table's: for a table 600 high, 75
    // and 33.
    return tableSize(size).height() * 12.5 / 100 * 44 / 100;
}

PokerCustomLayout::Placement PokerCustomLayout::place(const Input& in)
{
    using C = CellPosition;
    const MacGameSize size = in.size;
    const qreal W = tableSize(size).width();
    const qreal H = tableSize(size).height();
    const QSizeF seat = seatSize(size);
    const qreal chipH = chipHeight(size);
    const QRectF& sv = in.surface;
    const qreal step = cornerSeatsStep(size);
    const qreal lift = sideSeatsLift(size);
    const qreal overhang = sideSeatsOverhang(size);
    // Half the space between the two seats of a side: for H = 632 it is 30, so c ends 30 above
    // their shared line and d starts 30 below it.
    const qreal sideGap = in.isMiniSize ? 8 : (H - 32) * 5 / 100;
    const qreal cornerInset = in.isMiniSize ? 7 : W * 14.0952 / 100;
    const qreal seatToChip = H * 12.5 / 100 * 10 / 100;
    const QSizeF folded(foldedCardsSide(size), foldedCardsSide(size));

    Placement out;
    auto& seats = out.seats;
    auto& chips = out.chips;
    const auto chipSize = [&](C cell) { return QSizeF(in.chipWidths[at(cell)], chipH); };
    // An operation runs only when every seat and chip view it names exists.
    const auto present = [&](std::initializer_list<C> seatsNamed, std::initializer_list<C> chipsNamed) {
        for (C cell : seatsNamed)
            if (!in.hasSeat[at(cell)])
                return false;
        for (C cell : chipsNamed)
            if (!in.hasChip[at(cell)])
                return false;
        return true;
    };
    // A view is placed only once everything it hangs on is placed.
    const auto placed = [&](std::initializer_list<C> seatsUsed, std::initializer_list<C> chipsUsed) {
        for (C cell : seatsUsed)
            if (!seats[at(cell)])
                return false;
        for (C cell : chipsUsed)
            if (!chips[at(cell)])
                return false;
        return true;
    };
    // Dereferences the optional unchecked, so a call needs placed() to have passed or the
    // rectangle to have been set just before; chipOf is the same.
    const auto seatOf = [&](C cell) -> const QRectF& { return *seats[at(cell)]; };
    const auto chipOf = [&](C cell) -> const QRectF& { return *chips[at(cell)]; };
    const auto placeFolded = [&](C cell) {
        // Folded cards hang on the seat alone; a bet left unplaced does not hold them back.
        if (!in.hasFolded[at(cell)] || !seats[at(cell)])
            return;
        const QRectF& own = seatOf(cell);
        QRectF rect;
        switch (cell) {
        case C::a: case C::b: case C::j:
            rect = byCentreXTop(own.center().x(), own.bottom() + 10, folded);
            break;
        case C::c: case C::d:
            rect = byRightCentreY(own.left() - 10, own.center().y(), folded);
            break;
        case C::e: case C::f: case C::g:
            rect = byCentreXBottom(own.center().x(), own.top(), folded);
            break;
        case C::h: case C::i:
            rect = byLeftCentreY(own.right() + 10, own.center().y(), folded);
            break;
        }
        out.folded[at(cell)] = rect;
    };

    // In an order where every view comes after those it hangs on.
    if (present({C::a}, {C::a})) {
        seats[at(C::a)] = byCentreXTop(sv.center().x(), sv.top() + H * 1.785 / 100, seat);
        chips[at(C::a)] = byCentreXTop(seatOf(C::a).center().x(), seatOf(C::a).bottom() + 2, chipSize(C::a));
        placeFolded(C::a);
    }
    // Seat f keeps about 10.7 % of H clear below it, and its bet stands 66 % of a seat's height
    // above it: 57.75 for H = 700.
    if (present({C::f}, {C::f})) {
        seats[at(C::f)] = byCentreXBottom(sv.center().x(), sv.bottom() - H * 10.71428 / 100, seat);
        chips[at(C::f)] = byCentreXBottom(seatOf(C::f).center().x(), seatOf(C::f).top() - H * 12.5 / 100 * 66 / 100,
                                          chipSize(C::f));
        placeFolded(C::f);
    }
    // Seat b stands one step lower than a. Its bet tucks in under it: with the seat's left edge
    // 500 into the surface, the bet's right edge is at 550, and its top is 6 above the seat's
    // bottom.
    if (present({C::b, C::a}, {C::b}) && placed({C::a}, {})) {
        seats[at(C::b)] = byRightTop(sv.right() - cornerInset, seatOf(C::a).top() + step, seat);
        // The multiplier scales the edge's coordinate in the surface.
        chips[at(C::b)] = byRightTop((seatOf(C::b).left() - sv.left()) * 1.1 + sv.left(), seatOf(C::b).bottom() - 6,
                                     chipSize(C::b));
        placeFolded(C::b);
    }
    // Without the table image c has no height to hang on and stays unplaced, and d, h and i go
    // unplaced with it.
    if (present({C::c}, {C::c}) && in.reference) {
        seats[at(C::c)] = byRightBottom(sv.right() + overhang, in.reference->center().y() - lift - sideGap, seat);
        chips[at(C::c)] = byRightCentreY(seatOf(C::c).left() - seatToChip, seatOf(C::c).center().y() - 4, chipSize(C::c));
        placeFolded(C::c);
    }
    if (present({C::d}, {C::d, C::c})) {
        if (in.reference)
            seats[at(C::d)] = byRightTop(sv.right() + overhang, in.reference->center().y() - lift + sideGap, seat);
        // Sharing c's right edge puts both bets of the side in one column, whatever their widths.
        if (placed({C::d}, {C::c}))
            chips[at(C::d)] = byRightCentreY(chipOf(C::c).right(), seatOf(C::d).center().y() - 4, chipSize(C::d));
        placeFolded(C::d);
    }
    if (present({C::e, C::b, C::f}, {C::e, C::b})) {
        if (placed({C::b, C::f}, {}))
            seats[at(C::e)] = byRightTop(seatOf(C::b).right(), seatOf(C::f).top() - step, seat);
        // The gap between seat e and the bet above it, halved in the smallest class.
        const qreal above = size == MacGameSize::verySmall ? 14 : 28;
        if (placed({C::e}, {C::b}))
            chips[at(C::e)] = byRightBottom(chipOf(C::b).right(), seatOf(C::e).top() - above, chipSize(C::e));
        placeFolded(C::e);
    }
    // The bet takes its height from e's. If seat b is missing, e is not placed, so g still gets
    // its seat and folded cards but no bet.
    if (present({C::g, C::f}, {C::g, C::e})) {
        if (placed({C::f}, {}))
            seats[at(C::g)] = byLeftTop(sv.left() + cornerInset, seatOf(C::f).top() - step, seat);
        if (placed({C::g}, {C::e}))
            chips[at(C::g)] = byCentreXCentreY(seatOf(C::g).right(), chipOf(C::e).center().y(), chipSize(C::g));
        placeFolded(C::g);
    }
    // The left side takes its heights from the right, h from d, i from c and j from b, so moving a
    // right seat moves its opposite too.
    if (present({C::h, C::d}, {C::h, C::d})) {
        if (placed({C::d}, {}))
            seats[at(C::h)] = byLeftCentreY(sv.left() - overhang, seatOf(C::d).center().y(), seat);
        if (placed({C::h}, {C::d}))
            chips[at(C::h)] = byLeftCentreY(seatOf(C::h).right() + seatToChip, chipOf(C::d).center().y(), chipSize(C::h));
        placeFolded(C::h);
    }
    if (present({C::i, C::c, C::h}, {C::i, C::c, C::h})) {
        if (placed({C::h, C::c}, {}))
            seats[at(C::i)] = byLeftCentreY(seatOf(C::h).left(), seatOf(C::c).center().y(), seat);
        if (placed({C::i}, {C::h, C::c}))
            chips[at(C::i)] = byLeftCentreY(chipOf(C::h).left(), chipOf(C::c).center().y(), chipSize(C::i));
        placeFolded(C::i);
    }
    // Has to follow both g, which gives the left edges, and b, which gives the heights.
    if (present({C::j, C::b, C::g}, {C::j, C::b, C::g})) {
        if (placed({C::g, C::b}, {}))
            seats[at(C::j)] = byLeftTop(seatOf(C::g).left(), seatOf(C::b).top(), seat);
        if (placed({C::j}, {C::g, C::b}))
            chips[at(C::j)] = byLeftCentreY(chipOf(C::g).left(), chipOf(C::b).center().y(), chipSize(C::j));
        placeFolded(C::j);
    }
    // Whatever was skipped is still an empty optional, so a caller must test an entry before using
    // it.
    return out;
}

} // namespace varnel
