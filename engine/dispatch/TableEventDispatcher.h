#pragma once

#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"

#include "engine/foundation/JsonReader.h"

#include <QObject>

#include <memory>

namespace tessaly {

class ServerMessageHandler;

// Applies the table events among the pushed messages: one handler per
// message kind, found in a table by kind. A handler parses its message, hands
// every change of a table's state to TableManager (or the table's model) and
// then tells the table windows through the dispatcher's listeners; it writes
// no table field itself.
class TableEventDispatcher {
public:
    explicit TableEventDispatcher(ServerMessageHandler& owner) : owner_(owner) {}
    TableEventDispatcher(const TableEventDispatcher&) = delete;
    TableEventDispatcher& operator=(const TableEventDispatcher&) = delete;

    // Kinds without a handler (those without effect, and Unknown) are ignored.
    void dispatch(ServerMessage kind, const JsonReader& message, const MessageFields& fields,
                  const ServerMsg& record);

    // What a handler is given; defined with the handlers.
    struct Event;

    // The delayed calls of the login that ends go without running.
    void endLogin() { lifetime_ = std::make_unique<QObject>(); }

private:
    ServerMessageHandler& owner_;
    // Delayed calls die with the dispatcher, and with their login.
    std::unique_ptr<QObject> lifetime_ = std::make_unique<QObject>();
};

} // namespace tessaly
