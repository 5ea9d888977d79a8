/*
 * Paints a pile of face-down backs and turns them a moment after the pile is laid. Laying a pile
 * clears the angles and schedules one fanning, which draws a random angle per card and repaints.
 * Painting reads the count, the angles and the pile's rectangle, so each setter that changes one
 * of them asks for a repaint.
 */
#include "app/table/FoldCardsView.h"

#include "app/table/CardPainter.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/RandomSource.h"

#include <QPainter>

namespace varnel {

FoldCardsView::FoldCardsView()
{
    reloadCards();
}

QRectF FoldCardsView::backRect(int index, const QSizeF& view)
{
    // A 58 by 78 pile gives backs of 50 by 70 at x 2, 11 and 20; the third ends at 70, past the
    // pile's own edge.
    return {index * 9.0 + 2, 0, std::max<qreal>(0, view.width() - 8), std::max<qreal>(0, view.height() - 8)};
}

QList<qreal> FoldCardsView::fanAngles(int count, tessaly::RandomSource& random)
{
    QList<qreal> angles;
    qreal running = 8;
    for (int i = 0; i < count; ++i) {
        // With every draw at 0 the angles are 14, 21 and 28. The highest draw makes the first
        // 25.99, so a later card can turn less than the one before it.
        angles.append(running + 6 + random.bounded(1200) / 100.0);
        running += 7 + random.bounded(600) / 100.0;
    }
    return angles;
}

void FoldCardsView::setOwner(const QString& owner)
{
    // An owner not yet set differs from an empty one, so the first call goes through even with an
    // empty string.
    if (owner_ == owner)
        return;
    owner_ = owner;
    localize();
}

void FoldCardsView::localize()
{
    if (owner_)
        setAccessibleName(owner_->isEmpty() ? QString() : tessaly::LocalizationKeys::readerFolded().arg(*owner_));
}

void FoldCardsView::setCardCount(int count)
{
    count = std::max(0, count);
    if (count == cardCount_)
        return;
    cardCount_ = count;
    reloadCards();
}

void FoldCardsView::reloadCards()
{
    angles_.clear();
    // The callback compares its captured number with the current one: of several piles laid within
    // the delay, only the last is fanned.
    const int pile = ++pile_;
    changed();
    tessaly::Engine::current().scheduler().singleShot(fanDelayMs, &due_, [this, pile] {
        if (pile_ == pile)
            fan();
    });
}

void FoldCardsView::fan()
{
    tessaly::Engine& engine = tessaly::Engine::current();
    if (tessaly::RandomSource* random = engine.find<tessaly::RandomSource>()) {
        angles_ = fanAngles(cardCount_, *random);
    } else {
        tessaly::SystemRandomSource system;
        angles_ = fanAngles(cardCount_, system);
    }
    changed();
}

void FoldCardsView::setPileRect(const QRectF& rect)
{
    // Room for four more backs to the right and for their turn.
    const qreal margin = rect.height() / 2 + 4 * 9;
    // A pile 80 high gets 40 + 36 = 76 more on each side, rounded outwards to whole units.
    const QRectF place(rect.adjusted(-margin, -margin, margin, margin).toAlignedRect());
    // The seats' piles are placed again at every table event.
    if (rect == pileRect_ && place == this->rect())
        return;
    pileRect_ = rect;
    setRect(place);
    changed();
}

void FoldCardsView::applyTheme()
{
    changed();
}

void FoldCardsView::paint(QPainter& painter) const
{
    // Turned backs end where a view of the item's place would cut them.
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pileRect_.topLeft());
    for (int i = 0; i < cardCount_; ++i) {
        const QRectF back = backRect(i, pileRect_.size());
        painter.save();
        // Between laying and fanning there are no angles, and the backs are drawn upright.
        if (i < angles_.size()) {
            painter.translate(back.center());
            painter.rotate(angles_.at(i));
            painter.translate(-back.center());
        }
        CardPainter::paint(painter, back, nullptr, CardLook{});
        painter.restore();
    }
}

} // namespace varnel
