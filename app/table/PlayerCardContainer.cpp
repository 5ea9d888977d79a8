/*
 * Keeps a row of half-overlapping card items on a shared surface in step with a list of cards and
 * a selection. setCards() compares the new list with what was last shown; on a change, showCards()
 * makes, fills or hides items and place() puts them at the rectangles from cardFrame(). A click
 * runs through cardClicked() to setSelectedIndexes(), which moves the cards and then reports. The
 * surface owns the items, while views_ holds bare pointers that viewGone() drops when an item
 * goes.
 */
#include "app/table/PlayerCardContainer.h"

#include "app/controls/ClockAnimation.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/ViewAnimation.h"
#include "app/table/CardPainter.h"
#include "app/table/SingleCardView.h"
#include "app/table/SurfaceLayer.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace varnel {

namespace {

QString moveName(int index) { return QStringLiteral("varnel-card-move-%1").arg(index); }

} // namespace

PlayerCardContainer::PlayerCardContainer(ItemCanvas* surface, int position)
    : QObject(surface), surface_(surface), position_(position), z_(SurfaceLayer::holeCards(position))
{
}

PlayerCardContainer::~PlayerCardContainer()
{
    // A card still here is still the surface's: the surface stays, the
    // cards go. (A surface going first has deleted them and said so.)
    const QList<SingleCardView*> views = std::exchange(views_, {});
    for (SingleCardView* view : views) {
        // Cleared before remove(), so the card no longer points at a container halfway through its
        // destruction.
        view->owner_ = nullptr;
        if (ItemCanvas* canvas = view->canvas())
            canvas->remove(view);
    }
}

void PlayerCardContainer::viewGone(SingleCardView* view)
{
    const qsizetype index = views_.indexOf(view);
    if (index < 0)
        return;
    // The move's step function holds the bare view pointer, so the move is stopped before that
    // pointer is dropped.
    stopMove(int(index));
    views_.removeAt(index);
}

QRectF PlayerCardContainer::cardFrame(int index, qreal cardHeight, qreal aspect, bool isPublic, bool selected)
{
    const qreal width = aspect * cardHeight;
    // Public is tested first, so a public card stays at a fifth even when selected. For cards 60
    // high the tops are 20 normally, 12 when public and 0 when selected.
    qreal top = cardHeight / 3;
    if (isPublic)
        top = cardHeight / 5;
    else if (selected)
        top = 0;
    return {index * width * 0.5, top, width, cardHeight};
}

void PlayerCardContainer::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    // A card on its way goes on moving while hidden, so it is in its place
    // when shown again.
    for (int i = 0; i < views_.size(); ++i)
        views_.at(i)->setVisible(visible && i < cards_.size());
}

void PlayerCardContainer::setCardArea(const QRectF& area)
{
    if (area == area_)
        return;
    area_ = area;
    // Whole pixels, as the cards have always stood.
    place_ = QRectF(area.topLeft(), QSizeF(area.width(), area.height() * 4 / 3)).toAlignedRect();
    for (int i = 0; i < cards_.size(); ++i)
        place(i, false);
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
    // The old marks are kept apart in shown_, because cards_ shares the card objects and would
    // already carry a mark changed in place. The second test lets an unchanged list through when
    // there are too few items to show it.
    if (shown == shown_ && views_.size() >= cards.size())
        return false;
    shown_ = std::move(shown);
    cards_ = cards;
    showCards();
    return true;
}

void PlayerCardContainer::setOwn(bool own)
{
    if (own == own_)
        return;
    own_ = own;
    z_ = own ? SurfaceLayer::ownHoleCards : SurfaceLayer::holeCards(position_);
    for (SingleCardView* view : std::as_const(views_)) {
        view->setZ(z_);
        view->setOwn(own_);
    }
}

void PlayerCardContainer::showCards()
{
    while (surface_ && views_.size() < cards_.size()) {
        auto made = std::make_unique<SingleCardView>(this);
        made->setZ(z_);
        made->setVisible(false);
        made->setOwn(own_);
        made->setAccessibleParent(seat_);
        made->setTabAnchor(seat_);
        views_.append(surface_->add(std::move(made)));
    }
    for (int i = 0; i < views_.size(); ++i) {
        SingleCardView* view = views_.at(i);
        if (i >= cards_.size()) {
            // A spare stays in views_ for a later, longer list, but must neither move on nor take
            // a press meanwhile.
            stopMove(i);
            view->setVisible(false);
            view->setPressAction(nullptr);
            continue;
        }
        view->setCard(cards_.at(i));
        view->setSelected(selectedIndexes_.contains(i));
        view->setCheckable(selectionEnabled_);
        if (selectionEnabled_) {
            // The surface owns the card and its action, so the action checks that this container
            // still exists.
            QPointer<PlayerCardContainer> self(this);
            view->setPressAction([self, i] {
                if (self)
                    self->cardClicked(i);
            });
        } else {
            view->setPressAction(nullptr);
        }
        place(i, false);
        view->setVisible(visible_);
    }
}

void PlayerCardContainer::setSelectionEnabled(bool enabled)
{
    if (enabled == selectionEnabled_)
        return;
    selectionEnabled_ = enabled;
    // Gives the cards their press action (or takes it away).
    showCards();
    // Comes after showCards(), which still placed the selected cards as raised, so they glide down
    // from there.
    if (!enabled)
        setSelectedIndexes({});
}

void PlayerCardContainer::setSelectedIndexes(const QList<int>& indexes)
{
    selectedIndexes_ = indexes;
    refreshSelection();
    if (cardSelectionChange) {
        // Calling a copy keeps the function alive even if the callback replaces
        // cardSelectionChange while it runs.
        const auto report = cardSelectionChange;
        report(selectedIndexes_);
    }
}

void PlayerCardContainer::refreshSelection()
{
    for (int i = 0; i < cards_.size() && i < views_.size(); ++i) {
        views_.at(i)->setSelected(selectedIndexes_.contains(i));
        place(i, true);
    }
}

std::optional<qreal> PlayerCardContainer::shownTop() const
{
    if (cards_.isEmpty() || area_.isEmpty())
        return std::nullopt;
    // Where place() puts them: on whole pixels from the place's top.
    qreal top = area_.bottom();
    for (int i = 0; i < cards_.size(); ++i) {
        const bool isPublic = cards_.at(i) && cards_.at(i)->isPublic;
        // Only the top counts, so an aspect of 1 will do. This is where the cards are headed, even
        // in the middle of a move: with an area 60 high starting at 100, a normal card gives 120
        // and a selected one 100.
        const QRect frame = cardFrame(i, area_.height(), 1, isPublic, selectedIndexes_.contains(i)).toAlignedRect();
        top = std::min(top, qreal(place_.top() + frame.top()));
    }
    return top;
}

QList<SingleCardView*> PlayerCardContainer::cardViews() const
{
    return views_.mid(0, cards_.size());
}

void PlayerCardContainer::cardClicked(int index)
{
    if (index < 0 || index >= cards_.size())
        return;
    QList<int> selection = selectedIndexes_;
    // Clicks on 2, 0 and 2 again leave only 0 selected.
    if (selection.contains(index))
        selection.removeOne(index);
    else
        selection.append(index);
    setSelectedIndexes(selection);
}

void PlayerCardContainer::stopMove(int index)
{
    for (ClockAnimation* running : findChildren<ClockAnimation*>(moveName(index), Qt::FindDirectChildrenOnly))
        running->stop();
}

void PlayerCardContainer::place(int index, bool animated)
{
    if (index >= views_.size())
        return;
    const std::shared_ptr<tessaly::Card>& card = cards_.at(index);
    const qreal aspect = CardPainter::aspect(card.get(), CardLook::Face::normal);
    // A card without a picture keeps where it was.
    if (aspect <= 0 || area_.isEmpty())
        return;
    SingleCardView* view = views_.at(index);
    // toAlignedRect() rounds outwards: at height 60 and aspect 0.75, card 1 spans 22.5 to 67.5 and
    // becomes 22 to 68, one pixel wider than the picture's 45.
    const QRect target =
        cardFrame(index, area_.height(), aspect, card && card->isPublic, selectedIndexes_.contains(index))
            .toAlignedRect()
            .translated(place_.topLeft());
    // Stopped before the rectangle is read, so a card caught midway starts its next move from
    // where it stands and the old move no longer pulls at it.
    stopMove(index);
    view->setBounds(place_);
    const QRect from = view->rect().toAlignedRect();
    if (!animated || from == target || !view->isVisible()) {
        view->setRect(QRectF(target));
        return;
    }
    // Whole pixels on every step, as the cards always moved.
    auto* move = new ClockAnimation(
        this, [view](const QVariant& at) { view->setRect(QRectF(at.toRect())); }, from, target, moveMs,
        ViewAnimation::easeInEaseOut());
    // stopMove() finds the move by this name among the container's direct children.
    move->setObjectName(moveName(index));
    move->start();
}

} // namespace varnel
