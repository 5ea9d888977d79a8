#pragma once

#include "engine/connection/RequestText.h"
#include "engine/connection/Socket.h"
#include "tests/support/ScriptedServer.h"

namespace tessaly::testing {

// Whether every request the client's socket has sent so far has reached the
// server (the client must be connected): after it, a request that is not in
// server.received() was never sent.
inline bool allSentArrived(ScriptedServer& server)
{
    return server.waitForAllSent(
        [](const QString& marker) { Socket::shared().send(RequestText(marker), false); });
}

} // namespace tessaly::testing
