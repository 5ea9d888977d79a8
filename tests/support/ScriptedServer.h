#pragma once

#include "tests/support/RequestTextParser.h"
#include "tests/support/ScriptedServerScenario.h"
#include "tests/support/TcpRelay.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QStringList>
#include <QUrl>
#include <QWebSocketProtocol>

#include <functional>

class QWebSocket;
class QWebSocketServer;

namespace tessaly::testing {

// A WebSocket server on 127.0.0.1 that plays a scenario to the real client:
// it records every request text it receives, answers the ones a step
// expects, and lets a test push frames, close or drop the connection at any
// moment, or freeze it. Clients reach it through a relay (TcpRelay), so a
// frozen server answers nothing, pings included, while its connections stay
// open. Everything runs on the thread's event loop; the wait helpers spin
// it until a condition holds or the time runs out.
//
//   ScriptedServer server;
//   const quint16 port = server.start(R"({"steps": [{"expect": {"type": 3},
//       "actions": [{"response": "Settings", "payload": {}}]}]})");
//   ... connect the client to server.url() ...
//   ASSERT_TRUE(server.waitForReceived(1));
//   EXPECT_EQ(server.received().at(0), "{type: 3, Str1: 'macOS', ...}");
class ScriptedServer : public QObject {
    Q_OBJECT
public:
    explicit ScriptedServer(QObject* parent = nullptr);
    ~ScriptedServer() override;

    // Listens on 127.0.0.1 (port 0: a free port) and plays the scenario to
    // every client that connects. Returns the port, 0 when it cannot listen.
    quint16 start(ScriptedServerScenario scenario = {}, quint16 port = 0);
    // The same with the scenario's JSON text; 0 (and a warning) when the
    // scenario is malformed.
    quint16 start(const QByteArray& scenarioJson, quint16 port = 0);
    quint16 start(const char* scenarioJson, quint16 port = 0) { return start(QByteArray(scenarioJson), port); }
    void stop();
    // From the next start on, speaks TLS with this certificate and key (the
    // address becomes wss://); a null configuration: plain text again.
    void setSslConfiguration(const QSslConfiguration& configuration) { ssl_ = configuration; }

    quint16 port() const;
    // ws://127.0.0.1:<port>, or wss:// with TLS.
    QUrl url() const;

    // Every text frame received, in order, over all connections.
    QStringList received() const { return received_; }
    // The request code of each received text (-1 when it had none or could
    // not be read), in the same order.
    QList<qint64> receivedTypes() const;
    // The parsed form of each received text, in the same order.
    QList<RequestTextParser::Result> receivedRequests() const { return requests_; }
    // Received texts that no step answered.
    QStringList unmatched() const { return unmatched_; }
    void clearReceived();

    // Connections accepted since start, and connections open now.
    int connectionCount() const { return connectionCount_; }
    int clientCount() const { return int(clients_.size()); }
    // The close code of each connection that ended, in the order they ended
    // (1006, abnormal, for one cut without a close frame). Kept as numbers:
    // a code outside the protocol's named ones (4001) is no value of its enum.
    QList<int> closeCodes() const { return closeCodes_; }

    bool waitForReceived(int count, int timeoutMs = 5000);
    bool waitForType(qint64 type, int timeoutMs = 5000);
    bool waitForConnections(int count, int timeoutMs = 5000);
    bool waitForClientCount(int count, int timeoutMs = 5000);
    // Until every scheduled action (delays included) has been played.
    bool waitForIdle(int timeoutMs = 5000);
    // Until every text the client sent before the marker has arrived: the
    // client sends the marker text it is given last, and one connection
    // keeps its order. The marker is neither recorded nor answered. A test
    // that asserts a request did not go out waits here, not for a while.
    bool waitForAllSent(const std::function<void(const QString& marker)>& sendMarker, int timeoutMs = 5000);

    // Sent to every open connection at once.
    void sendText(const QString& text);
    void sendJson(const QJsonObject& frame);
    void sendResponse(const QString& kind, const QJsonValue& payload);
    void sendServerMsg(const QJsonArray& messages);
    // The text sendResponse sends, for a test that sends one many times.
    static QString responseText(const QString& kind, const QJsonValue& payload);
    void closeClients(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal,
                      const QString& reason = {});
    // Drops every connection without a close handshake.
    void abortClients();
    // Freezing holds every byte in both directions, as a stopped process
    // would; new connections are accepted but never answered. Thawing
    // delivers what was held.
    void freeze();
    void thaw();
    // Cuts every connection at once, without a close handshake and without
    // waiting for the scripted actions in front (works while frozen too).
    void cutConnections();
    // Whether the server answers pings (on by default). Off, its pongs never
    // reach the client while everything else does; plain ws:// only.
    void setPongs(bool on) { relay_.setPongs(on); }
    // Plays actions written as in a scenario to every open connection;
    // false (and a warning) when they are malformed.
    bool play(const QJsonArray& actions);

    // What the server answers as if it had been sent when a client closes
    // its connection with the normal close code (not when the connection
    // is lost, nor when the server closes it): a scenario step expecting
    // {"cue": "connection closed"} unseats the player there.
    static constexpr const char* connectionClosedCue = "{cue : 'connection closed'}";

    // Whether idleMs actions run out (on by default). A test that waits
    // on a busy machine longer than a turn lasts turns them off.
    void setIdleTimeouts(bool on) { idleTimeouts_ = on; }

    // Moves the server's clock ("clock.seconds") on by that much, as if the
    // time had passed.
    void advanceClock(qint64 seconds) { clockOffsetSeconds_ += seconds; }

    // Logs connections, requests and frames sent (for manual runs).
    void setVerbose(bool verbose) { verbose_ = verbose; }

signals:
    void requestReceived(const QString& text);

private:
    // Each table's answers play in a lane of their own, as a server deals
    // its tables apart: one table's delays hold no other table's answers.
    // Lane "" carries what belongs to no table (and what a test pushes).
    struct Lane {
        QList<ScriptedServerScenario::Action> queue;
        bool waiting = false;
    };
    struct Client {
        QHash<QString, Lane> lanes;
        // The server sent the close: the client did not leave.
        bool closedHere = false;
        // A close frame went one way or the other.
        bool closeHandshake = false;
    };
    static QString laneOf(const RequestTextParser::Result& request);

    void onNewConnection();
    void onText(QWebSocket* socket, const QString& text);
    // Plays the first usable step that matches; false when none does.
    bool answer(QWebSocket* socket, const QString& text, const RequestTextParser::Result& request);
    // Chooses the step for a request, applies its keep, writes its actions
    // out onto out (an asIf action answers in its place, a record action
    // records), then applies its set. False when no step matches.
    bool respond(const QString& text, const RequestTextParser::Result& request,
                 QList<ScriptedServerScenario::Action>* out, int depth);
    // Actions with their frames written out as the state stands now.
    QList<ScriptedServerScenario::Action> written(const QList<ScriptedServerScenario::Action>& actions,
                                                  const QJsonObject& request, int depth);
    void onDisconnected(QWebSocket* socket);
    void enqueue(QWebSocket* socket, const QList<ScriptedServerScenario::Action>& actions,
                 const QString& lane = {});
    void armIdle(QWebSocket* socket, const ScriptedServerScenario::Action& action, const QString& lane);
    void pump(QWebSocket* socket, const QString& lane);
    void perform(QWebSocket* socket, const ScriptedServerScenario::Action& action, const QString& lane);
    void log(const QString& line) const;

    QWebSocketServer* server_ = nullptr;
    TcpRelay relay_;
    ScriptedServerScenario scenario_;
    QSslConfiguration ssl_;
    QList<bool> used_;
    QHash<QString, QString> state_;
    // The lists record actions fill, by name, for the whole server run.
    QHash<QString, QJsonArray> records_;
    // Counts the changes of state_: an idle action runs out only when it
    // has not moved since the action was reached.
    quint64 stateChanges_ = 0;
    // The same counted for each lane (table) whose requests made them: an
    // idle action runs out unless its own table moved.
    QHash<QString, quint64> laneChanges_;
    // Since start: the variable "clock.seconds" reads it as each request is
    // answered, so a countdown a scenario writes goes down as time passes.
    QElapsedTimer clock_;
    qint64 clockOffsetSeconds_ = 0;
    bool idleTimeouts_ = true;
    QHash<QWebSocket*, Client> clients_;
    QStringList received_;
    QSet<QString> markers_;
    int markerSerial_ = 0;
    QList<RequestTextParser::Result> requests_;
    QStringList unmatched_;
    int connectionCount_ = 0;
    QList<int> closeCodes_;
    bool verbose_ = false;
};

} // namespace tessaly::testing
