#include "app/table/PokerCardCell.h"

#include <QPainter>

namespace varnel {

namespace {

constexpr qreal cardWidthPerHeight = 0.7378;
constexpr qreal cardHeightPerWidth = 1.2716;
// The board's cells are 50 x 75 at scale 1; the view reaches as far above
// and below, where a public card or a run-out's cards stand.
constexpr qreal cellWidth = 50;
constexpr qreal cellHeight = 75;

CardLook lookOf(const tessaly::Card* card, CardLook::Face face, qreal radius)
{
    CardLook look;
    look.face = face;
    look.radius = radius;
    const bool dissolved = card && card->isDisolved;
    look.veil = dissolved ? CardPainter::tableVeil : 0;
    look.clip = dissolved;
    look.rabbit = card && card->isRabbitHunting;
    return look;
}

} // namespace

PokerCardCell::PokerCardCell()
{
    describe();
}

void PokerCardCell::setType(Type type)
{
    if (type == type_)
        return;
    type_ = type;
    changed();
}

void PokerCardCell::configure(std::shared_ptr<tessaly::Card> card)
{
    card_ = std::move(card);
    runItTwiceCard_.reset();
    isRunItTwice_ = false;
    redrawIfChanged();
}

void PokerCardCell::configure(std::shared_ptr<tessaly::Card> card, std::shared_ptr<tessaly::Card> runItTwiceCard)
{
    card_ = std::move(card);
    runItTwiceCard_ = std::move(runItTwiceCard);
    isRunItTwice_ = true;
    redrawIfChanged();
}

PokerCardCell::Drawn PokerCardCell::Drawn::of(const tessaly::Card* card)
{
    if (!card)
        return Drawn{};
    return {true, int(card->name), int(card->type), card->isPublic, card->isDisolved, card->isRabbitHunting};
}

void PokerCardCell::redrawIfChanged()
{
    // The board is set again at every refresh of the table: the same cards
    // with the same marks are not drawn again.
    const std::array<Drawn, 2> now{Drawn::of(card_.get()), Drawn::of(runItTwiceCard_.get())};
    if (drawn_ && drawn_->first == isRunItTwice_ && drawn_->second == now)
        return;
    drawn_ = std::make_pair(isRunItTwice_, now);
    describe();
    changed();
}

QRectF PokerCardCell::singleRect(const QSizeF& cell, bool isPublic, Type type)
{
    const qreal height = cell.height();
    const qreal width = cardWidthPerHeight * height;
    const qreal top = isPublic && type != Type::preview ? 20 * height / cellHeight : 0;
    return {(cell.width() - width) / 2, top, width, height};
}

std::pair<QRectF, QRectF> PokerCardCell::runItTwiceRects(const QSizeF& cell)
{
    const qreal width = cell.width() - 4;
    const qreal height = cardHeightPerWidth * width;
    const qreal middle = cell.height() / 2;
    return {QRectF(2, middle - 2 - height, width, height), QRectF(2, middle + 2, width, height)};
}

qreal PokerCardCell::radius(bool runItTwice, qreal scale)
{
    return (runItTwice ? 6 : 9) * scale;
}

void PokerCardCell::describe()
{
    QString text = card_ ? CardPainter::accessibleText(card_.get()) : QString();
    if (isRunItTwice_ && runItTwiceCard_)
        text += (text.isEmpty() ? QString() : QStringLiteral(", ")) + CardPainter::accessibleText(runItTwiceCard_.get());
    setAccessibleName(text);
}

void PokerCardCell::paint(QPainter& painter) const
{
    // Drawn as a view of its place drew itself: from its corner, in it.
    const QRectF place = rect();
    painter.translate(place.topLeft());
    painter.setClipRect(QRectF(QPointF(), place.size()), Qt::IntersectClip);
    const qreal scale = place.width() / cellWidth;
    const QSizeF cell(place.width(), cellHeight * scale);
    painter.translate(0, (place.height() - cell.height()) / 2);
    if (!isRunItTwice_) {
        if (card_)
            CardPainter::paint(painter, singleRect(cell, card_->isPublic, type_), card_.get(),
                               lookOf(card_.get(), type_, radius(false, scale)));
        return;
    }
    const auto [upper, lower] = runItTwiceRects(cell);
    // Both run-outs show the table-size faces; only the upper one is clipped
    // when dissolved.
    if (card_)
        CardPainter::paint(painter, upper, card_.get(), lookOf(card_.get(), Type::big, radius(true, scale)));
    if (runItTwiceCard_) {
        CardLook look = lookOf(runItTwiceCard_.get(), Type::big, radius(true, scale));
        look.clip = false;
        CardPainter::paint(painter, lower, runItTwiceCard_.get(), look);
    }
}

} // namespace varnel
