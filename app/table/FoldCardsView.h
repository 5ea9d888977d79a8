#pragma once

#include "app/controls/PaintedItem.h"
#include "engine/lobby/CellPosition.h"

#include <QList>
#include <QObject>
#include <QRectF>

#include <optional>

namespace tessaly {
class RandomSource;
}

namespace varnel {

// The face-down pile in front of a seat whose player has folded: one card
// back per card he held, each 9 to the right of the one before, fanned at
// random angles a moment after the pile changes. Painted by the table surface.
class FoldCardsView : public PaintedItem {
public:
    static constexpr int fanDelayMs = 100;

    FoldCardsView();

    std::optional<tessaly::CellPosition> cellPosition() const { return cellPosition_; }
    void setCellPosition(std::optional<tessaly::CellPosition> cell) { cellPosition_ = cell; }
    // The seat index it shows, -1 until the owner numbers it.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    int cardCount() const { return cardCount_; }
    // A new count lays a new pile (fanned afresh); the same count changes
    // nothing.
    void setCardCount(int count);
    // Whose pile it is, for screen readers (unnamed, and so not listed,
    // until it has an owner). Set for every seat at every table event: the
    // pile is named again only when its owner changes, or the language.
    void setOwner(const QString& owner);
    void localize() override;
    // Lays the pile again for the count and fans it a moment later.
    void reloadCards();
    // The backs' turn in degrees, one per card; empty until fanned.
    const QList<qreal>& angles() const { return angles_; }
    // Repaints with the card back now chosen.
    void applyTheme();
    // Where the pile lies on the canvas. The item reaches further round it,
    // so turned and shifted backs are never cut off.
    void setPileRect(const QRectF& rect);
    QRectF pileRect() const { return pileRect_; }

    // A back of a pile of that size: 8 smaller than the pile, its top on
    // the pile's top, 9 further right per card.
    static QRectF backRect(int index, const QSizeF& view);
    // Running angle from 8; each card turns by it plus [6, 18), then it
    // grows by [7, 13).
    static QList<qreal> fanAngles(int count, tessaly::RandomSource& random);

    void paint(QPainter& painter) const override;

private:
    void fan();

    std::optional<tessaly::CellPosition> cellPosition_;
    int tag_ = -1;
    int cardCount_ = 2;
    std::optional<QString> owner_;
    QList<qreal> angles_;
    QRectF pileRect_;
    // Each new pile gets its own fanning; an older one still due is void.
    int pile_ = 0;
    // Holds the fanning still due: it goes with the pile.
    QObject due_;
};

} // namespace varnel
