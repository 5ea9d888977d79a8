// The table window's own controls, what they send, and the answers to its
// questions.
#include "app/game/GameViewController.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"

#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/Stacking.h"
#include "app/controls/ViewChanges.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableReplayerControls.h"
#include "app/table/BettingView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/HandView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/TableActionControls.h"
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QPointer>

#include <limits>

namespace varnel {

using tessaly::LocalizationKeys;

// Builds the table window's controls on the shared surface and decides what a tap on a seat does.
// The surface and the action controls must exist first, as both are used here unchecked. Callbacks
// then join the parts: buy-in requests and discard counts go to the action controls, whose
// stand-pat and discard presses come back to the draw controls. A seat tap ends in a player note,
// a seat request, a notice about funds, or nothing.
void GameViewController::prepareControls()
{
    QWidget* root = view();
    QPointer<GameViewController> self(this);
    chrome_->build();

    replayer_->build(*gameContainerView_);

    foldedCV_ = new FoldCardsCV(*gameContainerView_, root);
    foldedCV_->setObjectName(QStringLiteral("foldedHand"));
    foldedCV_->showAfter(actionControls_->bettingView());

    dealer_->build(*gameContainerView_);

    questions_->build(*gameContainerView_);
    // The slot takes nothing from the signal: coverTextFields reads the surface's modal state
    // afresh, so a question opening and one closing take the same path.
    modalChanged_ = connect(gameContainerView_, &ItemCanvas::modalChanged, this, [this] { coverTextFields(); });

    TableActionControls* controls = actionControls_;
    buyChips_->presentBuyInPopup = [controls](int seconds) { controls->presentBuyIn(seconds); };
    onDiscardCountChanged = [controls](int count) { controls->setDiscardCount(count); };
    // Held weakly, unlike the controls above: a press that arrives after the controller is gone
    // finds a null pointer and does nothing.
    controls->onStandPat = [self] {
        if (self)
            self->drawControls()->standPatTapped();
    };
    controls->onDiscard = [self] {
        if (self)
            self->drawControls()->discardTapped();
    };
}

// ---- Actions

void GameViewController::didSelectPlayerCellWithTag(int tag)
{
    // Cells outside the table's seating carry this tag; it must not reach the player lookup or a
    // seat request as if it were an index.
    if (tag == MacGameContainerView::noSeatTag)
        return;
    const auto model = table();
    if (!model)
        return;
    const tessaly::Player* player = model->getPlayerByFakeIndex(tag);
    // A record with id 0 counts as an empty seat and goes on to the seat request below.
    if (player && player->id != 0) {
        if (tessaly::UserManager::shared().isMyid(player->id))
            return;
        if (presentPlayerNote)
            presentPlayerNote(player->id);
        return;
    }
    if (model->isTournament())
        return;
    const double minimum = model->getChipModel().minimum;
    // The balance is kept in hundredths of the currency.
    const double available = double(tessaly::UserManager::shared().selectedCurrencyAvailable()) / 100.0;
    // Exactly the minimum is enough: with a minimum of 40, a balance of 4000 reads as 40.0 and
    // asks for the seat, while 3999 reads as 39.99 and shows the notice.
    if (available >= minimum)
        takeSeat(model->tableID, tag);
    else
        showNotice(LocalizationKeys::error(), model->notEnoughtFundsMessage());
}

// Null until the first notice is shown; the controller keeps ownership.
CanvasMessagePopup* GameViewController::notice() const
{
    return notice_.get();
}

void GameViewController::showNotice(const QString& title, const QString& message)
{
    if (!gameContainerView_)
        return;
    // Made once at first need, then reused, so a later notice goes through the same popup.
    if (!notice_)
        notice_ = std::make_unique<CanvasMessagePopup>(*gameContainerView_, SurfaceLayer::questions);
    notice_->present(title, message);
}

} // namespace varnel
