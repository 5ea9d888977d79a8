/*
 * Paints a single card in a widget that reaches publicLift above its item: setItemRect() adds that
 * strip and paintEvent() takes it off again, so the two must change together. The setters only
 * store, so updateCard() has to follow them.
 */
#include "app/table/PlayerCardCell.h"

#include "app/controls/ViewChanges.h"

#include "app/table/CardPainter.h"

#include <QPainter>

namespace varnel {

PlayerCardCell::PlayerCardCell(QWidget* parent) : BaseView(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlayerCardCell::updateCard()
{
    nameForScreenReaders(this, CardPainter::accessibleText(card_.get()));
    update();
}

void PlayerCardCell::setItemRect(const QRectF& item)
{
    setGeometry(item.adjusted(0, -publicLift, 0, 0).toAlignedRect());
}

void PlayerCardCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CardPainter::paintListed(painter, QRectF(rect()).adjusted(0, publicLift, 0, 0), card_.get(), useBigCards_);
}

} // namespace varnel
