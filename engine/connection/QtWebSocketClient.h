#pragma once

#include "engine/connection/WebSocketClient.h"

#include <QAbstractSocket>
#include <QObject>
#include <QWebSocket>

namespace tessaly {

// The WebSocket client over QWebSocket. TLS certificates are always checked;
// incoming messages are capped so a runaway server cannot exhaust memory.
class QtWebSocketClient final : public WebSocketClient {
public:
    static constexpr qint64 maxIncomingMessageSize = 16 * 1024 * 1024;

    QtWebSocketClient();
    ~QtWebSocketClient() override;

    void setCallbacks(Callbacks callbacks) override;
    void open(const QUrl& url) override;
    void close(int closeCode, std::function<void()> written) override;
    void abort() override;
    bool sendText(const QString& text) override;
    void ping(const QByteArray& payload) override;
    bool isConnected() const override;
    void setReading(bool on) override;

private:
    void detach();

    // Our slots hang on this, so detach() cuts exactly them.
    QObject receiver_;
    // Deleted later, never under its own signal.
    QWebSocket* socket_;
    Callbacks callbacks_;
    std::optional<int> lastError_;
    bool reading_ = true;
};

class QtWebSocketClientFactory final : public WebSocketClientFactory {
public:
    std::unique_ptr<WebSocketClient> create() override { return std::make_unique<QtWebSocketClient>(); }
};

} // namespace tessaly
