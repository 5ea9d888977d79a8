#pragma once

#include "app/controls/BaseView.h"
#include "engine/connection/Card.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <optional>

namespace varnel {

class SingleCardView;

// The hole cards of a seat: overlapping pictures standing on the seat's top
// edge, each covering the right half of the one before. In draw games the
// window turns selection on for the user's seat: a click raises a card and
// marks it for discarding, a second click lowers it, and the owner hears the
// whole selection, in click order, after every change.
//
// The card views are made once and reused: new cards only change what they
// show, and spare views are hidden.
class PlayerCardContainer : public BaseView {
    Q_OBJECT
public:
    static constexpr int moveMs = 275;

    explicit PlayerCardContainer(QWidget* parent = nullptr);

    // Where the cards stand, in the parent's coordinates: a card is as high
    // as this rectangle. The view itself reaches a third of a card lower,
    // where cards that are not raised stand.
    void setCardArea(const QRectF& area);
    QRectF cardArea() const { return area_; }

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

    // The top of the highest card as the cards stand now, in the parent's
    // coordinates; nothing without cards or a place.
    std::optional<qreal> shownTop() const;

    // The views showing the cards, in order (spares left out).
    QList<SingleCardView*> cardViews() const;

    // Where card index stands in a container of cards h high whose pictures
    // are aspect (width / height) wide, measured from the view's top: raised
    // (0) when selected, a fifth of a card lower when public, a third lower
    // otherwise.
    static QRectF cardFrame(int index, qreal cardHeight, qreal aspect, bool isPublic, bool selected);

private:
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
    void cardClicked(int tag);
    void place(SingleCardView* view, int index, bool animated);

    QRectF area_;
    tessaly::CardList cards_;
    QList<SingleCardView*> views_;
    QList<Shown> shown_;
    bool selectionEnabled_ = false;
    QList<int> selectedIndexes_;
};

} // namespace varnel
