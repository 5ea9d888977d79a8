// The table window's own controls, what they send, and the answers to its
// questions.
#include "app/game/GameViewController.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableWindowChrome.h"

#include "app/controls/Button.h"
#include "app/controls/ClickableAspectImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/SkinImages.h"
#include "app/controls/Stacking.h"
#include "app/controls/ViewChanges.h"
#include "app/controls/ViewLayer.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/GameBottomContainerView.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableReplayerControls.h"
#include "app/table/DealerPopupView.h"
#include "app/table/BettingView.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/HandView.h"
#include "app/table/PokerPlayerCell.h"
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
#include "engine/foundation/ThemedImages.h"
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

namespace {

Button* cornerButton(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    return button;
}

} // namespace

void GameViewController::prepareControls()
{
    QWidget* root = view();
    QPointer<GameViewController> self(this);
    auto actChrome = [self](void (TableWindowChrome::*action)()) {
        return [self, action] {
            if (self)
                (self->chrome_.get()->*action)();
        };
    };

    buyChipsBtn_ = cornerButton(root, QStringLiteral("buyChipsButton"), LocalizationKeys::addChips());
    buyChipsBtn_->setActionHandler(actChrome(&TableWindowChrome::buyChipsTapped));
    buyChipsBtn_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::buyChips()));
    buyChipsBtn_->hide();

    r2TButton_ = cornerButton(root, QStringLiteral("runItTwiceButton"), QStringLiteral("R2T: Off"));
    r2TButton_->setActionHandler(actChrome(&TableWindowChrome::toggleR2T));
    r2TButton_->setAnimate(false);
    r2TButton_->hide();
    chrome_->updateR2TButton();

    leaveBtn_ = cornerButton(root, QStringLiteral("leaveButton"), LocalizationKeys::leaveTable());
    leaveBtn_->setActionHandler(actChrome(&TableWindowChrome::leaveTapped));
    leaveBtn_->setAnimate(false);
    leaveBtn_->setImage(SkinImages::pixmap(tessaly::ThemedImages::topBarExit()));

    backOrSitoutBtn_ = cornerButton(root, QStringLiteral("sitOutButton"), LocalizationKeys::sitout());
    backOrSitoutBtn_->setActionHandler(actChrome(&TableWindowChrome::changeStatus));
    backOrSitoutBtn_->setAnimate(false);
    backOrSitoutBtn_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::tabInactive()));
    backOrSitoutBtn_->hide();

    leaveSeatButton_ = cornerButton(root, QStringLiteral("leaveSeatButton"), LocalizationKeys::leaveSeat());
    leaveSeatButton_->setActionHandler(actChrome(&TableWindowChrome::leaveSeatTapped));
    leaveSeatButton_->setAnimate(false);
    leaveSeatButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::tabInactive()));
    leaveSeatButton_->hide();

    // A fixed English title, on two lines.
    postBigBlindButton_ = cornerButton(root, QStringLiteral("postBigBlindButton"), QStringLiteral("Post Big Blind"));
    postBigBlindButton_->setActionHandler(actChrome(&TableWindowChrome::postBigBlindTapped));
    postBigBlindButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaSelected()));
    postBigBlindButton_->setTitle(QStringLiteral("Post\nBig Blind"), Qt::white, 15, 18);
    postBigBlindButton_->hide();

    askRabbitHuntingButton_ =
        cornerButton(root, QStringLiteral("rabbitHuntingButton"), LocalizationKeys::rabbitHunting());
    askRabbitHuntingButton_->setActionHandler(actChrome(&TableWindowChrome::askRabbitHunting));
    askRabbitHuntingButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaSelected()));
    askRabbitHuntingButton_->setTitle(LocalizationKeys::rabbitHunting(), Qt::white, 12.4, 18);
    askRabbitHuntingButton_->hide();

    gameBottomContainerView_ = new GameBottomContainerView(root);
    gameBottomContainerView_->setObjectName(QStringLiteral("bottomBar"));
    ViewLayer::setCornerRadius(gameBottomContainerView_, 8);
    gameBottomContainerView_->onStraddleClick = [self](bool on) {
        if (!self)
            return;
        if (const auto model = self->table())
            tessaly::Socket::shared().setStraddleForTable(model->tableID, on);
    };

    breakView_ = new PauseView(root);
    breakView_->setObjectName(QStringLiteral("breakView"));
    breakView_->hide();

    replayer_->build(root);

    foldedCV_ = new FoldCardsCV(root);
    foldedCV_->setObjectName(QStringLiteral("foldedHand"));
    foldedCV_->showAfter(actionControls_->bettingView());

    dealer_->build(root);

    gamePopup_ = new MacGamePopupView(QSizeF(300, 230), root);
    gamePopup_->setObjectName(QStringLiteral("gamePopup"));

    TableActionControls* controls = actionControls_;
    buyChips_->presentBuyInPopup = [controls](int seconds) { controls->presentBuyIn(seconds); };
    onDiscardCountChanged = [controls](int count) { controls->setDiscardCount(count); };
    controls->onStandPat = [self] {
        if (self)
            self->drawControls_->standPatTapped();
    };
    controls->onDiscard = [self] {
        if (self)
            self->drawControls_->discardTapped();
    };
}

// ---- Actions

void GameViewController::didSelectPlayerCellWithTag(int tag)
{
    if (tag == MacGameContainerView::noSeatTag)
        return;
    const auto model = table();
    if (!model)
        return;
    const tessaly::Player* player = model->getPlayerByFakeIndex(tag);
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
    if (available >= minimum)
        takeSeat(model->tableID, tag);
    else
        OstrelMessagePopup::show(LocalizationKeys::error(), model->notEnoughtFundsMessage(), view());
}

} // namespace varnel
