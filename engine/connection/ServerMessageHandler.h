#pragma once

#include "engine/foundation/Engine.h"

#include <QJsonObject>

namespace tessaly {

// Receives every pushed server message, one at a time: each element of a
// "ServerMsg" reply in order, and the recorded events of a replayed hand.
class ServerMessageHandler {
public:
    static ServerMessageHandler& shared() { return Engine::current().service<ServerMessageHandler>(); }

    virtual ~ServerMessageHandler() = default;

    // Returns only when the message has been handled; never reports failure.
    // Turning messages into table and account updates comes with the
    // dispatcher; until then a message is received and left alone.
    virtual void handleServerMessage(const QJsonObject& message);
};

} // namespace tessaly
