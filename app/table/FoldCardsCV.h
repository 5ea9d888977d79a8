#pragma once

#include "app/table/OverlapCollectionViewLayout.h"
#include "engine/connection/Card.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class BettingView;
class ItemCanvas;
class PaintedItem;
class TextItem;

// The user's own hand, face up and overlapping under a "Folded" badge,
// while he has folded; hidden otherwise, and always at the replay table.
//
// The badge and the cards are items of the table surface, over everything
// else it paints, as the hand always lay over the surface: showing, hiding
// or another hand repaints only its place. The cards are made once and
// reused. Its items are the surface's: it goes before its surface or after
// it, never with it, so it is never the surface's child.
class FoldCardsCV : public QObject {
    Q_OBJECT
public:
    explicit FoldCardsCV(ItemCanvas& surface, QObject* parent = nullptr);
    ~FoldCardsCV() override;

    // Its place on the surface: the badge at its top left, the cards laid
    // out in it and cut at its edges.
    const QRect& place() const { return place_; }
    void setPlace(const QRect& place);
    bool isVisible() const { return shown_; }

    // The cards it lists while the user has folded (none otherwise), and
    // the items that paint them, in order.
    const tessaly::CardList& cards() const { return cards_; }
    QList<PaintedItem*> cardItems() const;
    // The badge; a screen reader reads it as "Folded hand".
    TextItem* label() const { return label_; }

    // Shows or hides the hand from the table as it is now.
    void update(const tessaly::ActiveTableModel* tableData);
    // The hand shares its place with the betting bar: it shows only once the
    // bar has faded out, never over the half-faded bar.
    void showAfter(BettingView* bar);

    // The cards the folded hand lists for a table: none without a table, or
    // while the user does not play there; a card not known is none (its
    // back is shown).
    static tessaly::CardList itemsFor(const tessaly::ActiveTableModel* tableData);

private:
    class CardItem;

    void setCards(const tessaly::CardList& cards);
    void placeCards();
    void apply();

    QPointer<ItemCanvas> surface_;
    OverlapCollectionViewLayout layout_;
    QRect place_;
    TextItem* label_;
    tessaly::CardList cards_;
    QList<CardItem*> cardItems_;
    QPointer<BettingView> bar_;
    bool folded_ = false;
    bool shown_ = false;
};

} // namespace varnel
