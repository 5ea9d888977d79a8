#include "app/table/PlayerCardContainer.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/ViewChanges.h"
#include "app/table/CardPainter.h"
#include "app/table/SingleCardView.h"

#include <QPointer>

#include <algorithm>

namespace varnel {

namespace {

const char* const moveName = "varnel-card-move";

void stopMove(QWidget* view)
{
    for (ClockAnimation* running : view->findChildren<ClockAnimation*>(QString::fromLatin1(moveName), Qt::FindDirectChildrenOnly))
        running->stop();
}

} // namespace

PlayerCardContainer::PlayerCardContainer(QWidget* parent) : BaseView(parent)
{
    setAccessibleName(QStringLiteral("Hole cards"));
}

QRectF PlayerCardContainer::cardFrame(int index, qreal cardHeight, qreal aspect, bool isPublic, bool selected)
{
    const qreal width = aspect * cardHeight;
    qreal top = cardHeight / 3;
    if (isPublic)
        top = cardHeight / 5;
    else if (selected)
        top = 0;
    return {index * width * 0.5, top, width, cardHeight};
}

void PlayerCardContainer::setCardArea(const QRectF& area)
{
    if (area == area_)
        return;
    area_ = area;
    setGeometry(QRectF(area.topLeft(), QSizeF(area.width(), area.height() * 4 / 3)).toAlignedRect());
    for (int i = 0; i < cards_.size(); ++i)
        place(views_.at(i), i, false);
}

QList<PlayerCardContainer::Shown> PlayerCardContainer::shownOf(const tessaly::CardList& cards)
{
    QList<Shown> shown;
    shown.reserve(cards.size());
    for (const std::shared_ptr<tessaly::Card>& card : cards)
        shown.append({card.get(), card && card->isPublic, card && card->isDisolved});
    return shown;
}

bool PlayerCardContainer::setCards(const tessaly::CardList& cards)
{
    QList<Shown> shown = shownOf(cards);
    if (shown == shown_ && views_.size() >= cards.size())
        return false;
    shown_ = std::move(shown);
    cards_ = cards;
    showCards();
    return true;
}

void PlayerCardContainer::showCards()
{
    while (views_.size() < cards_.size()) {
        views_.append(new SingleCardView(this));
    }
    for (int i = 0; i < views_.size(); ++i) {
        SingleCardView* view = views_.at(i);
        if (i >= cards_.size()) {
            view->hide();
            view->onClick = nullptr;
            continue;
        }
        view->setTag(i + 1);
        view->setCard(cards_.at(i));
        view->setSelected(selectedIndexes_.contains(i));
        if (selectionEnabled_) {
            QPointer<PlayerCardContainer> self(this);
            view->onClick = [self](int tag) {
                if (self)
                    self->cardClicked(tag);
            };
            view->setFocusPolicy(Qt::TabFocus);
        } else {
            view->onClick = nullptr;
            view->setFocusPolicy(Qt::NoFocus);
        }
        place(view, i, false);
        view->show();
    }
}

void PlayerCardContainer::setSelectionEnabled(bool enabled)
{
    if (enabled == selectionEnabled_)
        return;
    selectionEnabled_ = enabled;
    // Hands the click handler to the views (or takes it away).
    showCards();
    if (!enabled)
        setSelectedIndexes({});
}

void PlayerCardContainer::setSelectedIndexes(const QList<int>& indexes)
{
    selectedIndexes_ = indexes;
    refreshSelection();
    if (cardSelectionChange) {
        const auto report = cardSelectionChange;
        report(selectedIndexes_);
    }
}

void PlayerCardContainer::refreshSelection()
{
    for (int i = 0; i < cards_.size(); ++i) {
        views_.at(i)->setSelected(selectedIndexes_.contains(i));
        place(views_.at(i), i, true);
    }
}

std::optional<qreal> PlayerCardContainer::shownTop() const
{
    if (cards_.isEmpty() || area_.isEmpty())
        return std::nullopt;
    qreal top = area_.bottom();
    for (int i = 0; i < cards_.size(); ++i) {
        const bool isPublic = cards_.at(i) && cards_.at(i)->isPublic;
        top = std::min(top, area_.top() + cardFrame(i, area_.height(), 1, isPublic, selectedIndexes_.contains(i)).top());
    }
    return top;
}

QList<SingleCardView*> PlayerCardContainer::cardViews() const
{
    return views_.mid(0, cards_.size());
}

void PlayerCardContainer::cardClicked(int tag)
{
    const int position = tag - 1;
    if (position < 0 || position >= cards_.size())
        return;
    QList<int> selection = selectedIndexes_;
    if (selection.contains(position))
        selection.removeOne(position);
    else
        selection.append(position);
    setSelectedIndexes(selection);
}

void PlayerCardContainer::place(SingleCardView* view, int index, bool animated)
{
    const qreal aspect = CardPainter::aspect(cards_.at(index).get(), CardLook::Face::normal);
    // A card without a picture keeps where it was.
    if (aspect <= 0 || area_.isEmpty())
        return;
    const std::shared_ptr<tessaly::Card>& card = cards_.at(index);
    const QRect target =
        cardFrame(index, area_.height(), aspect, card && card->isPublic, selectedIndexes_.contains(index)).toAlignedRect();
    stopMove(view);
    if (!animated || view->geometry() == target || !view->isVisible()) {
        placeView(view, target);
        return;
    }
    auto* move = new ClockAnimation(view, "geometry", view->geometry(), target, moveMs, ViewAnimation::easeInEaseOut());
    move->setObjectName(QString::fromLatin1(moveName));
    move->start();
}

} // namespace varnel
