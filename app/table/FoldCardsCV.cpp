#include "app/table/FoldCardsCV.h"

#include "app/controls/FadePicture.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/PaintedItem.h"
#include "app/controls/TextItem.h"
#include "app/table/BettingView.h"
#include "app/table/CardPainter.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"

#include <QPainter>

#include <memory>
#include <optional>

namespace varnel {

// One card of the hand. Its place is the card's cell in whole pixels,
// reaching up for a public card, as the hand's cards have always stood (a
// card fitted to a fractional place would come out smaller), cut at the
// hand's place.
class FoldCardsCV::CardItem final : public PaintedItem {
public:
    void setCard(std::shared_ptr<tessaly::Card> card)
    {
        // Every table event gives the hand again: the same card with the
        // same marks is not drawn again.
        const Look look = lookOf(card.get());
        card_ = std::move(card);
        if (look == look_)
            return;
        look_ = look;
        setAccessibleName(CardPainter::accessibleText(card_.get()));
        changed();
    }

    void localize() override { setAccessibleName(CardPainter::accessibleText(card_.get())); }

    void setCell(const QRect& cell, const QRect& hand)
    {
        const QRectF shown(cell & hand);
        const bool redrawn = cell != cell_ && shown == rect();
        cell_ = cell;
        setRect(shown);
        if (redrawn)
            changed();
    }

    void paint(QPainter& painter) const override
    {
        painter.setClipRect(rect(), Qt::IntersectClip);
        CardPainter::paintListed(painter, QRectF(cell_).adjusted(0, CardPainter::listedLift, 0, 0), card_.get());
    }

private:
    // What the painter draws of a card; the engine may change the marks of
    // a card it has given before.
    struct Look {
        bool known = false;
        int name = 0;
        int type = 0;
        bool isPublic = false;
        bool dissolved = false;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const tessaly::Card* card)
    {
        if (!card)
            return {};
        return {true, int(card->name), int(card->type), card->isPublic, card->isDisolved};
    }

    std::shared_ptr<tessaly::Card> card_;
    std::optional<Look> look_;
    QRect cell_;
};

FoldCardsCV::FoldCardsCV(ItemCanvas& surface, QObject* parent) : QObject(parent), surface_(&surface)
{
    layout_.preferredSize = QSizeF(42.5, 85);
    auto label = std::make_unique<TextItem>(tessaly::Skin::shared().config().colors.textColor, Qt::AlignCenter);
    label->setFont(tessaly::Fonts::customFont(14.4));
    label->setBox(QColor(0, 0, 0, 204), 10);
    label->setZ(SurfaceLayer::foldedHandBadge);
    label->setVisible(false);
    label_ = surface.add(std::move(label));
}

FoldCardsCV::~FoldCardsCV()
{
    // A surface gone first has taken its items with it.
    if (!surface_)
        return;
    surface_->remove(label_);
    for (CardItem* card : std::as_const(cardItems_))
        surface_->remove(card);
}

QList<PaintedItem*> FoldCardsCV::cardItems() const
{
    QList<PaintedItem*> items;
    for (qsizetype i = 0; i < cards_.size() && i < cardItems_.size(); ++i)
        items.append(cardItems_.at(i));
    return items;
}

void FoldCardsCV::setPlace(const QRect& place)
{
    if (place == place_ || !surface_)
        return;
    place_ = place;
    label_->setRect(QRectF(place_.topLeft(), QSizeF(70, 30)));
    placeCards();
}

void FoldCardsCV::placeCards()
{
    for (int i = 0; i < cardItems_.size(); ++i) {
        const QRectF item = layout_.itemRect(i, place_.height()).translated(place_.topLeft());
        cardItems_.at(i)->setCell(item.adjusted(0, -CardPainter::listedLift, 0, 0).toAlignedRect(), place_);
    }
}

tessaly::CardList FoldCardsCV::itemsFor(const tessaly::ActiveTableModel* tableData)
{
    if (!tableData || !tableData->info || !tableData->info->imPlaying())
        return {};
    // The hand as dealt: a card the server kept face down shows the card
    // back in its place (the snapshot's own list of the user's cards drops
    // a hand with such a card altogether).
    const tessaly::Player* me = tableData->info->myPlayer();
    return me && me->cards ? *me->cards : tessaly::CardList{};
}

void FoldCardsCV::update(const tessaly::ActiveTableModel* tableData)
{
    if (!surface_)
        return;
    folded_ = tableData && !tableData->isReplayerTable() && tableData->imFolded();
    // A hand still in play makes no items here.
    setCards(folded_ ? itemsFor(tableData) : tessaly::CardList{});
    apply();
}

void FoldCardsCV::setCards(const tessaly::CardList& cards)
{
    cards_ = cards;
    while (cardItems_.size() < cards_.size()) {
        auto made = std::make_unique<CardItem>();
        made->setZ(SurfaceLayer::foldedHand);
        made->setVisible(false);
        cardItems_.append(surface_->add(std::move(made)));
    }
    for (int i = 0; i < cards_.size(); ++i)
        cardItems_.at(i)->setCard(cards_.at(i));
    placeCards();
}

void FoldCardsCV::showAfter(BettingView* bar)
{
    if (bar_) {
        disconnect(bar_, nullptr, this, nullptr);
        disconnect(bar_->fade(), nullptr, this, nullptr);
    }
    bar_ = bar;
    if (bar_) {
        connect(bar_, &BettingView::visibleChanged, this, &FoldCardsCV::apply);
        // The picture fades out on the table surface, no widget of its own.
        connect(bar_->fade(), &FadePicture::drawnChanged, this, &FoldCardsCV::apply);
    }
    apply();
}

void FoldCardsCV::apply()
{
    if (!surface_)
        return;
    // The bar's place is taken while the bar or its fading picture shows.
    shown_ = folded_ && !(bar_ && (bar_->isVisible() || bar_->fade()->isDrawn()));
    // Named at each change, so a language chosen meanwhile names it.
    label_->setText(tessaly::clean(QStringLiteral("TEXT.FOLDED")));
    // Heard as the hand it heads.
    label_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.FOLDEDHAND")));
    label_->setVisible(shown_);
    for (int i = 0; i < cardItems_.size(); ++i)
        cardItems_.at(i)->setVisible(shown_ && i < cards_.size());
}

} // namespace varnel
