#include "tests/support/TcpRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace tessaly::testing {

TcpRelay::TcpRelay(QObject* parent) : QObject(parent) {}

TcpRelay::~TcpRelay()
{
    close();
}

bool TcpRelay::listen(quint16 port, quint16 targetPort)
{
    close();
    targetPort_ = targetPort;
    listener_ = new QTcpServer(this);
    if (!listener_->listen(QHostAddress::LocalHost, port)) {
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    connect(listener_, &QTcpServer::newConnection, this, &TcpRelay::onNewConnection);
    return true;
}

void TcpRelay::close()
{
    cut();
    if (listener_) {
        listener_->close();
        delete listener_;
        listener_ = nullptr;
    }
    frozen_ = false;
}

quint16 TcpRelay::port() const
{
    return listener_ ? listener_->serverPort() : 0;
}

void TcpRelay::setFrozen(bool frozen)
{
    frozen_ = frozen;
    if (frozen_)
        return;
    const auto lines = lines_;
    for (Line* line : lines)
        pass(line);
}

void TcpRelay::cut()
{
    const auto lines = std::exchange(lines_, {});
    for (Line* line : lines) {
        for (QTcpSocket* side : {line->client, line->server}) {
            side->disconnect(this);
            side->abort();
            side->deleteLater();
        }
        delete line;
    }
}

void TcpRelay::onNewConnection()
{
    while (QTcpSocket* client = listener_->nextPendingConnection()) {
        auto* line = new Line;
        line->client = client;
        line->server = new QTcpSocket(this);
        lines_.append(line);
        const auto read = [this, line](QTcpSocket* from, QByteArray& into) {
            into.append(from->readAll());
            pass(line);
        };
        connect(client, &QTcpSocket::readyRead, this, [line, read] { read(line->client, line->toServer); });
        connect(line->server, &QTcpSocket::readyRead, this, [line, read] { read(line->server, line->toClient); });
        connect(client, &QTcpSocket::disconnected, this, [this, line] {
            line->clientGone = true;
            pass(line);
        });
        connect(line->server, &QTcpSocket::disconnected, this, [this, line] {
            line->serverGone = true;
            pass(line);
        });
        connect(line->server, &QTcpSocket::connected, this, [this, line] { pass(line); });
        line->server->connectToHost(QHostAddress::LocalHost, targetPort_);
    }
}

// Delivers what each side sent unless frozen; a side that hung up is hung up
// on the other once its bytes are through.
void TcpRelay::pass(Line* line)
{
    if (frozen_ || !lines_.contains(line))
        return;
    if (!line->toClient.isEmpty())
        line->client->write(std::exchange(line->toClient, {}));
    if (line->server->state() == QAbstractSocket::ConnectedState && !line->toServer.isEmpty())
        line->server->write(std::exchange(line->toServer, {}));
    if (line->clientGone || line->serverGone)
        forget(line);
}

void TcpRelay::forget(Line* line)
{
    lines_.removeOne(line);
    for (QTcpSocket* side : {line->client, line->server}) {
        side->disconnect(this);
        side->disconnectFromHost();
        side->deleteLater();
    }
    delete line;
}

} // namespace tessaly::testing
