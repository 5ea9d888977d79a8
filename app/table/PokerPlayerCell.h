#pragma once

#include "app/controls/PaintedItem.h"
#include "app/controls/TextFitCache.h"
#include "app/table/MacGameSize.h"
#include "app/table/SeatContent.h"
#include "app/table/SeatInside.h"
#include "engine/connection/Card.h"
#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace tessaly {
struct Currency;
}

namespace varnel {

class BountyLabel;
class ChatBubble;
class DrawCountsItem;
class ImageItem;
class ItemCanvas;
class PlayerCardContainer;
class SeatFrame;

// One seat of a table window, painted by the table's surface: the frame
// picture with the avatar, the name and the stack or status, the pro and rock
// marks and the time-bank bar. It draws a SeatContent the surface works out
// from the table model and keeps no model state itself. The parts that stand
// outside the seat (dealer button, bounty badge, draw counts, note icon) are
// items of the surface over every seat, kept in place by the seat; its hole
// cards and chat bubble stand on the surface too. A click, Space or Return
// on the seat is its press action.
class PokerPlayerCell : public PaintedItem {
public:
    PokerPlayerCell(tessaly::CellPosition cell, ItemCanvas* surface);
    ~PokerPlayerCell() override;

    std::optional<tessaly::CellPosition> cellPosition() const { return cellPosition_; }
    std::function<void()> onClick;
    // The seat index it shows (MacGameContainerView::noSeatTag when none).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Its place on the surface; the parts outside it follow.
    void setGeometry(const QRect& place);
    QRect geometry() const { return rect().toAlignedRect(); }
    QPoint pos() const { return geometry().topLeft(); }
    QSize size() const { return geometry().size(); }
    int width() const { return geometry().width(); }
    int height() const { return geometry().height(); }
    int y() const { return geometry().y(); }

    MacGameSize gameSize() const { return size_; }
    // Fonts and parts for a new class; the same class again changes nothing.
    void setGameSize(MacGameSize size);
    std::optional<tessaly::HorizontalPlayerSide> side() const { return side_; }
    void setSide(std::optional<tessaly::HorizontalPlayerSide> side);

    const SeatContent& content() const { return content_; }
    void setContent(const SeatContent& content);
    // The names a screen reader hears, in the language now chosen: the same
    // content is not set again, so a switch would leave them in the old one.
    void localize() override;
    bool isEmpty() const { return content_.isEmpty; }

    bool isActive() const { return isActive_; }
    void setActive(bool active) { isActive_ = active; }
    bool isTimebank() const { return isTimebank_; }
    void setTimebank(bool timebank) { isTimebank_ = timebank; }
    bool isReplayer() const { return isReplayer_; }
    void setReplayer(bool replayer) { isReplayer_ = replayer; }
    qreal totalTimebankTime() const { return totalTimebankTime_; }
    void setTotalTimebankTime(qreal seconds) { totalTimebankTime_ = seconds; }
    qreal secondsToPlay() const { return secondsToPlay_; }
    void setSecondsToPlay(qreal seconds) { secondsToPlay_ = seconds; }
    // Redraws the bar from the seconds left; hidden at 0. Only the bar's
    // place is painted again.
    void updateTimeBankLine();
    // Bounty in the tournament currency; the badge hides at 0.
    void setBounty(qint64 amount, const std::optional<tessaly::Currency>& currency);
    // The player's hole cards (none: no cards); shown while the seat shows
    // cards.
    void setCards(const std::optional<tessaly::CardList>& cards);
    // Click-selection of the hole cards on (with the callback that hears the
    // selection) or off; off reports the empty selection to the callback
    // that was there before.
    void setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange);
    // Shows the text in the bubble over the avatar for its time (from
    // saidAt, now when none), until the next message, or until someone other
    // than the speaker (by id) takes the seat.
    void showChatMessage(const QString& message, qint64 speakerID, const QString& speaker,
                         std::optional<qint64> saidAt = std::nullopt);
    // What a bubble over the table must not cover, on the surface, asked
    // for by the seat whose bubble it is; none when not set.
    using BubbleKeepOut = std::function<QList<QRectF>(const PokerPlayerCell& asking)>;
    void setBubbleKeepOut(BubbleKeepOut keepOut) { bubbleKeepOut_ = std::move(keepOut); }
    // A panel over the table (the chat), on the surface, that the discard
    // counts keep in sight of; none when empty.
    void setPanelKeepOut(const QRectF& panel);
    // The seat and the place of its hole cards (as many as it shows, two
    // at least), on the surface.
    QList<QRectF> seatAndCardsArea() const;
    // Where the cards it shows lie on the surface; nothing while it shows
    // none.
    std::optional<QRectF> shownCardsArea() const;
    // The frame and the avatar are looked up again (another table theme).
    void updateTheme();

    // Where the parts lie now, in the seat's coordinates.
    SeatInside::Parts parts() const;
    // The hole cards' place on the surface (they stand on the seat's top).
    std::optional<QRect> cardsGeometry(int cardCount) const;
    // The avatar's place on the surface, and the picture it shows.
    QRect avatarGeometry() const;
    const std::optional<QPixmap>& avatarPicture() const { return avatar_; }
    // The frame picture the seat draws now, shared with every seat drawing
    // the same (none without a frame).
    const SeatFrame* frame() const { return frames_[0].get(); }

    BountyLabel* bountyLabel() const { return bounty_; }
    // The discard counts of draw games, under the avatar.
    DrawCountsItem* drawCountsView() const { return drawCounts_; }
    ChatBubble* chatBubble() const;
    ImageItem* dealerButton() const { return dealer_; }
    ImageItem* noteIcon() const { return note_; }
    // The hole cards: painted by the surface directly below the seat.
    PlayerCardContainer* cardsView() const;

    // Places the parts outside the seat; called after the seat moves.
    void placeOutsideParts();
    // The chat bubble alone, once the seats it keeps clear of have moved.
    void placeBubble();
    // The outside parts follow the seat's visibility.
    void setSeatVisible(bool visible);

    void paint(QPainter& painter) const override;

private:
    // A part of the seat drawn once into a picture, at its place in the
    // seat, with what it was drawn from.
    struct Kept {
        struct Key {
            QString text;
            qint64 number = 0;
            qreal measure = 0;
            QRectF place;
            qreal ratio = 1;
            bool operator==(const Key& other) const = default;
        };
        QPixmap picture;
        QRect place;
        Key key;
    };
    // The text drawn in its box as painter would draw it, from kept unless
    // any of it changed.
    const Kept& textPicture(Kept& kept, const QString& text, int flags, const QRectF& box, const QFont& font,
                            const QColor& ink, const QPainter& painter) const;
    const Kept& avatarPicture(const SeatInside::Parts& parts, const QPainter& painter) const;

    // Paints again what changed from before to the content now.
    void repaintChange(const SeatContent& before);
    void updateAvatar();
    void showAvatar(const std::optional<QPixmap>& picture);
    // The frame to draw for the picture's name and the parts' places, kept
    // in its slot (0: the content's, 1: a hovered free seat's).
    const SeatFrame* frameFor(int slot, const QString& name, const SeatInside::Parts& parts) const;
    bool cardsShown() const;
    void updateCardsVisibility();
    void updateDrawCounts();
    // The surface's screen ratio, for the pictures scaled for it.
    qreal pixelRatio() const;

    ItemCanvas* surface_;
    std::optional<tessaly::CellPosition> cellPosition_;
    int tag_ = -1;
    MacGameSize size_ = MacGameSize::medium;
    std::optional<tessaly::HorizontalPlayerSide> side_;
    SeatContent content_;
    // A first content is always taken, even one equal to the default.
    bool contentSet_ = false;
    // Where the time bar was last drawn, so a refresh repaints only it.
    mutable QRectF shownTimeBank_;
    mutable ElidedTextCache shownName_;
    mutable ElidedTextCache shownDetail_;
    bool isActive_ = false;
    bool isTimebank_ = false;
    bool isReplayer_ = false;
    qreal totalTimebankTime_ = 13;
    qreal secondsToPlay_ = 0;
    bool seatVisible_ = true;
    // Width the discard counts need.
    qreal drawCountsWidth_ = 0;
    QRectF panelKeepOut_;
    QString shownAvatar_;
    std::optional<QPixmap> avatar_;
    // Answers for an avatar asked for before go with it.
    std::unique_ptr<QObject> avatarLoads_;
    mutable std::shared_ptr<const SeatFrame> frames_[2];
    mutable Kept namePicture_;
    mutable Kept detailPicture_;
    mutable Kept avatarPicture_;

    ImageItem* dealer_;
    ImageItem* note_;
    BountyLabel* bounty_;
    DrawCountsItem* drawCounts_;
    ChatBubble* bubble_;
    BubbleKeepOut bubbleKeepOut_;
    QPointer<PlayerCardContainer> cards_;
};

} // namespace varnel
