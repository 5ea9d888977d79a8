/*
 * Shows either gifts or tickets in one list, with a header, a line for the empty list and a close
 * button. setType just records the wanted kind; reloadContent then hands it to the model with both
 * lists and rewords the header. An unlock leaves through the unlockRequested signal, and its
 * points wait in tappedUnlockGifts_ until giftsUpdate arrives. giftsReload refreshes the gifts
 * alone.
 */
#include "app/cashier/RakeBackDialogueView.h"

#include "app/cashier/BonusCell.h"
#include "app/cashier/BonusesTopView.h"
#include "app/cashier/RowWidgetList.h"
#include "app/controls/Button.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/SkinImages.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"

namespace varnel {

namespace {

using Keys = tessaly::LocalizationKeys;

} // namespace

RakeBackDialogueView::RakeBackDialogueView(QSizeF popupSize, QWidget* parent)
    : OstrelPopup(popupSize, parent),
      model_(new BonusListModel(this)),
      tableView_(new RowWidgetList(containerView())),
      emptyLabel_(new LabelText(containerView())),
      bonusTopView_(new BonusesTopView(containerView())),
      closeButton_(new Button(containerView()))
{
    setObjectName(QStringLiteral("bonusesDialog"));
    setAccessibleName(Keys::bonusTypes());
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setTitle(Keys::closeLabel(), Qt::white, 15, 18);
    closeButton_->setBgImage(SkinImages::ctaMain());
    closeButton_->setImage(SkinImages::ctaMain());
    closeButton_->setActionHandler([this] { hide(); });
    setDefaultButton(closeButton_);

    tableView_->setObjectName(QStringLiteral("bonusList"));
    tableView_->setAccessibleName(Keys::bonusTypes());
    tableView_->setRowFactory([this](const QModelIndex& index) -> QWidget* {
        auto* cell = new BonusCell;
        // Asks the model for its kind, not type_: setType changes type_ before reloadContent has
        // refilled the model, and the row number must match the list the model is showing.
        if (model_->type() == PopupBonusType::bonus)
            cell->showGift(model_->gifts().at(index.row()));
        else
            cell->showTicket(model_->tickets().at(index.row()));
        cell->onUnlock = [this](const tessaly::Gift& gift) { unlock(gift); };
        return cell;
    });
    // The row factory is in place before the model is attached, so it is ready whenever the list
    // first asks for a row.
    tableView_->setModel(model_);

    emptyLabel_->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel_->setFont(tessaly::Fonts::customFont(14));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setWordWrap(true);
    emptyLabel_->hide();

    addListener(tessaly::NotificationNames::giftsUpdate, &RakeBackDialogueView::checkGift);
    addListener(tessaly::NotificationNames::giftsReload, &RakeBackDialogueView::reloadGifts);
}

void RakeBackDialogueView::setupView()
{
    OstrelPopup::setupView();
    const int width = qRound(popupSize().width());
    const int height = qRound(popupSize().height());
    bonusTopView_->setGeometry(0, 0, width, 30);
    // The button sits 6 above the bottom edge, centred. In a 400 by 300 popup it starts at x 165,
    // y 254, and the list below runs from 30 to 256, reaching 2 under the button's top edge.
    const QRect close((width - 70) / 2, height - 6 - 40, 70, 40);
    closeButton_->setGeometry(close);
    tableView_->setGeometry(2, 30, std::max(0, width - 4), std::max(0, close.top() + 2 - 30));
    // Room for three lines of the empty-list text, centred.
    emptyLabel_->setGeometry(8, (height - 60) / 2, std::max(0, width - 16), 60);
}

void RakeBackDialogueView::localize()
{
    setAccessibleName(Keys::bonusTypes());
    closeButton_->setTitle(Keys::closeLabel(), Qt::white, 15, 18);
    // The list stays as it is; its header and empty line are words.
    updateEmptyLabel();
    wordHeader();
}

void RakeBackDialogueView::reloadContent()
{
    tessaly::UserManager& user = tessaly::UserManager::shared();
    // The model must be filled before updateEmptyLabel, which decides from the model's lists
    // whether its line is shown.
    model_->setContent(type_, user.selectedCurrencyGifts(), user.tickets);
    updateEmptyLabel();
    wordHeader();
}

void RakeBackDialogueView::wordHeader()
{
    const bool tickets = type_ == PopupBonusType::tickets;
    tableView_->setAccessibleName(tickets ? Keys::ticketName() : Keys::bonusTypes());
    // Gifts use two columns, so the middle title is hidden and not reworded; switching to tickets
    // shows it again with fresh text.
    bonusTopView_->middleLabel()->setVisible(tickets);
    if (tickets) {
        bonusTopView_->leftLabel()->setText(Keys::ticketName());
        bonusTopView_->middleLabel()->setText(Keys::value());
        bonusTopView_->rightLabel()->setText(Keys::numberOfTickets());
    } else {
        bonusTopView_->leftLabel()->setText(Keys::bonusTypes());
        // The column holds what is left of each gift: money, not points.
        bonusTopView_->rightLabel()->setText(Keys::amount());
    }
    // Runs once the titles and the middle column's visibility are settled, so that the placing can
    // take them into account.
    bonusTopView_->place();
}

void RakeBackDialogueView::reloadGifts()
{
    // Replaces the gifts alone and leaves type_ and the tickets as they are, so a refresh arriving
    // while tickets are shown does not switch lists.
    model_->setGifts(tessaly::UserManager::shared().selectedCurrencyGifts());
    updateEmptyLabel();
}

void RakeBackDialogueView::updateEmptyLabel()
{
    const bool bonus = type_ == PopupBonusType::bonus;
    // With no gifts, the wording depends on whether the skin's configuration offers rakeback.
    if (bonus)
        emptyLabel_->setText(tessaly::Skin::shared().config().offersRakeback() ? Keys::noRakebackAvaliable()
                                                                                : Keys::youDontHaveAnyBonuses());
    else
        emptyLabel_->setText(Keys::youHaveNoTickets());
    emptyLabel_->setVisible(bonus ? model_->gifts().isEmpty() : model_->tickets().isEmpty());
}

void RakeBackDialogueView::unlock(const tessaly::Gift& gift)
{
    // Stored before the signal goes out, so an answer arriving while it is still being handled
    // finds the points. A second unlock before the answer replaces the first figure.
    tappedUnlockGifts_ = gift.pointsRequired;
    emit unlockRequested(gift.id, gift.amountTotal);
}

void RakeBackDialogueView::checkGift()
{
    // giftsUpdate can also arrive when no unlock from this dialog is waiting; then the notice and
    // the setting are left alone.
    if (tappedUnlockGifts_ == -1)
        return;
    const qint64 points = tappedUnlockGifts_;
    // Reset before the notice is shown, so a repeated giftsUpdate does not announce the same
    // unlock twice.
    tappedUnlockGifts_ = -1;
    tessaly::Settings::shared().setValue(tessaly::SettingsKeys::successGift, false);
    // A hidden dialog, or one without a parent, shows no notice, yet the wait is over and the
    // setting is cleared all the same. An unlock costing 500 points ends its message with 500.
    if (isShowing() && parentWidget())
        OstrelMessagePopup::show(Keys::success(), Keys::successfullyRedemPoints() + u' ' + QString::number(points),
                                 parentWidget());
}

} // namespace varnel
