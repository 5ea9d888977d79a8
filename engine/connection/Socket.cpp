#include "engine/connection/Socket.h"

#include "engine/connection/CheckInMessage.h"
#include "engine/connection/ConnectionCallbacks.h"
#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/connection/FramesBehind.h"
#include "engine/connection/QtWebSocketClient.h"
#include "engine/connection/ReachabilityManager.h"
#include "engine/connection/WebSocketClient.h"
#include "engine/foundation/AddressPolicy.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/RandomSource.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

// A frame that is not JSON is logged; a huge one is cut so the log stays usable.
constexpr qsizetype maxLoggedFrame = 2000;

void stopTimer(const std::unique_ptr<Timer>& timer)
{
    if (timer)
        timer->stop();
}

std::unique_ptr<WebSocketClient> makeClient(Engine& engine)
{
    if (auto* factory = engine.find<WebSocketClientFactory>())
        return factory->create();
    return QtWebSocketClientFactory().create();
}

} // namespace

Socket::Socket(Engine& engine)
    : engine_(engine), reachability_(ReachabilityManager::shared()), lastPing_(engine.scheduler().elapsedMs()),
      inbox_(engine.scheduler(),
             {.frame = [this](QByteArrayView text, bool moreWaiting) { handleFrame(text, moreWaiting); },
              .stopped =
                  [this] {
                      if (const auto& stopped = Engine::current().service<ConnectionCallbacks>().repliesStopped)
                          stopped();
                      engine_.service<FramesBehind>().follow(inbox_.backlog(), engine_.scheduler().elapsedMs());
                  },
              .reading = [this](bool on) { setReading(on); },
              .filter = []() -> FrameInbox::Filter* {
                  const auto& filter = Engine::current().service<ConnectionCallbacks>().frameFilter;
                  return filter ? filter() : nullptr;
              }},
             FrameBlockSize::of(engine))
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
    // A check-in or login answer that waited behind a loss would make the
    // dead connection look usable: requests would be written to it.
    if (handingOnLostFrame_ && status > ConnectionStatus::connected) {
        log(QStringLiteral("Ignored the state ") + stringToShow(status) +
            QStringLiteral(" told by a frame of a lost connection."));
        return;
    }
    if (status == ConnectionStatus::checkedIn && status_ == ConnectionStatus::loggingin)
        liveness_.loginAnswered(engine_.scheduler().elapsedMs());
    // Back to checked in from logging in: the server refused the login.
    if (status == ConnectionStatus::checkedIn && status_ == ConnectionStatus::loggingin)
        forgetLogin();
    status_ = status;
    // The network monitor's states say nothing of the link itself.
    if (status != ConnectionStatus::none && status != ConnectionStatus::noInternet)
        linkStatus_ = status;
    log(QStringLiteral("[EVENT] - Socket status changed to: ") + stringToShow(status) + u'.');
    // A listener may remove itself (or another) while being told.
    const auto listeners = connectionListeners_;
    for (ConnectionStatusDelegate* listener : listeners)
        listener->connectionStatusDidChange(status);
}

void Socket::setLoggedInCurrentSession(bool value)
{
    // The login this answers went with its connection: the next one logs in
    // again.
    if (value && handingOnLostFrame_)
        return;
    if (value && !loggedInCurrentSession_)
        liveness_.loginAnswered(engine_.scheduler().elapsedMs());
    const bool released = value && !loggedInCurrentSession_;
    loggedInCurrentSession_ = value;
    if (value)
        forgetLogin();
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
    // A connection replaced goes without a close frame: a server reads a
    // normal close as the player leaving, his seats given up.
    if (loginWritten_)
        loginLostWithLink();
    endConnection();
    abortClient();
    setStatus(ConnectionStatus::disconnected);

    const QString address = Skin::shared().url();
    if (const auto problem = AddressPolicy::socketProblem(QStringLiteral("SockerURL"), address)) {
        log(*problem);
        connectionProblem_ = *problem;
        postNotification(NotificationNames::reconnectFailed);
        return;
    }
    const QUrl url(address, QUrl::StrictMode);

    socket_ = makeClient(engine_);
    socket_->setCallbacks({
        .connected = [this] { onConnected(); },
        .disconnected = [this](std::optional<int> errorCode) { onDisconnected(errorCode); },
        .textReceived = [this](const QString& text) { onText(text); },
        .binaryReceived =
            [this](const QByteArray&) {
                heard();
                log(QStringLiteral("Received a binary frame; ignored."));
            },
        .pongReceived = [this](const QByteArray&) { onPong(); },
        .refused =
            [this](const QString& problem) {
                log(problem);
                connectionProblem_ = problem;
                failureReason_ = problem;
            },
        .failed =
            [this](const QString& reason) {
                log(QStringLiteral("Socket error: ") + reason);
                failureReason_ = reason;
            },
    });
    socket_->open(url);
    armConnectDeadline(address);
    setStatus(ConnectionStatus::connecting);
}

void Socket::armConnectDeadline(const QString& address)
{
    // A server that accepts the connection but never completes it would
    // otherwise keep the client connecting for good.
    if (!connectDeadline_)
        connectDeadline_ = engine_.scheduler().createTimer();
    const qint64 armedAt = engine_.scheduler().elapsedMs();
    connectDeadline_->start(deadPeerMs, false, [this, address, armedAt] {
        // Come late, the deadline ran while the client could not read: the
        // attempt's answer may be waiting unread.
        const qint64 waited = engine_.scheduler().elapsedMs() - armedAt;
        if (waited > deadPeerMs + pingIntervalMs / 2) {
            log(QStringLiteral("The client was busy for ") + QString::number(waited / 1000) +
                QStringLiteral(" s while connecting; the attempt gets its time again."));
            armConnectDeadline(address);
            return;
        }
        dropUnresponsive(QStringLiteral("No answer from ") + address + QStringLiteral(" within ") +
                         QString::number(deadPeerMs / 1000) + QStringLiteral(" s; giving the attempt up."));
    });
}

void Socket::onConnected()
{
    if (status_ >= ConnectionStatus::checkingIn) {
        log(QStringLiteral("Connected callback while the connection was already further along."));
        log(stringToShow(status_));
        return;
    }
    stopTimer(connectDeadline_);
    connectionProblem_.clear();
    failureReason_.clear();
    connectionLost_ = false;
    log(QStringLiteral("Socket connected."));
    setStatus(ConnectionStatus::connected);

    loggedInCurrentSession_ = false;
    Settings& settings = Settings::shared();
    setShouldRecoverLogin(settings.credentials().has_value() && settings.appStateLoggedIn());
    recievedPong_ = true;
    liveness_.opened(engine_.scheduler().elapsedMs());

    checkInMessage();
    startPingTimer();
    postNotification(NotificationNames::socketConnected);
    runHeldBack();
}

void Socket::runHeldBack()
{
    std::vector<HeldRequest> held = std::exchange(operations_, {});
    std::vector<HeldRequest> waiting;
    for (HeldRequest& entry : held) {
        if (entry.requiresLogin && !loggedInCurrentSession_)
            waiting.push_back(std::move(entry));
        else if (socket_)
            socket_->sendText(entry.request.wire());
    }
    operations_ = std::move(waiting);
}

void Socket::dropHeldBack(const QString& why, const std::function<bool(const RequestText&, bool)>& which)
{
    std::erase_if(operations_, [&](const HeldRequest& entry) {
        if (!which(entry.request, entry.requiresLogin))
            return false;
        log(QStringLiteral("Dropped a held-back request (") + why + QStringLiteral("): ") + entry.request.logged());
        return true;
    });
}

void Socket::onDisconnected(std::optional<int> errorCode)
{
    // The loss is told before anything the connection carried is handed on:
    // the player sees it at once however many frames still wait, and a
    // request made while they are handed on is held for the next connection.
    // They go on in slices as before; those still waiting when the next
    // connection opens go with the old one (its login rebuilds what they
    // carry).
    const bool attemptFailed = status_ == ConnectionStatus::connecting;
    if (status_ >= ConnectionStatus::connected)
        connectionLost_ = true;
    loginLostWithLink();
    stopTimer(connectDeadline_);
    // Known before the listeners are told, so they can show that the
    // connection is coming back.
    reconnectPending_ = reachability_.isNetworkAvailable();
    if (status_ != ConnectionStatus::noInternet)
        setStatus(ConnectionStatus::disconnected);
    log(QStringLiteral("Socket disconnected, error: ") +
        (errorCode ? QString::number(*errorCode) : QStringLiteral("nil")));
    for (const RequestText::Hand& hand : std::exchange(unanswered_, {})) {
        log(QStringLiteral("An action for hand ") + QString::number(hand.handNumber) + QStringLiteral(" of table ") +
            QString::number(hand.tableId) + QStringLiteral(" went out after the server's last frame: it may not have arrived."));
        if (const auto& unanswered = engine_.service<ConnectionCallbacks>().actionUnanswered)
            unanswered(hand.tableId, hand.handNumber);
    }
    stopTimer(pingTimer_);
    postNotification(NotificationNames::socketDisconnected);
    if (attemptFailed)
        postNotification(NotificationNames::reconnectFailed);
    if (!reconnectPending_)
        return;
    scheduleReconnect();
}

void Socket::scheduleReconnect()
{
    RandomSource* random = engine_.find<RandomSource>();
    SystemRandomSource system;
    const int delay = backoff_.nextDelayMs(random ? *random : system);
    log(QStringLiteral("Reconnecting in ") + QString::number(delay) + QStringLiteral(" ms (attempt ") +
        QString::number(backoff_.attempts()) + QStringLiteral(")."));
    // Timers are reused, never destroyed: these steps may run inside one of
    // their callbacks.
    if (!retryTimer_)
        retryTimer_ = engine_.scheduler().createTimer();
    retryTimer_->start(delay, false, [this] {
        reconnectPending_ = false;
        reconnect();
    });
}

void Socket::dropUnresponsive(const QString& why)
{
    log(why);
    failureReason_ = why;
    // No close frame: a server reads a normal close as the player leaving
    // (his seats given up), where this is only a link that stopped answering.
    abortClient();
    onDisconnected(std::nullopt);
}

void Socket::abortClient()
{
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
}

ConnectionStatus Socket::statusToShow(ConnectionStatus reported) const
{
    if (reported == ConnectionStatus::disconnected && reconnectPending_)
        return ConnectionStatus::connecting;
    return reported;
}

void Socket::reconnect()
{
    if (status_ == ConnectionStatus::connecting || status_ == ConnectionStatus::connected)
        return;
    if (!reachability_.isNetworkAvailable())
        return;
    // A new network or a wake says nothing of the link: one that still
    // works keeps the session (and the player's seats); the ping sent now
    // finds out, and a link that does not answer is dropped and replaced.
    if (linkOpen()) {
        log(QStringLiteral("The connection is still open: pinging it rather than replacing it."));
        if (status_ < linkStatus_) {
            setStatus(linkStatus_);
            runHeldBack();
        }
        startPingTimer();
        return;
    }
    postNotification(NotificationNames::socketConnecting);
    connect();
}

bool Socket::linkOpen() const
{
    return socket_ && socket_->isConnected() && linkStatus_ >= ConnectionStatus::checkingIn;
}

void Socket::endConnection()
{
    dropWaitingFrames();
    unanswered_.clear();
    loggedInCurrentSession_ = false;
    stopTimer(connectDeadline_);
    stopTimer(retryTimer_);
    reconnectPending_ = false;
}

void Socket::disconnect(std::function<void()> closeWritten)
{
    endConnection();
    if (socket_) {
        socket_->close(normalClosure, std::exchange(closeWritten, {}));
        socket_.reset();
    }
    setStatus(ConnectionStatus::disconnected);
    if (closeWritten)
        closeWritten();
}

void Socket::networkStatusDidChange(NetworkConnection status)
{
    if (status == NetworkConnection::unavailable) {
        // Whatever the link still carries would come from a network that is
        // gone; it is dropped without a close frame, as a lost one.
        if (socket_) {
            abortClient();
            onDisconnected(std::nullopt);
        }
        return;
    }
    reconnect();
}

bool Socket::send(const RequestText& request, bool requiresLogin)
{
    if (status_ < ConnectionStatus::connected || (requiresLogin && !loggedInCurrentSession_)) {
        // A player's action in a hand that cannot go now would reach the
        // server after the hand (or the betting round) has moved on.
        if (const auto& hand = request.hand()) {
            log(QStringLiteral("Dropped an action for hand ") + QString::number(hand->handNumber) +
                QStringLiteral(" of table ") + QString::number(hand->tableId) +
                QStringLiteral(": the connection is down, and the hand moves on without it: ") + request.logged());
            return false;
        }
        if (operations_.size() >= std::size_t(maxHeldBack)) {
            log(QStringLiteral("Dropped a held-back request (too many waiting): ") + operations_.front().request.logged());
            operations_.erase(operations_.begin());
        }
        operations_.push_back({request, requiresLogin});
        return false;
    }
    // Written to a link that stopped answering, it would reach the server
    // only after the hand (or the seat) has gone on without it: the player
    // learns it did not go, and may act again once the server answers.
    if (const auto& hand = request.hand(); hand && linkStalled()) {
        log(QStringLiteral("Dropped an action for hand ") + QString::number(hand->handNumber) +
            QStringLiteral(" of table ") + QString::number(hand->tableId) + QStringLiteral(": the server has not answered for ") +
            QString::number(liveness_.silentFor(engine_.scheduler().elapsedMs(), lastPing_)) +
            QStringLiteral(" ms: ") + request.logged());
        return false;
    }
    log(QStringLiteral("⬆️ Sending Data ⬆️  ") + request.logged());
    if (socket_ && socket_->sendText(request.wire())) {
        if (const auto& hand = request.hand())
            unanswered_.push_back(*hand);
        return true;
    }
    log(QStringLiteral("The connection took nothing of: ") + request.logged());
    return false;
}

bool Socket::linkStalled() const
{
    if (!socket_ || status_ < ConnectionStatus::connected || recievedPong_ || inbox_.readingPaused())
        return false;
    return liveness_.silentFor(engine_.scheduler().elapsedMs(), lastPing_) >= stalledLinkMs;
}

void Socket::onText(const QString& text)
{
    heard();
    inbox_.push(text);
}

void Socket::heard()
{
    unanswered_.clear();
    if (!liveness_.heard(engine_.scheduler().elapsedMs()) || backoff_.attempts() == 0)
        return;
    // The connection works: a later loss starts the waits from the first
    // again.
    backoff_.reset();
    log(QStringLiteral("The connection proved healthy; the waits before reconnecting start over."));
}

void Socket::dropWaitingFrames()
{
    if (const int dropped = inbox_.clear())
        log(QString::number(dropped) + QStringLiteral(" received frames were not handled: their connection was closed."));
    engine_.service<FramesBehind>().follow(inbox_.backlog(), engine_.scheduler().elapsedMs());
    if (const auto& dropped = Engine::current().service<ConnectionCallbacks>().repliesDropped)
        dropped();
}

void Socket::handleFrame(QByteArrayView utf8, bool moreWaiting)
{
    // Frames come only over an open connection: handed on below it, the
    // connection that carried them is lost.
    const QScopedValueRollback lost(handingOnLostFrame_, status_ < ConnectionStatus::connected);
    const std::optional<JsonReader> frame = frames_.parsePadded(utf8);
    if (frame && frame->isObject()) {
        if (const auto& received = Engine::current().service<ConnectionCallbacks>().replyReceived)
            received(*frame, moreWaiting);
        return;
    }
    log(QStringLiteral("Failed to parse string to JSON"));
    const QString text = QString::fromUtf8(utf8);
    log(QStringLiteral("String was: ") +
        (text.size() > maxLoggedFrame ? text.left(maxLoggedFrame) + QStringLiteral("…") : text));
}

void Socket::setReading(bool on)
{
    if (on) {
        liveness_.readingResumed(engine_.scheduler().elapsedMs());
        log(QStringLiteral("Reading the connection again: the frames waiting are down to ") +
            QString::number(inbox_.bytesWaiting() / (1024 * 1024)) + QStringLiteral(" MiB."));
    } else {
        log(QStringLiteral("Stopped reading the connection: ") +
            QString::number(inbox_.bytesWaiting() / (1024 * 1024)) +
            QStringLiteral(" MiB of frames wait to be handled."));
    }
    if (socket_)
        socket_->setReading(on);
}

void Socket::startPingTimer()
{
    if (!pingTimer_)
        pingTimer_ = engine_.scheduler().createTimer();
    pingTimer_->start(pingIntervalMs, true, [this] { ping(); });
    ping();
}

void Socket::ping()
{
    const qint64 now = engine_.scheduler().elapsedMs();
    if (liveness_.ticked(now))
        log(QStringLiteral("The ping timer came late: the client was busy, and the peer's time starts again."));
    // Nothing is read meanwhile, pongs included: the peer's silence counts
    // from when reading resumes.
    if (inbox_.readingPaused())
        return;
    if (!recievedPong_) {
        logLatency();
        log(QStringLiteral("Latency set, pong not recieved since last interval."));
        const qint64 silent = liveness_.silentFor(now, lastPing_);
        if (silent >= deadPeerMs && socket_) {
            dropUnresponsive(QStringLiteral("No pong and no frame for ") + QString::number(silent / 1000) +
                             QStringLiteral(" s: the connection is dead; dropping it to reconnect."));
        }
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
    heard();
    logLatency();
}

void Socket::logLatency()
{
    const qint64 sincePing = engine_.scheduler().elapsedMs() - lastPing_;
    log(QStringLiteral("Latency - ") + QString::number(sincePing % 1000) + QStringLiteral("ms"));
}

void Socket::loginLostWithLink()
{
    if (!pendingLogin_ || (!loginWritten_ && !loginCutOff_))
        return;
    // Sent again once, on the very next connection; a second loss, or none
    // to come, and the player is told instead of waiting for good.
    if (loginWritten_ && !loginSentAgain_ && reachability_.isNetworkAvailable()) {
        loginWritten_ = false;
        loginCutOff_ = true;
        log(QStringLiteral("The login's answer was lost with the connection; it is sent again after the next check-in."));
        return;
    }
    forgetLogin();
    log(QStringLiteral("The login's answer was lost with the connection, and it cannot be sent again."));
    // A login of the saved session is made again by each new connection.
    if (!Settings::shared().appStateLoggedIn())
        postNotification(NotificationNames::loginLost);
}

void Socket::forgetLogin()
{
    pendingLogin_.reset();
    loginCutOff_ = false;
    loginWritten_ = false;
    loginSentAgain_ = false;
}

void Socket::forceLogin()
{
    // The login the player made comes first: it is the one the screens wait for.
    if (loginCutOff_ && pendingLogin_) {
        if (loggedInCurrentSession_ || status_ != ConnectionStatus::checkedIn)
            return;
        const PendingLogin again = *pendingLogin_;
        loginCutOff_ = false;
        setShouldRecoverLogin(false);
        log(QStringLiteral("Sending again the login whose answer was lost."));
        loginWithCredentials(again.credentials, again.type);
        loginSentAgain_ = true;
        return;
    }
    Settings& settings = Settings::shared();
    const std::optional<Credentials> credentials = settings.credentials();
    if (!credentials || !settings.appStateLoggedIn())
        return;
    if (loggedInCurrentSession_ || status_ != ConnectionStatus::checkedIn)
        return;
    if (!shouldRecoverLogin_)
        return;
    setShouldRecoverLogin(false);
    loginWithCredentials(*credentials, 1);
}

} // namespace tessaly
