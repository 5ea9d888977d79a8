/*
 * Builds a controller's view on demand and puts alerts and overlays over it. view() is the entry
 * point: the first call runs loadView(), then viewDidLoad(), which registers for language changes
 * and calls setup(). Alerts go through present() to the alert manager, and overlays through the
 * virtual putOverlay() and takeOverlay(), so a subclass can move both overlay steps elsewhere by
 * overriding the pair.
 */
#include "app/controls/BaseController.h"

#include "app/controls/OstrelAlertView.h"
#include "app/controls/OverlayView.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/WarningMessage.h"

namespace varnel {

BaseController::BaseController(QObject* parent)
    : QObject(parent)
{
}

BaseController::~BaseController()
{
    // A view no parent took over is the controller's own.
    if (view_ && !view_->parent())
        delete view_;
}

QWidget* BaseController::view()
{
    if (!view_) {
        // view_ is set before viewDidLoad() runs, so a setup() that calls view() gets this widget
        // instead of starting a second load.
        view_ = loadView();
        viewDidLoad();
    }
    return view_;
}

QWidget* BaseController::loadView()
{
    return new QWidget;
}

void BaseController::viewDidLoad()
{
    // Nothing here calls localize() for the first showing, so setup() has to see to the initial
    // texts itself.
    addListener(tessaly::NotificationNames::languageChange, &BaseController::localize);
    setup();
}

void BaseController::showWarningNotification(const tessaly::Notification& notification)
{
    if (!notification.object.canConvert<tessaly::WarningMessage>())
        return;
    const auto warning = notification.object.value<tessaly::WarningMessage>();
    present(warning.title, warning.message, {});
}

void BaseController::showAlert(const QString& title, const QString& message, std::function<void()> completion)
{
    present(title, message, std::move(completion));
}

void BaseController::present(const QString& title, const QString& message, std::function<void()> completion)
{
    auto alert = OstrelAlertView::create(title, message);
    if (completion)
        alert->setDefaultCompletionHandler(std::move(completion));
    // view() builds the view if it is not loaded yet, so an alert can be what first creates it.
    alertManager_.present(std::move(alert), view());
}

void BaseController::showOverlay(const QString& message, bool autoHide)
{
    putOverlay([message] { return message; }, autoHide, {});
}

void BaseController::hideOverlay(bool animated)
{
    takeOverlay(animated);
}

void BaseController::putOverlay(std::function<QString()> message, bool autoHide, const QString& detail)
{
    OverlayView::showOverlay(view(), std::move(message), autoHide, detail);
}

void BaseController::takeOverlay(bool animated)
{
    OverlayView::hideOverlay(view(), animated);
}

void BaseController::showConnectionStatus(tessaly::ConnectionStatus status)
{
    using tessaly::ConnectionStatus;
    // The state after which the overlay hides itself. Before a login that is checkedIn; once
    // logged in, checkedIn leaves the overlay up and only loggedin lets it fade.
    const ConnectionStatus awaited = tessaly::Settings::shared().appStateLoggedIn() ? ConnectionStatus::loggedin
                                                                                    : ConnectionStatus::checkedIn;
    // A loss that is being retried reads as connecting, not as a final word,
    // with why the last attempt failed under it. A connection that worked
    // and was lost is said in the player's words; the socket's own reason
    // is in the log.
    const tessaly::Socket& socket = tessaly::Socket::shared();
    const ConnectionStatus shown = socket.statusToShow(status);
    if (shown == ConnectionStatus::connecting && socket.connectionLost()) {
        putOverlay(&tessaly::LocalizationKeys::connectionLostReconnecting, false, {});
        return;
    }
    const QString why = shown == ConnectionStatus::connecting ? socket.failureReason() : QString();
    // Hiding is decided by the status passed in, not by the one shown. The reason is empty except
    // while connecting.
    putOverlay([shown] { return tessaly::stringToShow(shown); }, status == awaited, why);
}

} // namespace varnel
