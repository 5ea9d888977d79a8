#include "app/game/TableTurnClock.h"

#include "app/controls/Button.h"
#include "app/controls/ClickableAspectImage.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/Stacking.h"
#include "app/controls/ViewLayer.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/GameBottomContainerView.h"
#include "app/game/GameToast.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"
#include "app/table/BettingView.h"
#include "app/table/ChatView.h"
#include "app/table/ChipView.h"
#include "app/table/DealerPopupView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/HandView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/PreBettingView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableRequests.h"
#include "app/table/TableSideViews.h"
#include "app/table/TableTheme.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/GameSpeedType.h"
#include "engine/account/SpectatingTournament.h"
#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationNames.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/SoundManager.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/MixTablesDetails.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/GameStatus.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotResult.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/table/TournamentEndResult.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <limits>

namespace varnel {

using tessaly::LocalizationKeys;
using tessaly::NotificationNames;

namespace {

const QString className = QStringLiteral("GameViewController");

} // namespace

void TableTurnClock::turnTimeChanged()
{
    const auto model = window_.table();
    if (!model)
        return;
    if (const tessaly::PlayerTurnChange* turn = model->playerTurn.get()) {
        if (turn->tableID == window_.currentTableID())
            updateActiveSeatTimer(turn->timeBank, turn->playerID, turn->timeLeft);
    } else if (const tessaly::PlayerTurnCardsReturnChange* draw = model->playerReturnCardsTurn.get()) {
        if (draw->tableID == window_.currentTableID())
            updateActiveSeatTimer(false, draw->playerID, draw->timeToPlay);
    }
}

void TableTurnClock::updateActiveSeatTimer(bool isTimeBank, qint64 playerID, qreal seconds)
{
    const std::optional<int> active = window_.gameContainerView()->activeIndex();
    if (!active)
        return;
    PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*active);
    if (!cell || cell->isEmpty() || cell->content().playerID != playerID)
        return;
    cell->setTimebank(isTimeBank);
    cell->setSecondsToPlay(seconds);
    cell->updateTimeBankLine();
}

void TableTurnClock::followTurnClock()
{
    const auto model = window_.table();
    // A replayed turn shows no clock: the replay steps on at its own pace.
    if (!model || window_.currentTableID() == tessaly::TableManager::currentReplayerTableID)
        return;
    QPointer<GameViewController> self(&window_);
    const auto report = [self] {
        if (self)
            self->turnClock()->turnTimeChanged();
    };
    if (model->playerTurn)
        model->playerTurn->onTimeChange = report;
    if (model->playerReturnCardsTurn)
        model->playerReturnCardsTurn->onTimeChange = report;
}

void TableTurnClock::stopActiveSeatTimer()
{
    const std::optional<int> active = window_.gameContainerView()->activeIndex();
    if (!active)
        return;
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*active)) {
        cell->setSecondsToPlay(0);
        cell->updateTimeBankLine();
    }
}

void TableTurnClock::switchActiveSeat(int seatIndex)
{
    stopActiveSeatTimer();
    const std::optional<int> previous = window_.gameContainerView()->activeIndex();
    window_.gameContainerView()->setActiveIndex(seatIndex);
    if (previous && *previous != seatIndex) {
        if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*previous))
            window_.gameContainerView()->updatePlayerCell(cell, *previous);
    }
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(seatIndex))
        window_.gameContainerView()->updatePlayerCell(cell, seatIndex);
}

std::optional<int> TableTurnClock::switchToTurnOf(qint64 tableID, qint64 playerID)
{
    const auto model = window_.tableFor(tableID);
    if (!model || !model->info)
        return std::nullopt;
    const auto seat = model->info->getIndexOfPlayerID(playerID);
    if (!seat)
        return std::nullopt;
    switchActiveSeat(int(*seat));
    followTurnClock();
    window_.gameContainerView()->updateSeats();
    window_.reloadTableControls();
    return int(*seat);
}

void TableTurnClock::clearActiveSeat()
{
    const std::optional<int> previous = window_.gameContainerView()->activeIndex();
    window_.gameContainerView()->setActiveIndex(std::nullopt);
    if (!previous)
        return;
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*previous)) {
        cell->setActive(false);
        window_.gameContainerView()->updatePlayerCell(cell, *previous);
    }
}

} // namespace varnel
