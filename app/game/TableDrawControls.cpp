#include "app/game/TableDrawControls.h"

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

void TableDrawControls::tripleDrawSelectionChanged(const QList<int>& indexes)
{
    selected_ = indexes;
    if (window_.onDiscardCountChanged)
        window_.onDiscardCountChanged(int(indexes.size()));
}

void TableDrawControls::standPatTapped()
{
    sendDrawAnswer({});
}

void TableDrawControls::discardTapped()
{
    std::vector<qint64> indexes;
    for (int index : std::as_const(selected_))
        indexes.push_back(index);
    sendDrawAnswer(indexes);
}

void TableDrawControls::sendDrawAnswer(const std::vector<qint64>& indexes)
{
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    model->pickedCardThisDrawingRound = true;
    tessaly::Socket::shared().sendReturnCards(model->tableID, model->info->handNumber(), indexes);
    if (model->playerReturnCardsTurn) {
        model->playerReturnCardsTurn->deinitSelf();
        model->playerReturnCardsTurn.reset();
    }
    window_.reloadTableControls();
}

} // namespace varnel
