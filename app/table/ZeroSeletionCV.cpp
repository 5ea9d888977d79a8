/*
 * Keeps a pool of card cells in step with a card list: setCards grows the pool, fills and shows
 * the cells in use, hides the rest, then places them. A resize places them again, because the
 * layout works from the height.
 */
#include "app/table/ZeroSeletionCV.h"

#include "app/table/PlayerCardCell.h"

namespace varnel {

ZeroSeletionCV::ZeroSeletionCV(QWidget* parent) : BaseView(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZeroSeletionCV::setCards(const tessaly::CardList& cards)
{
    cards_ = cards;
    while (cells_.size() < cards_.size())
        cells_.append(new PlayerCardCell(this));
    for (int i = 0; i < cells_.size(); ++i) {
        PlayerCardCell* cell = cells_.at(i);
        if (i >= cards_.size()) {
            cell->hide();
            continue;
        }
        // The flag is read here, so a change through setUseBigCards shows at the next setCards.
        cell->setUseBigCards(useBigCards_);
        cell->setCard(cards_.at(i));
        cell->updateCard();
        cell->show();
    }
    relayout();
}

void ZeroSeletionCV::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    relayout();
}

void ZeroSeletionCV::relayout()
{
    // Runs over the cards, not the cells: after five cards and then two, cells 2 to 4 are hidden
    // and need no place.
    for (int i = 0; i < cards_.size(); ++i)
        cells_.at(i)->setItemRect(layout_.itemRect(i, height()));
}

} // namespace varnel
