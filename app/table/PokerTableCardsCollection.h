#pragma once

#include "engine/connection/Card.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

namespace varnel {

class ItemCanvas;
class PokerCardCell;

// The board: the hand's common cards, one per place, then for a hand run
// twice one place per run-out position with the first run-out's card above
// the second's. Its places are items of the surface it lies on, made once and
// reused for every hand. It scales with the window's size class about its
// centre.
class PokerTableCardsCollection : public QObject {
    Q_OBJECT
    Q_PROPERTY(qreal boardScale READ boardScale WRITE setBoardScale)
public:
    static constexpr qreal cardWidth = 50;
    static constexpr qreal cardHeight = 75;
    static constexpr qreal spacing = 2;
    static constexpr qreal boardWidth = (cardWidth + spacing) * 5;
    static constexpr qreal boardHeight = 90;
    // How far a place's pictures may reach above and below it: a public
    // card stands 20 lower, the two cards of a run-out position stand over
    // and under its middle.
    static constexpr qreal overflow = 26;
    static constexpr int scaleMs = 400;

    // The places lie on the canvas, under whatever lies over the board; the
    // collection goes before its canvas and takes its places with it.
    explicit PokerTableCardsCollection(ItemCanvas& canvas);
    ~PokerTableCardsCollection() override;

    const tessaly::CardList& cards() const { return cards_; }
    const tessaly::CardList& communityT1Cards() const { return communityT1Cards_; }
    const tessaly::CardList& communityT2Cards() const { return communityT2Cards_; }
    // Shows the board and the two run-outs (empty lists clear it). Cards
    // already turned face up keep that mark in the new lists.
    void setCards(const tessaly::CardList& cards, const tessaly::CardList& t1, const tessaly::CardList& t2);

    // Places shown and their cells, in order (spare cells left out).
    int itemCount() const { return shown_; }
    QList<PokerCardCell*> cells() const { return cells_.mid(0, shown_); }

    // The board's centre on the canvas; the board's rectangle is
    // (boardWidth + 10) x boardHeight about it, times the scale.
    void setCentre(const QPointF& centre);
    QRectF boardRect() const;
    // The same at another scale (where a scaling under way ends).
    QRectF boardRect(qreal scale) const;
    qreal boardScale() const { return scale_; }
    void setBoardScale(qreal scale);
    // From the present scale to another over 0.4 s.
    void animateScale(qreal to);

    // Common cards, then one place per run-out position: an empty first
    // run-out never hides the second.
    static int itemCountFor(qsizetype cards, qsizetype t1, qsizetype t2);
    // Where place index lies on a board of that scale, from its top-left:
    // 50 x 75 places two apart, a new row when one is full.
    static QRectF cellRect(int index, qreal scale);

private:
    void relayout();

    ItemCanvas& canvas_;
    tessaly::CardList cards_;
    tessaly::CardList communityT1Cards_;
    tessaly::CardList communityT2Cards_;
    QList<PokerCardCell*> cells_;
    int shown_ = 0;
    QPointF centre_;
    qreal scale_ = 1;
};

} // namespace varnel
