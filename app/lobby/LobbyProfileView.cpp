/*
 * Keeps a small account panel in step with the shared user manager and skin. Notifications lead to
 * a refresh that rereads everything from those two, so the view stores no balances or names beyond
 * what its labels show. Positions come from LobbyProfileFrames, fed with the panel's size, the
 * name's natural width and whether the rank button is in use. The text therefore has to be set
 * before the header is placed. Balance rows are reused between refreshes and only added or removed
 * when the number of captions changes.
 */
#include "app/lobby/LobbyProfileView.h"

#include "app/controls/Button.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/MacButtonType.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "app/lobby/LobbyProfileFrames.h"
#include "app/lobby/LobbyProfileViewCell.h"
#include "engine/account/PlayerLevelStatus.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"

#include <QLocale>

namespace varnel {

using tessaly::LocalizationKeys;
using tessaly::NotificationNames;

namespace {

// Has to match the place of the points caption in rows(), since reloadRows() chooses each amount
// by row number.
constexpr int pointsRow = 2;

} // namespace

// The avatar is a child of the panel, not of the header strip, and is created after the strip so
// that it is stacked above it.
LobbyProfileView::LobbyProfileView(QWidget* parent)
    : BaseView(parent),
      topHeaderView_(new BaseView(this)),
      divider_(new BaseView(topHeaderView_)),
      profileImageView_(new AspectFillImage(SkinImages::named(QStringLiteral("avatar_player")), this)),
      nameLabel_(new LabelText(topHeaderView_)),
      rankButton_(new Button(topHeaderView_)),
      logoutButton_(new Button(topHeaderView_)),
      rowsView_(new BaseView(this))
{
    setObjectName(QStringLiteral("lobbyProfileView"));
    const auto& config = tessaly::Skin::shared().config();
    setBackgroundColor(tessaly::Colors::greyBgLight());
    topHeaderView_->setBackgroundColor(tessaly::Colors::greyBgLight());
    divider_->setBackgroundColor(tessaly::Colors::linesDividers());

    ViewLayer::setBorder(profileImageView_, Qt::white, 1.64);
    // Half of the 32-point avatar side, which makes the picture a circle once it is clipped.
    ViewLayer::setCornerRadius(profileImageView_, 16);
    ViewLayer::of(profileImageView_).setClipsToBounds(true);
    avatarResponse();

    nameLabel_->setObjectName(QStringLiteral("profileNameLabel"));
    nameLabel_->setTextColor(config.colors.textColor);
    nameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nameLabel_->setMaximumNumberOfLines(1);
    nameLabel_->setWordWrap(false);
    showName();

    rankButton_->setObjectName(QStringLiteral("profileRankButton"));
    // The loyalty rank belongs to the bordered operator's design.
    rankButton_->setVisible(config.borderedControls());
    rankButton_->applyType(MacButtonType::positive);

    logoutButton_->setObjectName(QStringLiteral("profileLogoutButton"));
    logoutButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::macLogoutIcon()));
    logoutButton_->setActionHandler([this] { logoutTapped(); });

    ViewLayer::setCornerRadius(this, 8);
    // A level change touches just the rank button; the balance, table and currency notices share
    // one full refresh.
    addListener(NotificationNames::playerLevelChange, &LobbyProfileView::playerRankChange);
    addListener(NotificationNames::availableChanged, &LobbyProfileView::updateAvailable);
    addListener(NotificationNames::onTablesChanged, &LobbyProfileView::updateAvailable);
    addListener(NotificationNames::currencyChanged, &LobbyProfileView::updateAvailable);
    addListener(NotificationNames::reloadAvatar, &LobbyProfileView::avatarResponse);
    // Comes after the widgets exist, as it creates the balance rows inside rowsView_ and fills
    // them.
    localize();
}

// Gives two captions, or three when the skin shows points. Points come last, so leaving them out
// does not shift the numbers of the other rows.
QStringList LobbyProfileView::rows()
{
    QStringList captions{tessaly::clean(LocalizationKeys::available()), tessaly::clean(LocalizationKeys::onTables())};
    if (!tessaly::Skin::shared().config().hidePointsAndUnlock)
        captions << tessaly::clean(LocalizationKeys::points());
    return captions;
}

// Brings the number of cells in line with the captions, then rewrites every caption and amount.
// Keeping the cells avoids rebuilding widgets on each balance change and lets row 0 fall back on
// the text it already shows.
void LobbyProfileView::reloadRows()
{
    const QStringList captions = rows();
    // Trimming from the end keeps each remaining cell's object name equal to its row number.
    while (cells_.size() > captions.size())
        delete cells_.takeLast();
    while (cells_.size() < captions.size()) {
        auto* cell = new LobbyProfileViewCell(rowsView_);
        // Named before it is appended, so the current size is the new cell's own row: the first
        // one becomes profileRow0.
        cell->setObjectName(QStringLiteral("profileRow%1").arg(cells_.size()));
        cell->setBackgroundColor(Qt::transparent);
        // Qt does not show a child by itself when it is added to a parent that is already visible.
        cell->show();
        cells_ << cell;
    }
    tessaly::UserManager& users = tessaly::UserManager::shared();
    for (int row = 0; row < cells_.size(); ++row) {
        LobbyProfileViewCell* cell = cells_.at(row);
        cell->mainLabel()->setText(tessaly::clean(captions.at(row)));
        cell->separatorLine()->setVisible(row != pointsRow);
        QString amount;
        if (row == 0) {
            // Without a chosen currency the amount stays as it was.
            const auto& currency = tessaly::Skin::shared().currency();
            amount = currency ? users.getAvailableStringFor(*currency) : cell->amountLabel()->text();
        } else if (row == 1) {
            // The money on tables reads like the available balance above it:
            // with the current currency's sign unless the skin hides it.
            amount = users.getOnTablesString();
            const auto& currency = tessaly::Skin::shared().currency();
            // An empty amount stays empty; a currency sign alone would look like a value.
            if (!amount.isEmpty() && currency && !tessaly::Skin::shared().config().hideCurrency)
                amount += tessaly::AmountText::symbolSuffix(*currency);
        } else if (row == pointsRow) {
            // Points are whole counts, grouped as the balances are.
            amount = QLocale(QLocale::English, QLocale::UnitedStates).toString(users.selectedCurrencyPoints());
        }
        cell->amountLabel()->setText(amount);
        // Caption and amount are joined so that a screen reader hears the row as one phrase.
        cell->setAccessibleName(cell->mainLabel()->text() + QStringLiteral(" ") + amount);
    }
    // Cells made just now have no geometry yet, and a refresh need not be followed by a resize.
    placeRows();
}

void LobbyProfileView::placeRows()
{
    // Rows are 38 high and stacked from the top of rowsView_, so row 2 starts at 76.
    for (int row = 0; row < cells_.size(); ++row)
        cells_.at(row)->setGeometry(LobbyProfileFrames::row(rowsView_->width(), row));
}

// The name is the server's text: a direction override or a control in it is
// shown, never applied, as at the table.
void LobbyProfileView::updateAvailable()
{
    avatarResponse();
    showName();
    // Must follow showName(): the rank button stands right after the name, so a new name's width
    // moves it.
    placeHeader();
    reloadRows();
}

void LobbyProfileView::showName()
{
    // The name as the table shows it: its own direction controls and
    // look-alike letters marked, standing apart from what is around it.
    const auto& user = tessaly::UserManager::shared().currentUser();
    // The label gets the isolated form with its marks, the reader gets the plain form; without a
    // logged-in user both say the same fallback word.
    nameLabel_->setText(user ? tessaly::isolatedServerText(user->username) : LocalizationKeys::unknown());
    nameLabel_->setAccessibleName(user ? tessaly::plainServerText(user->username) : LocalizationKeys::unknown());
}

void LobbyProfileView::avatarResponse()
{
    // Without an avatar of his own the player keeps the placeholder.
    const auto& user = tessaly::UserManager::shared().currentUser();
    if (user && !user->avatar.isEmpty())
        profileImageView_->loadAvatar(user->avatar);
}

// Finds the level for the chosen currency. No currency and no entry for it both end at constEnd(),
// and so both give null. The result points into the container of levels, so use it at once and do
// not keep it across account changes.
const tessaly::PlayerLevelStatus* LobbyProfileView::levelStatus()
{
    const auto& currency = tessaly::Skin::shared().currency();
    const auto& levels = tessaly::UserManager::shared().playerLevels();
    const auto status = currency ? levels.constFind(currency->id) : levels.constEnd();
    return status == levels.constEnd() ? nullptr : &*status;
}

void LobbyProfileView::showRank()
{
    const tessaly::PlayerLevelStatus* status = levelStatus();
    rankButton_->setTitle(status ? status->currentLevelString() : LocalizationKeys::rank(), Qt::white, 15);
}

void LobbyProfileView::playerRankChange()
{
    showRank();
    // The button can be pressed only while there is a level for the current currency; otherwise it
    // just carries the general caption.
    rankButton_->setEnabled(levelStatus() != nullptr);
}

void LobbyProfileView::logoutTapped()
{
    if (onLogoutTapped_)
        onLogoutTapped_();
}

LobbyProfileFrames LobbyProfileView::frames() const
{
    // Uses isHidden() because isVisible() is false until the window itself is shown, which would
    // place the name as if there were no rank. For a panel 300 wide with a rank button and a name
    // wanting 200, the name starts at 64 and gets 250 - 12 - 64 - 82 = 92; the rank button then
    // spans 168 to 238, 12 short of the logout button.
    return LobbyProfileFrames::place({size(), nameLabel_->sizeHint().width(), !rankButton_->isHidden()});
}

// Moves just the two parts that depend on the text; the others depend on the panel's size and are
// placed on resize.
void LobbyProfileView::placeHeader()
{
    const LobbyProfileFrames frames = this->frames();
    nameLabel_->setGeometry(frames.name);
    rankButton_->setGeometry(frames.rankButton);
}

void LobbyProfileView::localize()
{
    logoutButton_->setAccessibleName(LocalizationKeys::logout());
    profileImageView_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.AVATAR")));
    showName();
    showRank();
    reloadRows();
}

void LobbyProfileView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    const LobbyProfileFrames frames = this->frames();
    // The strip starts at the panel's origin, so the same frames serve children of the strip and
    // children of the panel without conversion.
    topHeaderView_->setGeometry(frames.strip);
    divider_->setGeometry(frames.divider);
    profileImageView_->setGeometry(frames.avatar);
    logoutButton_->setGeometry(frames.logoutButton);
    nameLabel_->setGeometry(frames.name);
    rankButton_->setGeometry(frames.rankButton);
    rowsView_->setGeometry(frames.rows);
    // Reads the width of rowsView_, so it has to follow that view's new geometry.
    placeRows();
}

} // namespace varnel
