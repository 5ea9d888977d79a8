/*
 * Shows a table's questions in one popup and turns the button pressed into a chip purchase, a
 * fold, a server request or the closing of the window. What a question was about (the turn for a
 * fold, a held seat for chips) is recorded before it shows and tested again when the answer comes,
 * because the table can change in between. The same seat test withdraws a chips question once the
 * seats are read again. The popup has to be built before a question is presented or answered. The
 * re-entry offer goes apart from this, through the window's alert manager.
 */
#include "app/game/TableQuestions.h"

#include "app/controls/OstrelAlertView.h"
#include "app/controls/AlertManager.h"
#include "app/controls/TextItem.h"
#include "app/game/TableAnnouncements.h"
#include "app/game/TableWindow.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableBuyChips.h"
#include "app/table/BettingView.h"
#include "app/table/SurfaceLayer.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/TableActionControls.h"
#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/PlayerStatus.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"

#include <algorithm>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {

const QString className = QStringLiteral("GameViewController");

} // namespace

TableQuestions::TableQuestions(TableWindow& window) : window_(window) {}

// Defaulted here because the header only forward declares MacGamePopupView, and unique_ptr needs
// the complete type to delete it.
TableQuestions::~TableQuestions() = default;

void TableQuestions::build(ItemCanvas& surface)
{
    gamePopup_ = std::make_unique<MacGamePopupView>(surface, SurfaceLayer::questions);
    gamePopup_->setObjectName(QStringLiteral("gamePopup"));
}

void TableQuestions::popupButtonOneTapped()
{
    answerQuestion(1);
}

void TableQuestions::popupButtonTwoTapped()
{
    answerQuestion(2);
}

void TableQuestions::popupButtonThreeTapped()
{
    answerQuestion(3);
}

void TableQuestions::presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer)
{
    // Returning before the records below are written leaves those of a question already on screen
    // untouched.
    if (!window_.isViewLoaded() || window_.isClosing())
        return;
    if (type == MacGamePopupType::confirmFold) {
        // The turn is taken when the question is asked, and the answer hands back this token
        // instead of reading a new one at the click. Without a manager it is empty, and a yes then
        // folds nothing.
        const tessaly::BetManager* bets = window_.actionControls()->bettingView()->manager();
        foldAskedFor_ = bets ? bets->turnNow() : std::nullopt;
    }
    // Written for every type, so a fold or leave question resets it to false and seatGone() cannot
    // act on a flag left by an earlier chips question.
    chipsQuestionForSeat_ = isChipsQuestion(type) && seated();
    gamePopup_->present(window_.currentTableID(), type, this, seconds, withoutTimer);
    // The popup may not be showing after present; a screen reader is then told nothing.
    if (gamePopup_->isShowing())
        window_.announcements()->question(gamePopup_->titleLabel()->accessibleName(),
                                          gamePopup_->descLabel()->accessibleName());
}

// Leave, fold and show-cards questions are outside this set, so losing the seat does not withdraw
// them.
bool TableQuestions::isChipsQuestion(MacGamePopupType type)
{
    return type == MacGamePopupType::rebuy || type == MacGamePopupType::addon ||
           type == MacGamePopupType::buyRemainingFunds;
}

bool TableQuestions::seated() const
{
    // A replay's table counts as no seat, even if its model says the player is in the hand.
    const auto model = window_.table();
    return model && !model->isReplayerTable() && model->imPlaying();
}

bool TableQuestions::seatGone() const
{
    // A tournament keeps its player whatever his seat: its questions are
    // about his entry, and stay.
    const auto model = window_.table();
    // A missing model gives false, so a question is not withdrawn merely because the table cannot
    // be read. For example, a cash table rebuy asked while seated sets the flag, and standing up
    // then makes this true; asked while standing, the flag is false and the question stays
    // answerable.
    return chipsQuestionForSeat_ && model && !model->isTournament() && !seated();
}

void TableQuestions::seatsRead()
{
    if (TableActionControls* controls = window_.actionControls())
        controls->buyChipsPopup()->seatsRead();
    // A call made before build finds no popup, and the empty type skips the rest.
    const std::optional<MacGamePopupType> type = gamePopup_ ? gamePopup_->type() : std::nullopt;
    if (type && isChipsQuestion(*type) && gamePopup_->isShowing() && seatGone()) {
        tessaly::debugPrintPretty(className, QStringLiteral("Table %1: the seat the question was for is gone; it closes unanswered")
                                                 .arg(window_.currentTableID()));
        gamePopup_->setVisibleSeconds(-1);
    }
}

void TableQuestions::answerQuestion(int button)
{
    const std::optional<MacGamePopupType> type = gamePopup_->type();
    if (!type)
        return;
    const auto model = window_.table();
    // Tested again at the click, since the seat may have gone before seatsRead had a chance to
    // close the question.
    if (isChipsQuestion(*type) && seatGone()) {
        tessaly::debugPrintPretty(className, QStringLiteral("Table %1: the seat the question was for is gone; the answer is not sent")
                                                 .arg(window_.currentTableID()));
        return;
    }
    switch (*type) {
    case MacGamePopupType::addon:
        // Button 2 also drops the table's add-on object from the manager, which takes the model's
        // ID; without a model it sends nothing. Button 3 does nothing here.
        if (button == 1) {
            window_.buyChips()->send(-1);
        } else if (button == 2 && model) {
            window_.buyChips()->send(1);
            tessaly::AddonRebuyManager::shared().removeAddonObjectForTableID(model->tableID);
        }
        break;
    case MacGamePopupType::rebuy:
        // Button 1 sends -1, button 2 sends 1 and button 3 sends 2; unlike the add-on, no model is
        // needed.
        window_.buyChips()->send(button == 1 ? -1 : button == 2 ? 1 : 2);
        break;
    case MacGamePopupType::leaveTable:
        // Here and in the cases below only button 2 acts on the table.
        if (button == 2)
            window_.closeTable();
        break;
    case MacGamePopupType::leaveSeat:
        if (button == 2 && model)
            tessaly::Socket::shared().changeTableStatus(tessaly::rawValue(tessaly::PlayerStatus::leaveSeat), model->tableID);
        break;
    case MacGamePopupType::showCards:
        // Without table info the hand number goes out as -1, and the request is still sent.
        if (button == 2 && model)
            tessaly::Socket::shared().sendShowCardsForTableWithID(model->tableID,
                                                                  model->info ? model->info->handNumber() : -1, 1);
        break;
    case MacGamePopupType::confirmFold:
        // Folds only the player's own turn asked about, through the bar's
        // manager so that the bar shows the fold as sent.
        if (button == 2 && model && model->playerTurn && model->playerTurn->isMine() && foldAskedFor_) {
            if (tessaly::BetManager* bets = window_.actionControls()->bettingView()->manager())
                bets->foldAction(*foldAskedFor_);
        }
        // Cleared whichever button was pressed, so a token serves one answer and a second press
        // folds nothing.
        foldAskedFor_.reset();
        break;
    case MacGamePopupType::buyRemainingFunds:
        if (button == 2 && model) {
            // The balance is read at the click, not when the question was asked. The amount is
            // empty when the table has no currency or nothing is left to buy with, and either way
            // only a log line follows.
            const auto currency = model->tableCurrency();
            const auto amount =
                currency ? TableBuyChips::remainingFundsAmount(tessaly::UserManager::shared().availableCurrencyFor(*currency),
                                                currency->multiplier)
                         : std::nullopt;
            if (amount)
                tessaly::Socket::shared().buyChips(model->tableID, *amount, -1);
            else
                tessaly::debugPrintPretty(className, QStringLiteral("No remaining funds to buy at table %1").arg(window_.currentTableID()));
        }
        break;
    }
}

void TableQuestions::showReEntryOffer(qint64 waitedMs)
{
    const auto model = window_.table();
    if (!model || !model->summary || window_.isClosing())
        return;
    // One offer at a time: a repeated call keeps the alert on screen, while one already dismissing
    // does not block a new one.
    if (reEntryAlert_ && !reEntryAlert_->isDismissing())
        return;
    const tessaly::LobbyTable& entry = *model->summary;
    // The time already waited is taken off the 30000 ms and the rest cut to whole seconds: a wait
    // of 4500 ms leaves 25500 ms, passed as 25. A longer wait than the limit gives 0, not a
    // negative time.
    auto alert = OstrelAlertView::create(LocalizationKeys::reEntry() + QStringLiteral("?"),
                                         tessaly::LobbyEntryTexts(entry).getReentryFeeString(),
                                         int(std::max<qint64>(0, window_.reEntryExpiryMs - waitedMs) / 1000));
    alert->addCancelAction();
    // The button may be pressed after the table has gone. The weak pointer notices that without
    // keeping the model alive, and the ID is copied because entry refers to the model's own
    // summary.
    std::weak_ptr<tessaly::ActiveTableModel> weakTable = model;
    const qint64 tournament = entry.id;
    alert->addAction(LocalizationKeys::reEntry(), [weakTable, tournament] {
        if (weakTable.expired())
            return;
        tessaly::Settings::shared().setValue(tessaly::SettingsKeys::justReentry, true);
        tessaly::Socket::shared().toggleRegistrationForTournamentID(tournament, 1);
    });
    reEntryAlert_ = window_.alertManager().present(std::move(alert), window_.view());
}

OstrelAlertView* TableQuestions::reEntryAlert() const { return reEntryAlert_.data(); }

} // namespace varnel
