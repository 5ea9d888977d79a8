#pragma once

#include <QString>

namespace tessaly {

class JsonReader;

// What the open cashier screen hears. It sets itself as
// ServerMessageHandler::cashierListener; destroying it unsets it, so a result
// that comes while no cashier is open is lost.
class CashierListenerDelegate {
public:
    CashierListenerDelegate() = default;
    CashierListenerDelegate(const CashierListenerDelegate&) = delete;
    CashierListenerDelegate& operator=(const CashierListenerDelegate&) = delete;
    virtual ~CashierListenerDelegate();

    // The payment page of a deposit; always a web address (http or https):
    // open it with openWebLink().
    virtual void depositInitiated(const QString& url, bool openInBrowser) = 0;
    virtual void phoneCodeResponseReceived(const JsonReader& message) = 0;
    // Not sent by the engine: it shows withdrawal results itself.
    virtual void withdrawalResponseReceived(const JsonReader& message) = 0;
};

} // namespace tessaly
