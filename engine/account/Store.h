#pragma once

#include "engine/account/StoreProduct.h"
#include "engine/account/StoreTransaction.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

// A platform store selling chip packages: product requests, a payment queue
// that reports transactions to its observers, and the application's receipt.
// The engine uses the one installed with Engine::provide<Store>(); without
// one it uses UnavailableStore.
class Store {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void paymentQueueUpdatedTransactions(const QList<StoreTransaction>& transactions) = 0;
    };

    // A product request under way; destroying it cancels it, and its
    // callbacks are then never called.
    class ProductsRequest {
    public:
        virtual ~ProductsRequest() = default;
    };
    struct ProductsCallbacks {
        std::function<void(const QList<StoreProduct>&)> didReceive;
        std::function<void(const QString& errorDescription)> didFail;
    };

    virtual ~Store() = default;

    virtual bool canMakePayments() const = 0;
    virtual std::unique_ptr<ProductsRequest> requestProducts(const QSet<QString>& productIdentifiers,
                                                             ProductsCallbacks callbacks) = 0;
    virtual void addPayment(const StoreProduct& product) = 0;
    virtual void restoreCompletedTransactions() = 0;
    virtual void finishTransaction(const StoreTransaction& transaction) = 0;
    virtual void addObserver(Observer* observer) = 0;
    virtual void removeObserver(Observer* observer) = 0;
    // The application's receipt; nothing when it cannot be read.
    virtual std::optional<QByteArray> receipt() const = 0;
};

} // namespace tessaly
