#include "app/table/PokerPlayerCell.h"

#include "app/controls/ContainerLabelView.h"
#include "app/controls/FillingImage.h"
#include "app/controls/FittingImage.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewChanges.h"
#include "app/controls/ViewLayer.h"
#include "app/table/BountyLabel.h"
#include "app/table/CardPainter.h"
#include "app/table/ChatBubble.h"
#include "app/table/PlayerCardContainer.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace varnel {

using tessaly::HorizontalPlayerSide;

namespace {

std::optional<QPixmap> themedPixmap(std::optional<QImage> (*accessor)())
{
    return SkinImages::pixmap(accessor());
}

// Qt reads a tool tip that looks like markup as rich text: a server's name
// is shown as written.
QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()) : text;
}

QColor inkColour(SeatContent::Ink ink)
{
    switch (ink) {
    case SeatContent::Ink::white: return Qt::white;
    case SeatContent::Ink::accent: return tessaly::Colors::accentText();
    case SeatContent::Ink::text: break;
    }
    return tessaly::Skin::shared().config().colors.textColor;
}

} // namespace

PokerPlayerCell::PokerPlayerCell(tessaly::CellPosition cell, QWidget* surface)
    : BaseView(surface), cellPosition_(cell), avatar_(new AspectFillImage(this))
{
    setTag(tessaly::rawValue(cell));
    setFocusPolicy(Qt::TabFocus);
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ViewLayer::of(avatar_).setClipsToBounds(true);
    // What stands outside the seat belongs to the surface, so it is never
    // cut off at the seat's edge.
    dealer_ = new AspectFitImage(themedPixmap(&tessaly::ThemedImages::macDealer), surface);
    note_ = new AspectFitImage(themedPixmap(&tessaly::ThemedImages::note), surface);
    bounty_ = new BountyLabel(surface);
    drawCounts_ = new ContainerLabelView(surface);
    drawCounts_->setObjectName(QStringLiteral("drawCounts%1").arg(tessaly::rawValue(cell)));
    drawCounts_->setAttribute(Qt::WA_TransparentForMouseEvents);
    drawCounts_->setCellFont(tessaly::Fonts::customFont(SeatInside::pointSize(size_)));
    drawCounts_->hide();
    // The table surface paints the bubble and the cards: the cards stand on
    // the seat's top edge, behind it.
    auto* canvas = static_cast<ItemCanvas*>(surface);
    bubble_ = canvas->add(std::make_unique<ChatBubble>());
    cards_ = new PlayerCardContainer(canvas, tessaly::rawValue(cell));
    cards_->setObjectName(QStringLiteral("holeCards%1").arg(tessaly::rawValue(cell)));
    cards_->setVisible(false);
    for (QWidget* part : {static_cast<QWidget*>(dealer_.data()), static_cast<QWidget*>(note_.data())}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->hide();
    }
    dealer_->setAccessibleName(QStringLiteral("Dealer"));
    updateAvatar();
}

PokerPlayerCell::~PokerPlayerCell()
{
    // The outside parts are the surface's children; they go with the seat.
    delete dealer_.data();
    delete note_.data();
    delete bounty_.data();
    delete drawCounts_.data();
    // The bubble is the surface's item: it goes with the surface.
    if (cards_) {
        cards_->cardSelectionChange = nullptr;
        delete cards_.data();
    }
}

BountyLabel* PokerPlayerCell::bountyLabel() const { return bounty_; }
ContainerLabelView* PokerPlayerCell::drawCountsView() const { return drawCounts_; }
ChatBubble* PokerPlayerCell::chatBubble() const { return bubble_; }
PlayerCardContainer* PokerPlayerCell::cardsView() const { return cards_; }
AspectFitImage* PokerPlayerCell::dealerButton() const { return dealer_; }
AspectFitImage* PokerPlayerCell::noteIcon() const { return note_; }

void PokerPlayerCell::setGameSize(MacGameSize size)
{
    if (size == size_)
        return;
    size_ = size;
    bounty_->setTextFont(tessaly::Fonts::customBoldFont(SeatInside::pointSize(size_)));
    drawCounts_->setCellFont(tessaly::Fonts::customFont(SeatInside::pointSize(size_)));
    updateDrawCounts();
    update();
    placeOutsideParts();
}

void PokerPlayerCell::setSide(std::optional<HorizontalPlayerSide> side)
{
    // A seat without a side keeps its layout.
    if (!side || side == side_)
        return;
    side_ = side;
    update();
    placeOutsideParts();
}

void PokerPlayerCell::setContent(const SeatContent& content)
{
    // Every table event refreshes every seat: one that shows the same draws
    // nothing again.
    if (content == content_ && contentSet_)
        return;
    const bool countsChanged = !contentSet_ || content.drawCounts != content_.drawCounts ||
                               content.drawCountsActive != content_.drawCountsActive;
    // A player's words leave with him: the next one to sit here starts
    // without a bubble.
    if (content.playerID != content_.playerID)
        bubble_->clearMessage();
    contentSet_ = true;
    content_ = content;
    nameForScreenReaders(this, SeatContent::accessibleText(content_));
    // The seat and its avatar; nothing for a free seat, so no name stays
    // behind once its player has gone.
    setToolTip(plainToolTip(content_.toolTip));
    avatar_->setToolTip(toolTip());
    if (countsChanged)
        updateDrawCounts();
    dealer_->setVisible(seatVisible_ && content_.dealer && !content_.isEmpty);
    note_->setVisible(seatVisible_ && content_.note && !content_.isEmpty);
    if (content_.note)
        note_->setImage(SkinImages::named(content_.noteImage));
    if (content_.isEmpty) {
        bounty_->hide();
        secondsToPlay_ = 0;
    }
    updateAvatar();
    updateCardsVisibility();
    placeOutsideParts();
    update();
}

void PokerPlayerCell::setCards(const std::optional<tessaly::CardList>& cards)
{
    const tessaly::CardList shown = cards && !content_.isEmpty ? *cards : tessaly::CardList{};
    // In place: the same card objects may carry new marks (dissolved).
    if (!cards_->setCards(shown))
        return;
    updateCardsVisibility();
    placeOutsideParts();
}

void PokerPlayerCell::setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange)
{
    cards_->setSelectionEnabled(enabled);
    cards_->cardSelectionChange = std::move(onChange);
}

bool PokerPlayerCell::cardsShown() const
{
    return cards_ && seatVisible_ && content_.showCards && !content_.isEmpty && !cards_->cards().isEmpty();
}

void PokerPlayerCell::updateCardsVisibility()
{
    if (cards_)
        cards_->setVisible(cardsShown());
}

void PokerPlayerCell::updateDrawCounts()
{
    QList<int> counts;
    for (const qint64 count : std::as_const(content_.drawCounts))
        counts << int(std::clamp<qint64>(count, 0, 99));
    drawCounts_->setValues(counts);
    drawCounts_->setActiveIndex(content_.drawCountsActive);
    drawCounts_->reloadLabels();
    drawCounts_->setVisible(seatVisible_ && !content_.isEmpty && !counts.isEmpty());
    // The counts' text and a point per count; kept, as the seat is laid out
    // on every step of a turn's clock.
    QStringList texts;
    for (const int count : std::as_const(counts))
        texts << QString::number(count);
    const qreal points = SeatInside::pointSize(size_);
    const QFontMetricsF metrics(tessaly::Fonts::customFont(points));
    drawCountsWidth_ = texts.isEmpty() ? 0 : points * qreal(texts.size()) + metrics.horizontalAdvance(texts.join(u' '));
}

void PokerPlayerCell::setHovered(bool hovered)
{
    if (hovered == isHovered_)
        return;
    isHovered_ = hovered;
    update();
}

void PokerPlayerCell::updateTimeBankLine()
{
    // An empty seat draws no bar.
    const QRectF line = content_.isEmpty ? QRectF() : parts().timeBank;
    if (line == shownTimeBank_)
        return;
    // Both rects: the bar shrinks, and it leaves its place when hidden.
    update(shownTimeBank_.united(line).toAlignedRect().adjusted(-1, -1, 1, 1));
    shownTimeBank_ = line;
}

void PokerPlayerCell::setBounty(qint64 amount, const std::optional<tessaly::Currency>& currency)
{
    if (!currency || amount == 0 || content_.isEmpty || !seatVisible_) {
        bounty_->hide();
        return;
    }
    bounty_->setBounty(amount, *currency);
    placeOutsideParts();
}

void PokerPlayerCell::showChatMessage(const QString& message)
{
    bubble_->setMessage(message);
    placeOutsideParts();
}

SeatInside::Parts PokerPlayerCell::parts() const
{
    SeatInside::Input in;
    in.size = size_;
    in.seat = size();
    in.side = side_;
    in.hasName = !content_.isEmpty && !content_.name.isEmpty();
    in.hasProMark = content_.proMark;
    in.bountyWidth = bounty_ ? bounty_->preferredWidth() : 0;
    in.drawCountsWidth = drawCountsWidth_;
    in.secondsToPlay = secondsToPlay_;
    in.totalTimebankTime = totalTimebankTime_;
    return SeatInside::layout(in);
}

std::optional<QRect> PokerPlayerCell::cardsGeometry(int cardCount) const
{
    SeatInside::Input in;
    in.size = size_;
    in.seat = size();
    in.side = side_;
    in.cardCount = cardCount;
    in.cardAspect = CardPainter::backAspect();
    if (in.cardAspect <= 0)
        return std::nullopt;
    const auto cards = SeatInside::layout(in).cards;
    if (!cards)
        return std::nullopt;
    return cards->translated(pos()).toAlignedRect();
}

void PokerPlayerCell::placeOutsideParts()
{
    if (!dealer_)
        return;
    const SeatInside::Parts p = parts();
    const QPoint origin = pos();
    placeView(dealer_, p.dealer.translated(origin).toAlignedRect());
    if (const auto cards = cards_ ? cardsGeometry(int(cards_->cards().size())) : std::nullopt)
        cards_->setCardArea(QRectF(*cards));
    placeView(note_, p.note.translated(origin).toAlignedRect());
    placeView(bounty_, p.bounty.translated(origin).toAlignedRect());
    placeView(drawCounts_, p.drawCounts.translated(origin).toAlignedRect());
    if (bubble_->lastMessage()) {
        std::optional<qreal> cardsTop;
        if (const auto top = cardsShown() ? cards_->shownTop() : std::nullopt)
            cardsTop = *top - origin.y();
        const QRectF bubble =
            SeatInside::chatBubble(p.avatar, height(), ChatBubble::sizeFor(*bubble_->lastMessage()), cardsTop);
        bubble_->setRect(QRectF(bubble.translated(origin).toAlignedRect()));
    }
    ViewLayer::of(avatar_).setCornerRadius(p.avatarRadius);
    placeView(avatar_, p.avatar.toAlignedRect());
}

void PokerPlayerCell::setSeatVisible(bool visible)
{
    seatVisible_ = visible;
    setVisible(visible);
    dealer_->setVisible(visible && content_.dealer && !content_.isEmpty);
    note_->setVisible(visible && content_.note && !content_.isEmpty);
    updateCardsVisibility();
    drawCounts_->setVisible(visible && !content_.isEmpty && !drawCounts_->values().isEmpty());
    if (!visible) {
        bounty_->hide();
        bubble_->setVisible(false);
    } else if (bubble_->lastMessage()) {
        bubble_->setVisible(true);
    }
}

void PokerPlayerCell::updateAvatar()
{
    QString wanted;
    switch (content_.avatar) {
    case SeatContent::Avatar::player: wanted = QStringLiteral("player:") + content_.avatarName; break;
    case SeatContent::Avatar::defaultAvatar: wanted = QStringLiteral("default"); break;
    case SeatContent::Avatar::takeASeat: wanted = QStringLiteral("takeASeat"); break;
    }
    if (wanted == shownAvatar_)
        return;
    shownAvatar_ = wanted;
    switch (content_.avatar) {
    case SeatContent::Avatar::player:
        avatar_->loadAvatar(content_.avatarName);
        break;
    case SeatContent::Avatar::defaultAvatar:
        avatar_->setImage(themedPixmap(&tessaly::ThemedImages::defaultAvatar));
        break;
    case SeatContent::Avatar::takeASeat:
        avatar_->setImage(themedPixmap(&tessaly::ThemedImages::macAvatarTakeASeat));
        break;
    }
}

QPixmap PokerPlayerCell::scaled(const QString& name, const QSize& size, Qt::AspectRatioMode mode) const
{
    return SkinImages::scaled(name, QSizeF(size), devicePixelRatioF(), mode);
}

void PokerPlayerCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const SeatInside::Parts p = parts();
    shownTimeBank_ = content_.isEmpty ? QRectF() : p.timeBank;
    const bool isLeft = side_ == HorizontalPlayerSide::Left;

    QString frame = content_.frameImage;
    if (content_.isEmpty && isHovered_)
        frame = tessaly::ThemedImages::macPlayerFrameActiveName().value_or(frame);
    if (const auto source = SkinImages::named(frame)) {
        // Wide frames stretch over the seat (mirrored on the right half);
        // a square take-a-seat picture stands in the avatar's place.
        if (source->width() >= 1.5 * source->height()) {
            const QPixmap picture = scaled(frame, p.frame.size().toSize(), Qt::IgnoreAspectRatio);
            painter.save();
            if (!isLeft && side_) {
                painter.translate(width(), 0);
                painter.scale(-1, 1);
            }
            painter.drawPixmap(p.frame.topLeft(), picture);
            painter.restore();
        } else {
            const QRectF place = p.avatar.adjusted(-2, -2, 2, 2);
            painter.drawPixmap(place.topLeft(), scaled(frame, place.size().toSize(), Qt::KeepAspectRatio));
        }
    }

    const qreal points = SeatInside::pointSize(size_);
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    if (content_.isEmpty) {
        painter.setFont(tessaly::Fonts::customFont(points));
        painter.setPen(skin.hasWhiteDesign ? skin.colors.navigationSolid : skin.colors.textColor);
        painter.drawText(p.name, Qt::AlignCenter | Qt::TextWordWrap, content_.name);
        return;
    }

    const QFont font = tessaly::Fonts::customFont(points);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(p.name, content_.nameAlignment | Qt::AlignVCenter,
                     shownName_.elided(content_.name, font, p.name.width()));
    painter.setPen(inkColour(content_.detailInk));
    if (content_.detailWraps) {
        painter.drawText(p.detail.adjusted(0, 0, 0, p.detail.height()), content_.detailAlignment | Qt::TextWordWrap,
                         content_.detail);
    } else {
        painter.drawText(p.detail, content_.detailAlignment | Qt::AlignVCenter,
                         shownDetail_.elided(content_.detail, font, p.detail.width()));
    }

    if (content_.proMark) {
        if (const auto mark = themedPixmap(&tessaly::ThemedImages::macProMark))
            painter.drawPixmap(p.proMark, *mark, mark->rect());
    }
    if (content_.rock) {
        // The rock mark sits on the avatar's upper outer corner.
        const qreal side = 0.35 * height();
        const QRectF rock(isLeft ? p.avatar.right() - side / 2 : p.avatar.left() - side / 2, p.avatar.top(), side, side);
        if (const auto image = themedPixmap(&tessaly::ThemedImages::rock))
            painter.drawPixmap(rock, *image, image->rect());
    }
    if (!p.timeBank.isEmpty()) {
        const qreal radius = skin.hasCornerRadius ? 1.8 : 0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(p.timeBank, radius, radius);
    }
}

void PokerPlayerCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (onClick)
        onClick();
}

void PokerPlayerCell::keyPressEvent(QKeyEvent* event)
{
    // A seat taken with the keyboard is taken as with a click.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        if (onClick)
            onClick();
        return;
    }
    BaseView::keyPressEvent(event);
}

void PokerPlayerCell::enterEvent(QEnterEvent* event)
{
    BaseView::enterEvent(event);
    setHovered(true);
}

void PokerPlayerCell::leaveEvent(QEvent* event)
{
    BaseView::leaveEvent(event);
    setHovered(false);
}

void PokerPlayerCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    placeOutsideParts();
}

void PokerPlayerCell::moveEvent(QMoveEvent* event)
{
    BaseView::moveEvent(event);
    placeOutsideParts();
}

} // namespace varnel
