#pragma once

#include "engine/account/Store.h"

namespace tessaly {

// The store of a machine without a platform store (every Linux desktop): it
// offers no products, takes no payments and says so in the log.
class UnavailableStore final : public Store {
public:
    bool canMakePayments() const override { return false; }
    std::unique_ptr<ProductsRequest> requestProducts(const QSet<QString>& productIdentifiers,
                                                     ProductsCallbacks callbacks) override;
    void addPayment(const StoreProduct& product) override;
    void restoreCompletedTransactions() override;
    void finishTransaction(const StoreTransaction&) override {}
    void addObserver(Observer*) override {}
    void removeObserver(Observer*) override {}
    std::optional<QByteArray> receipt() const override { return std::nullopt; }
};

} // namespace tessaly
