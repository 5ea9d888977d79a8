#pragma once

#include "engine/connection/ServerErrorCode.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"
#include "engine/dispatch/TableEventDispatcher.h"
#include "engine/foundation/Engine.h"

#include "engine/foundation/JsonReader.h"
#include <QObject>

#include <functional>
#include <vector>

namespace tessaly {

class CashierListenerDelegate;
class PokerGameHandleDelegate;

// Receives every pushed server message, one at a time: each element of a
// "ServerMsg" reply in order, and the recorded events of a replayed hand.
// A message with an integer "ErrorCode" goes to ErrorHandler; one for a table
// that is not open is dropped; every other one updates the table, account or
// lobby state and then tells the table windows or the cashier screen.
class ServerMessageHandler : public LoginScoped {
public:
    static ServerMessageHandler& shared() { return Engine::current().service<ServerMessageHandler>(); }

    ServerMessageHandler() = default;
    virtual ~ServerMessageHandler();
    ServerMessageHandler(const ServerMessageHandler&) = delete;
    ServerMessageHandler& operator=(const ServerMessageHandler&) = delete;

    // Appended without a check: a window added twice hears each event twice.
    void addGameListener(PokerGameHandleDelegate* listener);
    // Every registration of the listener; it is not called again, not even
    // later in the event being dispatched.
    void removeGameListener(PokerGameHandleDelegate* listener);
    std::vector<PokerGameHandleDelegate*> gameListeners() const;

    CashierListenerDelegate* cashierListener() const { return cashierListener_; }
    void setCashierListener(CashierListenerDelegate* listener) { cashierListener_ = listener; }

    // Returns only when the message has been handled (but for the delayed
    // calls); never reports failure.
    virtual void handleServerMessage(const JsonReader& message);

    // Each registered window, in registration order, with one call; a window
    // removed meanwhile is skipped.
    void callListeners(const std::function<void(PokerGameHandleDelegate&)>& call) const;

    // The windows' events delayed for a moment go unsent: their login ended.
    void endLogin() override { tableEvents_.endLogin(); }
    // Delayed work is all it keeps, and it keeps none once the login ends.
    QStringList loginState() const override { return {}; }

    static constexpr int seatTakenDelayMs = 100;
    static constexpr int spinMultiplierDelayMs = 1000;

private:
    struct Registration {
        quint64 id;
        PokerGameHandleDelegate* listener;
    };

    // True when the message carried an integer error code (handled or not).
    bool handleErrorCodeIfPresent(const JsonReader& message, const JsonReader& errorCode);
    bool passesTableFilter(ServerMessage kind, const ServerMsg& record) const;
    void dispatch(ServerMessage kind, const JsonReader& message, const MessageFields& fields, const ServerMsg& record);
    void dispatchAccountMessage(ServerMessage kind, const JsonReader& message, const ServerMsg& record);
    void handleServerError(const JsonReader& message);
    void handlePasswordChange(const ServerMsg& record);
    void handleWithdrawal(const JsonReader& message);
    void handleReferral(const JsonReader& message);

    std::vector<Registration> gameListeners_;
    quint64 nextRegistration_ = 1;
    CashierListenerDelegate* cashierListener_ = nullptr;
    TableEventDispatcher tableEvents_{*this};
};

} // namespace tessaly
