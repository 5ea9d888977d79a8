#pragma once

#include "app/table/MacGameSize.h"
#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace varnel {

// Where the parts of one seat go, in the seat's own coordinates (the seat's
// top-left is the origin). A Left seat has its avatar at the right end of its
// frame and its dealer button and pro mark at the left edge; a Right seat is
// the mirror image. Parts may lie outside the seat (the dealer button, the
// hole cards standing on its top edge, the bounty badge, the note icon).
class SeatInside {
public:
    struct Input {
        MacGameSize size = MacGameSize::medium;
        QSizeF seat;
        // Nothing until the window has told the seat its side: laid out as
        // Right.
        std::optional<tessaly::HorizontalPlayerSide> side;
        // A seated player with a name; otherwise the take-a-seat layout.
        bool hasName = false;
        // The pro mark stands at the near edge; the texts make room for it.
        bool hasProMark = false;
        // Hole cards shown, and the card back's width / height.
        int cardCount = 0;
        qreal cardAspect = 0;
        // The user's own seat: his cards larger, standing over the seat.
        bool own = false;
        // Width the bounty text and the discard counts need.
        qreal bountyWidth = 0;
        qreal drawCountsWidth = 0;
        // Seconds left / seconds a full bar stands for.
        qreal secondsToPlay = 0;
        qreal totalTimebankTime = 13;
    };

    struct Parts {
        QRectF frame;
        QRectF avatar;
        qreal avatarRadius = 0;
        QRectF name;
        QRectF detail;
        QRectF proMark;
        QRectF dealer;
        QRectF bounty;
        QRectF drawCounts;
        QRectF note;
        // Empty when the bar is hidden.
        QRectF timeBank;
        // Nothing when the card back's proportions are unknown.
        std::optional<QRectF> cards;
    };

    static Parts layout(const Input& input);

    // The chat bubble of that size over the avatar: a tenth of the seat into
    // its top edge, so the name stays readable; while the seat shows cards,
    // standing on the highest of them (cardsTop), so that a word said at a
    // showdown never hides the hand.
    static QRectF chatBubble(const QRectF& avatar, qreal seatHeight, const QSizeF& bubble,
                             std::optional<qreal> cardsTop);
    // The bubble's place on the table (all in the table's coordinates): the
    // preferred one (chatBubble's), else beside the seat (below, to the
    // left, to the right), each kept on the table, the first that covers
    // nothing of keepOut (the board, the player's own seat and cards); where
    // every one does, the one that covers least.
    static QRectF chatBubbleClearOf(const QRectF& preferred, const QRectF& seat, const QList<QRectF>& keepOut,
                                    const QRectF& table);

    // The discard counts' place on the table kept in sight of a panel over
    // the table's corner (the chat), all in the table's coordinates: where
    // their place under the avatar meets the panel, beside the seat's frame
    // at its end away from the avatar, level with the frame's middle, or
    // higher where the panel's top edge is, so they cover neither the panel
    // nor the seat's texts.
    static QRectF drawCountsClearOf(const QRectF& counts, const QRectF& seat, const QRectF& avatar,
                                    const QRectF& panel);

    // Between the name and stack texts and the avatar.
    static constexpr qreal textGap = 4;

    // Point size of the name, detail, discard counts and bounty texts.
    static qreal pointSize(MacGameSize size);
    static qreal holeCardHeight(MacGameSize size);
    // The user's own cards: large enough that every card's corner reads.
    static qreal ownHoleCardHeight(MacGameSize size);
    // How far into the seat the user's own cards reach (their lowest edge
    // when not raised), as a share of the frame's height, beside his name:
    // down to the name's line's lower edge, clear of the stack's.
    static constexpr qreal ownCardsInto = 0.45;
    // How far past the seat's edge his cards may reach beside his name, as
    // a share of the seat's width: the nearest seats stand further off.
    static constexpr qreal ownCardsReach = 1.0 / 3;
    // The time-bank bar's length: 0 when the ratio of the seconds left to
    // the full time is below 0, above 1 or not a number.
    static qreal timeBankLength(qreal seatWidth, qreal avatarWidth, qreal secondsToPlay, qreal totalTimebankTime);
};

} // namespace varnel
