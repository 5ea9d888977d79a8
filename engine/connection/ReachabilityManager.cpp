/*
 * Turns the system's network reports into connection states and passes them on after a settling
 * delay. A report is stored at once and then goes through the throttler, whose callback reads the
 * stored state again, so a burst ends in its newest value. That callback first updates the shared
 * Socket where the state calls for it, then posts the notification, then calls the listeners.
 * startMonitoring() has to run before system reports arrive.
 */
#include "engine/connection/ReachabilityManager.h"

#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Throttler.h"

#include <QNetworkInformation>

namespace tessaly {

namespace {

NetworkConnection fromSystem(QNetworkInformation::Reachability reachability,
                             QNetworkInformation::TransportMedium medium)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        // Not the same as unavailable: isNetworkAvailable() stays true for this state.
        return NetworkConnection::none;
    case QNetworkInformation::Reachability::Disconnected:
        return NetworkConnection::unavailable;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        // A network without proven internet access counts too; only the medium is left to decide.
        break;
    }
    // Everything that is not cellular, such as Ethernet or an unknown medium, is reported as wifi.
    return medium == QNetworkInformation::TransportMedium::Cellular ? NetworkConnection::cellular
                                                                     : NetworkConnection::wifi;
}

// The monitor's lines, quoted.
void printConsole(const char* line)
{
    debugPrintPretty(QStringLiteral("tessaly.ReachabilityManager"), u'"' + QString::fromUtf8(line) + u'"');
}

} // namespace

ReachabilityManager::ReachabilityManager(Engine&) : throttler_(std::make_unique<Throttler>(settleDelayMs))
{
}

// Defined here because the unique_ptr needs the complete Throttler, which the header only
// declares.
ReachabilityManager::~ReachabilityManager() = default;

ReachabilityManager& ReachabilityManager::shared()
{
    return Engine::current().service<ReachabilityManager>();
}

void ReachabilityManager::startMonitoring()
{
    if (monitoring_)
        return;
    // Set before the backend is looked for, so a second call neither connects the signals twice
    // nor repeats the fallback report.
    monitoring_ = true;
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        // Usual on Linux without NetworkManager: without it the client would
        // never connect, so the network counts as there.
        debugPrintPretty(this, QStringLiteral("No network-information backend: the network counts as reachable."));
        reachabilityChanged(NetworkConnection::wifi);
        return;
    }
    QNetworkInformation* info = QNetworkInformation::instance();
    // Both values are read afresh whichever signal fired, so a change of medium alone, say wifi to
    // cellular, is reported with the current reachability.
    const auto report = [this, info] { reachabilityChanged(fromSystem(info->reachability(), info->transportMedium())); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, this, report);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, this, report);
    // The signals tell only of changes; the state at the start has to be asked for.
    report();
}

void ReachabilityManager::reachabilityChanged(NetworkConnection status)
{
    reachabilityStatus_ = status;
    throttler_->throttle([this] { handleReachabilityChange(); });
}

void ReachabilityManager::handleReachabilityChange()
{
    // One copy serves the whole round: every listener gets the same value even if a new report is
    // stored meanwhile.
    const NetworkConnection status = reachabilityStatus_;
    switch (status) {
    case NetworkConnection::unavailable:
        printConsole("[Network]: unreachable");
        Socket::shared().setStatus(ConnectionStatus::noInternet);
        break;
    case NetworkConnection::wifi:
        printConsole("[Network]: Wifi reachable");
        break;
    case NetworkConnection::cellular:
        printConsole("[Network]: Celullar reachable");
        break;
    case NetworkConnection::none:
        printConsole("[Network]: cant tell");
        Socket::shared().setStatus(ConnectionStatus::none);
        break;
    }
    postNotification(NotificationNames::networkChange);
    // A listener may add or remove listeners during its call; the loop runs over a copy, so its
    // iterators stay valid.
    const auto listeners = listeners_;
    for (NetworkStatusListener* listener : listeners)
        listener->networkStatusDidChange(status);
}

void ReachabilityManager::addListener(NetworkStatusListener* listener)
{
    listeners_.push_back(listener);
}

void ReachabilityManager::removeListener(NetworkStatusListener* listener)
{
    // Drops every entry of this listener, so one call undoes repeated additions.
    std::erase(listeners_, listener);
}

} // namespace tessaly
