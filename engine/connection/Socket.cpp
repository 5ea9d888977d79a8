#include "engine/connection/Socket.h"

#include "engine/connection/CheckInMessage.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/connection/QtWebSocketClient.h"
#include "engine/connection/ReachabilityManager.h"
#include "engine/connection/WebSocketClient.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace tessaly {

namespace {

// A frame that is not JSON is logged; a huge one is cut so the log stays usable.
constexpr qsizetype maxLoggedFrame = 2000;

std::unique_ptr<WebSocketClient> makeClient(Engine& engine)
{
    if (auto* factory = engine.find<WebSocketClientFactory>())
        return factory->create();
    return QtWebSocketClientFactory().create();
}

} // namespace

Socket::Socket(Engine& engine)
    : engine_(engine), reachability_(ReachabilityManager::shared()), lastPing_(engine.scheduler().elapsedMs())
{
    reachability_.addListener(this);
}

Socket::~Socket()
{
    reachability_.removeListener(this);
}

Socket& Socket::shared()
{
    return Engine::current().service<Socket>();
}

void Socket::log(const QString& message) const
{
    debugPrintPretty(this, message);
}

void Socket::setStatus(ConnectionStatus status)
{
    status_ = status;
    log(QStringLiteral("[EVENT] - Socket status changed to: ") + stringToShow(status) + u'.');
    // A listener may remove itself (or another) while being told.
    const auto listeners = connectionListeners_;
    for (ConnectionStatusDelegate* listener : listeners)
        listener->connectionStatusDidChange(status);
}

void Socket::setLoggedInCurrentSession(bool value)
{
    const bool released = value && !loggedInCurrentSession_;
    loggedInCurrentSession_ = value;
    // Requests held back for want of a login go out once the login is made,
    // not only after the next reconnection.
    if (released && status_ >= ConnectionStatus::connected)
        runHeldBack();
}

void Socket::setShouldRecoverLogin(bool value)
{
    shouldRecoverLogin_ = value;
    log(QStringLiteral("[EVENT] - shouldRecoverLogin changed to: ") +
        (value ? QStringLiteral("true") : QStringLiteral("false")) + u'.');
}

void Socket::addConnectionListener(ConnectionStatusDelegate* listener)
{
    connectionListeners_.push_back(listener);
}

void Socket::removeConnectionListener(ConnectionStatusDelegate* listener)
{
    std::erase(connectionListeners_, listener);
}

void Socket::connect()
{
    disconnect();

    const QString address = Skin::shared().url();
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"ws" && url.scheme() != u"wss")) {
        log(QStringLiteral("The socket address is not a WebSocket address: \"") + address + u'"');
        return;
    }

    socket_ = makeClient(engine_);
    socket_->setCallbacks({
        .connected = [this] { onConnected(); },
        .disconnected = [this](std::optional<int> errorCode) { onDisconnected(errorCode); },
        .textReceived = [this](const QString& text) { onText(text); },
        .binaryReceived = [this](const QByteArray&) { log(QStringLiteral("Received a binary frame; ignored.")); },
        .pongReceived = [this](const QByteArray&) { onPong(); },
    });
    socket_->open(url);
    setStatus(ConnectionStatus::connecting);
}

void Socket::onConnected()
{
    if (status_ >= ConnectionStatus::checkingIn) {
        log(QStringLiteral("Connected callback while the connection was already further along."));
        log(stringToShow(status_));
        return;
    }
    log(QStringLiteral("Socket connected."));
    setStatus(ConnectionStatus::connected);

    loggedInCurrentSession_ = false;
    Settings& settings = Settings::shared();
    setShouldRecoverLogin(settings.credentials().has_value() && settings.appStateLoggedIn());
    recievedPong_ = true;

    checkInMessage();
    startPingTimer();
    postNotification(NotificationNames::socketConnected);
    runHeldBack();
}

void Socket::runHeldBack()
{
    const QStringList held = std::exchange(operations_, {});
    for (const QString& text : held) {
        if (socket_)
            socket_->sendText(text);
    }
}

void Socket::onDisconnected(std::optional<int> errorCode)
{
    if (status_ != ConnectionStatus::noInternet)
        setStatus(ConnectionStatus::disconnected);
    log(QStringLiteral("Socket disconnected, error: ") +
        (errorCode ? QString::number(*errorCode) : QStringLiteral("nil")));
    pingTimer_.reset();
    postNotification(NotificationNames::socketDisconnected);
    operations_.clear();
    if (!reachability_.isNetworkAvailable())
        return;
    engine_.scheduler().singleShot(reconnectDelayMs, this, [this] { reconnect(); });
}

void Socket::reconnect()
{
    if (status_ == ConnectionStatus::connecting || status_ == ConnectionStatus::connected)
        return;
    if (!reachability_.isNetworkAvailable())
        return;
    postNotification(NotificationNames::socketConnecting);
    connect();
}

void Socket::disconnect()
{
    loggedInCurrentSession_ = false;
    if (socket_) {
        socket_->close(normalClosure);
        socket_.reset();
    }
    setStatus(ConnectionStatus::disconnected);
}

void Socket::networkStatusDidChange(NetworkConnection status)
{
    if (status == NetworkConnection::unavailable) {
        if (socket_)
            onDisconnected(std::nullopt);
        return;
    }
    reconnect();
}

void Socket::send(const RequestText& request, bool requiresLogin)
{
    if (status_ < ConnectionStatus::connected || (requiresLogin && !loggedInCurrentSession_)) {
        operations_.push_back(request.wire());
        return;
    }
    log(QStringLiteral("⬆️ Sending Data ⬆️  ") + request.logged());
    if (socket_)
        socket_->sendText(request.wire());
}

void Socket::onText(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        if (const auto& received = Engine::current().service<ConnectionCallbacks>().replyReceived)
            received(document.object());
        return;
    }
    log(QStringLiteral("Failed to parse string to JSON"));
    log(QStringLiteral("String was: ") +
        (text.size() > maxLoggedFrame ? text.left(maxLoggedFrame) + QStringLiteral("…") : text));
}

void Socket::startPingTimer()
{
    pingTimer_ = engine_.scheduler().createTimer();
    pingTimer_->start(pingIntervalMs, true, [this] { ping(); });
    ping();
}

void Socket::ping()
{
    if (!recievedPong_) {
        logLatency();
        log(QStringLiteral("Latency set, pong not recieved since last interval."));
        return;
    }
    if (!socket_ || !socket_->isConnected())
        return;
    lastPing_ = engine_.scheduler().elapsedMs();
    recievedPong_ = false;
    socket_->ping(QByteArrayLiteral("PING"));
}

void Socket::onPong()
{
    recievedPong_ = true;
    logLatency();
}

void Socket::logLatency()
{
    const qint64 sincePing = engine_.scheduler().elapsedMs() - lastPing_;
    log(QStringLiteral("Latency - ") + QString::number(sincePing % 1000) + QStringLiteral("ms"));
}

void Socket::forceLogin()
{
    Settings& settings = Settings::shared();
    const std::optional<Credentials> credentials = settings.credentials();
    if (!credentials || !settings.appStateLoggedIn())
        return;
    if (loggedInCurrentSession_ || status_ != ConnectionStatus::checkedIn)
        return;
    if (!shouldRecoverLogin_)
        return;
    setShouldRecoverLogin(false);
    operations_.clear();
    loginWithCredentials(*credentials, 1);
}

} // namespace tessaly
