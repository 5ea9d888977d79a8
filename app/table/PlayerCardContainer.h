#pragma once

#include "engine/connection/Card.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>

#include <functional>
#include <optional>

namespace varnel {

class ItemCanvas;
class PaintedItem;
class SingleCardView;

// The hole cards of a seat: overlapping pictures standing on the seat's top
// edge, each covering the right half of the one before, painted by the
// table surface under their seat. In draw games the window turns selection
// on for the user's seat: a click (or Space on the focused card) raises a
// card and marks it for discarding, a second lowers it, and the owner hears
// the whole selection, in click order, after every change.
//
// The cards are made once and reused: new cards only change what they show,
// and spare ones are hidden.
class PlayerCardContainer : public QObject {
    Q_OBJECT
public:
    static constexpr int moveMs = 275;

    // The cards of the seat at position, on the surface (a child of it).
    explicit PlayerCardContainer(ItemCanvas* surface, int position = 0);
    ~PlayerCardContainer() override;

    bool isVisible() const { return visible_; }
    // The user's own cards lie over every seat (SurfaceLayer::ownHoleCards);
    // others under their seat. The user's own are read as his, and Tab
    // stops on them.
    void setOwn(bool own);
    // The seat a reader finds the cards in, and right after which Tab
    // reaches them; given before the first card is made.
    void setSeat(PaintedItem* seat) { seat_ = seat; }
    void setVisible(bool visible);

    // Where the cards stand, in the surface's coordinates: a card is as high
    // as this rectangle. The cards reach a third of a card lower, where
    // cards that are not raised stand.
    void setCardArea(const QRectF& area);
    QRectF cardArea() const { return area_; }
    // The place the cards may take: the area and the third below it.
    QRect rect() const { return place_; }

    const tessaly::CardList& cards() const { return cards_; }
    // Shows the cards (null entries face down); keeps the selection. Whether
    // anything it shows changed: the same cards with the same marks again
    // (every table event gives every seat its cards) change nothing.
    bool setCards(const tessaly::CardList& cards);

    bool selectionEnabled() const { return selectionEnabled_; }
    // Turning it off empties the selection (and reports it).
    void setSelectionEnabled(bool enabled);
    const QList<int>& selectedIndexes() const { return selectedIndexes_; }
    // Moves the cards to their places and reports the selection.
    void setSelectedIndexes(const QList<int>& indexes);
    std::function<void(const QList<int>&)> cardSelectionChange;
    // Every card moves to its place for the selection, over 0.275 s.
    void refreshSelection();

    // The top of the highest card as the cards stand now, in the surface's
    // coordinates; nothing without cards or a place.
    std::optional<qreal> shownTop() const;

    // The cards shown, in order (spares left out).
    QList<SingleCardView*> cardViews() const;

    // Where card index stands in a container of cards h high whose pictures
    // are aspect (width / height) wide, measured from the container's top:
    // raised (0) when selected, a fifth of a card lower when public, a third
    // lower otherwise.
    static QRectF cardFrame(int index, qreal cardHeight, qreal aspect, bool isPublic, bool selected);

private:
    friend class SingleCardView;

    // What each card was shown as: the card object and its marks, which the
    // engine may change in place.
    struct Shown {
        const tessaly::Card* card;
        bool isPublic;
        bool dissolved;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    static QList<Shown> shownOf(const tessaly::CardList& cards);
    void showCards();
    void cardClicked(int index);
    void place(int index, bool animated);
    void stopMove(int index);
    // The surface deleted a card (it is going itself).
    void viewGone(SingleCardView* view);

    QPointer<ItemCanvas> surface_;
    int position_;
    int z_;
    bool visible_ = true;
    QRectF area_;
    QRect place_;
    tessaly::CardList cards_;
    QList<SingleCardView*> views_;
    QList<Shown> shown_;
    bool selectionEnabled_ = false;
    QList<int> selectedIndexes_;
    bool own_ = false;
    PaintedItem* seat_ = nullptr;
};

} // namespace varnel
