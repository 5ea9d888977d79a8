/*
 * Relays bytes between local clients and a local server through a pair of sockets per connection.
 * Socket signals move arriving bytes into the buffers of a Line, and pass() writes them on unless
 * the relay is frozen, so freezing only stops the writing. A Line is owned through lines_ and ends
 * in cut() or forget(), which pass() may call; code that has called pass() must not touch the line
 * afterwards.
 */
#include "tests/support/TcpRelay.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

namespace tessaly::testing {

TcpRelay::TcpRelay(QObject* parent) : QObject(parent) {}

TcpRelay::~TcpRelay()
{
    close();
}

bool TcpRelay::listen(quint16 port, quint16 targetPort)
{
    // Starting again drops the earlier connections and listener, and also thaws the relay.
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
    // Comes before the listener is deleted: accepted sockets are children of the QTcpServer and
    // would be destroyed with it while lines still point at them.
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
    // Works on a copy because pass() can remove a line from lines_ during the loop.
    const auto lines = lines_;
    for (Line* line : lines)
        pass(line);
}

void TcpRelay::cut()
{
    const auto lines = std::exchange(lines_, {});
    for (Line* line : lines) {
        for (QTcpSocket* side : {line->client, line->server}) {
            // abort() emits disconnected at once; still connected, it would run pass() and
            // forget() and delete the line in the middle of this loop.
            side->disconnect(this);
            side->abort();
            side->deleteLater();
        }
        delete line;
    }
}

void TcpRelay::onNewConnection()
{
    // One newConnection signal can stand for several waiting clients, so all of them are taken.
    while (QTcpSocket* client = listener_->nextPendingConnection()) {
        auto* line = new Line;
        line->client = client;
        line->server = new QTcpSocket(this);
        lines_.append(line);
        connect(client, &QTcpSocket::readyRead, this, [this, line] {
            line->toServer.append(line->client->readAll());
            pass(line);
        });
        connect(line->server, &QTcpSocket::readyRead, this, [this, line] {
            readFromServer(line);
            pass(line);
        });
        connect(client, &QTcpSocket::disconnected, this, [this, line] {
            line->clientGone = true;
            pass(line);
        });
        connect(line->server, &QTcpSocket::disconnected, this, [this, line] {
            line->serverGone = true;
            pass(line);
        });
        // The client may speak before the server side is connected; its bytes wait in toServer and
        // leave here.
        connect(line->server, &QTcpSocket::connected, this, [this, line] { pass(line); });
        line->server->connectToHost(QHostAddress::LocalHost, targetPort_);
    }
}

namespace {

// The size of the WebSocket frame that starts at pos, header included;
// nothing until all of it is there.
std::optional<qsizetype> frameSize(const QByteArray& bytes, qsizetype pos)
{
    const qsizetype available = bytes.size() - pos;
    if (available < 2)
        return std::nullopt;
    const auto byte = [&](qsizetype i) { return quint8(bytes[pos + i]); };
    const quint8 shortLength = byte(1) & 0x7F;
    // A short length of 126 or 127 means the real one follows in 2 or 8 bytes. Length bytes 01 00
    // after a 126 give 256, and with the 4-byte unmasked header a frame of 260.
    const qsizetype lengthBytes = shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0;
    const qsizetype header = 2 + lengthBytes + ((byte(1) & 0x80) ? 4 : 0);
    if (available < header)
        return std::nullopt;
    quint64 length = shortLength;
    if (lengthBytes) {
        length = 0;
        for (qsizetype i = 0; i < lengthBytes; ++i)
            length = (length << 8) | byte(2 + i);
    }
    // Compared unsigned, so a huge 8-byte length waits as incomplete and does not turn negative in
    // the cast below.
    if (quint64(available - header) < length)
        return std::nullopt;
    return header + qsizetype(length);
}

constexpr quint8 pongOpcode = 0xA;

} // namespace

void TcpRelay::readFromServer(Line* line)
{
    line->fromServer.append(line->server->readAll());
    if (!readsFrames_) {
        line->toClient.append(std::exchange(line->fromServer, {}));
        return;
    }
    qsizetype pos = 0;
    if (!line->upgraded) {
        // The HTTP answer goes through whole, and frames that arrived in the same read are parsed
        // from just after its blank line.
        const qsizetype end = line->fromServer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        pos = end + 4;
        line->toClient.append(line->fromServer.left(pos));
        line->upgraded = true;
    }
    while (const std::optional<qsizetype> size = frameSize(line->fromServer, pos)) {
        if (pongs_ || (quint8(line->fromServer[pos]) & 0x0F) != pongOpcode)
            line->toClient.append(QByteArrayView(line->fromServer).sliced(pos, *size));
        pos += *size;
    }
    // Keeps the start of an incomplete frame for the next read.
    line->fromServer.remove(0, pos);
}

// Delivers what each side sent unless frozen; a side that hung up is hung up
// on the other once its bytes are through.
void TcpRelay::pass(Line* line)
{
    // The line may already be deleted when this is reached from the copy in setFrozen();
    // contains() compares the pointer without following it.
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
        // Deleted later because this can run inside a signal of one of these sockets.
        side->deleteLater();
    }
    delete line;
}

} // namespace tessaly::testing
