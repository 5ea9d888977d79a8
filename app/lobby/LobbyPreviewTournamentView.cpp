/*
 * Shows one selected lobby entry and turns button presses into a registration signal, a callback
 * or a notification. The owner sets the entry and then asks for a redraw, which derives the texts,
 * enabled states and images from that entry; without an entry the parts below the header are
 * hidden. Registering goes through the owner's confirmation callback, while unregistering is sent
 * straight away. Both end in one funnel that checks funds, emits the signal, updates the entry
 * itself and redraws the register button if that entry is still selected.
 */
#include "app/lobby/LobbyPreviewTournamentView.h"

#include "app/controls/Button.h"
#include "app/controls/ImageTint.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyEntryInfoBlocks.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LobbyModelType.h"

#include <QPointer>
#include <QTextDocument>

namespace varnel {

using tessaly::LocalizationKeys;

LobbyPreviewTournamentView::LobbyPreviewTournamentView(QWidget* parent)
    : LobbySubView(parent),
      nameLabel_(new LabelText(topHeaderView())),
      mainLabel_(new LabelText(this)),
      openLobbyButton_(new Button(this)),
      registerButton_(new Button(this))
{
    setObjectName(QStringLiteral("lobbyPreviewTournament"));
    // Fresh tournament details redraw the panel from the entry already held; the listener does not
    // replace that entry.
    addListener(tessaly::NotificationNames::tournamentInfoReceived, &LobbyPreviewTournamentView::updateView);
    mainLabel_->setTextFormat(Qt::RichText);
    mainLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mainLabel_->setWordWrap(true);
    mainLabel_->setMaximumNumberOfLines(0);
    const auto& config = tessaly::Skin::shared().config();
    nameLabel_->setTextColor(config.colors.textColor);
    nameLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    openLobbyButton_->setObjectName(QStringLiteral("previewOpenLobbyButton"));
    openLobbyButton_->setBackgroundColor(config.hasWhiteDesign ? config.colors.textColor : tessaly::Colors::greyDarkBg());
    openLobbyButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::cta()));
    ViewLayer::setCornerRadius(openLobbyButton_, 12);
    openLobbyButton_->setActionHandler([this] { openTableTapped(); });

    registerButton_->setObjectName(QStringLiteral("previewRegisterButton"));
    registerButton_->setTitle(tessaly::clean(LocalizationKeys::register_()), Qt::white, 15);
    registerButton_->setBgImage(SkinImages::ctaMain());
    registerButton_->setActionHandler([this] { registerToggleTapped(); });
    // Comes last because it runs updateView(), which needs the label and both buttons in place.
    // With no entry set yet, this first pass hides them.
    localize();
}

// Ends in a full redraw because the register button's title and the description are built from the
// entry, not from fixed captions.
void LobbyPreviewTournamentView::localize()
{
    nameLabel_->setText(tessaly::clean(QStringLiteral("LABEL.TOURNAMENTDETAILS")));
    const QString open = tessaly::clean(LocalizationKeys::openLobby());
    openLobbyButton_->setTitle(open, Qt::white, 15);
    openLobbyButton_->setAccessibleName(open);
    updateView();
}

void LobbyPreviewTournamentView::updateView()
{
    // Nothing selected: the panel is empty, the buttons included, whose
    // titles would still name the last entry's state.
    const bool shown = tourney_ != nullptr;
    // The casts give the braced list a single element type; a label and a button pointer side by
    // side would not deduce one.
    for (QWidget* part : {static_cast<QWidget*>(mainLabel_), static_cast<QWidget*>(registerButton_),
                          static_cast<QWidget*>(openLobbyButton_)}) {
        part->setVisible(shown);
        // This enables the register button too, for the moment; updateRegisterButton() below
        // narrows it by the entry's own rules, so it has to run after this loop.
        part->setEnabled(shown);
    }
    if (!shown)
        return;
    updateRegisterButton(*tourney_);
    const std::unique_ptr<QTextDocument> text = tessaly::LobbyEntryInfoBlocks(*tourney_).generateTournamentPreviewString();
    // The same document serves both uses: HTML for the label, which is set to rich text, and plain
    // text for a screen reader, so that no markup is read out.
    mainLabel_->setText(text->toHtml());
    mainLabel_->setAccessibleName(text->toPlainText());
}

// Sets the enabled state and the title before it picks the background, since
// updateRegisterButtonImage() reads both back from the button.
void LobbyPreviewTournamentView::updateRegisterButton(const tessaly::LobbyTable& entry)
{
    // A private tournament is joined from its own window, with its password.
    registerButton_->setEnabled(entry.tournetRegisterButtonEnabled() && !entry.hasPassword);
    const QString title = tessaly::LobbyEntryTexts(entry).tournamentRegisterButtonTitle();
    registerButton_->setTitle(title, Qt::white, 15);
    registerButton_->setAccessibleName(title);
    std::optional<QPixmap> ticket;
    if (entry.tournamentShowTicketOnRegister())
        if (const auto image = SkinImages::pixmap(tessaly::ThemedImages::sideDrawerTicket()))
            ticket = ImageTint::tinted(*image, Qt::white);
    // Called on every refresh, with an empty optional when the entry shows no ticket or the skin
    // has no such image.
    registerButton_->setMainImage(ticket);
    updateRegisterButtonImage();
}

// Picks the background from the button's present state: disabled first, then the plain register
// caption, then whatever other caption is left, which gets the cancel look. The caption is
// compared as cleaned, localized text, so it must be set through the same clean() call to match.
void LobbyPreviewTournamentView::updateRegisterButtonImage()
{
    if (!registerButton_->isEnabled())
        registerButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaSide()));
    else if (registerButton_->text() == tessaly::clean(LocalizationKeys::register_()))
        registerButton_->setBgImage(SkinImages::ctaAccent());
    else
        registerButton_->setBgImage(SkinImages::pixmap(tessaly::ThemedImages::ctaCancel()));
}

void LobbyPreviewTournamentView::openTableTapped()
{
    if (!tourney_)
        return;
    // The id is read before the handler runs, so the notification names the tapped tournament even
    // if the handler changes the selection.
    const qint64 id = tourney_->id;
    if (onOpenTable_)
        onOpenTable_(id);
    tessaly::postNotification(tessaly::NotificationNames::goToTournamentTable, QVariant::fromValue(id));
}

void LobbyPreviewTournamentView::registerToggleTapped()
{
    if (!tourney_)
        return;
    // Anything but 1 as the next value means leaving, which is sent as 0 at once and without a
    // question.
    if (tourney_->nextRegistrationValue() != 1) {
        sendRegistration(*tourney_, 0);
        return;
    }
    // Without someone to ask, a registration is not sent at all; there is no path that registers
    // unconfirmed.
    if (!onAskRegistration_)
        return;
    // The answer may come after this view is gone, so the callback holds a guarded pointer. It
    // also keeps its own entry pointer, because the selection may have moved to another tournament
    // by then.
    QPointer<LobbyPreviewTournamentView> self(this);
    onAskRegistration_(tourney_, [self, entry = tourney_] {
        // A yes only ever joins, the tournament it was asked for: given
        // twice, or after he joined some other way, it has nothing to send.
        if (self && entry->nextRegistrationValue() == 1)
            self->sendRegistration(*entry, 1);
    });
}

QWidget* LobbyPreviewTournamentView::host() const
{
    return window();
}

// The single exit for both directions. The order matters: the funds check comes first, so a
// refusal emits nothing and leaves the entry as it was.
void LobbyPreviewTournamentView::sendRegistration(tessaly::LobbyTable& entry, int value)
{
    // Leaving a tournament never needs the funds that entering does.
    const bool allowed = value == 0 || entry.hasEnoughtToRegister() || entry.isInitialBuyFree ||
                         tessaly::UserManager::shared().containsTicketWithID(entry.ticket);
    if (!allowed) {
        OstrelMessagePopup::show(tessaly::clean(LocalizationKeys::error()),
                                 tessaly::clean(LocalizationKeys::notEnoughFunds()), host());
        return;
    }
    // The request goes out first, then the entry is marked without waiting for a reply, so the
    // button turns at once.
    emit registrationToggled(entry.id, value);
    // A player who was knocked out and may re-enter keeps the flag he has; in that state the entry
    // is not marked here.
    if (entry.tournamentState != tessaly::PlayerTournamentState::RegisteredAndEliminatedAndReEntry)
        entry.setRegistered(value == 1);
    // A late confirmation can concern an entry that is no longer shown, and the button must keep
    // describing the shown one.
    if (tourney_.get() == &entry)
        updateRegisterButton(entry);
}

void LobbyPreviewTournamentView::resizeEvent(QResizeEvent* event)
{
    LobbySubView::resizeEvent(event);
    const int w = width();
    const int h = height();
    nameLabel_->setGeometry(20, 0, qMax(0, w - 40), headerHeight);
    // At a width of 400 each button is 176 wide: register spans 20 to 196 and open starts at 204,
    // which leaves 8 between them. The clamp keeps a very narrow panel from giving a negative
    // width.
    const int buttonWidth = qMax(0, w / 2 - 24);
    openLobbyButton_->setGeometry(w - 20 - buttonWidth, h - 14 - 44, buttonWidth, 44);
    registerButton_->setGeometry(20, h - 14 - 44, buttonWidth, 44);
    // Placed after the buttons because its height is measured from the register button's top. At a
    // height of 300 that top is 242, so the text gets 242 - 8 - 36 = 198.
    mainLabel_->setGeometry(30, 36, qMax(0, w - 60), qMax(0, registerButton_->y() - 8 - 36));
}

} // namespace varnel
