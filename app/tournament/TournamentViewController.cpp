/*
 * Runs one tournament's window, turning bus notifications, button presses and password answers
 * into panel updates and server requests. setup registers the listeners, builds the views and
 * calls updateInfo, which fills the window once the entry can be found, restarts the countdown and
 * either subscribes or schedules the password prompt. Arriving details run updateInfo again, while
 * a changed registration redraws just the parts that show it. Flags such as calledGetBlind_,
 * subbed_ and unsubscribed_ keep repeated updates from repeating requests. close sets closing_
 * first, so work already queued finds the window ending and does nothing.
 */
#include "app/tournament/TournamentViewController.h"

#include "app/controls/AlertManager.h"
#include "app/controls/Button.h"
#include "app/controls/FillingImage.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/SkinImages.h"
#include "app/controls/TopHeaderView.h"
#include "app/game/GameToast.h"
#include "app/tournament/TournamentBlindScheduleView.h"
#include "app/tournament/TournamentFirstContainer.h"
#include "app/tournament/TournamentRows.h"
#include "app/tournament/TournamentSecondContainer.h"
#include "app/tournament/TournamentThirdContainer.h"
#include "app/tournament/TournamentWindowLayout.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyEntryTexts.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/lobby/OpenTournaments.h"
#include "engine/lobby/TournamentInfo.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"

#include <QEvent>
#include <QLineEdit>

namespace varnel {

using Keys = tessaly::LocalizationKeys;
using tessaly::NotificationNames;

TournamentViewController::TournamentViewController(qint64 tournamentID, QObject* parent)
    : BaseController(parent), tournamentID_(tournamentID)
{
    // The engine keeps the entry while this window is open, whatever the
    // lobby lists.
    tessaly::OpenTournaments::shared().retain(tournamentID_);
}

TournamentViewController::~TournamentViewController()
{
    tessaly::debugPrintPretty(this, QStringLiteral("Deinit."));
    stopTimer();
    // A popup that was never shown has no parent to delete it. If it is already gone the QPointer
    // is null, and deleting null does nothing.
    delete popup_.data();
    // Balances the retain in the constructor, unless the engine has already been torn down.
    if (tessaly::Engine::exists())
        tessaly::OpenTournaments::shared().release(tournamentID_);
}

tessaly::LobbyTable* TournamentViewController::tournament() const
{
    return tessaly::OpenTournaments::shared().find(tournamentID_);
}

// A prompt that is on its way out counts as none, so a new one can be presented while the old one
// disappears.
OstrelAlertView* TournamentViewController::passwordPrompt() const
{
    return passwordPrompt_ && !passwordPrompt_->isDismissing() ? passwordPrompt_.data() : nullptr;
}

void TournamentViewController::setup()
{
    addListener(NotificationNames::tournamentInfoReceived, [this](const tessaly::Notification& notification) {
        const auto info = notification.object.value<std::shared_ptr<tessaly::TournamentInfo>>();
        // Without details: a player's standing changed in some tournament.
        if (!info) {
            standingChanged();
            return;
        }
        tessaly::LobbyTable* entry = tournament();
        if (!entry || info->id != entry->id)
            return;
        // Applied before updateInfo, which reads the entry and, as long as a private tournament
        // has no tourneyInfo, schedules the password prompt.
        entry->applyNewTournamentInfo(info, tessaly::UserManager::shared().currentUserId());
        tessaly::Settings::shared().setRealPasswordForTourney(tournamentID_);
        updateInfo();
        updateRegisterButton();
        // The details that seat a registered player make the client join
        // that table.
        if (tessaly::TableManager::shared().tableAwaitedAfterRegistration(*info))
            tableAsked();
    });
    // The table asked for opens: a snapshot of one of the tournament's
    // tables, or the registered player's table made the current one.
    addListener(NotificationNames::leaveTournamentInfoAndOpenTable, [this](const tessaly::Notification& notification) {
        if (notification.object.toLongLong() == tournamentID_)
            tableAnswered();
    });
    addListener(NotificationNames::currentTableChange, [this](const tessaly::Notification&) {
        const auto current = tessaly::TableManager::shared().currentTable();
        // The summary's id is compared with the tournament, not with a table, so whichever of its
        // tables becomes current ends the wait.
        if (current && current->summary && current->summary->id == tournamentID_)
            tableAnswered();
    });
    // The server's word on the tournament's stage (its end above all)
    // redraws every panel: the window shows what the server said, never a
    // running table after the end.
    addListener(NotificationNames::liveLobbyTournament, [this](const tessaly::Notification& notification) {
        // The cast below reads the raw payload, so the type has to match exactly; a different
        // payload would be read as the wrong object.
        if (notification.object.metaType() != QMetaType::fromType<tessaly::LiveLobbyTournament>())
            return;
        const auto* record = static_cast<const tessaly::LiveLobbyTournament*>(notification.object.constData());
        if (record->idTournament == tournamentID_ && tournament())
            updateInfo();
    });
    // A window opened before the lobby listed its tournament is filled, and
    // titled, once a list brings the entry; a fresh list has the server's
    // word on the player's registration.
    addListener(NotificationNames::lobbyTablesRecieved, [this](const tessaly::Notification&) {
        // Once the window is filled, a new list refreshes only the registration parts; the full
        // fill is for the first time the entry appears.
        if (!filled_ && tournament())
            updateInfo();
        else
            standingChanged();
    });
    // The answer to the request updateInfo sends once. Schedules of other tournaments arrive on
    // the same bus and are told apart by id.
    addListener(NotificationNames::tournamentBlindSchedule, [this](const tessaly::Notification& notification) {
        if (!notification.object.canConvert<tessaly::TournamentBlindSchedule>())
            return;
        const auto schedule = notification.object.value<tessaly::TournamentBlindSchedule>();
        const tessaly::LobbyTable* entry = tournament();
        if (entry && schedule.tournamentId == entry->id)
            view4_->setScheduleData(schedule.levels);
    });
    addListener(NotificationNames::wrongTournamentPassword, [this](const tessaly::Notification& notification) {
        const tessaly::LobbyTable* entry = tournament();
        bool isNumber = false;
        const qint64 id = notification.object.toLongLong(&isNumber);
        // isNumber keeps a payload that is no number, which converts to 0, from being taken for an
        // id.
        if (entry && isNumber && id == entry->id)
            showPasswordPopup();
    });

    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, tessaly::Colors::navigationSolid());
    root->setPalette(palette);
    // Sibling widgets stack in the order they are created, so the background comes first to lie
    // under the rest.
    background_ = new AspectFillImage(SkinImages::skinned(QStringLiteral("tournament_bg")), root);
    header_ = new TopHeaderView(root);
    view1_ = new TournamentFirstContainer(root);
    view2_ = new TournamentSecondContainer(root);
    view3_ = new TournamentThirdContainer(root);
    view4_ = new TournamentBlindScheduleView(root);
    view3_->setTournamentLookup([this]() -> const tessaly::LobbyTable* { return tournament(); });
    // bringTableForward_ is read at the press rather than copied here, so it may be set after
    // setup has run.
    view3_->setBringTableForward([this](qint64 tableID) { return bringTableForward_ && bringTableForward_(tableID); });
    tableRequest_ = std::make_unique<PendingRequest>(root, [this] {
        if (tablePending_)
            tablePending_->deleteLater();
    });
    view3_->setOnWatchTable([this](qint64 tournamentID, qint64 tableID) {
        // One table asked for at a time.
        if (tableRequest_->isPending())
            return;
        // Recorded as watched so that unsubscribeIfNotInvolved finds it and keeps the subscription
        // when this window closes.
        tessaly::UserManager::shared().addSpectatingTournamentObject({tournamentID, tableID});
        tessaly::Socket::shared().joinTable(tableID, std::nullopt);
        tableAsked();
    });

    tournamentTitle_ = new LabelText(root);
    tournamentTitle_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    tournamentTitle_->setAlignment(Qt::AlignCenter);
    registerButton_ = new Button(root);
    registerButton_->setAnimate(false);
    registerButton_->setTitle(Keys::register_(), Qt::white, 15, 18);
    registerButton_->setBgImage(SkinImages::skinned(QStringLiteral("cta_main")));
    registerButton_->setActionHandler([this] { registerToggleTapped(); });
    beginsInLabel_ = new LabelText(root);
    beginsInLabel_->setTextColor(tessaly::Skin::shared().config().colors.textColor);
    beginsInLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Installed after the children are created, because a resize runs layoutViews, which uses them
    // without null checks.
    root->installEventFilter(this);
    layoutViews();
    updateInfo();
    localize();
}

void TournamentViewController::localize()
{
    // The views below rename themselves; the window's own texts here, and
    // the details, which the engine words from the entry.
    beginsInLabel_->setAccessibleName(tessaly::clean(QStringLiteral("TEXT.COUNTDOWN")));
    if (const tessaly::LobbyTable* entry = tournament(); entry && filled_)
        view1_->setTournament(entry);
    updateRegisterButton();
    // A countdown shown already says it again now; one to come waits its tick.
    if (!beginsInLabel_->text().isEmpty())
        updateTimer();
}

bool TournamentViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed: the event goes on to the base class, and the root still handles
    // it.
    if (watched == view() && event->type() == QEvent::Resize)
        layoutViews();
    return BaseController::eventFilter(watched, event);
}

void TournamentViewController::layoutViews()
{
    QWidget* root = view();
    // A root without a size yet is laid out as 1 by 1, so the layout never gets a zero width or
    // height.
    const QSize window = root->size().expandedTo(QSize(1, 1));
    // The title gets at least 200 pixels of width: a hint of 140 becomes 200, one of 320 stays
    // 320.
    const QSize title(std::max(200, tournamentTitle_->sizeHint().width()), tournamentTitle_->sizeHint().height());
    const TournamentWindowLayout layout = TournamentWindowLayout::forSize(window, title, 24);
    background_->setGeometry(root->rect());
    header_->setGeometry(layout.header);
    view1_->setGeometry(layout.view1);
    view2_->setGeometry(layout.view2);
    view3_->setGeometry(layout.view3);
    view4_->setGeometry(layout.view4);
    tournamentTitle_->setGeometry(layout.title);
    tournamentTitle_->raise();
    registerButton_->setGeometry(layout.registerButton);
    beginsInLabel_->setGeometry(layout.beginsIn);
}

// Runs at setup and again for new details, a stage change or the first list with the entry, so
// whatever should happen once is guarded by a flag. Without an entry nothing changes and filled_
// stays as it is.
void TournamentViewController::updateInfo()
{
    tessaly::LobbyTable* entry = tournament();
    if (!entry)
        return;
    filled_ = true;
    if (retitle_)
        retitle_();
    tournamentTitle_->setText(tessaly::isolatedServerText(entry->name()));
    tournamentTitle_->setAccessibleName(tessaly::plainServerText(entry->name()));
    // Comes after the new title text, whose size hint decides the title's width.
    layoutViews();
    view1_->setTournament(entry);
    if (popup_)
        popup_->updateContent();
    // Ranked once per new details: finished players by place, the rest by chips.
    entry->sortPlayersForTournamentPreview();
    view2_->setTournament(entry);
    view3_->updateTables();
    if (!calledGetBlind_) {
        calledGetBlind_ = true;
        tessaly::Socket::shared().getBlindSchedule(entry->id);
    }
    restartTimer();
    // A private tournament without details is not subscribed to here: submitPassword does it, with
    // the password. Further updates before the details come may schedule the prompt again, but
    // showPasswordPopup ignores a call while one is up.
    if (!entry->tourneyInfo && entry->hasPassword) {
        prepareRegisterPopup();
        QPointer<TournamentViewController> self(this);
        tessaly::Engine::current().scheduler().singleShot(passwordPromptDelayMs, this, [self] {
            if (self)
                self->showPasswordPopup();
        });
        return;
    }
    // After a password, submitPassword has already set the flag, so the details that follow do not
    // lead to a second subscription.
    if (!subbed_) {
        prepareRegisterPopup();
        tessaly::Socket::shared().subscribeToTournament(entry->id, std::nullopt, true);
        subbed_ = true;
    }
}

// For a list that posts 40 changes, the first one queues the redraw and the other 39 return at the
// flag.
void TournamentViewController::standingChanged()
{
    // A lobby list posts a change for each of its tournaments: the window
    // shows the outcome once, after them.
    if (standingPending_)
        return;
    standingPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the redraw, so a change reported while it runs queues another one
            // instead of being lost.
            standingPending_ = false;
            showStanding();
        },
        Qt::QueuedConnection);
}

void TournamentViewController::showStanding()
{
    // The player's place, his table and the register button read the same
    // registration.
    tessaly::LobbyTable* entry = tournament();
    // A queued call can still arrive after close has removed the listeners, hence the test of
    // closing_.
    if (!entry || !filled_ || closing_)
        return;
    view1_->setTournament(entry);
    view3_->updateTables();
    updateRegisterButton();
}

// The button is updated before the countdown test, so it is right for tournaments without one too.
// The empty label set there is also what localize reads as no countdown shown.
void TournamentViewController::restartTimer()
{
    stopTimer();
    updateRegisterButton();
    const tessaly::LobbyTable* entry = tournament();
    if (!entry || !TournamentRows::hasCountdown(*entry)) {
        beginsInLabel_->setText(QString());
        return;
    }
    timer_ = tessaly::Engine::current().scheduler().createTimer();
    timer_->start(countdownMs, true, [this] { updateTimer(); });
}

// Works without a timer as well, since restartTimer, close and the destructor call it regardless
// of whether one is running.
void TournamentViewController::stopTimer()
{
    if (timer_)
        timer_->stop();
    timer_.reset();
}

void TournamentViewController::updateTimer()
{
    const tessaly::LobbyTable* entry = tournament();
    if (!entry || !TournamentRows::hasCountdown(*entry))
        return;
    beginsInLabel_->setText(TournamentRows::countdownText(*entry));
}

void TournamentViewController::updateRegisterButton()
{
    const tessaly::LobbyTable* entry = tournament();
    if (!entry)
        return;
    const bool enabled = entry->tournetRegisterButtonEnabled();
    const QString title = tessaly::LobbyEntryTexts(*entry).tournamentRegisterButtonTitle();
    registerButton_->setEnabled(enabled);
    registerButton_->setTitle(title, Qt::white, 15, 18);
    registerButton_->setAccessibleName(title);
    // The picture follows the title: a disabled button gets cta_side whatever it says, an enabled
    // one cta_accent if it reads as the register text, and other enabled titles keep cta_cancel.
    // Both strings must be in the same language for the comparison to hold.
    QString image = QStringLiteral("cta_cancel");
    if (!enabled)
        image = QStringLiteral("cta_side");
    else if (title == Keys::register_())
        image = QStringLiteral("cta_accent");
    registerButton_->setBgImage(SkinImages::skinned(image));
}

void TournamentViewController::registerToggleTapped()
{
    const tessaly::LobbyTable* entry = tournament();
    if (!entry)
        return;
    // Joining, the value 1, goes through the confirmation and ends in registrationConfirmed. Other
    // values are sent at once.
    if (entry->nextRegistrationValue() == 1) {
        if (popup_)
            popup_->show(view());
        return;
    }
    toggleRegistration();
}

void TournamentViewController::toggleRegistration()
{
    if (tessaly::LobbyTable* entry = tournament())
        sendRegistration(*entry, entry->nextRegistrationValue());
}

void TournamentViewController::registrationConfirmed()
{
    // A yes only ever joins: given twice, or after he joined some other way
    // (the lobby's own question), it has nothing left to send.
    tessaly::LobbyTable* entry = tournament();
    if (entry && entry->nextRegistrationValue() == 1)
        sendRegistration(*entry, 1);
}

void TournamentViewController::sendRegistration(tessaly::LobbyTable& entry, qint64 value)
{
    // Leaving a tournament never needs the funds that joining needs.
    const bool allowed = value == 0 || entry.hasEnoughtToRegister() || entry.isInitialBuyFree
                         || tessaly::UserManager::shared().containsTicketWithID(entry.ticket);
    if (!allowed) {
        OstrelMessagePopup::show(Keys::error(), Keys::notEnoughFunds(), view());
        return;
    }
    tessaly::Socket::shared().toggleRegistrationForTournamentID(entry.id, value);
    // The entry is marked ahead of the server's answer, so the button can change with the press.
    // In the re-entry state the entry is left as it is and just the request goes out.
    if (entry.tournamentState != tessaly::PlayerTournamentState::RegisteredAndEliminatedAndReEntry)
        entry.setRegistered(value == 1);
    updateRegisterButton();
}

void TournamentViewController::prepareRegisterPopup()
{
    const tessaly::LobbyTable* entry = tournament();
    if (!entry)
        return;
    // The height is 180 for a sng and 198 otherwise, plus 20 when the player holds the ticket, so
    // 200 or 218 with one.
    qreal height = entry->modelType == tessaly::LobbyModelType::sng ? 180 : 198;
    if (tessaly::UserManager::shared().containsTicketWithID(entry->ticket))
        height += 20;
    if (popup_) {
        // The one on screen stays until it is answered.
        if (popup_->isShowing())
            return;
        // The size is given at construction, so a changed height needs a new popup. Deleting later
        // lets a call still running in the old one finish.
        popup_->deleteLater();
    }
    // It joins the window when shown.
    popup_ = new TourneyRegisterConfirmPopup(QSizeF(300, height));
    QPointer<TournamentViewController> self(this);
    // The popup looks the entry up through the controller instead of holding it, and gets null
    // once the controller is gone.
    popup_->setTourney([self]() -> const tessaly::LobbyTable* { return self ? self->tournament() : nullptr; });
    popup_->updateContent();
    popup_->setOnRegister([self] {
        if (self)
            self->registrationConfirmed();
    });
}

// Shared by the join that follows a registration and by a table chosen to watch. A toast that is
// still up is kept, so two of them never overlap.
void TournamentViewController::tableAsked()
{
    tableRequest_->sent();
    // The toast takes seconds; dividing by 1000.0 keeps the fraction, so 2500 ms would give 2.5
    // and not 2.
    if (!tablePending_)
        tablePending_ = GameToast::show(view(), Keys::awaitingServer(), PendingRequest::timeoutMs / 1000.0);
}

void TournamentViewController::tableAnswered()
{
    // tableRequest_ may still be null, as the listeners are registered before setup creates it.
    if (tableRequest_ && tableRequest_->answered() && tablePending_)
        tablePending_->deleteLater();
}

void TournamentViewController::showPasswordPopup()
{
    // One prompt at a time, and none once closing has begun: the delayed call from updateInfo may
    // fire after that.
    if (passwordPrompt() || closing_)
        return;
    auto alert = OstrelAlertView::create(Keys::tournamentPassword(), tessaly::clean(QStringLiteral("TEXT.ENTERTOURNAMENTPASSWORD")));
    alert->addTextField(QString());
    PokerTextField* field = alert->textfields().constLast();
    // Typed with password echo: a password is no text to show over a shoulder.
    field->setEchoMode(QLineEdit::Password);
    field->setAccessibleName(Keys::tournamentPassword());
    QPointer<TournamentViewController> self(this);
    QPointer<PokerTextField> typed(field);
    alert->addAction(Keys::confirm(), [self, typed] {
        if (!self)
            return;
        const QString password = typed ? typed->text() : QString();
        if (password.isEmpty()) {
            // Asked again in a prompt of its own; this one goes.
            self->passwordPrompt_.clear();
            self->showPasswordPopup();
            return;
        }
        self->submitPassword(password);
    });
    // Declining the password closes the whole window, not just the prompt.
    alert->addAction(Keys::cancel(), [self] {
        if (self)
            self->close(true);
    });
    // The alert is handed over to the alert manager; passwordPrompt_ only watches it and turns
    // null when it is deleted.
    passwordPrompt_ = alertManager().present(std::move(alert), view());
}

// Uses the id alone, so it works even if the entry cannot be found. A refused password comes back
// as wrongTournamentPassword, which opens the prompt again.
void TournamentViewController::submitPassword(const QString& password)
{
    // Kept in memory only; it becomes the tournament's password when the
    // details arrive.
    tessaly::Settings::shared().setPasswordTryForTourney(tournamentID_, password);
    tessaly::Socket::shared().subscribeToTournament(tournamentID_, password, true);
    subbed_ = true;
}

void TournamentViewController::unsubscribeIfNotInvolved()
{
    const tessaly::LobbyTable* entry = tournament();
    // A missing entry returns before the flag is set, so a later call can still unsubscribe.
    if (!entry || unsubscribed_)
        return;
    const tessaly::UserManager& user = tessaly::UserManager::shared();
    // The subscription stays when the details are there and the user watches one of the tables or
    // is among the players. Without details it is ended.
    if (entry->tourneyInfo && (user.containsSpectatingForTournamentID(entry->id) || entry->myPlayer(user.currentUserId())))
        return;
    unsubscribed_ = true;
    tessaly::Socket::shared().subscribeToTournament(entry->id, std::nullopt, false);
}

void TournamentViewController::close(bool closeWindow)
{
    // Set before anything else, so that a delayed password prompt or a queued redraw does nothing
    // from here on.
    closing_ = true;
    unsubscribeIfNotInvolved();
    stopTimer();
    removeAddedListeners();
    if (closeWindow && isViewLoaded()) {
        QWidget* window = view()->window();
        // window() returns the view itself when nothing encloses it, and then there is no outer
        // window to close.
        if (window && window != view())
            window->close();
    }
}

} // namespace varnel
