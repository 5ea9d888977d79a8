#include "app/game/TableWindowChrome.h"

#include "app/controls/Button.h"
#include "app/controls/ClickableAspectImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/SkinImages.h"
#include "app/controls/Stacking.h"
#include "app/controls/ViewChanges.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/GameBottomContainerView.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/PauseView.h"
#include "app/game/TableBuyChips.h"
#include "app/game/TableDealerPicture.h"
#include "app/game/TableDrawControls.h"
#include "app/game/TableQuestions.h"
#include "app/game/TableReplayerControls.h"
#include "app/table/FoldCardsCV.h"
#include "app/table/HandView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/TableActionControls.h"
#include "engine/account/CurrencyManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/lobby/Player.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QPointer>
#include <QWidget>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

QString linesForSpaces(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1Char('\n'));
}

} // namespace

// The bounty badge under the pot: the table's bounty ring in the table's
// currency, hidden while there is none.
void TableWindowChrome::showDealerBounty(MacGameContainerView& surface, const tessaly::ActiveTableModel& model)
{
    if (!model.info || model.info->bountyPotRing < 1) {
        surface.hideDealerBounty();
        return;
    }
    const tessaly::Currency currency = model.tableCurrency().value_or(tessaly::Currency{});
    // A currency without its multiplier counts in whole units.
    const double amount = double(model.info->bountyPotRing) / double(currency.multiplier > 0 ? currency.multiplier : 1);
    surface.showDealerBounty(LocalizationKeys::bounty() + QStringLiteral(": ") +
                             tessaly::CurrencyManager::showValueForFloat(amount, true, false, false, currency));
}

void TableWindowChrome::buyChipsTapped()
{
    const auto model = window_.table();
    if (!model)
        return;
    if (!model->isTournament()) {
        window_.buyChips()->show(30);
        return;
    }
    window_.questions_->presentQuestion(model->isBreak() ? MacGamePopupType::addon : MacGamePopupType::rebuy, 0, true);
}

void TableWindowChrome::changeStatus()
{
    if (window_.backOrSitoutTapped_)
        return;
    const auto model = window_.table();
    const tessaly::Player* me = model && model->info ? model->info->myPlayer() : nullptr;
    if (!me || !me->status)
        return;
    if (*me->status == tessaly::PlayerStatus::cashier) {
        buyChipsTapped();
        return;
    }
    // Guarded only while a request is on its way; the seat-status event, a
    // reload or the time-out lifts the guard, so the button never goes dead.
    window_.backOrSitoutTapped_ = true;
    const int press = ++window_.statusPress_;
    tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::nextMessage(*me->status)), model->info->tableID);
    QPointer<GameViewController> self(&window_);
    tessaly::Engine::current().scheduler().singleShot(window_.statusAnswerTimeoutMs, &window_, [self, press] {
        if (self && self->statusPress_ == press)
            self->backOrSitoutTapped_ = false;
    });
}

void TableWindowChrome::toggleR2T()
{
    if (const auto model = window_.table())
        tessaly::Socket::shared().setRunItTwice(model->tableID, !window_.r2tEnabled_);
}

void TableWindowChrome::postBigBlindTapped()
{
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    model->postBigBlind = false;
    window_.reloadTableControls();
    tessaly::Socket::shared().postBigBlind(model->tableID, model->info->handNumber());
}

void TableWindowChrome::askRabbitHunting()
{
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    model->updateRabbitHuntingAvailableTo(false);
    window_.reloadTableControls();
    tessaly::Socket::shared().askRabbitHunting(model->tableID, model->info->handNumber());
}

void TableWindowChrome::leaveSeatTapped()
{
    if (const auto model = window_.table())
        tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::PlayerStatus::leaveSeat), model->tableID);
}

void TableWindowChrome::updateR2TButton()
{
    const std::optional<QPixmap> image = SkinImages::skinned(window_.r2tEnabled_ ? QStringLiteral("r2t_on") : QStringLiteral("r2t_off"));
    window_.r2TButton_->setBgImage(image);
    const QString title = window_.r2tEnabled_ ? QStringLiteral("R2T: On") : QStringLiteral("R2T: Off");
    window_.r2TButton_->setTitle(title, Qt::white, 15, 18);
    nameForScreenReaders(window_.r2TButton_, title);
}

void TableWindowChrome::updateBottomButtons()
{
    const auto model = window_.table();
    if (!model)
        return;
    const qreal label = windowMetrics(window_.gameSize()).labelSize;
    const bool ready = model->myPlayerStatus == tessaly::PlayerStatus::ready;
    const QString status = ready ? LocalizationKeys::sitout() : linesForSpaces(LocalizationKeys::imBack());
    window_.backOrSitoutBtn_->setTitle(status, Qt::white, label, 18);
    nameForScreenReaders(window_.backOrSitoutBtn_, ready ? LocalizationKeys::sitout() : LocalizationKeys::imBack());
    window_.leaveSeatButton_->setTitle(linesForSpaces(LocalizationKeys::leaveSeat()), Qt::white, label, 18);
    window_.handStrengthLabel_->setText(model->tableHandStrength());
    showDealerBounty(*window_.gameContainerView_, *model);
    window_.updateHandIDViews();
}

void TableWindowChrome::refreshWindowControls(const tessaly::ActiveTableModel& model)
{
    window_.gameBottomContainerView_->setShowStraddleButton(model.showStraddleButton());
    window_.leaveSeatButton_->setVisible(model.showLeaveSeatButton());
    window_.buyChipsBtn_->setVisible(model.showAddChipsButton());
    window_.r2TButton_->setVisible(model.showR2T());
    window_.backOrSitoutBtn_->setVisible(model.showBackOrSitoutBtn());
    window_.postBigBlindButton_->setVisible(model.postBigBlind);
    window_.askRabbitHuntingButton_->setVisible(model.showRabbitHunting());
    PokerPlayerCell* mine = window_.gameContainerView_->myPlayerCell();
    if (model.tripleDrawSelectionEnabled()) {
        if (mine) {
            QPointer<GameViewController> self(&window_);
            mine->setCardSelection(true, [self](const QList<int>& indexes) {
                if (self)
                    self->drawControls_->tripleDrawSelectionChanged(indexes);
            });
        }
    } else {
        window_.drawControls()->clearSelection();
        if (mine)
            mine->setCardSelection(false, nullptr);
    }
    window_.currentHandIDView_->setVisible(model.showHandID());
    window_.previousHandIDView_->setVisible(model.showPreviousHandID());
    window_.replayer()->bar()->setVisible(model.tableID == tessaly::TableManager::currentReplayerTableID);
    window_.dealer()->picture()->setVisible(model.showDealerTip());
    window_.foldedCV_->update(&model);
}

void TableWindowChrome::layoutControls()
{
    if (!window_.buyChipsBtn_)
        return;
    QWidget* root = window_.view();
    const QRectF whole = root->rect();
    const GameWindowMetrics metrics = windowMetrics(window_.gameSize());
    const qreal corner = metrics.cornerButton;
    placeView(window_.buyChipsBtn_, QRectF(8, 28, corner, corner).toRect());
    placeView(window_.r2TButton_, QRectF(0, 28 + corner + 10, 88, 44).toRect());
    placeView(window_.leaveBtn_, leaveButtonFrame(whole.size(), window_.gameSize()).toRect());
    const QRectF sitout = sitOutButtonFrame(whole.size(), window_.gameSize());
    placeView(window_.backOrSitoutBtn_, sitout.toRect());
    placeView(window_.leaveSeatButton_, QRectF(sitout.right() - corner, sitout.bottom() + 16, corner, corner).toRect());
    const QRectF bar(whole.width() - metrics.bettingBar.width(), whole.height() - 8 - metrics.bettingBar.height(),
                     metrics.bettingBar.width(), metrics.bettingBar.height());
    placeView(window_.postBigBlindButton_, QRectF(bar.center().x() - 50, bar.center().y() - 25, 100, 50).toRect());
    placeView(window_.askRabbitHuntingButton_, 
        QRectF(whole.width() / 2 - 53, whole.height() / 2 * 0.66 - 22, 106, 44).toRect());
    // The bottom bar stands right of the chat, as high as it.
    const QRectF chat(10, whole.height() - 10 - metrics.chatHeight, metrics.chatWidth, metrics.chatHeight);
    placeView(window_.gameBottomContainerView_, QRectF(chat.right() + 6, chat.top(), 150, chat.height()).toRect());
    // The dealer stands over the table's top edge, centred in the window.
    const QRectF tableRect = window_.gameContainerView_->tableRect();
    const qreal dealer = metrics.dealerImageSide;
    placeView(window_.dealer()->picture(), QRectF(whole.width() / 2 - dealer / 2, tableRect.top() + 30 - dealer, dealer, dealer).toRect());
    placeView(window_.foldedCV_, QRectF(whole.width() - 220, whole.height() - 8 - 100, 220, 100).toRect());
    placeView(window_.breakView_, window_.gameContainerView_->geometry());
    // The replay table has no betting bar: the replayer takes its corner.
    placeView(window_.replayer()->bar(), QRectF(bar.left(), bar.bottom() - 57, bar.width() - 4, 57).toRect());
    // The betting bar and its neighbours under the window's own controls.
    QList<QWidget*> order = window_.actionControls_ ? window_.actionControls_->stackedControls() : QList<QWidget*>();
    order << window_.dealer()->picture() << window_.foldedCV_ << window_.breakView_ << window_.buyChipsBtn_ << window_.r2TButton_ << window_.leaveBtn_ << window_.backOrSitoutBtn_
          << window_.leaveSeatButton_ << window_.postBigBlindButton_ << window_.askRabbitHuntingButton_ << window_.gameBottomContainerView_
          << window_.replayer()->bar();
    if (window_.gamePopup_->isShowing())
        order.append(window_.gamePopup_);
    raiseInOrder(order);
}

} // namespace varnel
