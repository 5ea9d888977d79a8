/*
 * Gathers each connection's bytes until a whole request has arrived, records it in requests and
 * writes back one response built from the status and body held at that moment. The unfinished part
 * travels with its socket as a property, so several connections can be half read at once.
 * Everything happens in signal handlers, so nothing is answered unless the event loop runs.
 */
#include "tests/support/LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace tessaly::testing {

LocalHttpServer::LocalHttpServer()
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system pick a free port, so baseUrl() is of use once this has succeeded.
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
}

void LocalHttpServer::serve(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // The bytes so far stay in the property, and the next readyRead tries again.
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    qsizetype length = 0;
    QByteArray contentType;
    for (const QByteArray& line : lines) {
        const QByteArray lower = line.trimmed().toLower();
        if (lower.startsWith("content-length:"))
            length = lower.mid(15).trimmed().toLongLong();
        if (lower.startsWith("content-type:"))
            contentType = line.trimmed().mid(13).trimmed();
    }
    // The 4 is the blank-line separator: with headerEnd at 60 and a length of 10, the request is
    // whole at 74 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    requests.append(Request{QString::fromLatin1(requestLine.value(0)), QString::fromLatin1(requestLine.value(1)),
                            buffer.mid(headerEnd + 4, length), contentType});
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status_) + " Status\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    socket->write(response);
    socket->disconnectFromHost();
}

} // namespace tessaly::testing
