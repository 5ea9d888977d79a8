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
// sides at once, without a close handshake.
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

private:
    struct Line {
        QTcpSocket* client = nullptr;
        QTcpSocket* server = nullptr;
        QByteArray toServer;
        QByteArray toClient;
        bool clientGone = false;
        bool serverGone = false;
    };

    void onNewConnection();
    void pass(Line* line);
    void forget(Line* line);

    QTcpServer* listener_ = nullptr;
    quint16 targetPort_ = 0;
    bool frozen_ = false;
    QList<Line*> lines_;
};

} // namespace tessaly::testing
