#pragma once

#include "engine/connection/ServerErrorCode.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonReader.h"

#include <QString>

namespace tessaly {

// Shows the player what a refused action means: hides the loader, shows the
// localised text of the code in an alert, and for some codes moves the
// connection back to checkedIn, posts what the screens wait for or marks a
// tournament as not registered. The alert does not block: what comes "after
// the alert" runs when the player presses OK.
class ErrorHandler {
public:
    static ErrorHandler& shared() { return Engine::current().service<ErrorHandler>(); }

    virtual ~ErrorHandler() = default;

    // message: the pushed message as received.
    virtual void handle(ServerErrorCode errorCode, const JsonReader& message);

private:
    static void alert(const QString& title, const QString& message, std::function<void()> afterOk = {});
    static void backToCheckedIn();
    static void unregister(const JsonReader& message);
    static QString notEnoughRakeText(const JsonReader& message);
};

} // namespace tessaly
