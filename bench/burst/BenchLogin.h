#pragma once

#include "bench/burst/InputSink.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Skin.h"
#include "tests/support/StandaloneEngine.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QUrl>

#include <functional>

namespace tessaly::bench {

// The client, in euros, connects to url and logs in as user; each step
// (the check-in, then the login and whatever ready asks for with it) gets
// 10 s. Otherwise the benchmark is skipped, saying which did not come, and
// the answer is false.
inline bool logIn(benchmark::State& state, const QUrl& url, const QString& user,
                  const std::function<bool()>& ready = {})
{
    testing::useEuros();
    Skin::shared().config().sockerURL = url.toString();
    Socket& socket = Socket::shared();
    socket.connect();
    if (!spinUntil([&] { return socket.status() == ConnectionStatus::checkedIn; }, 10000)) {
        state.SkipWithError("no check-in");
        return false;
    }
    socket.loginWithCredentials({user, QStringLiteral("pw")}, 1);
    if (!spinUntil([&] { return socket.status() == ConnectionStatus::loggedin && (!ready || ready()); }, 10000)) {
        state.SkipWithError(ready ? "no login, or what comes with it did not" : "no login");
        return false;
    }
    return true;
}

} // namespace tessaly::bench
