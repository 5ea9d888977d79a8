// The table window's own controls, what they send, and the answers to its
// questions.
#include "app/game/GameViewController.h"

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
#include "app/table/DealerPopupView.h"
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

const QString className = QStringLiteral("GameViewController");

QString linesForSpaces(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1Char('\n'));
}

Button* cornerButton(QWidget* parent, const QString& name, const QString& accessibleName)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    return button;
}

// The bounty badge under the pot: the table's bounty ring in the table's
// currency, hidden while there is none.
void showDealerBounty(MacGameContainerView& surface, const tessaly::ActiveTableModel& model)
{
    QWidget* badge = surface.dealerBountyLabel();
    if (!model.info || model.info->bountyPotRing < 1) {
        badge->hide();
        return;
    }
    const tessaly::Currency currency = model.tableCurrency().value_or(tessaly::Currency{});
    // A currency without its multiplier counts in whole units.
    const double amount = double(model.info->bountyPotRing) / double(currency.multiplier > 0 ? currency.multiplier : 1);
    surface.showDealerBounty(LocalizationKeys::bounty() + QStringLiteral(": ") +
                             tessaly::CurrencyManager::showValueForFloat(amount, true, false, false, currency));
}

} // namespace

void GameViewController::prepareControls()
{
    QWidget* root = view();
    QPointer<GameViewController> self(this);
    auto act = [self](void (GameViewController::*action)()) {
        return [self, action] {
            if (self)
                (self.data()->*action)();
        };
    };

    buyChipsBtn_ = cornerButton(root, QStringLiteral("buyChipsButton"), LocalizationKeys::addChips());
    buyChipsBtn_->setActionHandler(act(&GameViewController::buyChipsTapped));
    buyChipsBtn_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::buyChips()));
    buyChipsBtn_->hide();

    r2TButton_ = cornerButton(root, QStringLiteral("runItTwiceButton"), QStringLiteral("R2T: Off"));
    r2TButton_->setActionHandler(act(&GameViewController::toggleR2T));
    r2TButton_->setAnimate(false);
    r2TButton_->hide();
    updateR2TButton();

    leaveBtn_ = cornerButton(root, QStringLiteral("leaveButton"), LocalizationKeys::leaveTable());
    leaveBtn_->setActionHandler(act(&GameViewController::leaveTapped));
    leaveBtn_->setAnimate(false);
    leaveBtn_->setImage(SkinImages::pixmap(tessaly::ThemedImages::topBarExit()));

    backOrSitoutBtn_ = cornerButton(root, QStringLiteral("sitOutButton"), LocalizationKeys::sitout());
    backOrSitoutBtn_->setActionHandler(act(&GameViewController::changeStatus));
    backOrSitoutBtn_->setAnimate(false);
    backOrSitoutBtn_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::tabInactive()));
    backOrSitoutBtn_->hide();

    leaveSeatButton_ = cornerButton(root, QStringLiteral("leaveSeatButton"), LocalizationKeys::leaveSeat());
    leaveSeatButton_->setActionHandler(act(&GameViewController::leaveSeatTapped));
    leaveSeatButton_->setAnimate(false);
    leaveSeatButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::tabInactive()));
    leaveSeatButton_->hide();

    // A fixed English title, on two lines.
    postBigBlindButton_ = cornerButton(root, QStringLiteral("postBigBlindButton"), QStringLiteral("Post Big Blind"));
    postBigBlindButton_->setActionHandler(act(&GameViewController::postBigBlindTapped));
    postBigBlindButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaSelected()));
    postBigBlindButton_->setTitle(QStringLiteral("Post\nBig Blind"), Qt::white, 15, 18);
    postBigBlindButton_->hide();

    askRabbitHuntingButton_ =
        cornerButton(root, QStringLiteral("rabbitHuntingButton"), LocalizationKeys::rabbitHunting());
    askRabbitHuntingButton_->setActionHandler(act(&GameViewController::askRabbitHunting));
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

    replayerView_ = new BottomReplayerView(root);
    replayerView_->setObjectName(QStringLiteral("replayerBar"));
    replayerView_->hide();

    foldedCV_ = new FoldCardsCV(root);
    foldedCV_->setObjectName(QStringLiteral("foldedHand"));

    dealerGirl_ = new ClickableAspectImage(root);
    dealerGirl_->setObjectName(QStringLiteral("dealerPicture"));
    dealerGirl_->setAccessibleName(QStringLiteral("Dealer"));
    dealerGirl_->setAction(act(&GameViewController::showDealerPopup));
    dealerGirl_->hide();

    gamePopup_ = new MacGamePopupView(QSizeF(300, 230), root);
    gamePopup_->setObjectName(QStringLiteral("gamePopup"));

    TableActionControls* controls = actionControls_;
    presentBuyInPopup = [controls](int seconds) { controls->presentBuyIn(seconds); };
    onDiscardCountChanged = [controls](int count) { controls->setDiscardCount(count); };
    controls->onStandPat = act(&GameViewController::standPatTapped);
    controls->onDiscard = act(&GameViewController::discardTapped);
}

void GameViewController::layoutControls()
{
    if (!buyChipsBtn_)
        return;
    QWidget* root = view();
    const QRectF whole = root->rect();
    const GameWindowMetrics metrics = windowMetrics(gameSize());
    const qreal corner = metrics.cornerButton;
    placeView(buyChipsBtn_, QRectF(8, 28, corner, corner).toRect());
    placeView(r2TButton_, QRectF(0, 28 + corner + 10, 88, 44).toRect());
    placeView(leaveBtn_, leaveButtonFrame(whole.size(), gameSize()).toRect());
    const QRectF sitout = sitOutButtonFrame(whole.size(), gameSize());
    placeView(backOrSitoutBtn_, sitout.toRect());
    placeView(leaveSeatButton_, QRectF(sitout.right() - corner, sitout.bottom() + 16, corner, corner).toRect());
    const QRectF bar(whole.width() - metrics.bettingBar.width(), whole.height() - 8 - metrics.bettingBar.height(),
                     metrics.bettingBar.width(), metrics.bettingBar.height());
    placeView(postBigBlindButton_, QRectF(bar.center().x() - 50, bar.center().y() - 25, 100, 50).toRect());
    placeView(askRabbitHuntingButton_, 
        QRectF(whole.width() / 2 - 53, whole.height() / 2 * 0.66 - 22, 106, 44).toRect());
    // The bottom bar stands right of the chat, as high as it.
    const QRectF chat(10, whole.height() - 10 - metrics.chatHeight, metrics.chatWidth, metrics.chatHeight);
    placeView(gameBottomContainerView_, QRectF(chat.right() + 6, chat.top(), 150, chat.height()).toRect());
    // The dealer stands over the table's top edge, centred in the window.
    const QRectF table = gameContainerView_->tableRect();
    const qreal dealer = metrics.dealerImageSide;
    placeView(dealerGirl_, QRectF(whole.width() / 2 - dealer / 2, table.top() + 30 - dealer, dealer, dealer).toRect());
    placeView(foldedCV_, QRectF(whole.width() - 220, whole.height() - 8 - 100, 220, 100).toRect());
    placeView(breakView_, gameContainerView_->geometry());
    // The replay table has no betting bar: the replayer takes its corner.
    placeView(replayerView_, QRectF(bar.left(), bar.bottom() - 57, bar.width() - 4, 57).toRect());
    // The betting bar and its neighbours under the window's own controls.
    QList<QWidget*> order = actionControls_ ? actionControls_->stackedControls() : QList<QWidget*>();
    order << dealerGirl_ << foldedCV_ << breakView_ << buyChipsBtn_ << r2TButton_ << leaveBtn_ << backOrSitoutBtn_
          << leaveSeatButton_ << postBigBlindButton_ << askRabbitHuntingButton_ << gameBottomContainerView_
          << replayerView_;
    if (gamePopup_->isShowing())
        order.append(gamePopup_);
    raiseInOrder(order);
}

void GameViewController::refreshWindowControls(const tessaly::ActiveTableModel& model)
{
    gameBottomContainerView_->setShowStraddleButton(model.showStraddleButton());
    leaveSeatButton_->setVisible(model.showLeaveSeatButton());
    buyChipsBtn_->setVisible(model.showAddChipsButton());
    r2TButton_->setVisible(model.showR2T());
    backOrSitoutBtn_->setVisible(model.showBackOrSitoutBtn());
    postBigBlindButton_->setVisible(model.postBigBlind);
    askRabbitHuntingButton_->setVisible(model.showRabbitHunting());
    PokerPlayerCell* mine = gameContainerView_->myPlayerCell();
    if (model.tripleDrawSelectionEnabled()) {
        if (mine) {
            QPointer<GameViewController> self(this);
            mine->setCardSelection(true, [self](const QList<int>& indexes) {
                if (self)
                    self->tripleDrawSelectionChanged(indexes);
            });
        }
    } else {
        tripleDrawCardsSelected_.clear();
        if (mine)
            mine->setCardSelection(false, nullptr);
    }
    currentHandIDView_->setVisible(model.showHandID());
    previousHandIDView_->setVisible(model.showPreviousHandID());
    replayerView_->setVisible(model.tableID == tessaly::TableManager::currentReplayerTableID);
    dealerGirl_->setVisible(model.showDealerTip());
    foldedCV_->update(&model);
}

void GameViewController::updateBottomButtons()
{
    const auto model = table();
    if (!model)
        return;
    const qreal label = windowMetrics(gameSize()).labelSize;
    const bool ready = model->myPlayerStatus == tessaly::PlayerStatus::ready;
    const QString status = ready ? LocalizationKeys::sitout() : linesForSpaces(LocalizationKeys::imBack());
    backOrSitoutBtn_->setTitle(status, Qt::white, label, 18);
    nameForScreenReaders(backOrSitoutBtn_, ready ? LocalizationKeys::sitout() : LocalizationKeys::imBack());
    leaveSeatButton_->setTitle(linesForSpaces(LocalizationKeys::leaveSeat()), Qt::white, label, 18);
    handStrengthLabel_->setText(model->tableHandStrength());
    showDealerBounty(*gameContainerView_, *model);
    updateHandIDViews();
}

void GameViewController::updateR2TButton()
{
    const std::optional<QPixmap> image = SkinImages::skinned(r2tEnabled_ ? QStringLiteral("r2t_on") : QStringLiteral("r2t_off"));
    r2TButton_->setBgImage(image);
    const QString title = r2tEnabled_ ? QStringLiteral("R2T: On") : QStringLiteral("R2T: Off");
    r2TButton_->setTitle(title, Qt::white, 15, 18);
    nameForScreenReaders(r2TButton_, title);
}

// ---- Actions

void GameViewController::presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer)
{
    if (!isViewLoaded() || closing_)
        return;
    gamePopup_->present(view(), currentTableID_, type, this, seconds, withoutTimer);
}

void GameViewController::buyChipsTapped()
{
    const auto model = table();
    if (!model)
        return;
    if (!model->isTournament()) {
        showBuyChips(30);
        return;
    }
    presentQuestion(model->isBreak() ? MacGamePopupType::addon : MacGamePopupType::rebuy, 0, true);
}

void GameViewController::showBuyChips(int seconds)
{
    const auto model = table();
    if (!model)
        return;
    const tessaly::ChipsScreenModel limits = model->getChipModel();
    const double stack = model->getMyMoney();
    if (stack >= limits.maximum && limits.maximum > 0) {
        OstrelMessagePopup::show(LocalizationKeys::error(), LocalizationKeys::maxChips(), view());
        return;
    }
    const auto currency = model->tableCurrency();
    // The balance is kept in hundredths of the currency.
    const double available =
        currency ? double(tessaly::UserManager::shared().availableCurrencyFor(*currency)) / 100.0 : 0.0;
    if (limits.minimum > available) {
        if (available != 0 && stack != 0 && model->imPlaying())
            presentQuestion(MacGamePopupType::buyRemainingFunds, 0, true);
        else
            OstrelMessagePopup::show(LocalizationKeys::error(), model->notEnoughtFundsMessage(), view());
        return;
    }
    if (presentBuyInPopup)
        presentBuyInPopup(seconds);
    else
        tessaly::debugPrintPretty(className, QStringLiteral("No buy-in popup for table %1").arg(currentTableID_));
}

void GameViewController::changeStatus()
{
    if (backOrSitoutTapped_)
        return;
    const auto model = table();
    const tessaly::Player* me = model && model->info ? model->info->myPlayer() : nullptr;
    if (!me || !me->status)
        return;
    if (*me->status == tessaly::PlayerStatus::cashier) {
        buyChipsTapped();
        return;
    }
    // Guarded only while a request is on its way; the seat-status event, a
    // reload or the time-out lifts the guard, so the button never goes dead.
    backOrSitoutTapped_ = true;
    const int press = ++statusPress_;
    tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::nextMessage(*me->status)), model->info->tableID);
    QPointer<GameViewController> self(this);
    tessaly::Engine::current().scheduler().singleShot(statusAnswerTimeoutMs, this, [self, press] {
        if (self && self->statusPress_ == press)
            self->backOrSitoutTapped_ = false;
    });
}

void GameViewController::toggleR2T()
{
    if (const auto model = table())
        tessaly::Socket::shared().setRunItTwice(model->tableID, !r2tEnabled_);
}

void GameViewController::postBigBlindTapped()
{
    const auto model = table();
    if (!model || !model->info)
        return;
    model->postBigBlind = false;
    reloadTableControls();
    tessaly::Socket::shared().postBigBlind(model->tableID, model->info->handNumber());
}

void GameViewController::askRabbitHunting()
{
    const auto model = table();
    if (!model || !model->info)
        return;
    model->updateRabbitHuntingAvailableTo(false);
    reloadTableControls();
    tessaly::Socket::shared().askRabbitHunting(model->tableID, model->info->handNumber());
}

void GameViewController::leaveSeatTapped()
{
    if (const auto model = table())
        tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::PlayerStatus::leaveSeat), model->tableID);
}

void GameViewController::showDealerPopup()
{
    if (closing_)
        return;
    actionControls_->showDealerPopup();
}

void GameViewController::updateDealerPicture()
{
    const auto model = table();
    const std::optional<tessaly::DealerStatus> status = model ? model->dealerStatus : std::nullopt;
    // A status without an address keeps no stale picture either.
    if (!status || !status->url || status->url->isEmpty()) {
        dealerGirl_->setImage(std::nullopt);
        return;
    }
    dealerGirl_->loadImage(*status->url);
}

void GameViewController::onStartReplayerLastHand()
{
    const auto model = table();
    if (!model || !model->info || !model->info->previousHandID || *model->info->previousHandID == 0)
        return;
    tessaly::Socket::shared().getReplayerForHand(*model->info->previousHandID);
}

void GameViewController::prepareReplayer()
{
    reloadTableControls();
    replayerView_->updateButtons();
    const auto& replay = tessaly::TableManager::shared().currentTableReplayerData;
    if (replay && replay->isPlaying && !replay->paused)
        replay->pause();
}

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

void GameViewController::tripleDrawSelectionChanged(const QList<int>& indexes)
{
    tripleDrawCardsSelected_ = indexes;
    if (onDiscardCountChanged)
        onDiscardCountChanged(int(indexes.size()));
}

void GameViewController::discardTapped()
{
    std::vector<qint64> indexes;
    for (int index : std::as_const(tripleDrawCardsSelected_))
        indexes.push_back(index);
    sendDrawAnswer(indexes);
}

void GameViewController::standPatTapped()
{
    sendDrawAnswer({});
}

void GameViewController::sendDrawAnswer(const std::vector<qint64>& indexes)
{
    const auto model = table();
    if (!model || !model->info)
        return;
    model->pickedCardThisDrawingRound = true;
    tessaly::Socket::shared().sendReturnCards(model->tableID, model->info->handNumber(), indexes);
    if (model->playerReturnCardsTurn) {
        model->playerReturnCardsTurn->deinitSelf();
        model->playerReturnCardsTurn.reset();
    }
    reloadTableControls();
}

// ---- Answers to the question popup

void GameViewController::popupButtonOneTapped()
{
    answerQuestion(1);
}

void GameViewController::popupButtonTwoTapped()
{
    answerQuestion(2);
}

void GameViewController::popupButtonThreeTapped()
{
    answerQuestion(3);
}

std::optional<qint64> GameViewController::remainingFundsAmount(qint64 hundredths, qint64 multiplier)
{
    // Whole smallest units of the balance, in integers all the way.
    if (hundredths <= 0 || multiplier <= 0)
        return std::nullopt;
    const __int128 units = __int128(hundredths) * multiplier / 100;
    if (units <= 0 || units > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return qint64(units);
}

void GameViewController::sendBuyChips(qint64 amount)
{
    const auto model = table();
    if (!model)
        return;
    const qint64 tournament = model->info && model->info->IdTournament ? *model->info->IdTournament : -1;
    tessaly::Socket::shared().buyChips(model->tableID, amount, tournament);
}

void GameViewController::answerQuestion(int button)
{
    const std::optional<MacGamePopupType> type = gamePopup_->type();
    if (!type)
        return;
    const auto model = table();
    switch (*type) {
    case MacGamePopupType::addon:
        if (button == 1) {
            sendBuyChips(-1);
        } else if (button == 2 && model) {
            sendBuyChips(1);
            tessaly::AddonRebuyManager::shared().removeAddonObjectForTableID(model->tableID);
        }
        break;
    case MacGamePopupType::rebuy:
        sendBuyChips(button == 1 ? -1 : button == 2 ? 1 : 2);
        break;
    case MacGamePopupType::leaveTable:
        if (button == 2)
            closeTable();
        break;
    case MacGamePopupType::showCards:
        if (button == 2 && model)
            tessaly::Socket::shared().sendShowCardsForTableWithID(model->tableID,
                                                                  model->info ? model->info->handNumber() : -1, 1);
        break;
    case MacGamePopupType::confirmFold:
        // Folds only on the player's own turn still running here.
        if (button == 2 && model && model->playerTurn && model->playerTurn->isMine()) {
            tessaly::BetManager bets;
            bets.tableID = currentTableID_;
            bets.foldAction();
        }
        break;
    case MacGamePopupType::buyRemainingFunds:
        if (button == 2 && model) {
            const auto currency = model->tableCurrency();
            const auto amount =
                currency ? remainingFundsAmount(tessaly::UserManager::shared().availableCurrencyFor(*currency),
                                                currency->multiplier)
                         : std::nullopt;
            if (amount)
                tessaly::Socket::shared().buyChips(model->tableID, *amount, -1);
            else
                tessaly::debugPrintPretty(className, QStringLiteral("No remaining funds to buy at table %1").arg(currentTableID_));
        }
        break;
    }
}

void GameViewController::showReEntryOffer()
{
    const auto model = table();
    if (!model || !model->summary || closing_)
        return;
    if (reEntryAlert_ && !reEntryAlert_->isDismissing())
        return;
    const tessaly::LobbyTable& entry = *model->summary;
    auto alert = OstrelAlertView::create(LocalizationKeys::reEntry() + QStringLiteral("?"),
                                         tessaly::LobbyEntryTexts(entry).getReentryFeeString(), reEntryExpiryMs / 1000);
    alert->addCancelAction();
    std::weak_ptr<tessaly::ActiveTableModel> weakTable = model;
    const qint64 tournament = entry.id;
    alert->addAction(LocalizationKeys::reEntry(), [weakTable, tournament] {
        if (weakTable.expired())
            return;
        tessaly::Settings::shared().setValue(tessaly::SettingsKeys::justReentry, true);
        tessaly::Socket::shared().toggleRegistrationForTournamentID(tournament, 1);
    });
    reEntryAlert_ = alertManager().present(std::move(alert), view());
}

} // namespace varnel
