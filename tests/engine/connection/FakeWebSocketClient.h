#pragma once

#include "engine/connection/WebSocketClient.h"
#include "engine/foundation/Engine.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace tessaly::testing {

// A client whose wire the test plays by hand: it records what the connection
// writes and lets the test deliver connects, pongs and losses at exact times.
class FakeWebSocketClient final : public WebSocketClient {
public:
    struct Record {
        QStringList sent;
        QList<QByteArray> pings;
        QList<int> closes;
        // Connections dropped without a close frame.
        int aborts = 0;
        QList<QUrl> opened;
        bool connected = false;
        bool reading = true;
        Callbacks callbacks;
    };

    // A new client reads, whatever the one before it was told.
    explicit FakeWebSocketClient(std::shared_ptr<Record> record) : record_(std::move(record)) { record_->reading = true; }
    ~FakeWebSocketClient() override { record_->callbacks = {}; }

    void setCallbacks(Callbacks callbacks) override { record_->callbacks = std::move(callbacks); }
    void open(const QUrl& url) override { record_->opened << url; }
    void close(int closeCode, std::function<void()> written) override
    {
        record_->callbacks = {};
        record_->closes << closeCode;
        record_->connected = false;
        if (written)
            written();
    }
    void abort() override
    {
        record_->callbacks = {};
        ++record_->aborts;
        record_->connected = false;
    }
    bool sendText(const QString& text) override
    {
        record_->sent << text;
        return true;
    }
    void ping(const QByteArray& payload) override { record_->pings << payload; }
    bool isConnected() const override { return record_->connected; }
    void setReading(bool on) override { record_->reading = on; }

private:
    std::shared_ptr<Record> record_;
};

// Hands out fake clients that all write into one record (the connection
// holds one client at a time).
class FakeWebSocketClientFactory final : public WebSocketClientFactory {
public:
    // Installs a fake factory in the engine, for the connections it opens.
    static FakeWebSocketClientFactory& install(Engine& engine)
    {
        auto factory = std::make_unique<FakeWebSocketClientFactory>();
        FakeWebSocketClientFactory& installed = *factory;
        engine.provide<WebSocketClientFactory>(std::move(factory));
        return installed;
    }

    std::unique_ptr<WebSocketClient> create() override
    {
        ++created;
        return std::make_unique<FakeWebSocketClient>(record);
    }

    // The server side of the fake wire.
    void connectNow()
    {
        record->connected = true;
        if (auto callback = record->callbacks.connected)
            callback();
    }
    void dropNow(std::optional<int> error = std::nullopt)
    {
        record->connected = false;
        if (auto callback = record->callbacks.disconnected)
            callback(error);
    }
    void pongNow()
    {
        if (auto callback = record->callbacks.pongReceived)
            callback(QByteArrayLiteral("PING"));
    }
    void textNow(const QString& text)
    {
        if (auto callback = record->callbacks.textReceived)
            callback(text);
    }

    std::shared_ptr<FakeWebSocketClient::Record> record = std::make_shared<FakeWebSocketClient::Record>();
    int created = 0;
};

} // namespace tessaly::testing
