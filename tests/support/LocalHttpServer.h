#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>

namespace tessaly::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 (free port) for the web-service
// client: it answers every request with the status and body set last, and
// records what it received.
class LocalHttpServer final : public QObject {
public:
    struct Request {
        QString method;
        QString target; // path and query as sent
        QByteArray body;
        QByteArray contentType;
    };

    LocalHttpServer();
    bool start();
    // The base address, ending with "/".
    QString baseUrl() const;

    void respond(int status, QByteArray body)
    {
        status_ = status;
        body_ = std::move(body);
    }

    QList<Request> requests;

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
};

} // namespace tessaly::testing
