/*
 * Sends the requests that bring a table into its window and handles the waiting around them. A
 * join either puts up the password box, whose confirm button sends the request, or sends it
 * directly; both ways end in showLoader, which also starts a timer. When the details arrive,
 * detailsCame clears the loader and any notice; when the timer runs out first, tellNotLoaded may
 * put up a notice whose retry button goes back through join. The boxes are held by weak pointers,
 * and one that is already dismissing counts as gone.
 */
#include "app/game/TableJoin.h"

#include "app/controls/DialogFactory.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/AlertManager.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/TableWindow.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/ServerText.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"

#include <QLineEdit>

namespace varnel {

using tessaly::LocalizationKeys;

namespace {
// The tag on this code's log lines, which differs from the name of the class.
const QString className = QStringLiteral("GameViewController");
}

void TableJoin::join(const tessaly::ActiveTableModel& model)
{
    // askPassword sets the flag, so a later join passes this test and goes straight to the
    // requests. A table with no summary yet is joined without the question.
    if (model.summary && model.summary->hasPassword && !shownPasswordOnViewAppeared_) {
        askPassword();
        return;
    }
    const qint64 tableID = window_.currentTableID();
    tessaly::Socket& socket = tessaly::Socket::shared();
    socket.joinTable(tableID, std::nullopt);
    socket.getTableDetails(tableID);
    showLoader();
    if (model.summary && model.summary->newVariant() == tessaly::Variant2::MixTable)
        socket.getMixedDetailsForTableWithID(tableID);
}

void TableJoin::askPassword()
{
    // A box on its way out does not block a new one; localize depends on this to swap one for the
    // other.
    if ((passwordPrompt_ && !passwordPrompt_->isDismissing()) || window_.isClosing())
        return;
    shownPasswordOnViewAppeared_ = true;
    auto alert = OstrelAlertView::create(LocalizationKeys::privateTables(), LocalizationKeys::enterTablePassword());
    alert->addTextField(QString());
    PokerTextField* field = alert->textfields().constLast();
    field->setEchoMode(QLineEdit::Password);
    field->setAccessibleName(LocalizationKeys::tablePasswordField());
    field->setObjectName(QStringLiteral("tablePassword"));
    // The button handlers capture a bare this, so each first checks that the window's lifetime
    // object still exists.
    QPointer<QObject> alive(window_.lifetime());
    QPointer<PokerTextField> typed(field);
    alert->addAction(LocalizationKeys::confirm(), [alive, this, typed] {
        if (!alive)
            return;
        // The field may be gone by the time the handler runs; that reads as an empty password and
        // takes the same path.
        const QString password = typed ? typed->text() : QString();
        if (password.isEmpty()) {
            // Asked again once the error is read.
            window_.showAlert(LocalizationKeys::error(), LocalizationKeys::mustEnterPassword(),
                              [alive, this] {
                                  if (alive)
                                      askPassword();
                              });
            return;
        }
        // The request builder escapes the text.
        tessaly::Socket::shared().joinTable(window_.currentTableID(), password);
        showLoader();
    });
    alert->addAction(LocalizationKeys::cancel(), [alive, this] {
        if (alive)
            window_.requestLeaveTable();
    });
    passwordPrompt_ = window_.alertManager().present(std::move(alert), window_.view());
}

OstrelAlertView* TableJoin::passwordPrompt() const
{
    return passwordPrompt_ && !passwordPrompt_->isDismissing() ? passwordPrompt_.data() : nullptr;
}

void TableJoin::localize()
{
    // A box is sized to its words as it is made: the words of another
    // language need a box of their own.
    OstrelAlertView* asked = passwordPrompt();
    if (!asked)
        return;
    const QString typed = asked->textfields().isEmpty() ? QString() : asked->textfields().constFirst()->text();
    // The dismissal has to come first, since askPassword does nothing while an undismissed box is
    // up. The typed text was copied out beforehand.
    asked->dismiss();
    askPassword();
    // askPassword puts up no box when the window is closing, so the new one is looked up before
    // the text goes back in.
    if (OstrelAlertView* again = passwordPrompt(); again && !again->textfields().isEmpty())
        again->textfields().constFirst()->setText(typed);
}

void TableJoin::showLoader()
{
    // One loader covers one window at a time; a table opened meanwhile waits
    // the same time for its details all the same.
    DialogFactory& loader = DialogFactory::shared();
    // The flag is set only when this window put the loader up, so hideLoader never takes down one
    // that belongs to another window.
    if (!loader.isShowing()) {
        loader.showLoader(window_.view());
        loaderShown_ = true;
    }
    QPointer<QObject> alive(window_.lifetime());
    // The timer is not cancelled when the details come; it still fires, and tellNotLoaded finds
    // the model's info filled and stays silent.
    tessaly::Engine::current().scheduler().singleShot(TableWindow::loaderTimeoutMs, window_.lifetime(), [alive, this] {
        if (!alive)
            return;
        if (isLoaderShown()) {
            tessaly::debugPrintPretty(className, QStringLiteral("No table information for table %1: loader dropped")
                                                     .arg(window_.currentTableID()));
            hideLoader();
        }
        // Runs even when this window had no loader of its own, because the details may be missing
        // all the same.
        tellNotLoaded();
    });
}

void TableJoin::tellNotLoaded()
{
    const auto model = window_.table();
    // Only a table still without its details: one that came late is drawn.
    // Without the server the connection's own notice says why.
    if (!model || model->info || window_.isClosing() || (notLoaded_ && !notLoaded_->isDismissing()) ||
        tessaly::Socket::shared().status() != tessaly::ConnectionStatus::loggedin)
        return;
    // No seat is known: none is drawn (nor read out) until the details come.
    if (MacGameContainerView* surface = window_.gameContainerView())
        surface->updateSeatVisibility(0);
    const QString name = model->summary ? tessaly::isolatedServerText(model->summary->name()) : QString();
    auto alert = OstrelAlertView::create(LocalizationKeys::error(),
                                         LocalizationKeys::tableNotLoaded().replace(QStringLiteral("#table"), name));
    QPointer<QObject> alive(window_.lifetime());
    alert->addAction(LocalizationKeys::tryAgain(), [alive, this] {
        if (!alive)
            return;
        // The table is looked up again at the press, as the window may no longer have one.
        if (const auto table = window_.table())
            join(*table);
    });
    alert->addAction(LocalizationKeys::close(), [alive, this] {
        if (alive)
            window_.requestLeaveTable();
    });
    notLoaded_ = window_.alertManager().present(std::move(alert), window_.view());
}

void TableJoin::detailsCame()
{
    hideLoader();
    if (OstrelAlertView* notice = notLoadedNotice())
        notice->dismiss();
}

OstrelAlertView* TableJoin::notLoadedNotice() const
{
    return notLoaded_ && !notLoaded_->isDismissing() ? notLoaded_.data() : nullptr;
}

void TableJoin::hideLoader()
{
    if (!loaderShown_)
        return;
    loaderShown_ = false;
    // The flag is cleared either way, but the shared loader is reached only while the engine
    // exists, so a late call during shutdown leaves it alone.
    if (tessaly::Engine::exists())
        DialogFactory::shared().hideLoader();
}

} // namespace varnel
