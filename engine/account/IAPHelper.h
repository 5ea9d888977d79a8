#pragma once

#include "engine/account/Store.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

// Sells chip packages through the platform store: asks for the packages,
// buys and restores them, remembers each bought package in the saved
// settings (a flag under its identifier), announces it as iapNotif, and
// hands the store's receipt with the player's name to the web service.
class IAPHelper final : public Store::Observer {
public:
    using ProductsRequestCompletionHandler =
        std::function<void(bool success, const std::optional<QList<StoreProduct>>& products)>;

    IAPHelper(QSet<QString> productIds, Store& store);
    ~IAPHelper() override;
    IAPHelper(const IAPHelper&) = delete;
    IAPHelper& operator=(const IAPHelper&) = delete;

    // A new request cancels the one under way; its handler is dropped unheard.
    void requestProducts(ProductsRequestCompletionHandler completion);
    void buyProduct(const StoreProduct& product);
    bool isProductPurchased(const QString& productIdentifier) const;
    bool canMakePayments() const { return store_.canMakePayments(); }
    void restorePurchases();

    const QSet<QString>& productIdentifiers() const { return productIdentifiers_; }
    const QSet<QString>& purchasedProductIdentifiers() const { return purchased_; }

    void paymentQueueUpdatedTransactions(const QList<StoreTransaction>& transactions) override;

private:
    void productsReceived(const QList<StoreProduct>& products);
    void requestFailed(const QString& errorDescription);
    void recordPurchase(const QString& productIdentifier);
    void submitReceipt();

    const QSet<QString> productIdentifiers_;
    QSet<QString> purchased_;
    Store& store_;
    std::unique_ptr<Store::ProductsRequest> productsRequest_;
    ProductsRequestCompletionHandler completion_;
};

} // namespace tessaly
