#pragma once

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/engine/connection/FakeWebSocketClient.h"
#include "tests/support/MemoryKeychain.h"

#include <QJsonObject>

#include <memory>

namespace tessaly::testing {

// The skin's only currency and the current one: euros (id 3), counted in
// cents.
inline void useEuros()
{
    Currency euro;
    euro.id = 3;
    euro.code = QStringLiteral("EUR");
    euro.multiplier = 100;
    Skin::shared().config().currencies = {euro};
    Skin::shared().setCurrency(euro);
}

// An engine outside any test framework (fuzzers, benchmarks): a manual clock,
// an in-memory keychain and settings kept in memory only, empty for every
// engine (a file written through on every change would cost more than most
// inputs).
class StandaloneEngine {
public:
    StandaloneEngine()
    {
        auto scheduler = std::make_unique<ManualScheduler>();
        clock_ = scheduler.get();
        engine_ = std::make_unique<Engine>(EngineOptions{std::move(scheduler), {}});
        engine_->provide<Keychain>(std::make_unique<MemoryKeychain>());
        engine_->provide<Settings>(std::make_unique<Settings>(Settings::InMemory{}));
    }
    StandaloneEngine(const StandaloneEngine&) = delete;
    StandaloneEngine& operator=(const StandaloneEngine&) = delete;

    Engine& engine() { return *engine_; }
    ManualScheduler& clock() { return *clock_; }

    // Opens the connection over a hand-played client and plays a checked-in,
    // logged-in session of player 42 with euros as the current currency;
    // returns the wire (what the client sent, and the server's side: frames
    // given to textNow() take the path of every received frame).
    FakeWebSocketClientFactory& openSession()
    {
        Skin::shared().config().sockerURL = QStringLiteral("ws://127.0.0.1:9/poker");
        useEuros();
        UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{QStringLiteral("Id"), 42}})));
        auto& wire = FakeWebSocketClientFactory::install(*engine_);
        Socket& socket = Socket::shared();
        socket.connect();
        wire.connectNow();
        socket.setStatus(ConnectionStatus::checkedIn);
        socket.setLoggedInCurrentSession(true);
        wire.record->sent.clear();
        return wire;
    }

private:
    std::unique_ptr<Engine> engine_;
    ManualScheduler* clock_ = nullptr;
};

} // namespace tessaly::testing
