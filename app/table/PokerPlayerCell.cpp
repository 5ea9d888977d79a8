/*
 * Draws one seat of the table and keeps the items around it in step: dealer button, note, bounty,
 * draw counts, chat bubble and hole cards. Setters store a value, then ask for a repaint and call
 * placeOutsideParts() where the layout may change. Placement and paint() both take their places
 * from parts(), which hands the stored state to SeatInside::layout(). Layout works in the seat's
 * own coordinates, while the outside items stand in the surface's, so places are moved by the
 * seat's position. Content should be set before cards and bounty, as setCards() and setBounty()
 * show nothing on a seat whose content is empty.
 */
#include "app/table/PokerPlayerCell.h"

#include "app/controls/FillingImage.h"
#include "app/controls/ImageItem.h"
#include "app/controls/ItemCanvas.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewChanges.h"
#include "app/table/BountyLabel.h"
#include "app/table/CardPainter.h"
#include "app/table/ChatBubble.h"
#include "app/table/DrawCountsItem.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/SingleCardView.h"
#include "app/table/SeatFrame.h"
#include "app/table/SingleCardView.h"
#include "app/table/SurfaceLayer.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/ThemedImages.h"

#include <QFontMetricsF>
#include <QObject>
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
    // Text that needs escaping is wrapped in a paragraph tag, so the tool tip surely reads it as
    // rich text and turns the escapes back into the characters of the name. Other text goes
    // through untouched.
    return Qt::mightBeRichText(text) ? QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()) : text;
}

QColor inkColour(SeatContent::Ink ink)
{
    // The text ink leaves the switch and takes the skin's colour below. Colours are read at the
    // time of the call, so a new theme's ink also changes the key in textPicture().
    switch (ink) {
    case SeatContent::Ink::white: return Qt::white;
    case SeatContent::Ink::accent: return tessaly::Colors::accentText();
    case SeatContent::Ink::text: break;
    }
    return tessaly::Skin::shared().config().colors.textColor;
}

// Moves the part into the surface and hands back a raw pointer of its own type. The seat does not
// own what it gets here, so its destructor has to take the part off with remove().
template <class Part>
Part* addPart(ItemCanvas* surface, std::unique_ptr<Part> part)
{
    // What stands outside a seat lies over every seat.
    part->setZ(SurfaceLayer::seatOutside);
    return surface->add(std::move(part));
}

} // namespace

PokerPlayerCell::PokerPlayerCell(tessaly::CellPosition cell, ItemCanvas* surface)
    : surface_(surface),
      cellPosition_(cell),
      tag_(tessaly::rawValue(cell)),
      avatarLoads_(std::make_unique<QObject>()),
      dealer_(addPart(surface, std::make_unique<ImageItem>())),
      note_(addPart(surface, std::make_unique<ImageItem>())),
      bounty_(addPart(surface, std::make_unique<BountyLabel>())),
      drawCounts_(addPart(surface, std::make_unique<DrawCountsItem>()))
{
    setZ(SurfaceLayer::seat(tessaly::rawValue(cell)));
    // onClick is looked up when the press happens, so it may be set, replaced or left empty after
    // the seat is built.
    setPressAction([this] {
        if (onClick)
            onClick();
    });
    dealer_->setImage(themedPixmap(&tessaly::ThemedImages::macDealer));
    dealer_->setAccessibleName(tessaly::LocalizationKeys::readerDealer());
    note_->setImage(themedPixmap(&tessaly::ThemedImages::note));
    // There is no content yet; setContent() and setSeatVisible() decide later whether these two
    // show.
    for (PaintedItem* part : {static_cast<PaintedItem*>(dealer_), static_cast<PaintedItem*>(note_)})
        part->setVisible(false);
    // setGameSize() returns early for the size the seat starts with, so the counts need their font
    // from here.
    drawCounts_->setCellFont(tessaly::Fonts::customFont(SeatInside::pointSize(size_)));

    // The table surface paints the bubble and the cards: the cards stand on
    // the seat's top edge, behind it.
    bubble_ = surface->add(std::make_unique<ChatBubble>());
    // Unlike the other parts, the container is created with new and deleted by the seat itself,
    // not taken off with remove().
    cards_ = new PlayerCardContainer(surface, tessaly::rawValue(cell));
    cards_->setObjectName(QStringLiteral("holeCards%1").arg(tessaly::rawValue(cell)));
    cards_->setSeat(this);
    cards_->setVisible(false);

    // Gives the seat the picture its initial content asks for, without waiting for the first
    // setContent().
    updateAvatar();
}

PokerPlayerCell::~PokerPlayerCell()
{
    // Without a surface the surface is going, with every item on it.
    if (ItemCanvas* surface = canvas()) {
        for (PaintedItem* part : {static_cast<PaintedItem*>(dealer_), static_cast<PaintedItem*>(note_),
                                  static_cast<PaintedItem*>(bounty_), static_cast<PaintedItem*>(drawCounts_),
                                  static_cast<PaintedItem*>(bubble_)})
            surface->remove(part);
    }
    if (cards_) {
        // The listener is dropped before the delete, so nothing the container does while it goes
        // can call into the table.
        cards_->cardSelectionChange = nullptr;
        delete cards_.data();
    }
}

ChatBubble* PokerPlayerCell::chatBubble() const { return bubble_; }
PlayerCardContainer* PokerPlayerCell::cardsView() const { return cards_; }

qreal PokerPlayerCell::pixelRatio() const { return surface_ ? surface_->devicePixelRatioF() : 1.0; }

// The outside items do not follow the seat by themselves: their rects are in the surface's
// coordinates, so a moved seat has to place them again.
void PokerPlayerCell::setGeometry(const QRect& place)
{
    if (QRectF(place) == rect())
        return;
    setRect(QRectF(place));
    placeOutsideParts();
}

void PokerPlayerCell::setGameSize(MacGameSize size)
{
    if (size == size_)
        return;
    size_ = size;
    // Fonts and count width come before the placing: the layout reads the bounty's preferred width
    // and drawCountsWidth_, and both must belong to the new size by then.
    bounty_->setTextFont(tessaly::Fonts::customBoldFont(SeatInside::pointSize(size_)));
    drawCounts_->setCellFont(tessaly::Fonts::customFont(SeatInside::pointSize(size_)));
    updateDrawCounts();
    changed();
    placeOutsideParts();
}

void PokerPlayerCell::setSide(std::optional<HorizontalPlayerSide> side)
{
    // A seat without a side keeps its layout.
    if (!side || side == side_)
        return;
    // Until a first side arrives side_ is empty, and a wide frame is drawn unmirrored.
    side_ = side;
    changed();
    placeOutsideParts();
}

void PokerPlayerCell::setContent(const SeatContent& content)
{
    // Every table event refreshes every seat: one that shows the same draws
    // nothing again.
    if (content == content_ && contentSet_)
        return;
    // Compared here, while content_ still holds the former values. The name counts as a change
    // too, because the accessible text of the draw counts names the player.
    const bool countsChanged = !contentSet_ || content.drawCounts != content_.drawCounts ||
                               content.drawCountsActive != content_.drawCountsActive || content.name != content_.name;
    // A player's words leave with him: the next one to sit here starts
    // without a bubble. A bubble the seat's new player put up while the
    // seat waited to be drawn again is his, and stays.
    if (bubble_->words() && bubble_->words()->speakerID != content.playerID)
        bubble_->clearMessage();
    // Before the first content there is nothing on show to compare with, so that first time the
    // seat is redrawn whole instead of going through repaintChange().
    const bool wasSet = contentSet_;
    const SeatContent before = std::exchange(content_, content);
    contentSet_ = true;
    setAccessibleName(SeatContent::accessibleText(content_, tag_));
    // Nothing for a free seat, so no name stays behind once its player has
    // gone.
    setToolTip(plainToolTip(content_.toolTip));
    if (countsChanged)
        updateDrawCounts();
    dealer_->setVisible(seatVisible_ && content_.dealer && !content_.isEmpty);
    note_->setVisible(seatVisible_ && content_.note && !content_.isEmpty);
    // A seat without a note leaves the old picture in the hidden item; it is replaced when a note
    // is set again.
    if (content_.note)
        note_->setImage(SkinImages::named(content_.noteImage));
    if (content_.isEmpty) {
        bounty_->setVisible(false);
        // The seconds feed the time bar in parts(). Left standing, they would carry the former
        // player's clock over to the next one to sit here.
        secondsToPlay_ = 0;
    }
    updateAvatar();
    cards_->setOwn(content_.isUser);
    updateCardsVisibility();
    placeOutsideParts();
    if (wasSet)
        repaintChange(before);
    else
        changed();
}

namespace {

// What the seat draws itself of its content but its detail line and its
// frame, and what places its parts: a change of any draws the seat whole.
// The rest is drawn by items of their own (the dealer button, the note, the
// cards, the badge) or only read out.
bool drawnAlike(const SeatContent& a, const SeatContent& b)
{
    // The bounty and the draw counts are compared because their widths enter the layout. A detail
    // that wraps makes the two differ even when it is the same: it may run over two lines, while
    // repaintChange() measures a single one.
    return a.isEmpty == b.isEmpty && a.hidden == b.hidden && a.name == b.name && a.nameAlignment == b.nameAlignment &&
           a.proMark == b.proMark && a.rock == b.rock && a.bounty == b.bounty && a.drawCounts == b.drawCounts &&
           a.drawCountsActive == b.drawCountsActive && !a.detailWraps && !b.detailWraps;
}

bool sameDetail(const SeatContent& a, const SeatContent& b)
{
    return a.detail == b.detail && a.detailInk == b.detailInk && a.detailAlignment == b.detailAlignment &&
           a.detailWraps == b.detailWraps;
}

} // namespace

// Narrows a repaint to the detail line and to the blocks in which the old and new frames differ,
// and falls back to the whole seat where that cannot be told. It expects content_ to hold the new
// content already. Places are gathered in the seat's coordinates and moved to the surface's at the
// end.
void PokerPlayerCell::repaintChange(const SeatContent& before)
{
    // A free seat's frame is the hovered one while the pointer is over it.
    if (content_.isEmpty || !drawnAlike(before, content_)) {
        changed();
        return;
    }
    const SeatInside::Parts p = parts();
    QRegion places;
    if (!sameDetail(before, content_)) {
        // The line is elided to its width and centred in its height; its
        // glyphs may reach a little past its box.
        const QFontMetricsF metrics(tessaly::Fonts::customFont(SeatInside::pointSize(size_)));
        // A font 16 high in a box 12 high gives (16 - 12) / 2 + 2 = 4 above and below; a box
        // higher than the font leaves the margin of 2.
        const qreal reach = qMax<qreal>(0, (metrics.height() - p.detail.height()) / 2) + 2;
        places += p.detail.adjusted(-2, -reach, 2, reach).toAlignedRect();
    }
    if (before.frameImage != content_.frameImage) {
        // Held by a shared pointer of its own: frameFor() replaces frames_[0], and the old frame
        // is still read by differenceFrom() below.
        const std::shared_ptr<const SeatFrame> old = frames_[0];
        const SeatFrame* now = frameFor(0, content_.frameImage, p);
        // Blocks can be compared only between two stretched frames, and only if the held one is
        // the frame of the former content. A missing picture, or one standing in the avatar's
        // place, redraws the whole seat.
        if (!old || !now || old->key().name != before.frameImage || old->key().mode != Qt::IgnoreAspectRatio ||
            now->key().mode != Qt::IgnoreAspectRatio) {
            changed();
            return;
        }
        // Drawn at the frame's place, mirrored on the right half.
        const bool mirrored = side_ && side_ != HorizontalPlayerSide::Left;
        const qreal seatWidth = rect().width();
        for (const QRect& block : old->differenceFrom(*now)) {
            // The blocks are those of the unmirrored picture. In a seat 100 wide on the right
            // half, a block from x 10 to 30 is moved to start at 100 - 30 = 70 and so covers 70 to
            // 90, where it is seen.
            QRectF place = QRectF(block).translated(p.frame.topLeft());
            if (mirrored)
                place.moveLeft(seatWidth - place.right());
            places += place.toAlignedRect();
        }
    }
    // Cut to the seat's rectangle, as paint() draws nothing beyond it.
    changedWithin(places.translated(rect().topLeft().toPoint()) & rect().toAlignedRect());
}

void PokerPlayerCell::localize()
{
    dealer_->setAccessibleName(tessaly::LocalizationKeys::readerDealer());
    // The cards' names are words of the language too.
    for (SingleCardView* card : cardsView()->cardViews())
        card->localize();
    // Before the first content there is no player's name or count to put into words.
    if (!contentSet_)
        return;
    setAccessibleName(SeatContent::accessibleText(content_, tag_));
    updateDrawCounts();
}

void PokerPlayerCell::setCards(const std::optional<tessaly::CardList>& cards)
{
    // A free seat shows no cards, whatever is passed. This goes by the content of the moment, so
    // new content has to be set first.
    const tessaly::CardList shown = cards && !content_.isEmpty ? *cards : tessaly::CardList{};
    // In place: the same card objects may carry new marks (dissolved).
    if (!cards_->setCards(shown))
        return;
    // The number of cards enters cardsGeometry(), so a changed hand may need both showing or
    // hiding and a new place.
    updateCardsVisibility();
    placeOutsideParts();
}

void PokerPlayerCell::setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange)
{
    cards_->setSelectionEnabled(enabled);
    cards_->cardSelectionChange = std::move(onChange);
}

// The one test of whether the hand is on show. The container's visibility, shownCardsArea() and
// the bubble's distance from the cards all go by it, so a condition added here reaches the three.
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
    // Clamped as 64-bit values before the narrowing to int: 150 shows as 99 and a negative count
    // as 0.
    for (const qint64 count : std::as_const(content_.drawCounts))
        counts << int(std::clamp<qint64>(count, 0, 99));
    drawCounts_->setValues(counts, content_.drawCountsActive);
    drawCounts_->setVisible(seatVisible_ && !content_.isEmpty && !counts.isEmpty());
    // The counts' text and a point per count; kept, as the seat is laid out
    // on every step of a turn's clock.
    QStringList texts;
    for (const int count : std::as_const(counts))
        texts << QString::number(count);
    drawCounts_->setAccessibleName(texts.isEmpty() ? QString()
                                                   : tessaly::LocalizationKeys::readerDiscards().arg(
                                                         tessaly::withoutIsolates(content_.name), texts.join(QStringLiteral(", "))));
    const qreal points = SeatInside::pointSize(size_);
    const QFontMetricsF metrics(tessaly::Fonts::customFont(points));
    // Three counts at 12 points take 3 x 12 = 36 plus the advance of the joined text. The width
    // goes into parts(), so setContent() and setGameSize() place the parts again after this ran.
    drawCountsWidth_ = texts.isEmpty() ? 0 : points * qreal(texts.size()) + metrics.horizontalAdvance(texts.join(u' '));
}

// Repaints the bar alone when the clock moves. shownTimeBank_ is the bar's place as last painted
// or asked for here, in the seat's coordinates; an unchanged place costs no repaint.
void PokerPlayerCell::updateTimeBankLine()
{
    // An empty seat draws no bar.
    const QRectF line = content_.isEmpty ? QRectF() : parts().timeBank;
    if (line == shownTimeBank_)
        return;
    // Both places: the bar shrinks, and it leaves its place when hidden.
    const QPointF origin = rect().topLeft();
    changedWithin(shownTimeBank_.united(line).translated(origin));
    shownTimeBank_ = line;
}

// The amount is not kept for later: one given to a free or hidden seat just hides the label, so it
// has to be given again once the seat is taken and shown.
void PokerPlayerCell::setBounty(qint64 amount, const std::optional<tessaly::Currency>& currency)
{
    if (!currency || amount == 0 || content_.isEmpty || !seatVisible_) {
        bounty_->setVisible(false);
        return;
    }
    bounty_->setBounty(amount, *currency);
    // The label's preferred width is an input of the layout, so a new amount may shift what stands
    // beside it.
    placeOutsideParts();
}

void PokerPlayerCell::showChatMessage(const QString& message, qint64 speakerID, const QString& speaker,
                                      std::optional<qint64> saidAt)
{
    // The message goes in before the placing, because placeBubble() takes the bubble's size from
    // lastMessage() and does nothing without one.
    bubble_->setMessage(message, speakerID, speaker, saidAt);
    placeOutsideParts();
}

std::optional<QRectF> PokerPlayerCell::shownCardsArea() const
{
    if (!cardsShown())
        return std::nullopt;
    // The union of the cards' own rects, in the surface's coordinates. A hidden hand gives no area
    // at all rather than an empty one, so callers can tell the two apart.
    QRectF area;
    for (const SingleCardView* card : cards_->cardViews())
        area |= card->rect();
    return area;
}

QList<QRectF> PokerPlayerCell::seatAndCardsArea() const
{
    QList<QRectF> area{QRectF(geometry())};
    const int shown = cards_ ? int(cards_->cards().size()) : 0;
    // Room for at least two cards is counted even when none are dealt, so dealing a two-card hand
    // does not change the area. Four cards ask for the room of four.
    if (const auto cards = cardsGeometry(std::max(shown, 2)))
        area << QRectF(*cards);
    return area;
}

void PokerPlayerCell::updateTheme()
{
    frames_[0].reset();
    frames_[1].reset();
    namePicture_ = {};
    detailPicture_ = {};
    avatarPicture_ = {};
    // updateAvatar() returns early for a key it has seen, and the keys of the default and
    // take-a-seat pictures are the same in every theme. Clearing the key makes it fetch the
    // picture again.
    shownAvatar_.clear();
    updateAvatar();
    changed();
}

SeatInside::Parts PokerPlayerCell::parts() const
{
    SeatInside::Input in;
    in.size = size_;
    in.seat = QSizeF(size());
    in.side = side_;
    // A free seat counts as nameless for the layout, although paint() writes content_.name on it.
    in.hasName = !content_.isEmpty && !content_.name.isEmpty();
    in.hasProMark = content_.proMark;
    in.bountyWidth = bounty_->preferredWidth();
    in.drawCountsWidth = drawCountsWidth_;
    in.secondsToPlay = secondsToPlay_;
    in.totalTimebankTime = totalTimebankTime_;
    return SeatInside::layout(in);
}

// The place of that many cards, in the surface's coordinates. The count is a parameter so that
// seatAndCardsArea() can ask for cards not dealt yet. There is no place while the card back has no
// positive aspect or the layout gives none.
std::optional<QRect> PokerPlayerCell::cardsGeometry(int cardCount) const
{
    SeatInside::Input in;
    in.size = size_;
    in.seat = QSizeF(size());
    in.side = side_;
    in.cardCount = cardCount;
    in.own = content_.isUser;
    in.cardAspect = CardPainter::backAspect();
    if (in.cardAspect <= 0)
        return std::nullopt;
    const auto cards = SeatInside::layout(in).cards;
    if (!cards)
        return std::nullopt;
    return cards->translated(pos()).toAlignedRect();
}

QRect PokerPlayerCell::avatarGeometry() const { return parts().avatar.toAlignedRect().translated(pos()); }

// Moves each outside item to its place in the surface's coordinates. toAlignedRect() rounds
// outwards, so a part from 10.3 to 20.6 gets 10 to 21 and loses nothing at its edges.
void PokerPlayerCell::placeOutsideParts()
{
    const SeatInside::Parts p = parts();
    const QPoint origin = pos();
    dealer_->setRect(QRectF(p.dealer.translated(origin).toAlignedRect()));
    if (const auto cards = cards_ ? cardsGeometry(int(cards_->cards().size())) : std::nullopt)
        cards_->setCardArea(QRectF(*cards));
    note_->setRect(QRectF(p.note.translated(origin).toAlignedRect()));
    bounty_->setRect(QRectF(p.bounty.translated(origin).toAlignedRect()));
    // The seat, the avatar and panelKeepOut_ are compared in the surface's coordinates, so the
    // panel handed to setPanelKeepOut() has to be in them too.
    drawCounts_->setRect(QRectF(SeatInside::drawCountsClearOf(p.drawCounts.translated(origin), QRectF(geometry()),
                                                              p.avatar.translated(origin), panelKeepOut_)
                                    .toAlignedRect()));
    // Last, because the bubble asks the cards for their shown top and they have to stand in their
    // new place by then.
    placeBubble();
}

void PokerPlayerCell::setPanelKeepOut(const QRectF& panel)
{
    if (panel == panelKeepOut_)
        return;
    panelKeepOut_ = panel;
    placeOutsideParts();
}

void PokerPlayerCell::placeBubble()
{
    if (!bubble_->lastMessage())
        return;
    const QPoint origin = pos();
    std::optional<qreal> cardsTop;
    // The layout wants the top relative to the seat: with the seat at y 200 and the cards' top at
    // 170 it gets -30.
    if (const auto top = cardsShown() ? cards_->shownTop() : std::nullopt)
        cardsTop = *top - origin.y();
    QRectF bubble =
        SeatInside::chatBubble(parts().avatar, height(), ChatBubble::sizeFor(*bubble_->lastMessage()), cardsTop)
            .translated(origin);
    // Keeping clear is worked out after the move to the surface's coordinates, in which the seat
    // and the canvas are given too. bubbleKeepOut_ is asked at each placing, so its answer may
    // change between calls.
    if (bubbleKeepOut_ && canvas())
        bubble = SeatInside::chatBubbleClearOf(bubble, QRectF(geometry()), bubbleKeepOut_(*this), QRectF(canvas()->rect()));
    bubble_->setRect(QRectF(bubble.toAlignedRect()));
}

// The outside items are not children of the seat, so hiding it has to hide them one by one.
// seatVisible_ is stored first because cardsShown() reads it. The bounty is hidden here but not
// brought back.
void PokerPlayerCell::setSeatVisible(bool visible)
{
    seatVisible_ = visible;
    setVisible(visible);
    dealer_->setVisible(visible && content_.dealer && !content_.isEmpty);
    note_->setVisible(visible && content_.note && !content_.isEmpty);
    updateCardsVisibility();
    drawCounts_->setVisible(visible && !content_.isEmpty && !drawCounts_->values().isEmpty());
    if (!visible) {
        bounty_->setVisible(false);
        bubble_->setVisible(false);
    } else if (bubble_->lastMessage()) {
        bubble_->setVisible(true);
    }
}

void PokerPlayerCell::updateAvatar()
{
    // The prefix keeps a player's avatar that happens to be named default apart from the default
    // picture.
    QString wanted;
    switch (content_.avatar) {
    case SeatContent::Avatar::player: wanted = QStringLiteral("player:") + content_.avatarName; break;
    case SeatContent::Avatar::defaultAvatar: wanted = QStringLiteral("default"); break;
    case SeatContent::Avatar::takeASeat: wanted = QStringLiteral("takeASeat"); break;
    }
    if (wanted == shownAvatar_)
        return;
    // The key tells what was asked for, not what arrived: a picture on its way, or one that failed
    // to load, is not asked for again at the next refresh of the same content.
    shownAvatar_ = wanted;
    // An avatar asked for before and still on its way is not shown.
    avatarLoads_ = std::make_unique<QObject>();
    switch (content_.avatar) {
    case SeatContent::Avatar::player: {
        // Shown as it arrives; the present picture stays meanwhile.
        const QString name = content_.avatarName;
        const QString address = AspectFillImage::avatarAddress(name);
        // The callback holds this, so it must not run once the seat is gone. avatarLoads_ goes
        // along as its context and belongs to the seat.
        AspectFitImage::fetch(address, avatarLoads_.get(),
                              [this, name, address](const std::optional<QPixmap>& picture,
                                                    AspectFitImage::Arrival arrival, const QString& error) {
                                  if (arrival != AspectFitImage::Arrival::failed) {
                                      showAvatar(picture);
                                      return;
                                  }
                                  tessaly::debugPrintPretty(QStringLiteral("PokerPlayerCell"),
                                                            QStringLiteral("Failed to load avatar with name: ") +
                                                                name + QStringLiteral(" (") + error + u')');
                                  // A failed load still replaces the former picture, so the seat
                                  // does not go on showing the avatar of someone who sat here
                                  // before.
                                  showAvatar(AspectFillImage::missingAvatar(address));
                              });
        break;
    }
    case SeatContent::Avatar::defaultAvatar:
        showAvatar(themedPixmap(&tessaly::ThemedImages::defaultAvatar));
        break;
    case SeatContent::Avatar::takeASeat:
        showAvatar(themedPixmap(&tessaly::ThemedImages::macAvatarTakeASeat));
        break;
    }
}

void PokerPlayerCell::showAvatar(const std::optional<QPixmap>& picture)
{
    // avatarPicture_ needs no reset: its key holds the pixmap's cache key, so a new picture is
    // rendered at the next paint. An empty one leaves the avatar undrawn.
    avatar_ = picture;
    changedWithin(QRectF(avatarGeometry()));
}

// Gives the frame rendered for the present size, place and pixel ratio, making it anew when one of
// them has changed. Slot 0 is the content's frame and slot 1 the hovered one, so the pointer's
// coming and going rebuilds neither. The pointer is good until the slot is filled again or reset.
const SeatFrame* PokerPlayerCell::frameFor(int slot, const QString& name, const SeatInside::Parts& p) const
{
    const auto source = SkinImages::named(name);
    if (!source) {
        frames_[slot].reset();
        return nullptr;
    }
    // Wide frames stretch over the seat; a square take-a-seat picture stands
    // in the avatar's place.
    const bool wide = source->width() >= 1.5 * source->height();
    const QSize place = wide ? p.frame.size().toSize() : p.avatar.adjusted(-2, -2, 2, 2).size().toSize();
    const Qt::AspectRatioMode mode = wide ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
    const qreal ratio = pixelRatio();
    const SeatFrame* held = frames_[slot].get();
    // The source's cache key is part of the comparison, so another image under the same name makes
    // a new frame.
    if (!held || !(held->key() == SeatFrame::Key{size_, name, place, ratio, mode, source->cacheKey()}))
        frames_[slot] = SeatFrame::shared(size_, name, place, ratio, mode);
    return frames_[slot].get();
}

void PokerPlayerCell::paint(QPainter& painter) const
{
    // Drawn in the seat's own coordinates, cut at its edges.
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.translate(rect().topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const SeatInside::Parts p = parts();
    // Noted for updateTimeBankLine(), which has to clear the place the bar was really painted in.
    shownTimeBank_ = content_.isEmpty ? QRectF() : p.timeBank;
    // Also false for a seat without a side, which is why the mirroring below tests side_ as well.
    const bool isLeft = side_ == HorizontalPlayerSide::Left;
    const qreal seatWidth = rect().width();
    const qreal seatHeight = rect().height();

    QString name = content_.frameImage;
    int slot = 0;
    if (content_.isEmpty && isHovered()) {
        // A theme without a name for the active frame keeps the content's own.
        name = tessaly::ThemedImages::macPlayerFrameActiveName().value_or(name);
        slot = 1;
    }
    if (const SeatFrame* frame = frameFor(slot, name, p); frame && !frame->picture().isNull()) {
        if (frame->key().mode == Qt::IgnoreAspectRatio) {
            // Mirrored on the right half.
            if (!isLeft && side_) {
                const QPixmap& mirrored = frame->mirrored();
                // The frame's left inset is counted from the right edge here: a picture 90 wide
                // with inset 0 in a seat 100 wide starts at x 10. The device-independent width is
                // needed, as width() counts device pixels.
                painter.drawPixmap(QPointF(seatWidth - p.frame.left() - mirrored.deviceIndependentSize().width(),
                                           p.frame.top()),
                                   mirrored);
            } else {
                painter.drawPixmap(p.frame.topLeft(), frame->picture());
            }
        } else {
            painter.drawPixmap(p.avatar.adjusted(-2, -2, 2, 2).topLeft(), frame->picture());
        }
    }

    const qreal points = SeatInside::pointSize(size_);
    const tessaly::SkinConfiguration& skin = tessaly::Skin::shared().config();
    if (content_.isEmpty) {
        painter.setFont(tessaly::Fonts::customFont(points));
        painter.setPen(skin.hasWhiteDesign ? skin.colors.navigationSolid : skin.colors.textColor);
        painter.drawText(p.name, Qt::AlignCenter | Qt::TextWordWrap, content_.name);
    } else {
        const QFont font = tessaly::Fonts::customFont(points);
        const Kept& name = textPicture(namePicture_, shownName_.elided(content_.name, font, p.name.width()),
                                       content_.nameAlignment | Qt::AlignVCenter, p.name, font, Qt::white, painter);
        painter.drawPixmap(name.place.topLeft(), name.picture);
        // A wrapping detail is not elided and gets a box twice as high, grown downwards: 14
        // becomes 28. Otherwise the text is elided to the width of its one line.
        const Kept& detail =
            content_.detailWraps
                ? textPicture(detailPicture_, content_.detail, content_.detailAlignment | Qt::TextWordWrap,
                              p.detail.adjusted(0, 0, 0, p.detail.height()), font, inkColour(content_.detailInk),
                              painter)
                : textPicture(detailPicture_, shownDetail_.elided(content_.detail, font, p.detail.width()),
                              content_.detailAlignment | Qt::AlignVCenter, p.detail, font,
                              inkColour(content_.detailInk), painter);
        painter.drawPixmap(detail.place.topLeft(), detail.picture);

        if (content_.proMark) {
            if (const auto mark = themedPixmap(&tessaly::ThemedImages::macProMark))
                painter.drawPixmap(p.proMark, *mark, mark->rect());
        }
        if (content_.rock) {
            // The rock mark sits on the avatar's upper outer corner.
            const qreal side = 0.35 * seatHeight;
            // Centred on the avatar's outer edge: in a seat 60 high the mark is 21 wide, so with
            // the avatar's right edge at 80 it reaches from 69.5 to 90.5.
            const QRectF rock(isLeft ? p.avatar.right() - side / 2 : p.avatar.left() - side / 2, p.avatar.top(), side,
                              side);
            if (const auto image = themedPixmap(&tessaly::ThemedImages::rock))
                painter.drawPixmap(rock, *image, image->rect());
        }
        if (!p.timeBank.isEmpty()) {
            const qreal radius = skin.hasCornerRadius ? 1.8 : 0;
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(p.timeBank, radius, radius);
            painter.restore();
        }
    }
    // The avatar over all of it, cut to its rounded corners.
    if (avatar_) {
        const Kept& avatar = avatarPicture(p, painter);
        painter.drawPixmap(avatar.place.topLeft(), avatar.picture);
    }
}

// The seat is painted again at each of its changes, at each step of its time
// bar and under whatever passes over it; its name, its line under it and its
// avatar change far less often: they are drawn from pictures taken when they
// did, each laid out once. A picture's key is all it was drawn from, so none is shown stale.
namespace {

// Goes by the device painted on, not by the surface, so the kept pictures are as sharp as the
// target of this paint. Without a device it is 1.
qreal ratioOf(const QPainter& painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

QPixmap blank(const QSize& size, qreal ratio)
{
    // 40 x 20 at ratio 2 makes 80 x 40 pixels that still measure 40 x 20 to a painter. The fill is
    // needed because a new pixmap's pixels are uninitialised.
    QPixmap picture((QSizeF(size) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

// Returns the kept picture while its key matches and draws it anew otherwise. The reference is to
// the slot passed in, so the next call with that slot may change what it shows.
const PokerPlayerCell::Kept& PokerPlayerCell::textPicture(Kept& kept, const QString& text, int flags,
                                                          const QRectF& box, const QFont& font, const QColor& ink,
                                                          const QPainter& painter) const
{
    const qreal ratio = ratioOf(painter);
    // The ink fills the upper 32 bits and the flags the lower, so neither can pass for the other.
    // Of the font the key takes the point size; updateTheme() drops the pictures when the look
    // changes.
    const Kept::Key key{text, (qint64(ink.rgba()) << 32) | quint32(flags), font.pointSizeF(), box, ratio};
    if (!kept.picture.isNull() && kept.key == key)
        return kept;
    // Wide enough for the glyphs that reach past the text's box, cut where
    // the seat cuts them.
    const qreal reach = QFontMetricsF(font).lineSpacing();
    // With a line spacing of 15, a box from 10,10 to 90,22 reaches from -5,-5 to 105,37, and the
    // part left of and above 0,0 is then cut away.
    const QRect place = box.adjusted(-reach, -reach, reach, reach).toAlignedRect() & QRect(QPoint(), size());
    Kept drawn{blank(place.size(), ratio), place, key};
    QPainter line(&drawn.picture);
    line.setRenderHint(QPainter::Antialiasing);
    // Shifts the picture's origin so that the text can be drawn with the seat's coordinates of its
    // box.
    line.translate(-place.topLeft());
    line.setFont(font);
    line.setPen(ink);
    line.drawText(box, flags, text);
    // The painter has to let go of the pixmap before the picture is moved into its slot.
    line.end();
    kept = std::move(drawn);
    return kept;
}

// Needs avatar_ to be set, as it is read without a test; paint() checks that first.
const PokerPlayerCell::Kept& PokerPlayerCell::avatarPicture(const SeatInside::Parts& p, const QPainter& painter) const
{
    const qreal ratio = ratioOf(painter);
    const QRect place = p.avatar.toAlignedRect();
    // Uses the same key type as the texts, with the pixmap's cache key in the place of ink and
    // flags and the corner radius in that of the point size.
    const Kept::Key key{QString(), avatar_->cacheKey(), p.avatarRadius, QRectF(place), ratio};
    if (!avatarPicture_.picture.isNull() && avatarPicture_.key == key)
        return avatarPicture_;
    Kept kept{blank(place.size(), ratio), place, key};
    QPainter avatar(&kept.picture);
    // The picture fills the place and keeps its proportions, so what is too long on one side is
    // cut off.
    ImageItem::draw(avatar, QRect(QPoint(), place.size()), *avatar_, Qt::KeepAspectRatioByExpanding, p.avatarRadius);
    avatar.end();
    avatarPicture_ = std::move(kept);
    return avatarPicture_;
}

} // namespace varnel
