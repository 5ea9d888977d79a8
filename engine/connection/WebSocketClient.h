#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

// The one WebSocket connection the engine talks through. Callbacks arrive on
// the main thread; after close() none arrives any more.
class WebSocketClient {
public:
    struct Callbacks {
        std::function<void()> connected;
        // The socket error the client met, else the close code of a close
        // that was not normal, else nothing.
        std::function<void(std::optional<int> errorCode)> disconnected;
        std::function<void(const QString& text)> textReceived;
        std::function<void(const QByteArray& data)> binaryReceived;
        std::function<void(const QByteArray& payload)> pongReceived;
        // Why the connection cannot be made, in words for the player (a
        // refused certificate); the disconnected callback follows.
        std::function<void(const QString& problem)> refused;
        // Why the connection failed or was lost, in the socket's words (an
        // upgrade answered with HTTP 500, a refused connection); the
        // disconnected callback follows.
        std::function<void(const QString& reason)> failed;
    };

    virtual ~WebSocketClient() = default;

    virtual void setCallbacks(Callbacks callbacks) = 0;
    virtual void open(const QUrl& url) = 0;
    // Detaches the callbacks, then closes with the given close code. written
    // runs once, when the close frame and every text before it have left
    // the process (or the connection ends); at once when nothing is open.
    virtual void close(int closeCode, std::function<void()> written) = 0;
    // Detaches the callbacks and drops the connection at once, without a
    // close frame: the peer reads a lost connection, never the client
    // leaving.
    virtual void abort() = 0;
    // Whether the text was handed to the connection to go out; false when
    // the connection is not open.
    virtual bool sendText(const QString& text) = 0;
    virtual void ping(const QByteArray& payload) = 0;
    virtual bool isConnected() const = 0;
    // Off, nothing more is read from the network (what the client already
    // read may still arrive): the peer's data waits in the system's buffers
    // and TCP holds the peer back. On again, reading resumes where it
    // stopped, and a loss that came meanwhile is told then.
    virtual void setReading(bool on) = 0;
};

// Makes the clients of the connection. The application uses the default
// (QWebSocket); tests can install another through Engine::provide.
class WebSocketClientFactory {
public:
    virtual ~WebSocketClientFactory() = default;
    virtual std::unique_ptr<WebSocketClient> create() = 0;
};

} // namespace tessaly
