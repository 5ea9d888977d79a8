#include "engine/connection/QtWebSocketClient.h"

#include "engine/foundation/Engine.h"

#include <QAbstractSocket>
#include <QSslError>
#include <QSslSocket>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>

namespace tessaly {

namespace {
// How long a closing socket may wait for the server's close frame.
constexpr int closeGraceMs = 5000;
// What the wire may still take in from the system while reading is off.
constexpr qint64 pausedReadBytes = 64 * 1024;
// What the wire takes in per turn of the event loop: the WebSocket handles
// all it holds at once, so a socket with much waiting would otherwise keep
// input and painting out for a long stretch.
constexpr qint64 readSliceBytes = 256 * 1024;
// A frame's header at most: the whole frame must fit what the wire takes in.
constexpr qint64 frameHeaderBytes = 14;

// The TCP (or TLS) socket the WebSocket reads from: made as its child.
QAbstractSocket* wireOf(QWebSocket* socket)
{
    return socket ? socket->findChild<QAbstractSocket*>() : nullptr;
}
} // namespace

QtWebSocketClient::QtWebSocketClient() : socket_(new QWebSocket())
{
    socket_->setMaxAllowedIncomingMessageSize(maxIncomingMessageSize);
    socket_->setMaxAllowedIncomingFrameSize(maxIncomingMessageSize);

    // Each callback may destroy this client, so a copy of it is called.
    QObject::connect(socket_, &QWebSocket::connected, &receiver_, [this] {
        lastError_.reset();
        if (QAbstractSocket* wire = wireOf(socket_)) {
            wire->setReadBufferSize(readSliceBytes);
            // Runs after the WebSocket took its frames: a wire still full
            // holds part of a frame larger than the slice, so it may take
            // in more (up to the largest frame allowed) until that frame is whole.
            QObject::connect(wire, &QIODevice::readyRead, &receiver_, [wire] {
                const qint64 size = wire->readBufferSize();
                const qint64 held = wire->bytesAvailable();
                if (size == 0)
                    return;
                if (held >= size)
                    wire->setReadBufferSize(std::min(2 * held, maxIncomingMessageSize + frameHeaderBytes));
                else if (size > readSliceBytes && held < readSliceBytes)
                    wire->setReadBufferSize(readSliceBytes);
            });
        }
        if (auto callback = callbacks_.connected)
            callback();
    });
    QObject::connect(socket_, &QWebSocket::disconnected, &receiver_, [this] {
        // Without a socket error, a close other than the normal one tells
        // why in its close code (1009: a message over the cap).
        std::optional<int> error = lastError_;
        if (!error && socket_->closeCode() != QWebSocketProtocol::CloseCodeNormal)
            error = socket_->closeCode();
        lastError_.reset();
        if (auto callback = callbacks_.disconnected)
            callback(error);
    });
    QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &receiver_,
                     [this](QAbstractSocket::SocketError error) {
                         lastError_ = static_cast<int>(error);
                         if (auto callback = callbacks_.failed)
                             callback(socket_->errorString());
                     });
    // The errors stay refused (the socket aborts); the player learns why.
    QObject::connect(socket_, &QWebSocket::sslErrors, &receiver_, [this](const QList<QSslError>& errors) {
        QStringList reasons;
        for (const QSslError& error : errors)
            reasons << error.errorString();
        const QString problem = QStringLiteral("The certificate of %1 was refused: %2")
                                    .arg(socket_->requestUrl().toString(QUrl::RemoveUserInfo), reasons.join(QStringLiteral("; ")));
        if (auto callback = callbacks_.refused)
            callback(problem);
    });
    QObject::connect(socket_, &QWebSocket::textMessageReceived, &receiver_, [this](const QString& text) {
        if (auto callback = callbacks_.textReceived)
            callback(text);
    });
    QObject::connect(socket_, &QWebSocket::binaryMessageReceived, &receiver_, [this](const QByteArray& data) {
        if (auto callback = callbacks_.binaryReceived)
            callback(data);
    });
    QObject::connect(socket_, &QWebSocket::pong, &receiver_, [this](quint64, const QByteArray& payload) {
        if (auto callback = callbacks_.pongReceived)
            callback(payload);
    });
}

QtWebSocketClient::~QtWebSocketClient()
{
    abort();
}

void QtWebSocketClient::abort()
{
    if (!socket_)
        return;
    detach();
    socket_->abort();
    // Never delete it directly: this may run inside one of its own signals.
    std::exchange(socket_, nullptr)->deleteLater();
}

void QtWebSocketClient::setCallbacks(Callbacks callbacks)
{
    callbacks_ = std::move(callbacks);
}

void QtWebSocketClient::open(const QUrl& url)
{
    if (socket_)
        socket_->open(url);
}

void QtWebSocketClient::close(int closeCode, std::function<void()> written)
{
    auto once = std::make_shared<std::function<void()>>(std::move(written));
    const auto tellWritten = [once] {
        if (const std::function<void()> told = std::exchange(*once, {}))
            told();
    };
    if (!socket_) {
        tellWritten();
        return;
    }
    detach();
    QWebSocket* closing = socket_;
    socket_ = nullptr;
    if (closing->state() == QAbstractSocket::UnconnectedState) {
        closing->deleteLater();
        tellWritten();
        return;
    }
    // What the system holds it sends even after the process ends; what the
    // socket still buffers is lost with it.
    if (QAbstractSocket* wire = wireOf(closing)) {
        const auto allHandedOver = [wire, tellWritten] {
            const auto* tls = qobject_cast<QSslSocket*>(wire);
            if (wire->bytesToWrite() == 0 && (!tls || tls->encryptedBytesToWrite() == 0))
                tellWritten();
        };
        QObject::connect(wire, &QIODevice::bytesWritten, closing, allHandedOver);
        if (auto* tls = qobject_cast<QSslSocket*>(wire))
            QObject::connect(tls, &QSslSocket::encryptedBytesWritten, closing, allHandedOver);
    }
    // Let the closing handshake finish, then let it go; give up on a server
    // that never answers the close.
    QObject::connect(closing, &QWebSocket::disconnected, closing, tellWritten);
    QObject::connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
    closing->close(static_cast<QWebSocketProtocol::CloseCode>(closeCode));
    if (Engine::exists()) {
        Engine::current().scheduler().singleShot(closeGraceMs, closing, [closing] {
            closing->abort();
            closing->deleteLater();
        });
    }
}

bool QtWebSocketClient::sendText(const QString& text)
{
    // A socket that is not open takes nothing and says so by writing nothing.
    return socket_ && (socket_->sendTextMessage(text) > 0 || text.isEmpty());
}

void QtWebSocketClient::ping(const QByteArray& payload)
{
    if (socket_)
        socket_->ping(payload);
}

bool QtWebSocketClient::isConnected() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

void QtWebSocketClient::setReading(bool on)
{
    if (on == reading_)
        return;
    reading_ = on;
    QAbstractSocket* wire = wireOf(socket_);
    if (!wire)
        return;
    if (!on) {
        // The WebSocket reads whatever the wire holds as soon as it is told
        // of it: the wire stops telling, and takes in no more than a little
        // from the system, where the rest waits and TCP holds the peer back.
        wire->setReadBufferSize(pausedReadBytes);
        wire->blockSignals(true);
        return;
    }
    wire->blockSignals(false);
    wire->setReadBufferSize(readSliceBytes);
    // What the wire told no one while it was quiet.
    if (wire->state() != QAbstractSocket::ConnectedState) {
        const std::optional<int> error = lastError_ ? lastError_ : std::optional<int>(int(wire->error()));
        auto callback = callbacks_.disconnected;
        detach();
        if (callback)
            callback(error);
        return;
    }
    if (wire->bytesAvailable() > 0)
        emit wire->readyRead();
}

void QtWebSocketClient::detach()
{
    if (!reading_) {
        if (QAbstractSocket* wire = wireOf(socket_))
            wire->blockSignals(false);
        reading_ = true;
    }
    QObject::disconnect(socket_, nullptr, &receiver_, nullptr);
    callbacks_ = {};
}

} // namespace tessaly
