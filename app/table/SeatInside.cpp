/*
 * Computes the rectangles of a seat's parts from its size, side and contents, with no drawing and
 * no stored state. layout() places the frame first, then the avatar from the frame, and the other
 * parts from those two, so the order of its steps matters. Three further functions work on
 * finished rectangles: chatBubble() gives a bubble's wanted place, while chatBubbleClearOf() and
 * drawCountsClearOf() move a part away from what it would cover.
 */
#include "app/table/SeatInside.h"

#include <algorithm>
#include <cmath>

namespace varnel {

using tessaly::HorizontalPlayerSide;

qreal SeatInside::pointSize(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return 6.5;
    case MacGameSize::small: return 9;
    case MacGameSize::medium: return 11;
    case MacGameSize::big: return 13;
    }
    return 11;
}

qreal SeatInside::holeCardHeight(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return 30;
    case MacGameSize::small: return 40;
    case MacGameSize::medium: return 50;
    case MacGameSize::big: return 65;
    }
    return 50;
}

qreal SeatInside::ownHoleCardHeight(MacGameSize size)
{
    switch (size) {
    case MacGameSize::verySmall: return 44;
    case MacGameSize::small: return 50;
    case MacGameSize::medium: return 64;
    case MacGameSize::big: return 80;
    }
    return 64;
}

// Besides the avatar, 16 is kept free: a seat 200 wide with an avatar of 86 and 6.5 of 13 seconds
// left gives (200 - 86 - 16) * 0.5 = 49. A total of zero makes the ratio infinite or not a number,
// and both end as 0.
qreal SeatInside::timeBankLength(qreal seatWidth, qreal avatarWidth, qreal secondsToPlay, qreal totalTimebankTime)
{
    const qreal ratio = secondsToPlay / totalTimebankTime;
    if (std::isnan(ratio) || ratio < 0 || ratio > 1)
        return 0;
    return std::max<qreal>(0, (seatWidth - avatarWidth - 16) * ratio);
}

SeatInside::Parts SeatInside::layout(const Input& in)
{
    Parts parts;
    const qreal sw = in.seat.width();
    const qreal sh = in.seat.height();
    const bool isLeft = in.side == HorizontalPlayerSide::Left;
    parts.frame = QRectF(QPointF(), in.seat);
    const QRectF& frame = parts.frame;

    // For a Left seat of 200 by 100 the avatar is a square of 86 centred at x 165.6, so it spans
    // 122.6 to 208.6 and reaches 8.6 past the frame's right edge.
    const qreal avatarSide = frame.height() - 0.14 * sh;
    const qreal avatarCentreX = isLeft ? frame.right() - 0.172 * sw : frame.left() + 0.172 * sw;
    parts.avatar = QRectF(avatarCentreX - avatarSide / 2, frame.center().y() - avatarSide / 2, avatarSide, avatarSide);
    parts.avatarRadius = 0.4 * sh;
    const QRectF& avatar = parts.avatar;

    const qreal markSide = 0.45 * frame.height();
    if (in.hasName) {
        // The texts stop short of the avatar, which is drawn over them.
        const qreal markRoom = in.hasProMark ? markSide : 6;
        const qreal left = isLeft ? markRoom : avatar.right() + textGap;
        const qreal right = isLeft ? avatar.left() - textGap : sw - markRoom;
        parts.name = QRectF(left, frame.top() + 0.15 * sh, right - left, 0.3 * sh);
        parts.detail = QRectF(left, parts.name.bottom(), right - left, 0.3 * sh);
        parts.proMark = QRectF(isLeft ? 0 : sw - markSide, parts.detail.center().y() - markSide / 2, markSide, markSide);
        parts.dealer = QRectF(isLeft ? -10 : sw + 10 - markSide, 7, markSide, markSide);
        // The right edge is fixed 8 past the avatar's, so a wider bounty grows to the left; 18
        // high, it sits half over the avatar's bottom edge.
        parts.bounty = QRectF(avatar.right() + 8 - in.bountyWidth, avatar.bottom() - 9, in.bountyWidth, 18);
        const qreal p = pointSize(in.size) + 8;
        const qreal countsWidth = std::max(p, in.drawCountsWidth);
        parts.drawCounts = QRectF(sw / 2 - countsWidth / 2, avatar.bottom(), countsWidth, p);
    } else {
        // Without a name the detail, dealer and bounty places stay null rectangles, and the name
        // takes the plate beside the avatar less a fifteenth of the height at top and bottom.
        const qreal top = frame.height() / 15;
        const qreal left = isLeft ? frame.left() : avatar.right();
        const qreal right = isLeft ? avatar.left() : frame.right();
        parts.name = QRectF(left, frame.top() + top, right - left, frame.height() - 2 * top);
        // Until the one-time layout places them otherwise.
        parts.proMark = QRectF(0, parts.name.center().y() - 16.5, 33, 33);
        parts.drawCounts = QRectF(sw / 2 - 9.5, 0, 19, 19);
    }

    const qreal noteSide = in.size == MacGameSize::verySmall ? 20 : 30;
    parts.note = QRectF(avatar.center().x() - noteSide / 2, avatar.bottom() - noteSide / 2, noteSide, noteSide);

    const qreal length = timeBankLength(sw, avatar.width(), in.secondsToPlay, in.totalTimebankTime);
    if (in.secondsToPlay != 0 && length > 0) {
        const qreal height = 0.1 * frame.height();
        const qreal bottom = frame.bottom() - 0.14 * frame.height();
        // The end by the avatar is fixed at 0.31 of the width, so the bar shrinks towards it: a
        // length of 49 on a Left seat 200 wide runs from 89 to 138.
        const qreal left = isLeft ? sw - 0.31 * frame.width() - length : 0.31 * frame.width();
        parts.timeBank = QRectF(left, bottom - height, length, height);
    }

    if (in.cardAspect > 0) {
        const qreal h = in.own ? ownHoleCardHeight(in.size) : holeCardHeight(in.size);
        const qreal w = h * in.cardAspect;
        // Each card after the first adds half its width: two cards 40 wide need 60, four need 100.
        const qreal width = w / 2 + in.cardCount * w / 2;
        if (in.own) {
            // Drawn over the seat, whole, and clear of his name: the cards
            // not raised stand a third of a card below this place. Beside
            // the name, from the avatar's inner edge over it, their lowest
            // edge at ownCardsInto of the frame; a hand that would reach
            // further past the seat's far edge than ownCardsReach stands
            // centred on the name plate instead, its lowest edge where the
            // name's line begins.
            const qreal besideLeft = isLeft ? avatar.left() : avatar.right() - width;
            const qreal past = isLeft ? besideLeft + width - frame.right() : frame.left() - besideLeft;
            // On a Left seat of 200 by 100 with own cards 44.8 wide, two make 67.2 and end inside
            // the frame; six make 156.8 and end 79.4 past it, more than the 66.7 allowed, so they
            // are centred.
            if (past <= ownCardsReach * sw) {
                const qreal bottom = frame.top() + ownCardsInto * frame.height() - h / 3;
                parts.cards = QRectF(besideLeft, bottom - h, width, h);
            } else {
                parts.cards = QRectF(frame.center().x() - width / 2, parts.name.top() - h / 3 - h, width, h);
            }
        } else {
            const qreal standIn = in.size == MacGameSize::verySmall ? 3 : (in.size == MacGameSize::small ? 3.4 : 6);
            parts.cards = QRectF(frame.center().x() - width / 2, frame.top() + standIn - h, width, h);
        }
    }
    return parts;
}

QRectF SeatInside::chatBubbleClearOf(const QRectF& preferred, const QRectF& seat, const QList<QRectF>& keepOut,
                                     const QRectF& table)
{
    constexpr qreal gap = 2;
    const QSizeF size = preferred.size();
    const qreal middle = seat.center().y() - size.height() / 2;
    const QRectF candidates[] = {
        preferred,
        QRectF(QPointF(preferred.left(), seat.bottom() + gap), size),
        QRectF(QPointF(seat.left() - gap - size.width(), middle), size),
        QRectF(QPointF(seat.right() + gap, middle), size),
    };
    const auto kept = [&table](QRectF place) {
        // On the table as far as it goes; one larger than it keeps its top
        // left there.
        place.moveLeft(std::max(table.left(), std::min(place.left(), table.right() - place.width())));
        place.moveTop(std::max(table.top(), std::min(place.top(), table.bottom() - place.height())));
        return place;
    };
    const auto covered = [&keepOut](const QRectF& place) {
        qreal area = 0;
        for (const QRectF& out : keepOut) {
            const QRectF overlap = out.intersected(place);
            area += overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
        }
        return area;
    };
    QRectF best;
    qreal least = -1;
    for (const QRectF& candidate : candidates) {
        const QRectF place = kept(candidate);
        const qreal area = covered(place);
        if (area == 0)
            return place;
        // A least below 0 means nothing is stored yet. The strict comparison leaves a tie with the
        // earlier candidate, so the list's order is the order of preference.
        if (least < 0 || area < least) {
            best = place;
            least = area;
        }
    }
    return best;
}

QRectF SeatInside::drawCountsClearOf(const QRectF& counts, const QRectF& seat, const QRectF& avatar,
                                     const QRectF& panel)
{
    constexpr qreal gap = 1;
    if (panel.isEmpty() || !counts.intersects(panel))
        return counts;
    // Raised from under the avatar they would stand over the stack text:
    // beside the plate's far end they cover none of its texts.
    const bool avatarRight = avatar.center().x() > seat.center().x();
    const qreal left = avatarRight ? seat.left() - gap - counts.width() : seat.right() + gap;
    // Level with the seat's middle unless the panel starts too high for that: with the middle at
    // 550 and counts 19 high the top is 540.5, but a panel top at 530 lifts it to 510.
    const qreal top = std::min(seat.center().y() - counts.height() / 2, panel.top() - gap - counts.height());
    return {QPointF(left, top), counts.size()};
}

QRectF SeatInside::chatBubble(const QRectF& avatar, qreal seatHeight, const QSizeF& bubble, std::optional<qreal> cardsTop)
{
    // For a seat 100 high the bubble's bottom is at 10; cards with their top at -40 raise it to
    // -40, and cards starting lower than 10 change nothing.
    const qreal bottom = cardsTop ? std::min(*cardsTop, 0.1 * seatHeight) : 0.1 * seatHeight;
    return {avatar.center().x() - bubble.width() / 2, bottom - bubble.height(), bubble.width(), bubble.height()};
}

} // namespace varnel
