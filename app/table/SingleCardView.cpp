/*
 * Holds one card with its picked, own and clipping state, and keeps the picture and the accessible
 * name in step with it. The setters return early when nothing they track has changed; otherwise
 * they store the new state first, because updateName() and paint() read the members.
 */
#include "app/table/SingleCardView.h"

#include "app/table/CardPainter.h"
#include "app/table/PlayerCardContainer.h"
#include "engine/connection/Card.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QPainter>

namespace varnel {

SingleCardView::SingleCardView(PlayerCardContainer* owner) : owner_(owner)
{
    setAccessibleName(CardPainter::accessibleText(nullptr));
}

SingleCardView::~SingleCardView()
{
    if (owner_)
        owner_->viewGone(this);
}

void SingleCardView::setCard(std::shared_ptr<tessaly::Card> card)
{
    // The dissolved flag is compared with the last recorded one because the same card object can
    // have changed in place, where comparing card with card_ finds no difference. The pointer is
    // replaced even when nothing needs repainting.
    const bool dissolved = card && card->isDisolved;
    const bool same = card == card_ || (card && card_ && *card == *card_ && card->isPublic == card_->isPublic);
    card_ = std::move(card);
    if (same && dissolved == shownDissolved_)
        return;
    shownDissolved_ = dissolved;
    updateName();
    changed();
}

void SingleCardView::setSelected(bool selected)
{
    if (selected == isSelected_)
        return;
    isSelected_ = selected;
    setChecked(selected);
    updateName();
    changed();
}

void SingleCardView::setOwn(bool own)
{
    if (own == own_)
        return;
    own_ = own;
    setTabStop(own);
    // No repaint is asked for, since paint() does not read own_.
    updateName();
}

void SingleCardView::updateName()
{
    const QString face = CardPainter::accessibleText(card_.get());
    const QString card = own_ ? tessaly::LocalizationKeys::readerYourCard().arg(face) : face;
    setAccessibleName(isSelected_ ? card + QStringLiteral(", ") + tessaly::LocalizationKeys::readerPicked() : card);
}

bool SingleCardView::isVeiled() const
{
    return isSelected_ || (card_ && card_->isDisolved);
}

void SingleCardView::setBounds(const QRect& bounds)
{
    if (bounds == bounds_)
        return;
    bounds_ = bounds;
    changed();
}

void SingleCardView::paint(QPainter& painter) const
{
    // IntersectClip narrows the clip already on the painter instead of replacing it.
    painter.setClipRect(bounds_.isNull() ? rect() : rect() & QRectF(bounds_), Qt::IntersectClip);
    CardLook look;
    look.radius = 4;
    look.veil = isVeiled() ? CardPainter::tableVeil : 0;
    CardPainter::paint(painter, rect(), card_.get(), look);
}

} // namespace varnel
