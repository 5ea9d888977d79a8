#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace tessaly::testing {

// A TCP relay on 127.0.0.1 in front of another local server. Frozen, it
// passes no byte in either direction and holds them instead, as a stopped
// server process or a network that drops packets would look to the client:
// the connections stay open and new ones are accepted, but nothing answers.
// Thawed, it delivers what it held. cut() drops every connection on both
// sides at once, without a close handshake. On plain WebSocket connections it
// can also drop the server's pongs, as a server that never answers a ping
// would look.
class TcpRelay : public QObject {
public:
    explicit TcpRelay(QObject* parent = nullptr);
    ~TcpRelay() override;

    // Listens on port (0: a free one) and relays to targetPort; false when it
    // cannot listen.
    bool listen(quint16 port, quint16 targetPort);
    void close();
    quint16 port() const;

    void setFrozen(bool frozen);
    bool frozen() const { return frozen_; }
    void cut();
    // Whether the server's bytes are plain WebSocket (not TLS): only then
    // are its frames read, for setPongs. Set before the first connection.
    void setReadsFrames(bool reads) { readsFrames_ = reads; }
    // Whether the server's pongs reach the client (on by default; kept
    // across listen() and close()).
    void setPongs(bool on) { pongs_ = on; }

private:
    struct Line {
        QTcpSocket* client = nullptr;
        QTcpSocket* server = nullptr;
        QByteArray toServer;
        QByteArray toClient;
        // The server's bytes not yet read as whole frames, and whether its
        // HTTP answer to the upgrade is through.
        QByteArray fromServer;
        bool upgraded = false;
        bool clientGone = false;
        bool serverGone = false;
    };

    void onNewConnection();
    // Moves what the server sent to the client's side, whole frames at a
    // time when it reads frames, leaving out pongs when they are off.
    void readFromServer(Line* line);
    void pass(Line* line);
    void forget(Line* line);

    QTcpServer* listener_ = nullptr;
    quint16 targetPort_ = 0;
    bool frozen_ = false;
    bool readsFrames_ = false;
    bool pongs_ = true;
    QList<Line*> lines_;
};

} // namespace tessaly::testing
