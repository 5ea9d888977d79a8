// The table window's answers to table events and the redraws they share.
#include "app/game/GameViewController.h"
#include "app/game/TableJoin.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/TableToasts.h"
#include "app/game/TableTurnClock.h"
#include "app/game/TableWindowChrome.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableDrawControls.h"

#include "app/controls/CanvasOverlay.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TextItem.h"
#include "app/game/TableToast.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableEventRouter.h"
#include "app/table/BettingView.h"
#include "app/table/ChatView.h"
#include "app/table/ChipView.h"
#include "app/table/HandView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PreBettingView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableSideViews.h"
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
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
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

void GameViewController::coverTextFields()
{
    // The break notice's veil, a question's and the connection's overlay are
    // painted by the surface: the text fields, widgets over it, would stand
    // undimmed over the veil and take typing. The amount field goes under a
    // question or the overlay only: no hand is played under a break notice.
    const bool question = (gameContainerView_ && gameContainerView_->isModal()) || (overlay_ && overlay_->isShowing());
    if (sideViews_ && sideViews_->chatView())
        sideViews_->chatView()->setFieldCovered(question || (chrome_ && chrome_->breakView()->isVisible()));
    if (actionControls_)
        actionControls_->bettingView()->setFieldCovered(question);
}

using tessaly::NotificationNames;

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
            questions_->presentQuestion(MacGamePopupType::confirmFold, 0, true);
    });
    addListener(NotificationNames::tickSecond, [this](const tessaly::Notification& notification) {
        bool isNumber = false;
        const qint64 tableID = notification.object.toLongLong(&isNumber);
        const auto model = table();
        if (isNumber && model && tableID == model->tableID)
            tableEvents_->breakStateChanged(tableID);
    });
    // The waiting list comes with the lobby's record of the table, not with
    // a table event: shown as it comes, not at the table's next reload.
    addListener(NotificationNames::liveLobbyRingSelected, [this](const tessaly::Notification& notification) {
        const auto record = notification.object.value<std::shared_ptr<tessaly::LiveLobbyRingSelected>>();
        if (record && record->tableID == currentTableID_ && table())
            reloadControls(ControlsPart::panels);
    });
    addListener(NotificationNames::mttTableAssigned, [this](const tessaly::Notification& notification) {
        if (notification.object.metaType() != QMetaType::fromType<tessaly::MTTTableAssigned>())
            return;
        const auto* assignment = static_cast<const tessaly::MTTTableAssigned*>(notification.object.constData());
        if (assignment->IdTable != currentTableID_ || !tessaly::UserManager::shared().isMyid(assignment->IdPlayer))
            return;
        // The window follows the player to the tournament's new table. The
        // old table's turn ended with the move: no seat of it is to act, and
        // the bar goes with its betting logic.
        currentTableID_ = assignment->Value;
        turnClock_->stopActiveSeatTimer();
        turnClock_->clearActiveSeat();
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

void GameViewController::apply(const TableChange& change)
{
    using R = TableChange::Redraw;
    const TableChange::Redraws redraws = change.redraws;
    const auto model = table();
    if (redraws & R::statusAnswered)
        chrome_->statusAnswered();
    if (change.handStrength)
        setHandStrength(*change.handStrength);
    if (change.statusLine)
        gameContainerView_->tableTextDetailLabel()->setText(*change.statusLine);
    if (redraws & R::dealer)
        dealer_->update();
    if (redraws & R::runItTwice) {
        const auto& user = tessaly::UserManager::shared().currentUser();
        const tessaly::Player* me = model && model->info && user ? model->info->getPlayerById(user->id) : nullptr;
        chrome_->setR2tEnabled(me && me->runItTwice);
        chrome_->updateR2TButton();
    }
    if (redraws & R::handButtons && model)
        chrome_->refreshHandButtons(*model);
    if (redraws & R::clearDrawPicks) {
        if (PokerPlayerCell* mine = gameContainerView_->myPlayerCell()) {
            // The cleared selection reaches the window through the seat's
            // callback, which empties the discard count.
            mine->cardsView()->setSelectedIndexes({});
            if (!mine->cardsView()->cardSelectionChange)
                drawControls_->tripleDrawSelectionChanged({});
        }
    }
    if (redraws & R::stopSeatTimer)
        turnClock_->stopActiveSeatTimer();
    if (redraws & R::clearActiveSeat)
        turnClock_->clearActiveSeat();
    if (change.controls)
        reloadControls(change.controls);
    // Over what the controls' reload shows.
    if (redraws & R::dropCardSelection) {
        if (PokerPlayerCell* mine = gameContainerView_->myPlayerCell())
            mine->setCardSelection(false, nullptr);
    }
    // Each second and each hand's start alike: the notice never lies over a
    // hand in play, whose buttons its veil would keep from the pointer.
    if (redraws & R::breakNotice && model) {
        PauseView* notice = chrome_->breakView();
        const bool handInPlay = model->playerTurn || (model->info && model->info->isPlaying());
        if (model->isTournament() && model->pauseTime() != 0 && !handInPlay) {
            notice->show();
            notice->update(currentTableID_);
        } else {
            notice->hide();
        }
    }
    if (redraws & R::breakNotice)
        coverTextFields();
    if (redraws & R::potLabel)
        gameContainerView_->updatePotAmountLabel();
    if (redraws & R::chipsToPot) {
        for (ChipView* chips : gameContainerView_->playerChipViews())
            if (chips->moneyAmount() > 0)
                gameContainerView_->moveChipsToPot(chips->tag());
    }
    if (redraws & R::board)
        refreshBoard();
    if (redraws & R::pots)
        gameContainerView_->updatePots();
    if (redraws & R::seats) {
        gameContainerView_->updateSeats();
        questions_->seatsRead();
    }
    if (redraws & R::bottomButtons)
        chrome_->updateBottomButtons();
    if (redraws & R::chat)
        reloadChat();
}

void GameViewController::reloadTable()
{
    const auto model = table();
    if (!model || !model->info)
        return;
    tableEvents_->runItTwiceChanged(currentTableID_);
    // The seats were read again (a snapshot, the connection back): the seat
    // lit is the turn's, wherever its player sits now, or none when the
    // table holds no turn.
    turnClock_->showTurnSeat();
    // The bets in front of the seats are the snapshot's (the pot counts
    // them): drawn by the seats, never wiped.
    gameContainerView_->updateSeats();
    questions_->seatsRead();
    join_->detailsCame();
    // A window opened during a turn shows its clock running too.
    turnClock_->followTurnClock();
    if (model->summary)
        model->summary->playerCount = model->info->getTotalPlayers();
    reloadChat();
    updateHandIDViews();
    setHandStrength(model->handStrengthString());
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
    // A word over the number; a screen reader hears them as one phrase.
    const auto show = [](HandView* badge, const QString& word, qint64 number) {
        const QString text = word + u'\n' + QString::number(number);
        if (badge->text() == text)
            return;
        badge->setText(text);
        badge->setAccessibleName(word + u' ' + QString::number(number));
    };
    currentHandIDView_->setVisible(hand != 0);
    if (hand != 0)
        show(currentHandIDView_, tessaly::LocalizationKeys::handId(), hand);
    else
        currentHandIDView_->setText(QString());
    const qint64 previous = info && info->previousHandID ? *info->previousHandID : 0;
    const bool replayable = previous != 0 && currentTableID_ != tessaly::TableManager::currentReplayerTableID;
    previousHandIDView_->setVisible(replayable);
    if (replayable)
        show(previousHandIDView_, tessaly::LocalizationKeys::previous(), previous);
    else
        previousHandIDView_->setText(QString());
    // Given and taken only as it changes: each change sorts the surface's
    // items again, and this runs at every table event.
    if (replayable != previousHandIDView_->isPressable()) {
        std::function<void()> replay;
        if (replayable)
            replay = [self = QPointer<GameViewController>(this)] {
                if (self)
                    self->replayer_->startLastHand();
            };
        previousHandIDView_->setPressAction(std::move(replay));
    }
}

void GameViewController::takeSeat(qint64 tableID, qint64 seatIndex)
{
    const auto model = table();
    if (model && model->info && model->info->imPlaying())
        return;
    if (seatRequest_ && seatRequest_->isPending())
        return;
    tessaly::Socket::shared().takeSeat(tableID, seatIndex);
    if (!seatRequest_) {
        seatRequest_ = std::make_unique<PendingRequest>(view(), [this] {
            if (seatPending_)
                seatPending_->end();
        });
        // Painted over the table as its other notices are.
        seatRequest_->setNotice([this](const QString& title, const QString& message) { showNotice(title, message); });
    }
    seatRequest_->sent();
    seatPending_ = toasts_->show(tessaly::LocalizationKeys::awaitingServer(), PendingRequest::timeoutMs / 1000.0);
}

void GameViewController::presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer)
{
    questions_->presentQuestion(type, seconds, withoutTimer);
}

void GameViewController::seatAnswered()
{
    if (!seatRequest_ || !seatRequest_->answered())
        return;
    if (seatPending_)
        seatPending_->end();
}

// ---- Table events

std::optional<int> GameViewController::seatOfPlayer(std::optional<qint64> playerID) const
{
    const auto model = table();
    if (!model || !model->info || !playerID)
        return std::nullopt;
    const auto seat = model->info->getIndexOfPlayerID(*playerID);
    return seat ? std::optional<int>(int(*seat)) : std::nullopt;
}

void GameViewController::closeAfterTournamentEnd()
{
    // The engine has already forgotten the tournament's tables: nothing to
    // leave.
    closing_ = true;
    join_->hideLoader();
    finishClose();
    // Not the tournament's window, which the closing may have brought up.
    if (showLobby)
        showLobby();
}

} // namespace varnel
