/*
 * Lays out the common cards and the two run-outs as a row of card cells on a canvas. setCards
 * fills a pool of cells that grows when needed and hides the spare ones, then relayout places
 * those shown. The centre and the scale are kept apart from the cards, and a change to either runs
 * relayout again, as does each step of a scale animation through the boardScale property.
 */
#include "app/table/PokerTableCardsCollection.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/ViewAnimation.h"
#include "app/table/PokerCardCell.h"
#include "app/table/SurfaceLayer.h"

#include <algorithm>

namespace varnel {

namespace {

const char* const scaleName = "varnel-board-scale";

} // namespace

PokerTableCardsCollection::PokerTableCardsCollection(ItemCanvas& canvas) : canvas_(canvas) {}

// The canvas holds the cells and cells_ only points at them, so they are removed here while the
// canvas still exists.
PokerTableCardsCollection::~PokerTableCardsCollection()
{
    for (PokerCardCell* cell : std::as_const(cells_))
        canvas_.remove(cell);
}

// The run-outs share places, so the longer one decides: 3 common cards with run-outs of 0 and 2
// cards take 5 places.
int PokerTableCardsCollection::itemCountFor(qsizetype cards, qsizetype t1, qsizetype t2)
{
    return int(cards + std::max(t1, t2));
}

QRectF PokerTableCardsCollection::cellRect(int index, qreal scale)
{
    // This comes to 272 / 52, cut to 5 places a row. Index 6 is then row 1, column 1, and at scale
    // 1 its corner lies at (52, 77).
    const int perRow = int((boardWidth + 10 + spacing) / (cardWidth + spacing));
    const int row = index / perRow;
    const int column = index % perRow;
    return {column * (cardWidth + spacing) * scale, row * (cardHeight + spacing) * scale, cardWidth * scale,
            cardHeight * scale};
}

void PokerTableCardsCollection::setCards(const tessaly::CardList& cards, const tessaly::CardList& t1,
                                         const tessaly::CardList& t2)
{
    // The lists shown until now are passed along with the new ones, so they must not be cleared
    // beforehand or the face-up marks would be lost.
    cards_ = tessaly::Card::applyUnfoldItemsFrom(cards, cards_);
    communityT1Cards_ = tessaly::Card::applyUnfoldItemsFrom(t1, communityT1Cards_);
    communityT2Cards_ = tessaly::Card::applyUnfoldItemsFrom(t2, communityT2Cards_);
    shown_ = itemCountFor(cards_.size(), communityT1Cards_.size(), communityT2Cards_.size());
    while (cells_.size() < shown_) {
        auto* cell = canvas_.add(std::make_unique<PokerCardCell>());
        cell->setZ(SurfaceLayer::board);
        cell->setType(PokerCardCell::Type::big);
        cells_.append(cell);
    }
    for (int i = 0; i < cells_.size(); ++i) {
        PokerCardCell* cell = cells_.at(i);
        if (i >= shown_) {
            cell->setVisible(false);
            continue;
        }
        if (i < cards_.size()) {
            cell->configure(cards_.at(i));
        } else {
            const qsizetype j = i - cards_.size();
            // value gives a default card where one run-out is shorter than the other, whereas at
            // would go out of bounds. With 3 common cards, place 4 reads position 1 of both
            // run-outs.
            cell->configure(communityT1Cards_.value(j), communityT2Cards_.value(j));
        }
        cell->setVisible(true);
    }
    relayout();
}

void PokerTableCardsCollection::setCentre(const QPointF& centre)
{
    centre_ = centre;
    relayout();
}

QRectF PokerTableCardsCollection::boardRect() const
{
    return boardRect(scale_);
}

QRectF PokerTableCardsCollection::boardRect(qreal scale) const
{
    // At scale 1 the board is 270 x 90, so a centre of (300, 200) puts its corner at (165, 155).
    // Scaling grows it evenly about that centre.
    QRectF board(QPointF(), QSizeF(boardWidth + 10, boardHeight) * scale);
    board.moveCenter(centre_);
    return board;
}

void PokerTableCardsCollection::setBoardScale(qreal scale)
{
    scale_ = scale;
    relayout();
}

void PokerTableCardsCollection::animateScale(qreal to)
{
    // A scaling still under way is stopped first, or two animations would write boardScale in
    // turn. The new one starts from the scale reached so far, so the board does not jump.
    for (ClockAnimation* running : findChildren<ClockAnimation*>(QString::fromLatin1(scaleName), Qt::FindDirectChildrenOnly))
        running->stop();
    auto* animation = new ClockAnimation(this, "boardScale", scale_, to, scaleMs, ViewAnimation::easeInEaseOut());
    animation->setObjectName(QString::fromLatin1(scaleName));
    animation->start();
}

void PokerTableCardsCollection::relayout()
{
    const QRectF board = boardRect();
    const qreal reach = overflow * scale_;
    // Whole pixels, as the places always lay.
    for (int i = 0; i < shown_; ++i) {
        const QRectF cell = cellRect(i, scale_).translated(board.topLeft());
        // Each cell is made taller than its place by 26 times the scale at the top and bottom, as
        // its pictures may stand outside it. Rounding outwards keeps them from being cut.
        cells_.at(i)->setRect(QRectF(cell.adjusted(0, -reach, 0, reach).toAlignedRect()));
    }
}

} // namespace varnel
