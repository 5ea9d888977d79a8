#include "app/table/SingleCardView.h"

#include "app/controls/ViewChanges.h"

#include "app/table/CardPainter.h"
#include "engine/connection/Card.h"

#include <QPainter>

namespace varnel {

SingleCardView::SingleCardView(QWidget* parent) : ClickView(parent)
{
    setAccessibleName(CardPainter::accessibleText(nullptr));
}

void SingleCardView::setCard(std::shared_ptr<tessaly::Card> card)
{
    const bool dissolved = card && card->isDisolved;
    const bool same = card == card_ || (card && card_ && *card == *card_ && card->isPublic == card_->isPublic);
    card_ = std::move(card);
    if (same && dissolved == shownDissolved_)
        return;
    shownDissolved_ = dissolved;
    nameForScreenReaders(this, CardPainter::accessibleText(card_.get()));
    update();
}

void SingleCardView::setSelected(bool selected)
{
    if (selected == isSelected_)
        return;
    isSelected_ = selected;
    update();
}

bool SingleCardView::isVeiled() const
{
    return isSelected_ || (card_ && card_->isDisolved);
}

void SingleCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CardLook look;
    look.radius = 4;
    look.veil = isVeiled() ? CardPainter::tableVeil : 0;
    CardPainter::paint(painter, QRectF(rect()), card_.get(), look);
}

} // namespace varnel
