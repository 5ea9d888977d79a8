/*
 * Plays a poker server on the loopback address: clients connect to a relay, which can be frozen or
 * cut, and a WebSocket server behind it answers from a scenario. A request goes through onText()
 * and answer() to respond(), which picks a step and updates the state; written() resolves the
 * step's actions, and enqueue() and pump() play them. Each connection has one lane per table, so a
 * delay at one table does not hold up another. State, records and used steps are shared by all
 * connections and begin anew with start(). The wait methods keep the event loop turning, without
 * which nothing moves.
 */
#include "tests/support/ScriptedServer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHostAddress>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace tessaly::testing {

ScriptedServer::ScriptedServer(QObject* parent) : QObject(parent) {}

ScriptedServer::~ScriptedServer()
{
    stop();
}

quint16 ScriptedServer::start(ScriptedServerScenario scenario, quint16 port)
{
    // Ends a running server, so start() may be called again on the same object. The received
    // requests survive that; clearReceived() empties them.
    stop();
    scenario_ = std::move(scenario);
    // One flag per step, at the same index as in scenario_.steps(), so the two must be replaced
    // together.
    used_ = QList<bool>(scenario_.steps().size(), false);
    state_.clear();
    records_ = scenario_.records();
    ++stateChanges_;
    // Counting may begin again at zero: stop() deleted the sockets that pending idle timers were
    // bound to, so none can compare against an old count.
    laneChanges_.clear();
    clock_.start();
    clockOffsetSeconds_ = 0;
    connectionCount_ = 0;
    const bool secure = !ssl_.isNull();
    server_ = new QWebSocketServer(QStringLiteral("varnel-test-server"),
                                   secure ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode, this);
    if (secure)
        server_->setSslConfiguration(ssl_);
    // Under TLS the relay sees encrypted bytes, in which no frames can be read.
    relay_.setReadsFrames(!secure);
    // The order matters: the relay needs the inner server's port, which exists once that one
    // listens. Clients must use the relay's port, so that is the one returned.
    if (!server_->listen(QHostAddress::LocalHost, 0) || !relay_.listen(port, server_->serverPort())) {
        qWarning().noquote() << "[test-server] cannot listen on port" << port << ":" << server_->errorString();
        stop();
        return 0;
    }
    connect(server_, &QWebSocketServer::newConnection, this, &ScriptedServer::onNewConnection);
    log(QStringLiteral("listening on %1").arg(url().toString()));
    return relay_.port();
}

quint16 ScriptedServer::start(const QByteArray& scenarioJson, quint16 port)
{
    QString error;
    auto scenario = ScriptedServerScenario::fromJson(scenarioJson, &error);
    // Returns before stop() is reached, so a server already running goes on with its earlier
    // scenario.
    if (!scenario) {
        qWarning().noquote() << "[test-server] bad scenario:" << error;
        return 0;
    }
    return start(std::move(*scenario), port);
}

void ScriptedServer::stop()
{
    // The clients are forgotten and their handlers disconnected before abort(), or
    // onDisconnected() could run for each socket in the middle of the shutdown.
    const auto sockets = clients_.keys();
    clients_.clear();
    for (QWebSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    relay_.close();
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
}

quint16 ScriptedServer::port() const
{
    return server_ ? relay_.port() : 0;
}

QUrl ScriptedServer::url() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(ssl_.isNull() ? QStringLiteral("ws") : QStringLiteral("wss")).arg(port()));
}

QList<qint64> ScriptedServer::receivedTypes() const
{
    QList<qint64> types;
    for (const auto& request : requests_)
        types.append(request.type());
    return types;
}

void ScriptedServer::clearReceived()
{
    received_.clear();
    requests_.clear();
    unmatched_.clear();
}

bool ScriptedServer::waitForReceived(int count, int timeoutMs)
{
    // Requests that arrived before the call count too, so call clearReceived() first to wait for
    // new ones.
    return QTest::qWaitFor([&] { return received_.size() >= count; }, timeoutMs);
}

bool ScriptedServer::waitForType(qint64 type, int timeoutMs)
{
    return QTest::qWaitFor([&] { return receivedTypes().contains(type); }, timeoutMs);
}

bool ScriptedServer::waitForAllSent(const std::function<void(const QString& marker)>& sendMarker, int timeoutMs)
{
    // Work already posted (a queued call that sends) goes out before the marker.
    QCoreApplication::processEvents();
    // The serial makes each marker unique, so one that arrives after its wait timed out cannot
    // satisfy a later wait. Frames of one connection arrive in order, so once the marker is here,
    // whatever was sent before it on that connection is too.
    const QString marker = QStringLiteral("{type : -1, Str1 : 'all sent %1'}").arg(++markerSerial_);
    sendMarker(marker);
    const bool arrived = QTest::qWaitFor([&] { return markers_.contains(marker); }, timeoutMs);
    markers_.remove(marker);
    return arrived;
}

bool ScriptedServer::waitForConnections(int count, int timeoutMs)
{
    // The count does not fall when a client leaves, so the first reconnect is awaited with 2.
    return QTest::qWaitFor([&] { return connectionCount_ >= count; }, timeoutMs);
}

bool ScriptedServer::waitForClientCount(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return clientCount() == count; }, timeoutMs);
}

bool ScriptedServer::waitForIdle(int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            for (const Client& client : std::as_const(clients_)) {
                // A parked lane counts as busy even if nothing is due yet. An armed idle clock
                // belongs to no lane's queue, so the server can be idle here while one still runs.
                for (const Lane& lane : client.lanes)
                    if (lane.waiting || !lane.queue.isEmpty())
                        return false;
            }
            return true;
        },
        timeoutMs);
}

void ScriptedServer::sendText(const QString& text)
{
    ScriptedServerScenario::Action send;
    send.kind = ScriptedServerScenario::Action::Kind::Send;
    send.text = text;
    // keys() returns a copy, so the loop holds even if a socket leaves clients_ meanwhile;
    // enqueue() looks each one up again.
    for (QWebSocket* socket : clients_.keys())
        enqueue(socket, {send});
}

void ScriptedServer::sendJson(const QJsonObject& frame)
{
    sendText(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

QString ScriptedServer::responseText(const QString& kind, const QJsonValue& payload)
{
    // The kind appears twice, as the value of Response and as the payload's key: "Balance" with 5
    // gives {"Balance":5,"Response":"Balance"}.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("Response"), kind}, {kind, payload}}).toJson(QJsonDocument::Compact));
}

void ScriptedServer::sendResponse(const QString& kind, const QJsonValue& payload)
{
    sendText(responseText(kind, payload));
}

void ScriptedServer::sendServerMsg(const QJsonArray& messages)
{
    sendResponse(QStringLiteral("ServerMsg"), messages);
}

void ScriptedServer::closeClients(QWebSocketProtocol::CloseCode code, const QString& reason)
{
    ScriptedServerScenario::Action close;
    close.kind = ScriptedServerScenario::Action::Kind::Close;
    close.closeCode = code;
    close.reason = reason;
    // Queued like a frame, so what already waits in the same lane goes out before the close.
    for (QWebSocket* socket : clients_.keys())
        enqueue(socket, {close});
}

void ScriptedServer::abortClients()
{
    ScriptedServerScenario::Action abort;
    abort.kind = ScriptedServerScenario::Action::Kind::Abort;
    for (QWebSocket* socket : clients_.keys())
        enqueue(socket, {abort});
}

void ScriptedServer::freeze()
{
    log(QStringLiteral("frozen"));
    relay_.setFrozen(true);
}

void ScriptedServer::thaw()
{
    log(QStringLiteral("thawed"));
    relay_.setFrozen(false);
}

void ScriptedServer::cutConnections()
{
    log(QStringLiteral("cutting every connection"));
    relay_.cut();
}

bool ScriptedServer::play(const QJsonArray& actions)
{
    QString error;
    const auto parsed = ScriptedServerScenario::actionsFromJson(actions, &error);
    // One unreadable action refuses the whole list, before any of it is played.
    if (!parsed) {
        qWarning().noquote() << "[test-server] bad actions:" << error;
        return false;
    }
    for (QWebSocket* socket : clients_.keys())
        enqueue(socket, written(*parsed, {}, 0));
    return true;
}

void ScriptedServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QWebSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        ++connectionCount_;
        clients_.insert(socket, Client{});
        log(QStringLiteral("client %1 connected").arg(connectionCount_));
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { onText(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this](const QByteArray& data) { log(QStringLiteral("binary frame of %1 bytes ignored").arg(data.size())); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        // Told when a close frame is sent or answered, never for a
        // connection that is merely lost.
        connect(socket, &QWebSocket::aboutToClose, this, [this, socket] {
            if (auto client = clients_.find(socket); client != clients_.end())
                client->closeHandshake = true;
        });
        // Comes last, because enqueue() drops actions for a socket that is not yet in clients_.
        enqueue(socket, written(scenario_.onConnect(), {}, 0));
    }
}

void ScriptedServer::onText(QWebSocket* socket, const QString& text)
{
    // Markers from waitForAllSent() are caught before anything is recorded, so they never show up
    // among the requests.
    if (text.startsWith(QLatin1String("{type : -1, Str1 : 'all sent "))) {
        markers_.insert(text);
        return;
    }
    received_.append(text);
    const RequestTextParser::Result request = RequestTextParser::parse(text);
    requests_.append(request);
    if (!request.ok)
        log(QStringLiteral("unreadable request (%1): %2").arg(request.error, text));
    else
        log(QStringLiteral("<- %1").arg(text));

    // A text that cannot be parsed is offered to no step, but it still counts as received.
    if (!request.ok || !answer(socket, text, request))
        unmatched_.append(text);
    emit requestReceived(text);
}

bool ScriptedServer::answer(QWebSocket* socket, const QString& text, const RequestTextParser::Result& request)
{
    QList<ScriptedServerScenario::Action> out;
    // Remembered to see whether the answer moves the state, including through nested as-if steps.
    const quint64 before = stateChanges_;
    if (!respond(text, request, &out, 0))
        return false;
    const QString lane = laneOf(request);
    // A decision at one table stops that table's clock, no other's.
    if (stateChanges_ != before)
        ++laneChanges_[lane];
    // Must follow the counting above: an Idle action played from here takes the lane's new count.
    // Armed before it, the clock would be disarmed by its own answer.
    enqueue(socket, out, lane);
    return true;
}

// Picks one step and applies it in a fixed order: keep, then the actions, then set. The actions
// can therefore use what was just kept from the request, but still see the old values of whatever
// set changes.
bool ScriptedServer::respond(const QString& text, const RequestTextParser::Result& request,
                             QList<ScriptedServerScenario::Action>* out, int depth)
{
    // The first unused step that matches answers; repeating steps stay usable.
    state_.insert(QStringLiteral("clock.seconds"), QString::number(clock_.elapsed() / 1000 + clockOffsetSeconds_));
    const auto& steps = scenario_.steps();
    const ScriptedServerScenario::Context now{state_, records_, request.fields};
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!used_[i] && steps[i].holds(state_) && steps[i].matches(text, request, now)) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return false;
    const ScriptedServerScenario::Step& step = steps[chosen];
    // Marked before the actions are written, so that a nested as-if request cannot choose the same
    // one-time step again.
    if (!step.repeat)
        used_[chosen] = true;
    const ScriptedServerScenario::Context context{state_, records_, request.fields};
    for (auto it = step.keep.begin(); it != step.keep.end(); ++it) {
        // A string names the request field whose value is kept, and anything else is evaluated.
        // With "seat": "Value1" and a request holding Value1: 4, the 4 is stored under seat.
        const QJsonValue kept = it.value().isString() ? request.fields.value(it.value().toString())
                                                      : ScriptedServerScenario::evaluate(it.value(), context);
        state_.insert(it.key(), ScriptedServerScenario::stateText(kept));
    }
    out->append(written(step.actions, request.fields, depth));
    // Every new value is worked out from the state the answer left, before
    // any of them changes it.
    QHash<QString, QString> set;
    for (auto it = step.set.begin(); it != step.set.end(); ++it)
        set.insert(it.key(), ScriptedServerScenario::stateText(ScriptedServerScenario::evaluate(it.value(), context)));
    state_.insert(set);
    // Having keep or set entries is enough to count as a change, even if the values come out the
    // same as before.
    if (!step.keep.isEmpty() || !step.set.isEmpty())
        ++stateChanges_;
    return true;
}

// Resolves actions against the present state into ones that can be queued. AsIf is replaced by the
// actions of the step that answers it, and Record adds to records_ and leaves nothing to play.
QList<ScriptedServerScenario::Action> ScriptedServer::written(const QList<ScriptedServerScenario::Action>& actions,
                                                              const QJsonObject& request, int depth)
{
    using Action = ScriptedServerScenario::Action;
    // Steps that answer each other in a ring would never end.
    constexpr int deepest = 16;
    QList<Action> out;
    for (const Action& action : actions) {
        // Built anew for each action, as an earlier one in the list may have changed the state or
        // the records.
        const ScriptedServerScenario::Context context{state_, records_, request};
        if (action.kind == Action::Kind::AsIf) {
            // The delay becomes an action of its own ahead of the substituted ones. It holds back
            // the frames, not the state, which the nested step changes right now.
            if (action.delayMs > 0) {
                Action pause;
                pause.delayMs = action.delayMs;
                out.append(pause);
            }
            // Counting from 0, sixteen nested answers are possible; a further one is logged and
            // skipped, and the remaining actions still follow.
            if (depth >= deepest || !respond(action.asIf, RequestTextParser::parse(action.asIf), &out, depth + 1))
                log(QStringLiteral("no step answers %1").arg(action.asIf));
            continue;
        }
        if (action.kind == Action::Kind::Record) {
            QJsonArray& list = records_[ScriptedServerScenario::recordName(action.record, action.recordAt, context)];
            for (const QJsonValue& value : action.values)
                list.append(ScriptedServerScenario::evaluate(value, context));
            continue;
        }
        Action done = action;
        // A JSON frame is turned into text now, so a delayed send carries the values of the moment
        // its step was chosen.
        if (done.kind == Action::Kind::Send && !done.frame.isUndefined() && !done.frame.isNull()) {
            const QJsonValue frame = ScriptedServerScenario::evaluate(done.frame, context);
            done.text = QString::fromUtf8(frame.isArray() ? QJsonDocument(frame.toArray()).toJson(QJsonDocument::Compact)
                                                          : QJsonDocument(frame.toObject()).toJson(QJsonDocument::Compact));
            done.frame = QJsonValue();
            // The frame's messages are recorded one by one in their evaluated form. A frame
            // without a ServerMsg list adds nothing.
            if (!action.record.isEmpty()) {
                QJsonArray& list = records_[ScriptedServerScenario::recordName(action.record, action.recordAt, context)];
                for (const QJsonValue& message : frame.toObject().value(QStringLiteral("ServerMsg")).toArray())
                    list.append(message);
            }
        }
        out.append(done);
    }
    return out;
}

void ScriptedServer::onDisconnected(QWebSocket* socket)
{
    const auto client = clients_.constFind(socket);
    if (client == clients_.cend())
        return;
    // Worked out before the erase, which invalidates the iterator. The client has left for good if
    // a close handshake took place, this server did not begin it and the code is normal; a cut
    // line fails the first test.
    const bool closedByClient = client->closeHandshake && !client->closedHere &&
                                socket->closeCode() == QWebSocketProtocol::CloseCodeNormal;
    // A connection lost without a close frame is told as the abnormal end
    // it was, whatever code the socket holds.
    const int code = client->closeHandshake ? int(socket->closeCode())
                                            : int(QWebSocketProtocol::CloseCodeAbnormalDisconnection);
    clients_.erase(client);
    log(QStringLiteral("client disconnected (%1)").arg(code));
    closeCodes_ << code;
    socket->disconnect(this);
    // This runs inside a signal of the socket itself, so deletion has to wait for the event loop.
    socket->deleteLater();
    if (!closedByClient)
        return;
    // A client gone for good: the scenario's step for the cue changes the
    // state as a server forgets the player (his seats); its frames have no
    // connection to go to.
    const QString cue = QString::fromLatin1(connectionClosedCue);
    QList<ScriptedServerScenario::Action> unsent;
    respond(cue, RequestTextParser::parse(cue), &unsent, 0);
}

QString ScriptedServer::laneOf(const RequestTextParser::Result& request)
{
    const QJsonValue table = request.fields.value(QStringLiteral("IdTable"));
    // Requests without a table share the lane with the empty name. The conversion to text puts
    // IdTable: 7 and IdTable: '7' in the same lane.
    return table.isUndefined() || table.isNull() ? QString() : table.toVariant().toString();
}

// The actions come written out: with the state of the moment their answer
// was chosen.
void ScriptedServer::enqueue(QWebSocket* socket, const QList<ScriptedServerScenario::Action>& actions,
                             const QString& lane)
{
    auto it = clients_.find(socket);
    if (it == clients_.end() || actions.isEmpty())
        return;
    it->lanes[lane].queue.append(actions);
    pump(socket, lane);
}

// Plays a lane's actions in order; a delay parks the lane on a timer so its
// later actions (also those of later requests) keep their order.
void ScriptedServer::pump(QWebSocket* socket, const QString& laneName)
{
    for (;;) {
        // Looked up again on every round, because perform() can clear the lanes or end the
        // connection, which would leave an earlier iterator or reference dangling.
        auto it = clients_.find(socket);
        if (it == clients_.end())
            return;
        Lane& lane = it->lanes[laneName];
        if (lane.waiting || lane.queue.isEmpty())
            return;
        ScriptedServerScenario::Action& next = lane.queue.front();
        if (next.delayMs > 0) {
            const int delay = next.delayMs;
            // The action stays at the front with its delay cleared, so the next pump() performs it
            // and does not wait a second time.
            next.delayMs = 0;
            lane.waiting = true;
            // Bound to the socket, so the timer dies with it.
            QTimer::singleShot(delay, socket, [this, socket, laneName] {
                auto waiting = clients_.find(socket);
                if (waiting == clients_.end())
                    return;
                // If a close cleared the lanes during the wait, this makes an empty one and pump()
                // returns at once.
                waiting->lanes[laneName].waiting = false;
                pump(socket, laneName);
            });
            return;
        }
        // Taken out as a copy before it is performed, since Close and Abort destroy the queue it
        // came from.
        const ScriptedServerScenario::Action action = lane.queue.takeFirst();
        perform(socket, action, laneName);
    }
}

void ScriptedServer::perform(QWebSocket* socket, const ScriptedServerScenario::Action& action, const QString& lane)
{
    using Kind = ScriptedServerScenario::Action::Kind;
    switch (action.kind) {
    case Kind::Pause:
        return;
    case Kind::Send:
        log(QStringLiteral("-> %1").arg(action.text));
        socket->sendTextMessage(action.text);
        return;
    case Kind::Close:
        log(QStringLiteral("closing with %1").arg(action.closeCode));
        // Drops what every lane of this connection still held, so nothing is sent after the close.
        // The flag below keeps onDisconnected() from taking this for the client's own leaving.
        clients_[socket].lanes.clear();
        clients_[socket].closedHere = true;
        socket->close(QWebSocketProtocol::CloseCode(action.closeCode), action.reason);
        return;
    case Kind::Abort:
        log(QStringLiteral("dropping the connection"));
        // Done before abort(), which may bring onDisconnected() to remove the client; indexing
        // clients_ after that would insert it again.
        clients_[socket].lanes.clear();
        socket->abort();
        return;
    case Kind::Idle:
        armIdle(socket, action, lane);
        return;
    case Kind::AsIf:
    case Kind::Record:
        // Played when the step answered (written() never queues them).
        return;
    }
}

// The server's clock for a player who does not act: a request of the same
// table (lane) that moves the state in the meantime (the player's decision)
// disarms it; one at another table does not. What the server then does is
// not recorded as received: the client never sent it.
void ScriptedServer::armIdle(QWebSocket* socket, const ScriptedServerScenario::Action& action, const QString& lane)
{
    // The lane's count serves as a ticket: armed at 3, the clock does nothing if a decision at
    // this table has made it 4 by the time it fires.
    const quint64 armedAt = laneChanges_.value(lane);
    QTimer::singleShot(action.idleMs, socket, [this, socket, asIf = action.asIf, ms = action.idleMs, armedAt, lane] {
        if (!idleTimeouts_ || armedAt != laneChanges_.value(lane) || !clients_.contains(socket))
            return;
        log(QStringLiteral("no answer for %1 ms, as if %2").arg(ms).arg(asIf));
        // The frames go to the lane of the table named in the as-if text, and a change of state
        // counts there as it would for a real request.
        answer(socket, asIf, RequestTextParser::parse(asIf));
    });
}

void ScriptedServer::log(const QString& line) const
{
    if (verbose_)
        qInfo().noquote() << "[test-server]" << line;
}

} // namespace tessaly::testing
