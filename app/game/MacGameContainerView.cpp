#include "app/game/MacGameContainerView.h"

#include "app/account/SkinControllerDataSource.h"
#include "app/controls/FittingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/table/BountyLabel.h"
#include "app/table/ChatBubble.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SeatContent.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/account/GameSpeedType.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"
#include "engine/lobby/LobbyEntrySeats.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/lobby/Player.h"
#include "engine/table/TableManager.h"

#include <QPainter>

namespace varnel {

using tessaly::CellPosition;

namespace {

constexpr QSizeF boardSize{270, 90};

// The seat's player: the one the rotation put there, else the list's entry.
const tessaly::Player* playerAt(const tessaly::TableInfo& info, int seatIndex)
{
    for (const tessaly::Player& player : info.players)
        if (player.fakeIndex == seatIndex)
            return &player;
    return seatIndex < info.players.size() ? &info.players.at(seatIndex) : nullptr;
}

} // namespace

MacGameContainerView::MacGameContainerView(qint64 tableID, QWidget* parent)
    : BaseView(parent),
      tableID_(tableID),
      blindAndNameLabel_(new LabelText(this)),
      tableTextDetailLabel_(new LabelText(this)),
      potAmountLabel_(new LabelText(this))
{
    felt_ = SkinControllerDataSource::tableImage();
    logo_ = SkinImages::named(tessaly::TextHelpers::custom(QStringLiteral("table_logo")));

    // White at 0.4: a quiet line on the felt.
    blindAndNameLabel_->setTextColor(QColor(255, 255, 255, 102));
    blindAndNameLabel_->setAlignment(Qt::AlignCenter);
    blindAndNameLabel_->setTextFormat(Qt::PlainText);
    tableTextDetailLabel_->setTextColor(Qt::white);
    tableTextDetailLabel_->setAlignment(Qt::AlignCenter);
    tableTextDetailLabel_->setTextFormat(Qt::PlainText);
    tableTextDetailLabel_->setFont(tessaly::Fonts::customBoldFont(12.4));
    tableTextDetailLabel_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 51); border-radius: %1px;")
                                             .arg(tessaly::Skin::shared().config().hasCornerRadius ? 9.5 : 0));
    // Opaque only at draw-game tables.
    tableTextDetailLabel_->hide();
    potAmountLabel_->setTag(potLabelTag);
    potAmountLabel_->setAlignment(Qt::AlignCenter);
    potAmountLabel_->setTextFormat(Qt::PlainText);
    potAmountLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    potAmountLabel_->hide();

    for (int n = 0; n < PokerCustomLayout::cellCount; ++n) {
        auto* cell = new PokerPlayerCell(static_cast<CellPosition>(n), this);
        cell->setObjectName(QStringLiteral("seat%1").arg(n));
        playerCells_.append(cell);
    }
    // What stands outside a seat lies over every seat.
    for (PokerPlayerCell* cell : std::as_const(playerCells_)) {
        for (QWidget* part : {static_cast<QWidget*>(cell->noteIcon()), static_cast<QWidget*>(cell->bountyLabel()),
                              static_cast<QWidget*>(cell->dealerButton())})
            part->raise();
    }
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        cell->chatBubble()->raise();
    potAmountLabel_->raise();
    tableTextDetailLabel_->raise();
    applyFonts();
    relayout();
}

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
    relayout();
    updateSeats();
}

QRectF MacGameContainerView::tableRect() const { return varnel::tableRect(size_, QSizeF(size())); }

QRectF MacGameContainerView::feltRect() const
{
    const QRectF table = tableRect();
    QRectF felt(QPointF(), table.size() * 0.97);
    felt.moveCenter(table.center());
    return felt;
}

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
    const qreal boardBottom = table.center().y() - 12 + boardSize.height() * metrics.boardScale / 2;
    tableTextDetailLabel_->setGeometry(QRectF(table.center().x() - 75, table.center().y() - 38 - 20, 150, 40).toAlignedRect());
    const qreal potWidth = std::max<qreal>(70, potAmountLabel_->sizeHint().width() + 16);
    QColor box = tessaly::Colors::navigationSolid();
    box.setAlphaF(0.7);
    // A radius above half the height would be dropped by the style.
    potAmountLabel_->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: %5px;")
                                       .arg(box.red())
                                       .arg(box.green())
                                       .arg(box.blue())
                                       .arg(box.alpha())
                                       .arg(std::min<qreal>(10, metrics.potLabelHeight / 2)));
    potAmountLabel_->setGeometry(QRectF(table.center().x() - potWidth / 2, table.center().y() - 26 - metrics.potLabelHeight / 2,
                                        potWidth, metrics.potLabelHeight)
                                     .toAlignedRect());
    const QSize blinds = blindAndNameLabel_->sizeHint();
    blindAndNameLabel_->setGeometry(QRectF(table.center().x() - blinds.width() / 2.0, boardBottom - 22, blinds.width(),
                                           blinds.height())
                                        .toAlignedRect());
    update();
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
    const auto table = model();
    if (!table || !table->info)
        return;
    table->make6HSeating();
    const std::vector<CellPosition> positions =
        table->summary ? tessaly::LobbyEntrySeats(*table->summary).getTablePositions() : std::vector<CellPosition>{};
    const auto tags = seatTags(positions);
    for (PokerPlayerCell* cell : std::as_const(playerCells_))
        cell->setTag(tags[tessaly::rawValue(*cell->cellPosition())]);
    const int players = int(table->info->players.size());
    for (int i = 0; i < players; ++i) {
        if (PokerPlayerCell* cell = playerCell(i))
            updatePlayerCell(cell, i);
    }
    updateSeatVisibility(table->summary ? table->summary->seatsOnTable : 0);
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
    if (seatIndex < 0 || seatIndex >= table->info->players.size())
        return;
    cell->setGameSize(size_);
    const bool active = activeIndex_ == seatIndex;
    cell->setActive(active);
    const tessaly::PlayerTurnChange* turn = table->playerTurn.get();
    if (turn) {
        cell->setTotalTimebankTime(turn->timeToPlay);
    } else if (table->summary) {
        cell->setTotalTimebankTime(qreal(tessaly::getTimeToPlay(table->summary->gameSpeedType).value_or(13)));
    }
    const tessaly::Player* player = playerAt(*table->info, seatIndex);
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
    cell->setBounty(player ? player->bounty : 0, table->tourneyCurrency());
    if (active) {
        cell->setTimebank(turn && turn->timeBank);
        cell->setSecondsToPlay(turn ? turn->timeLeft : 0);
        cell->updateTimeBankLine();
    } else {
        cell->setSecondsToPlay(0);
        cell->updateTimeBankLine();
        cell->setTimebank(false);
    }
    cell->setReplayer(table->isReplayerTable());
    cell->setSide(side);
}

void MacGameContainerView::updateSeatVisibility(qint64 seatCount)
{
    for (PokerPlayerCell* cell : std::as_const(playerCells_)) {
        const bool placed = placement_.seats[tessaly::rawValue(*cell->cellPosition())].has_value();
        const bool replayerGap = cell->isReplayer() && cell->isEmpty();
        cell->setSeatVisible(placed && cell->tag() < seatCount && !cell->content().hidden && !replayerGap);
    }
}

void MacGameContainerView::updateTheme()
{
    felt_ = SkinControllerDataSource::tableImage();
    feltScaled_ = QPixmap();
    update();
}

QPixmap MacGameContainerView::scaledFelt(const QSize& size)
{
    const qreal ratio = devicePixelRatioF();
    if (!felt_)
        return {};
    if (feltScaled_.isNull() || feltScaled_.size() != felt_->size().scaled(size * ratio, Qt::KeepAspectRatio)) {
        // Fitted, not filled: a cropped felt would cut its rail off.
        feltScaled_ = felt_->scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        feltScaled_.setDevicePixelRatio(ratio);
    }
    return feltScaled_;
}

void MacGameContainerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF felt = feltRect();
    const QPixmap picture = scaledFelt(felt.size().toSize());
    if (!picture.isNull()) {
        QRectF place(QPointF(), picture.deviceIndependentSize());
        place.moveCenter(felt.center());
        painter.drawPixmap(place.topLeft(), picture);
    }
    if (logo_) {
        QRectF logo(0, 0, 90, 60);
        logo.moveCenter(tableRect().center());
        const QSizeF fitted = QSizeF(logo_->size()).scaled(logo.size(), Qt::KeepAspectRatio);
        QRectF place(QPointF(), fitted);
        place.moveCenter(logo.center());
        // A print on the felt: the lines over the table read over it.
        painter.setOpacity(0.5);
        painter.drawPixmap(place, *logo_, logo_->rect());
    }
}

void MacGameContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    relayout();
}

} // namespace varnel
