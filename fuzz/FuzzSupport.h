#pragma once

#include "engine/foundation/Engine.h"
#include "tests/engine/connection/FakeWebSocketClient.h"
#include "tests/support/StandaloneEngine.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace tessaly::fuzz {

// The application object every target needs (offscreen, Qt's test paths,
// Qt's own warnings silenced so the fuzzer's output stays readable). Call
// once, from LLVMFuzzerInitialize.
void startApplication(int* argc, char*** argv);

// A fresh engine as the unit tests make one, with a session on a hand-played
// wire.
class FuzzEngine : public testing::StandaloneEngine {
public:
    // Opens the connection over a hand-played client and plays a checked-in,
    // logged-in session of player 42 with euros as the current currency;
    // returns the wire (what the client sent, and the server's side).
    testing::FakeWebSocketClientFactory& openSession();
};

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Stops the run with a message and a crash report libFuzzer keeps the input
// of: for properties that are not crashes.
[[noreturn]] void propertyFailed(const char* what, const QByteArray& detail = {});

} // namespace tessaly::fuzz
