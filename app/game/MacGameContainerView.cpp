#include "app/game/MacGameContainerView.h"

#include "app/controls/PictureItem.h"
#include "app/controls/TextItem.h"
#include "app/controls/DeferredWhileCovered.h"
#include "app/controls/SkinImages.h"
#include "app/game/PotPlacement.h"
#include "app/table/ChatBubble.h"
#include "app/table/BountyLabel.h"
#include "app/table/ChipView.h"
#include "app/table/FoldCardsView.h"
#include "app/table/PokerCardCell.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PokerTableCardsCollection.h"
#include "app/table/PotsView.h"
#include "app/table/PreBettingView.h"
#include "app/table/SeatContent.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableBackdrop.h"
#include "app/table/TableTheme.h"
#include "engine/account/GameSpeedType.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/lobby/LobbyEntrySeats.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace varnel {

using tessaly::CellPosition;

namespace {

// The seats to draw: the table's places, or more when the snapshot lists
// more, as far as the surface has seats.
qint64 seatsDrawn(const tessaly::ActiveTableModel& table)
{
    const qint64 listed = table.info ? table.info->players.size() : 0;
    return qMin<qint64>(qMax<qint64>(listed, table.summary ? table.summary->tableSeats() : 0),
                        PokerCustomLayout::cellCount);
}

} // namespace

MacGameContainerView::MacGameContainerView(qint64 tableID, QWidget* parent)
    : ItemCanvas(parent),
      tableID_(tableID),
      // White at 0.4: a quiet line on the felt.
      blindAndNameLabel_(add(std::make_unique<TextItem>(QColor(255, 255, 255, 102), Qt::AlignCenter))),
      tableTextDetailLabel_(add(std::make_unique<TextItem>(Qt::white, Qt::AlignCenter))),
      potAmountLabel_(add(std::make_unique<TextItem>(tessaly::Skin::shared().config().colors.textColor, Qt::AlignCenter))),
      whileCovered_(new DeferredWhileCovered(this)),
      flights_(std::make_unique<ChipFlights>(*this))
{
    felt_ = TableTheme::tableImage();
    localize();

    // Over the bets and piles, under the bubbles; they take no input.
    tableTextDetailLabel_->setZ(SurfaceLayer::labels);
    tableTextDetailLabel_->setFont(tessaly::Fonts::customBoldFont(12.4));
    tableTextDetailLabel_->setBox(QColor(0, 0, 0, 51), tessaly::Skin::shared().config().hasCornerRadius ? 9.5 : 0);
    // Shown only at draw-game tables.
    tableTextDetailLabel_->setVisible(false);
    potAmountLabel_->setZ(SurfaceLayer::labels);
    potAmountLabel_->setVisible(false);

    for (int n = 0; n < PokerCustomLayout::cellCount; ++n) {
        playerCells_.append(add(std::make_unique<PokerPlayerCell>(static_cast<CellPosition>(n), this)));
        playerCells_.last()->setBubbleKeepOut([this](const PokerPlayerCell& asking) { return bubbleKeepOut(asking); });
    }
    // The board lies under the seats and over the blinds line.
    communityCardsCollection_ = std::make_unique<PokerTableCardsCollection>(*this);
    // Bets and folded piles over the seats and the lines; bubbles over all.
    for (int n = 0; n < PokerCustomLayout::cellCount; ++n) {
        auto* chip = add(std::make_unique<ChipView>());
        chip->setCellPosition(static_cast<CellPosition>(n));
        chip->setTag(n);
        chip->setZ(SurfaceLayer::bets);
        playerChipViews_.append(chip);
        auto* folded = add(std::make_unique<FoldCardsView>());
        folded->setCellPosition(static_cast<CellPosition>(n));
        folded->setTag(n);
        folded->setZ(SurfaceLayer::bets);
        folded->setVisible(false);
        foldCardViews_.append(folded);
        // A chip per seat for the flights, made once: a hand's flights
        // never need more than the seats' and the pots' at once.
        flights_->rest(add(std::make_unique<ChipView>()));
    }
    firstPotChipView_ = std::make_unique<PotsView>(*this, SurfaceLayer::pots);
    r2tPotChipView_ = std::make_unique<PotsView>(*this, SurfaceLayer::secondBoardPots);
    // The piles show the card back chosen now.
    addListener(tessaly::NotificationNames::skinSettingChange, [this](const tessaly::Notification&) {
        for (FoldCardsView* folded : std::as_const(foldCardViews_))
            folded->applyTheme();
    });
    // The bounty on the table: the bounty picture stretched under its text.
    dealerBounty_ = add(std::make_unique<PictureItem>());
    dealerBounty_->setVisible(false);
    applyFonts();
    communityCardsCollection_->setBoardScale(surfaceMetrics(size_).boardScale);
    // Last: the boxes come after the seats in Tab order.
    preActions_ = std::make_unique<PreBettingView>(*this);
    relayout();
}

MacGameContainerView::~MacGameContainerView() = default;

std::shared_ptr<tessaly::ActiveTableModel> MacGameContainerView::model() const
{
    return tessaly::TableManager::shared().activeTableWithId(tableID_);
}

void MacGameContainerView::setGameSize(MacGameSize size)
{
    if (size == size_)
        return;
    size_ = size;
    applyFonts();
    communityCardsCollection_->animateScale(surfaceMetrics(size_).boardScale);
    relayout();
    updatePots();
    updateSeats();
    updatePotAmountLabel();
}

QList<QRectF> MacGameContainerView::bubbleKeepOut(const PokerPlayerCell& asking) const
{
    // The board (where its scaling to the size class ends), the player's
    // own seat and cards, and the cards the speaker shows: a word said at a
    // showdown never hides the hand.
    QList<QRectF> out{communityCardsCollection_->boardRect(surfaceMetrics(size_).boardScale)};
    // Standing on their top edge (a pixel shared as both are rounded) is
    // no cover.
    if (const auto cards = asking.shownCardsArea())
        out << cards->adjusted(0, 1, 0, 0);
    const auto& user = tessaly::UserManager::shared().currentUser();
    for (const PokerPlayerCell* cell : playerCells_) {
        if (cell != &asking && user && cell->isVisible() && !cell->isEmpty() && cell->content().playerID == user->id)
            out << cell->seatAndCardsArea();
    }
    return out;
}

QList<QRectF> MacGameContainerView::seatsReach() const
{
    QList<QRectF> reach;
    for (const PokerPlayerCell* cell : playerCells_) {
        const int at = tessaly::rawValue(*cell->cellPosition());
        if (!placement_.seats[at] || cell->tag() >= seatCount_)
            continue;
        reach << cell->seatAndCardsArea();
        for (const auto& part : {placement_.chips[at], placement_.folded[at]})
            if (part)
                reach << *part;
        const SeatInside::Parts parts = cell->parts();
        for (const QRectF& part : {parts.dealer, parts.bounty, parts.drawCounts})
            if (!part.isEmpty())
                reach << part.translated(cell->pos());
    }
    return reach;
}

void MacGameContainerView::setPanelKeepOut(const QRectF& panel)
{
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        cell->setPanelKeepOut(panel);
}

QRectF MacGameContainerView::tableRect() const { return varnel::tableRect(size_, QSizeF(size())); }

QRectF MacGameContainerView::feltRect() const { return TableBackdrop::feltRect(tableRect()); }

PokerCustomLayout::PerCell<int> MacGameContainerView::seatTags(const std::vector<CellPosition>& positions)
{
    auto tags = PokerCustomLayout::filled(noSeatTag);
    for (std::size_t i = positions.size(); i-- > 0;)
        tags[tessaly::rawValue(positions[i])] = int(i);
    return tags;
}

void MacGameContainerView::relayout()
{
    PokerCustomLayout::Input in;
    in.size = size_;
    in.surface = tableRect();
    in.reference = feltRect();
    for (ChipView* chip : std::as_const(playerChipViews_)) {
        chip->setChipSize(PokerCustomLayout::chipHeight(size_));
        in.chipWidths[tessaly::rawValue(*chip->cellPosition())] = chip->preferredWidth();
    }
    placement_ = PokerCustomLayout::place(in);
    for (PokerPlayerCell* cell : std::as_const(playerCells_)) {
        cell->setGameSize(size_);
        const auto& rect = placement_.seats[tessaly::rawValue(*cell->cellPosition())];
        // An unplaced seat is never shown at the origin.
        if (rect)
            cell->setGeometry(rect->toAlignedRect());
        else
            cell->setSeatVisible(false);
    }
    const QRectF table = tableRect();
    const SurfaceMetrics metrics = surfaceMetrics(size_);
    communityCardsCollection_->setCentre(PotPlacement::boardCentre(table));
    tableTextDetailLabel_->setRect(
        QRectF(QRectF(table.center().x() - 75, table.center().y() - 38 - 20, 150, 40).toAlignedRect()));
    QColor box = tessaly::Colors::navigationSolid();
    box.setAlphaF(0.7);
    // No rounder than half its height, as the label's style drew it.
    potAmountLabel_->setBox(box, std::min<qreal>(10, metrics.potLabelHeight / 2));
    placePotLabel();
    placeBlindsLine();
    placeBubbles();
    // The pots first: his bet keeps clear of them.
    updatePots();
    update();
    emit seatsPlaced();
}

void MacGameContainerView::setBlindsLine(const QString& text)
{
    if (text == blindAndNameLabel_->text())
        return;
    blindAndNameLabel_->setText(text);
    placeBlindsLine();
}

void MacGameContainerView::placeBlindsLine()
{
    blindAndNameLabel_->setRect(
        QRectF(PotPlacement::blindsLine(tableRect(), blindAndNameLabel_->naturalSize()).toAlignedRect()));
}

void MacGameContainerView::placeBubbles()
{
    // Each placed with every seat in its place: what a bubble keeps clear
    // of is another seat's.
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        if (cell->chatBubble()->lastMessage())
            cell->placeBubble();
}

void MacGameContainerView::applyFonts()
{
    const qreal points = surfaceMetrics(size_).potLabelFont;
    potAmountLabel_->setFont(tessaly::Fonts::customBoldFont(points));
    blindAndNameLabel_->setFont(tessaly::Fonts::customFont(points));
}

PokerPlayerCell* MacGameContainerView::playerCell(int seatIndex) const
{
    for (PokerPlayerCell* cell : playerCells_)
        if (cell->tag() == seatIndex)
            return cell;
    return nullptr;
}

PokerPlayerCell* MacGameContainerView::myPlayerCell() const
{
    const auto table = model();
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!table || !table->info || !table->imPlaying() || !user)
        return nullptr;
    if (user->id != 0) {
        for (PokerPlayerCell* cell : playerCells_)
            if (!cell->isEmpty() && cell->content().playerID == user->id)
                return cell;
    }
    const auto index = table->info->getIndexOfPlayerID(user->id);
    return index ? playerCell(int(*index)) : nullptr;
}

void MacGameContainerView::updateSeats()
{
    // A window under others draws its seats when it shows again.
    if (whileCovered_->defer(0, [this] { updateSeats(); }))
        return;
    const auto table = model();
    if (!table || !table->info)
        return;
    table->make6HSeating();
    const std::vector<CellPosition> positions =
        table->summary ? tessaly::LobbyEntrySeats(*table->summary).getTablePositions() : std::vector<CellPosition>{};
    const auto tags = seatTags(positions);
    // Words put up while the seats waited to be drawn (found by a place the
    // drawing has not reached yet) go with their speaker to his seat.
    QList<ChatBubble::Words> said;
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        if (const auto& words = cell->chatBubble()->words())
            said << *words;
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        cell->setTag(tags[tessaly::rawValue(*cell->cellPosition())]);
    for (ChipView* chip : std::as_const(playerChipViews_))
        chip->setTag(tags[tessaly::rawValue(*chip->cellPosition())]);
    for (FoldCardsView* folded : std::as_const(foldCardViews_))
        folded->setTag(tags[tessaly::rawValue(*folded->cellPosition())]);
    // A short list still fills every seat: the rotation can move a player
    // past its end, and the seats it leaves must be drawn empty.
    const int players = int(seatsDrawn(*table));
    const qreal chipFont = surfaceMetrics(size_).chipAmountFont;
    const auto currency = table->tableCurrency();
    for (int i = 0; i < players; ++i) {
        if (ChipView* chip = chipView(i)) {
            const tessaly::Player* player = table->getPlayerByFakeIndex(i);
            chip->setReading([owner = player ? tessaly::plainServerText(player->name) : QString()](const QString& amount) {
                return owner.isEmpty() ? amount : tessaly::LocalizationKeys::readerBets().arg(owner, amount);
            });
            chip->setAmount(player ? player->moneyBid : 0, chipFont, currency);
        }
        if (PokerPlayerCell* cell = playerCell(i))
            updatePlayerCell(cell, i);
    }
    for (const ChatBubble::Words& words : std::as_const(said)) {
        for (PokerPlayerCell* cell : std::as_const(playerCells_)) {
            const auto& shown = cell->chatBubble()->words();
            if (!cell->isEmpty() && cell->content().playerID == words.speakerID &&
                (!shown || shown->speakerID != words.speakerID))
                cell->showChatMessage(words.message, words.speakerID, words.speaker, words.saidAt);
        }
    }
    placeChips();
    placeBubbles();
    updateSeatVisibility(table->summary ? table->summary->tableSeats() : 0);
}

void MacGameContainerView::updatePlayerCell(PokerPlayerCell* cell, int seatIndex)
{
    const auto table = model();
    if (!table)
        return;
    if (!table->info) {
        if (table->isReplayerTable())
            cell->setContent(SeatContent::make(nullptr, *table, {}));
        return;
    }
    if (seatIndex < 0 || seatIndex >= seatsDrawn(*table))
        return;
    cell->setGameSize(size_);
    const bool active = activeIndex_ == seatIndex;
    cell->setActive(active);
    const tessaly::PlayerTurnChange* turn = table->playerTurn.get();
    const tessaly::PlayerTurnCardsReturnChange* draw = table->playerReturnCardsTurn.get();
    if (const auto full = turnSeconds())
        cell->setTotalTimebankTime(*full);
    const tessaly::Player* player = tessaly::Player::drawnAt(table->info->players, seatIndex);
    if (FoldCardsView* folded = foldCardsView(seatIndex)) {
        // A fold of this round is a fold of this hand: a round that began
        // with the hand and was never announced leaves the mark of a fold
        // of the hand before, whose pile would lie on the new cards.
        folded_[tessaly::rawValue(*folded->cellPosition())] = player && player->foldedThisRound && player->hasFolded;
        folded->setCardCount(player && player->cards ? int(player->cards->size()) : 2);
        folded->setOwner(player ? tessaly::plainServerText(player->name) : QString());
    }
    const auto side = tessaly::playerSide(*cell->cellPosition());
    SeatContent::Context context;
    context.side = side;
    context.isActive = active;
    const auto& user = tessaly::UserManager::shared().currentUser();
    context.userId = user ? user->id : 0;
    context.showEmptySeat = tessaly::Settings::shared().showEmptySeat();
    context.showsHandStrength = tessaly::Skin::shared().config().showsOpponentsHandStrength();
    if (user && player)
        context.noteColourIndex = user->preferences.getColorIndexForPlayer(player->id);
    cell->setContent(SeatContent::make(player, *table, context));
    cell->setCards(player && player->id != 0 ? player->cards : std::nullopt);
    cell->setBounty(player ? player->bounty : 0, table->tourneyCurrency());
    if (active) {
        cell->setTimebank(turn && turn->timeBank);
        cell->setSecondsToPlay(turn ? turn->timeLeft : (draw ? draw->timeToPlay : 0));
        cell->updateTimeBankLine();
    } else {
        cell->setSecondsToPlay(0);
        cell->updateTimeBankLine();
        cell->setTimebank(false);
    }
    cell->setReplayer(table->isReplayerTable());
    cell->setSide(side);
}

std::optional<qreal> MacGameContainerView::turnSeconds() const
{
    const auto table = model();
    if (!table)
        return std::nullopt;
    if (const tessaly::PlayerTurnChange* turn = table->playerTurn.get()) {
        // A time bank longer than the turn would leave the bar hidden until
        // it ran below the turn's time: the bar stands for the bank instead.
        return turn->timeBank ? std::max(turn->timeToPlay, turn->countdown.startSeconds()) : turn->timeToPlay;
    }
    // A draw counts its own time down: the bar stands for what it began with.
    if (const tessaly::PlayerTurnCardsReturnChange* draw = table->playerReturnCardsTurn.get();
        draw && draw->countdown.startSeconds() > 0)
        return draw->countdown.startSeconds();
    if (table->summary)
        return qreal(tessaly::getTimeToPlay(table->summary->gameSpeedType).value_or(13));
    return std::nullopt;
}

void MacGameContainerView::updateSeatVisibility(qint64 seatCount)
{
    const bool recounted = seatCount != seatCount_;
    seatCount_ = seatCount;
    for (ChipView* chip : std::as_const(playerChipViews_)) {
        const int at = tessaly::rawValue(*chip->cellPosition());
        chip->setVisible(placement_.chips[at].has_value() && chip->tag() < seatCount);
    }
    for (FoldCardsView* folded : std::as_const(foldCardViews_)) {
        const int at = tessaly::rawValue(*folded->cellPosition());
        folded->setVisible(placement_.folded[at].has_value() && folded->tag() < seatCount && folded_[at]);
    }
    for (PokerPlayerCell* cell : std::as_const(playerCells_)) {
        const bool placed = placement_.seats[tessaly::rawValue(*cell->cellPosition())].has_value();
        const bool replayerGap = cell->isReplayer() && cell->isEmpty();
        cell->setSeatVisible(placed && cell->tag() < seatCount && !cell->content().hidden && !replayerGap);
    }
    if (recounted)
        emit seatsPlaced();
}

ChipView* MacGameContainerView::chipView(int seatIndex) const
{
    for (ChipView* chip : playerChipViews_)
        if (chip->tag() == seatIndex)
            return chip;
    return nullptr;
}

FoldCardsView* MacGameContainerView::foldCardsView(int seatIndex) const
{
    for (FoldCardsView* folded : foldCardViews_)
        if (folded->tag() == seatIndex)
            return folded;
    return nullptr;
}

QList<ChipView*> MacGameContainerView::flyingChips() const
{
    return flights_->inFlight();
}

void MacGameContainerView::placeChips()
{
    PokerCustomLayout::Input in;
    in.size = size_;
    in.surface = tableRect();
    in.reference = feltRect();
    const qreal height = PokerCustomLayout::chipHeight(size_);
    for (ChipView* chip : std::as_const(playerChipViews_)) {
        chip->setChipSize(height);
        in.chipWidths[tessaly::rawValue(*chip->cellPosition())] = chip->preferredWidth();
    }
    placement_ = PokerCustomLayout::place(in);
    // The user's own cards, larger than others', are never under his bet.
    std::optional<QRectF> ownCards;
    CellPosition ownCell{};
    for (const PokerPlayerCell* cell : std::as_const(playerCells_)) {
        if (cell->content().isUser && cell->isVisible() && cell->cellPosition()) {
            const QList<QRectF> area = cell->seatAndCardsArea();
            if (area.size() > 1) {
                ownCards = area.last();
                ownCell = *cell->cellPosition();
            }
        }
    }
    // Clear of the others' bets and of the pots, where his side allows.
    QList<QRectF> keepOut;
    if (ownCards) {
        for (const PotsView* pots : {firstPotChipView_.get(), r2tPotChipView_.get()})
            for (const ChipView* badge : pots->potViews())
                if (badge->isVisible())
                    keepOut << badge->rect();
        for (const ChipView* chip : std::as_const(playerChipViews_))
            if (const auto& rect = placement_.chips[tessaly::rawValue(*chip->cellPosition())];
                rect && *chip->cellPosition() != ownCell)
                keepOut << *rect;
    }
    for (ChipView* chip : std::as_const(playerChipViews_)) {
        auto& rect = placement_.chips[tessaly::rawValue(*chip->cellPosition())];
        if (rect && ownCards && *chip->cellPosition() == ownCell)
            rect = PokerCustomLayout::chipClearOfOwnCards(*rect, *ownCards, keepOut);
        if (rect)
            chip->setRect(QRectF(rect->toAlignedRect()));
    }
    for (FoldCardsView* folded : std::as_const(foldCardViews_)) {
        const auto& rect = placement_.folded[tessaly::rawValue(*folded->cellPosition())];
        if (rect)
            folded->setPileRect(*rect);
    }
}

void MacGameContainerView::updateBoard()
{
    const auto table = model();
    if (!table || !table->info) {
        communityCardsCollection_->setCards({}, {}, {});
        return;
    }
    communityCardsCollection_->setCards(table->info->publicCards, table->info->tableCardsT1, table->info->tableCardsT2);
}

void MacGameContainerView::clearBetAmounts()
{
    const auto table = model();
    if (!table)
        return;
    const qint64 seats = table->summary ? table->summary->tableSeats() : 0;
    const auto currency = table->tableCurrency();
    for (qint64 i = 0; i < seats; ++i) {
        if (ChipView* chip = chipView(int(i)))
            chip->setAmount(0, surfaceMetrics(size_).chipAmountFont, currency);
    }
    placeChips();
}

void MacGameContainerView::updatePots()
{
    layPots();
    // The player's bet, beside his cards, keeps clear of the pots.
    placeChips();
}

void MacGameContainerView::layPots()
{
    const auto table = model();
    if (!table)
        return;
    const auto views = PotPlacement::potViews(size_, tableRect(), table->isR2TActive);
    firstPotChipView_->setAnchor(views.board);
    r2tPotChipView_->setAnchor(views.secondBoard);
    if (!table->info) {
        for (PotsView* pots : {firstPotChipView_.get(), r2tPotChipView_.get()}) {
            pots->setPots({});
            pots->reloadPots();
        }
        return;
    }
    const auto [board, secondBoard] = PotsView::splitBySeries(table->info->potDetails);
    const auto currency = table->tableCurrency();
    if (!currency && !table->info->potDetails.isEmpty())
        tessaly::debugPrintPretty(QStringLiteral("MacGameContainerView"),
                                  QStringLiteral("Table %1 has no currency: its pots are not shown").arg(tableID_));
    for (PotsView* pots : {firstPotChipView_.get(), r2tPotChipView_.get()}) {
        pots->setGameSize(size_);
        pots->setCurrency(currency);
        pots->setPots(pots == firstPotChipView_.get() ? board : secondBoard);
        pots->reloadPots();
    }
}

void MacGameContainerView::updatePotAmountLabel()
{
    const auto table = model();
    if (!table)
        return;
    // Without a pot the label hides (GameViewController::reloadPotLabel)
    // under the amount it last read: renamed to one without an amount, a
    // screen reader would say "Pot:" and a currency as it goes.
    if (table->totalPot() != 0)
        potAmountLabel_->setText(table->totalPotAmountString());
    placePotLabel();
    placeBountyBadge();
}

void MacGameContainerView::placePotLabel()
{
    const qreal width = potLabelWidth_.advance(potAmountLabel_->text(), potAmountLabel_->font());
    potAmountLabel_->setRect(QRectF(PotPlacement::potLabel(size_, tableRect(), width).toAlignedRect()));
}

void MacGameContainerView::showDealerBounty(const QString& text)
{
    if (!tessaly::ThemedImages::bountyButtonName())
        return;
    dealerBounty_->setPictureName(*tessaly::ThemedImages::bountyButtonName());
    dealerBounty_->setCaption(text, tessaly::Fonts::customBoldFont(surfaceMetrics(size_).potLabelFont),
                              QColor(150, 83, 56));
    dealerBounty_->setAccessibleName(text);
    dealerBounty_->setVisible(true);
    placeBountyBadge();
}

void MacGameContainerView::hideDealerBounty() { dealerBounty_->setVisible(false); }

void MacGameContainerView::placeBountyBadge()
{
    const QString text = dealerBounty_->caption();
    if (text.isEmpty())
        return;
    const QFont font = tessaly::Fonts::customBoldFont(surfaceMetrics(size_).potLabelFont);
    dealerBounty_->setCaption(text, font, QColor(150, 83, 56));
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    dealerBounty_->setRect(
        QRectF(PotPlacement::bountyBadge(potAmountLabel_->rect(), width).toAlignedRect()));
}

void MacGameContainerView::moveChipsToPot(int seatIndex)
{
    const auto table = model();
    ChipView* seat = chipView(seatIndex);
    if (!table || !seat)
        return;
    const qint64 amount = seat->moneyAmount();
    ChipView* chip = flights_->launch(seat->rect(), amount, size_, table->tableCurrency());
    seat->setAmount(0, surfaceMetrics(size_).chipAmountFont, table->tableCurrency());
    placeChips();
    flights_->fly(chip, QRectF(firstPotChipView_->anchor().topLeft(), chip->rect().size()), chipsToPotMs, chipRemovalMs);
}

void MacGameContainerView::showPotResult(int seatIndex, const tessaly::PotDetail& pot, std::optional<qint64> amount)
{
    const auto table = model();
    if (!table)
        return;
    const QRectF from = (pot.isR2TSerie2 ? r2tPotChipView_ : firstPotChipView_)->anchor();
    ChipView* chip = flights_->launch(from, amount.value_or(pot.amount), size_, table->tableCurrency());
    table->removePaidPot(pot);
    updatePots();
    if (ChipView* seat = chipView(seatIndex))
        seat->setAmount(0, surfaceMetrics(size_).chipAmountFont, table->tableCurrency());
    placeChips();
    flyToSeat(chip, seatIndex);
}

void MacGameContainerView::animateBountyAward(int seatIndex, qint64 amount)
{
    const auto table = model();
    if (!table)
        return;
    flyToSeat(flights_->launch(firstPotChipView_->anchor(), amount, size_, table->tableCurrency()), seatIndex);
}

void MacGameContainerView::flyToSeat(ChipView* chip, int seatIndex)
{
    QPointer<MacGameContainerView> self(this);
    flights_->flyToSeat(chip, chipView(seatIndex), chipsToSeatMs, [self, seatIndex] {
        if (!self)
            return;
        if (PokerPlayerCell* cell = self->playerCell(seatIndex))
            self->updatePlayerCell(cell, seatIndex);
    });
}

void MacGameContainerView::animateBountyCollect(int seatIndex, qint64 amount)
{
    ChipView* seat = chipView(seatIndex);
    const auto table = model();
    if (!table || !seat)
        return;
    ChipView* chip = flights_->launch(seat->rect(), amount, size_, table->tableCurrency());
    flights_->fly(chip, QRectF(firstPotChipView_->anchor().topLeft(), chip->rect().size()), chipsToPotMs, chipRemovalMs);
}

void MacGameContainerView::localize()
{
    // Tab reaches the seats and cards through the surface: a screen reader
    // names the group they stand in.
    setAccessibleName(tessaly::LocalizationKeys::table());
    // The seats, the cards, the folded piles and the bubbles.
    ItemCanvas::localize();
}

void MacGameContainerView::updateTheme()
{
    felt_ = TableTheme::tableImage();
    backdrop_.reset();
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        cell->updateTheme();
    update();
}

const TableBackdrop& MacGameContainerView::backdrop()
{
    // The design's part of the key is read again only once the theme has
    // changed (which drops the picture): reading the settings and the skin's
    // pictures for it at every paint cost more than the paint's copy.
    const qreal ratio = devicePixelRatioF();
    if (backdrop_ && backdrop_->key().size == size_ && backdrop_->key().surface == size() &&
        backdrop_->key().ratio == ratio)
        return *backdrop_;
    backdrop_ = TableBackdrop::shared(TableBackdrop::keyFor(size_, size(), ratio));
    // Under a whole backdrop Qt need not paint the window's own background
    // first, at every change of a seat or a chip.
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop_->isOpaque());
    return *backdrop_;
}

void MacGameContainerView::paintUnder(QPainter& painter, const QRegion& region)
{
    // Repainted under every seat, chip and card that changes.
    backdrop().draw(painter, region);
}

void MacGameContainerView::resizeEvent(QResizeEvent* event)
{
    ItemCanvas::resizeEvent(event);
    // Let go of the old size's picture at once, for the windows still at it.
    backdrop_.reset();
    relayout();
}

} // namespace varnel
