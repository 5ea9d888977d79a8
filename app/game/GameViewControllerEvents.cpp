// The table window's answers to table events and the redraws they share.
#include "app/game/GameViewController.h"

#include "app/controls/DialogFactory.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/SkinImages.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/GameToast.h"
#include "app/table/DealerPopupView.h"
#include "app/table/PreBettingView.h"
#include "app/table/TableActionControls.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/TableSideViews.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/table/HandView.h"
#include "app/table/ChipView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "engine/account/GameSpeedType.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SoundManager.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatus.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/table/TournamentEndResult.h"

#include <QPointer>

namespace varnel {

using tessaly::NotificationNames;

namespace {

const QString className = QStringLiteral("GameViewController");

bool isMe(qint64 playerID)
{
    return tessaly::UserManager::shared().isMyid(playerID);
}

// The engine moves the bounty ring after its listeners have heard the event:
// the badge reads it once the event is through.
void redrawBountyAfterEngine(GameViewController* window)
{
    QPointer<GameViewController> self(window);
    tessaly::Engine::current().scheduler().singleShot(0, window, [self] {
        if (self)
            self->updateBottomButtons();
    });
}

} // namespace

std::shared_ptr<tessaly::ActiveTableModel> GameViewController::tableFor(std::optional<qint64> tableID) const
{
    if (!tableID || *tableID != currentTableID_)
        return nullptr;
    return table();
}

void GameViewController::addTableEventListeners()
{
    addListener(NotificationNames::showFold, [this](const tessaly::Notification& notification) {
        bool isNumber = false;
        const qint64 tableID = notification.object.toLongLong(&isNumber);
        if (isNumber && tableID == currentTableID_)
            presentQuestion(MacGamePopupType::confirmFold, 0, true);
    });
    addListener(NotificationNames::tickSecond, [this](const tessaly::Notification& notification) {
        bool isNumber = false;
        const qint64 tableID = notification.object.toLongLong(&isNumber);
        const auto model = table();
        if (isNumber && model && tableID == model->tableID)
            breakStateChanged();
    });
    addListener(NotificationNames::mttTableAssigned, [this](const tessaly::Notification& notification) {
        if (notification.object.metaType() != QMetaType::fromType<tessaly::MTTTableAssigned>())
            return;
        const auto* assignment = static_cast<const tessaly::MTTTableAssigned*>(notification.object.constData());
        if (assignment->IdTable != currentTableID_ || !isMe(assignment->IdPlayer))
            return;
        // The window follows the player to the tournament's new table.
        currentTableID_ = assignment->Value;
        gameContainerView_->setTableID(currentTableID_);
        actionControls_->setTableID(currentTableID_);
        if (sideViews_)
            sideViews_->setTableID(currentTableID_);
        const auto model = table();
        if (model && model->info)
            reloadTable();
    });
}

// ---- Shared redraws

void GameViewController::reloadTable()
{
    const auto model = table();
    if (!model || !model->info)
        return;
    runItTwiceChanged();
    gameContainerView_->updateSeats();
    gameContainerView_->clearBetAmounts();
    hideLoader();
    // A window opened during a turn shows its clock running too.
    followTurnClock();
    if (model->summary)
        model->summary->playerCount = model->info->getTotalPlayers();
    reloadChat();
    updateHandIDViews();
    handStrengthLabel_->setText(model->handStrengthString());
    gameContainerView_->updatePots();
    gameContainerView_->updatePotAmountLabel();
    refreshBoard();
    reloadTableControls();
}

void GameViewController::reloadChat()
{
    if (sideViews_)
        sideViews_->reloadChat();
}

void GameViewController::refreshBoard()
{
    gameContainerView_->updateBoard();
}

void GameViewController::updateHandIDViews()
{
    const auto model = table();
    const std::shared_ptr<tessaly::TableInfo> info = model ? model->info : nullptr;
    const qint64 hand = info ? info->handNumber() : 0;
    currentHandIDView_->setVisible(hand != 0);
    currentHandIDView_->label()->setText(hand != 0 ? QStringLiteral("Hand ID\n") + QString::number(hand) : QString());
    const qint64 previous = info && info->previousHandID ? *info->previousHandID : 0;
    if (previous != 0 && currentTableID_ != tessaly::TableManager::currentReplayerTableID) {
        previousHandIDView_->setVisible(true);
        previousHandIDView_->label()->setText(QStringLiteral("Previous\n") + QString::number(previous));
        QPointer<GameViewController> self(this);
        previousHandIDView_->onClick = [self] {
            if (self)
                self->onStartReplayerLastHand();
        };
    } else {
        previousHandIDView_->setVisible(false);
        previousHandIDView_->label()->setText(QString());
        previousHandIDView_->onClick = nullptr;
    }
}

void GameViewController::showToast(const QString& text, double seconds)
{
    if (isViewLoaded())
        GameToast::show(view(), text, seconds);
}

OstrelAlertView* GameViewController::reEntryAlert() const
{
    return reEntryAlert_.data();
}

QList<QWidget*> GameViewController::toasts()
{
    QList<QWidget*> shown;
    if (!isViewLoaded())
        return shown;
    for (GameToast* toast : view()->findChildren<GameToast*>(QString(), Qt::FindDirectChildrenOnly))
        if (!toast->isHidden())
            shown << toast;
    return shown;
}

void GameViewController::showWinningMessage(const tessaly::PotResult& result)
{
    if (!tessaly::Settings::shared().showWinningAnimation())
        return;
    const QString message = result.winningMessage();
    if (message.isEmpty())
        return;
    showToast(message, currentTableID_ == tessaly::TableManager::currentReplayerTableID ? 1.0 : 2.0);
}

void GameViewController::takeSeat(qint64 tableID, qint64 seatIndex)
{
    const auto model = table();
    if (model && model->info && model->info->imPlaying())
        return;
    tessaly::Socket::shared().takeSeat(tableID, seatIndex);
}

void GameViewController::stopActiveSeatTimer()
{
    const std::optional<int> active = gameContainerView_->activeIndex();
    if (!active)
        return;
    if (PokerPlayerCell* cell = gameContainerView_->playerCell(*active)) {
        cell->setSecondsToPlay(0);
        cell->updateTimeBankLine();
    }
}

void GameViewController::switchActiveSeat(int seatIndex)
{
    stopActiveSeatTimer();
    const std::optional<int> previous = gameContainerView_->activeIndex();
    gameContainerView_->setActiveIndex(seatIndex);
    if (previous && *previous != seatIndex) {
        if (PokerPlayerCell* cell = gameContainerView_->playerCell(*previous))
            gameContainerView_->updatePlayerCell(cell, *previous);
    }
    if (PokerPlayerCell* cell = gameContainerView_->playerCell(seatIndex))
        gameContainerView_->updatePlayerCell(cell, seatIndex);
}

void GameViewController::followTurnClock()
{
    const auto model = table();
    // A replayed turn shows no clock: the replay steps on at its own pace.
    if (!model || currentTableID_ == tessaly::TableManager::currentReplayerTableID)
        return;
    QPointer<GameViewController> self(this);
    const auto report = [self] {
        if (self)
            self->turnTimeChanged();
    };
    if (model->playerTurn)
        model->playerTurn->onTimeChange = report;
    if (model->playerReturnCardsTurn)
        model->playerReturnCardsTurn->onTimeChange = report;
}

void GameViewController::turnTimeChanged()
{
    const auto model = table();
    if (!model)
        return;
    if (const tessaly::PlayerTurnChange* turn = model->playerTurn.get()) {
        if (turn->tableID == currentTableID_)
            updateActiveSeatTimer(turn->timeBank, turn->playerID, turn->timeLeft);
    } else if (const tessaly::PlayerTurnCardsReturnChange* draw = model->playerReturnCardsTurn.get()) {
        if (draw->tableID == currentTableID_)
            updateActiveSeatTimer(false, draw->playerID, draw->timeToPlay);
    }
}

void GameViewController::updateActiveSeatTimer(bool isTimeBank, qint64 playerID, qreal seconds)
{
    const std::optional<int> active = gameContainerView_->activeIndex();
    if (!active)
        return;
    PokerPlayerCell* cell = gameContainerView_->playerCell(*active);
    if (!cell || cell->isEmpty() || cell->content().playerID != playerID)
        return;
    cell->setTimebank(isTimeBank);
    cell->setSecondsToPlay(seconds);
    cell->updateTimeBankLine();
}

void GameViewController::clearActiveSeat()
{
    const std::optional<int> previous = gameContainerView_->activeIndex();
    gameContainerView_->setActiveIndex(std::nullopt);
    if (!previous)
        return;
    if (PokerPlayerCell* cell = gameContainerView_->playerCell(*previous)) {
        cell->setActive(false);
        gameContainerView_->updatePlayerCell(cell, *previous);
    }
}

// ---- Table events

void GameViewController::rabbitHuntingStarted(const tessaly::ServerMsg& record)
{
    const auto model = tableFor(record.IdTable);
    if (!model || !model->info || !record.IdPlayer)
        return;
    if (const tessaly::Player* player = model->info->getPlayerById(*record.IdPlayer))
        showToast(QStringLiteral("Rabbit hunting requested by ") + tessaly::isolatedServerText(player->name), 1.5);
}

void GameViewController::communityCardsChanged(const tessaly::CommunityCards&)
{
    refreshBoard();
    reloadTableControls();
}

void GameViewController::tableChanged(const tessaly::ServerMsg&)
{
    reloadTableControls();
}

std::optional<int> GameViewController::seatOfPlayer(std::optional<qint64> playerID) const
{
    const auto model = table();
    if (!model || !model->info || !playerID)
        return std::nullopt;
    const auto seat = model->info->getIndexOfPlayerID(*playerID);
    return seat ? std::optional<int>(int(*seat)) : std::nullopt;
}

void GameViewController::bountyRingAwarded(const tessaly::ServerMsg& record)
{
    // A player not seated here gets nothing in this window.
    if (const auto seat = seatOfPlayer(record.IdPlayer))
        gameContainerView_->animateBountyAward(*seat, record.Value);
    redrawBountyAfterEngine(this);
}

void GameViewController::bountyRingCollected(const tessaly::ServerMsg& record)
{
    if (const auto seat = seatOfPlayer(record.IdPlayer))
        gameContainerView_->animateBountyCollect(*seat, record.Value);
    redrawBountyAfterEngine(this);
}

void GameViewController::replaceCardsPeriodOver(const tessaly::ServerMsg& record)
{
    if (!record.IdPlayer || !tableFor(record.IdTable))
        return;
    if (PokerPlayerCell* mine = gameContainerView_->myPlayerCell(); mine && isMe(*record.IdPlayer)) {
        // The cleared selection reaches the window through the seat's
        // callback, which empties the discard count.
        mine->cardsView()->setSelectedIndexes({});
        if (!mine->cardsView()->cardSelectionChange)
            tripleDrawSelectionChanged({});
    }
    gameContainerView_->updateSeats();
    reloadTableControls();
}

void GameViewController::runItTwiceChanged()
{
    const auto model = table();
    const auto& user = tessaly::UserManager::shared().currentUser();
    const tessaly::Player* me = model && model->info && user ? model->info->getPlayerById(user->id) : nullptr;
    r2tEnabled_ = me && me->runItTwice;
    updateR2TButton();
}

void GameViewController::dealerStatusChanged()
{
    // The event names no table: every window redraws from its own.
    updateDealerPicture();
    actionControls_->dealerPopup()->updateOptions();
    reloadTableControls();
}

void GameViewController::tableInfoReceived(const tessaly::TableInfo& info)
{
    if (info.tableID != currentTableID_)
        return;
    QPointer<GameViewController> self(this);
    tessaly::Engine::current().scheduler().singleShot(tableReloadDelayMs, this, [self] {
        if (self && !self->closing_)
            self->reloadTable();
    });
}

std::optional<int> GameViewController::switchToTurnOf(qint64 tableID, qint64 playerID)
{
    const auto model = tableFor(tableID);
    if (!model || !model->info)
        return std::nullopt;
    const auto seat = model->info->getIndexOfPlayerID(playerID);
    if (!seat)
        return std::nullopt;
    switchActiveSeat(int(*seat));
    followTurnClock();
    gameContainerView_->updateSeats();
    reloadTableControls();
    return int(*seat);
}

void GameViewController::playerTurnChanged(const tessaly::PlayerTurnChange& turn)
{
    const std::optional<int> seat = switchToTurnOf(turn.tableID, turn.playerID);
    const auto model = table();
    if (!seat || !model)
        return;
    if (PokerPlayerCell* cell = gameContainerView_->playerCell(*seat)) {
        const auto speed = model->summary ? tessaly::getTimeToPlay(model->summary->gameSpeedType) : std::nullopt;
        // Before the site's settings come, the engine's own turn time.
        cell->setSecondsToPlay(speed ? qreal(*speed) : tessaly::PlayerTurnChange::fallbackTurnSeconds);
        cell->updateTimeBankLine();
    }
}

void GameViewController::playerBid(const tessaly::ServerMsg& record)
{
    if (!tableFor(record.IdTable))
        return;
    reloadTableControls();
    gameContainerView_->updateSeats();
    gameContainerView_->updatePotAmountLabel();
    clearActiveSeat();
}

void GameViewController::playerBalanceChanged(const tessaly::ServerMsg& record)
{
    if (!tableFor(record.IdTable))
        return;
    gameContainerView_->updateSeats();
    reloadTableControls();
}

void GameViewController::handStarted(const tessaly::ServerMsg& record)
{
    if (!tableFor(record.IdTable))
        return;
    reloadTableControls();
    breakView_->update(*record.IdTable);
    gameContainerView_->updatePots();
    gameContainerView_->updateSeats();
}

void GameViewController::potsChanged(const QList<tessaly::PotDetail>&, qint64 tableID)
{
    noteTableEvent(tableID);
    if (!tableFor(tableID))
        return;
    gameContainerView_->updatePotAmountLabel();
    for (ChipView* chips : gameContainerView_->playerChipViews())
        if (chips->moneyAmount() > 0)
            gameContainerView_->moveChipsToPot(chips->tag());
    gameContainerView_->updatePots();
}

void GameViewController::rebuyOffered(const tessaly::ServerMsg& record)
{
    if (!record.values)
        return;
    const auto model = tableFor(record.IdTable);
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (!model || !user || *record.IdTable == tessaly::TableManager::currentReplayerTableID)
        return;
    // The ids come as numbers of the list; only whole ones name a player.
    const auto& ids = *record.values;
    const bool offeredToMe = std::any_of(ids.cbegin(), ids.cend(), [&](const tessaly::ExactNumber& id) {
        return id.isWhole() && id.toInt() == user->id;
    });
    if (!offeredToMe)
        return;
    const std::optional<qint64> seconds = tessaly::toInt(record.Value2);
    const int countdown = int(std::clamp<qint64>(seconds.value_or(0), -1, 3600));
    if (model->isTournament())
        presentQuestion(MacGamePopupType::rebuy, countdown, false);
    else
        showBuyChips(countdown);
}

void GameViewController::addOnOffered(const tessaly::ServerMsg& record)
{
    if (!record.IdPlayer || !tableFor(record.IdTable) || !isMe(*record.IdPlayer))
        return;
    // A second question does not replace the one being answered.
    if (gamePopup_->isShowing())
        return;
    presentQuestion(MacGamePopupType::addon, int(std::clamp<qint64>(record.Value, -1, 3600)), false);
    reloadTableControls();
}

void GameViewController::reEntryOffered(const tessaly::ServerMsg& record)
{
    if (tableFor(record.IdTable))
        showReEntryOffer();
}

void GameViewController::playerStatusChanged(const tessaly::JsonReader& message)
{
    if (tessaly::tableId(message) != currentTableID_)
        return;
    if (isMe(message["IdPlayer"].toInt())) {
        backOrSitoutTapped_ = false;
        reloadTableControls();
    }
    gameContainerView_->updateSeats();
}

void GameViewController::playerLeft(const tessaly::JsonReader& message)
{
    const auto model = table();
    if (!model || !model->info) {
        // The table is gone: the window hears no more of it.
        tessaly::ServerMessageHandler::shared().removeGameListener(this);
        return;
    }
    if (tessaly::tableId(message) != currentTableID_)
        return;
    gameContainerView_->updateSeats();
    reloadTableControls();
}

void GameViewController::cardsRevealed(const tessaly::JsonReader& message)
{
    if (tessaly::tableId(message) == currentTableID_)
        gameContainerView_->updateSeats();
}

void GameViewController::cardsDiscarded(const tessaly::ServerMsg& record)
{
    if (tableFor(record.IdTable))
        gameContainerView_->updateSeats();
}

void GameViewController::myCardsDealt(const tessaly::JsonReader& message)
{
    const auto model = tableFor(tessaly::tableId(message));
    if (!model)
        return;
    postBigBlindButton_->setVisible(model->postBigBlind);
    gameContainerView_->updateSeats();
}

void GameViewController::hiddenCardsDealt(const tessaly::JsonReader& message)
{
    if (tessaly::tableId(message) == currentTableID_)
        gameContainerView_->updateSeats();
}

void GameViewController::potResultReceived(const tessaly::PotResult& result)
{
    if (result.IdTable != currentTableID_)
        return;
    stopActiveSeatTimer();
    gameContainerView_->updateSeats();
    showWinningMessage(result);
    const bool iWon = std::any_of(result.winners.cbegin(), result.winners.cend(),
                                  [](const tessaly::PotWinner& winner) { return isMe(winner.playerID); });
    for (const tessaly::PotWinner& winner : result.winners)
        if (const auto seat = seatOfPlayer(winner.playerID))
            gameContainerView_->showPotResult(*seat, result, winner.moneyWin);
    if (iWon)
        tessaly::SoundManager::shared().playSound(tessaly::PokerSound::whenYouWinPot);
    refreshBoard();
}

void GameViewController::handEnded(qint64 tableID)
{
    noteTableEvent(tableID);
    const auto model = tableFor(tableID);
    if (!model)
        return;
    postBigBlindButton_->setVisible(model->postBigBlind);
    askRabbitHuntingButton_->setVisible(model->showRabbitHunting());
    handStrengthLabel_->setText(QString());
    clearActiveSeat();
    model->removeCardsFromPlayers();
    reloadTableControls();
    gameContainerView_->updatePotAmountLabel();
    refreshBoard();
    gameContainerView_->updatePots();
    gameContainerView_->updateSeats();
}

void GameViewController::tournamentEndResultReceived(const tessaly::TournamentEndResult& result)
{
    const auto model = table();
    if (!model || !model->summary || model->summary->id != result.IdTournament || closing_
        || !tessaly::UserManager::shared().isMyid(result.IdPlayer))
        return;
    if (resultAlert_)
        resultAlert_->dismiss();
    auto alert = OstrelAlertView::create(result.popupTitle(), result.popupDescription());
    alert->addAction(QStringLiteral("OK"));
    resultAlert_ = alertManager().present(std::move(alert), view());
}

void GameViewController::gameEnded(qint64 tournamentID)
{
    const auto model = table();
    if (!model || !model->summary || model->summary->id != tournamentID || closing_)
        return;
    // One box for the end: the player's result when it is still up (a win
    // comes in the same breath as the end), else the plain notice.
    QString title = QStringLiteral("Tournament ended.");
    QString text;
    if (resultAlert_ && !resultAlert_->isDismissing()) {
        title = resultAlert_->popupTitle().value_or(title);
        text = resultAlert_->descriptionText().value_or(QString());
        resultAlert_->dismiss();
    }
    // Not modal: the engine goes on dispatching while the player reads it.
    auto alert = OstrelAlertView::create(title, text);
    QPointer<GameViewController> self(this);
    alert->addAction(tessaly::LocalizationKeys::goToLobby(), [self] {
        if (!self)
            return;
        tessaly::Engine::current().scheduler().singleShot(closeDelayMs, self, [self] {
            if (self)
                self->closeAfterTournamentEnd();
        });
    });
    alertManager().present(std::move(alert), view());
}

void GameViewController::closeAfterTournamentEnd()
{
    // The engine has already forgotten the tournament's tables: nothing to
    // leave.
    closing_ = true;
    hideLoader();
    finishClose();
}

void GameViewController::showCardsAsked(const tessaly::ServerMsg& record)
{
    const auto model = tableFor(record.IdTable);
    if (!model)
        return;
    if (tessaly::Settings::shared().autoMuck()) {
        if (model->info)
            tessaly::Socket::shared().sendShowCardsForTableWithID(model->tableID, model->info->handNumber(), 0);
        return;
    }
    presentQuestion(MacGamePopupType::showCards, int(std::clamp<qint64>(record.Value, -1, 3600)), false);
}

void GameViewController::timeBankUsed(const tessaly::ServerMsg& record)
{
    if (!tableFor(record.IdTable))
        return;
    const std::optional<int> active = gameContainerView_->activeIndex();
    if (!active)
        return;
    if (PokerPlayerCell* cell = gameContainerView_->playerCell(*active)) {
        // The engine has started the bank's countdown: the bar stands for it.
        if (const auto full = gameContainerView_->turnSeconds())
            cell->setTotalTimebankTime(*full);
        cell->setSecondsToPlay(qreal(record.Value));
        cell->updateTimeBankLine();
    }
}

void GameViewController::playerValueChanged(const tessaly::ServerMsg& record)
{
    const auto model = tableFor(record.IdTable);
    if (!model || !model->info || !record.IdPlayer)
        return;
    if (tessaly::Player* player = model->info->getPlayerById(*record.IdPlayer))
        player->timeBank = record.Value;
}

void GameViewController::gameStatusChanged(const tessaly::GameStatus& status)
{
    if (status.tableID != currentTableID_)
        return;
    gameContainerView_->tableTextDetailLabel()->setText(tessaly::stringValue(status.newStatus));
    refreshBoard();
    updateHandIDViews();
    reloadTableControls();
    using T = tessaly::GameStatusType;
    if (status.newStatus == T::waitingPlayers || status.newStatus == T::TripleDrawBettingRound4) {
        if (PokerPlayerCell* mine = gameContainerView_->myPlayerCell())
            mine->setCardSelection(false, nullptr);
    } else if (status.newStatus == T::Showdown) {
        actionControls_->preBettingView()->hide();
        stopActiveSeatTimer();
    }
}

void GameViewController::playerDataReceived(const tessaly::JsonReader& message)
{
    const auto model = tableFor(tessaly::tableId(message));
    if (!model)
        return;
    const tessaly::JsonReader data = message["PlayerData"];
    if (isMe(data["Id"].toInt())) {
        reloadTableControls();
        if (model->isTournament())
            return;
        tessaly::TableManager::shared().addActiveTable(model);
        if (tessaly::playerStatusFrom(data["Status"].toInt()) == tessaly::PlayerStatus::cashier)
            showBuyChips(int(std::clamp<qint64>(message["Value2"].toInt(), -1, 3600)));
    }
    gameContainerView_->updateSeats();
}

void GameViewController::privateTablePasswordAnswered(bool accepted)
{
    const auto model = table();
    if (accepted && model)
        tessaly::Socket::shared().getTableDetails(model->tableID);
}

void GameViewController::handTypeReceived(qint64 tableID)
{
    noteTableEvent(tableID);
    if (const auto model = tableFor(tableID))
        handStrengthLabel_->setText(model->handStrengthString());
}

void GameViewController::handReplayDataReceived(const tessaly::HandReplayData& replay)
{
    if (replay.events.isEmpty())
        return;
    gameContainerView_->setTableID(currentTableID_);
    QPointer<GameViewController> self(this);
    tessaly::Engine::current().scheduler().singleShot(replayPreparationDelayMs, this, [self] {
        if (!self || self->closing_)
            return;
        self->prepareReplayer();
        self->gameContainerView_->updatePotAmountLabel();
        self->reloadTable();
    });
}

void GameViewController::skipNextHandChanged(qint64 tableID)
{
    noteTableEvent(tableID);
    if (const auto model = tableFor(tableID))
        postBigBlindButton_->setVisible(model->postBigBlind);
}

void GameViewController::rabbitHuntingOffered(qint64 tableID)
{
    noteTableEvent(tableID);
    if (const auto model = tableFor(tableID))
        askRabbitHuntingButton_->setVisible(model->showRabbitHunting());
}

void GameViewController::breakStateChanged()
{
    const auto model = table();
    if (!model)
        return;
    reloadTableControls();
    if (model->isTournament() && model->pauseTime() != 0) {
        const bool handInPlay = model->playerTurn || (model->info && model->info->isPlaying());
        if (handInPlay) {
            breakView_->hide();
        } else {
            breakView_->show();
            breakView_->raise();
            breakView_->update(currentTableID_);
        }
    } else {
        breakView_->hide();
    }
}

void GameViewController::chatMessageReceived(const tessaly::ServerMsg& record)
{
    const auto model = tableFor(record.IdTable);
    if (!model || !record.IdPlayer)
        return;
    PokerPlayerCell* sender = nullptr;
    for (PokerPlayerCell* cell : gameContainerView_->playerCells()) {
        if (!cell->isEmpty() && cell->content().playerID == *record.IdPlayer) {
            sender = cell;
            break;
        }
    }
    if (!sender && model->info) {
        if (const auto seat = model->info->getIndexOfPlayerID(*record.IdPlayer))
            sender = gameContainerView_->playerCell(int(*seat));
    }
    if (sender)
        sender->showChatMessage(record.text);
    reloadChat();
}

void GameViewController::playerTurnCardsReturnChanged(const tessaly::PlayerTurnCardsReturnChange& turn)
{
    switchToTurnOf(turn.tableID, turn.playerID);
}

void GameViewController::mixedGameChanged()
{
    updateBottomButtons();
}

void GameViewController::variantAnnounced(const tessaly::ServerMsg& record)
{
    const auto model = tableFor(record.IdTable);
    if (!model || !model->summary || !model->summary->mixTablesDetails)
        return;
    if (const auto variant = tessaly::variant2From(model->summary->mixTablesDetails->currentVariant))
        showToast(tessaly::getStringName(*variant), 2.0);
}

} // namespace varnel
