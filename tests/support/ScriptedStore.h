#pragma once

#include "engine/account/Store.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <memory>

namespace tessaly::testing {

// A store whose answers the test gives: it keeps every product request until
// answerProducts() or failProducts(), records payments, restores and
// finished transactions, and reports the transactions the test scripts to
// its observers, as a platform store's queue would.
class ScriptedStore final : public Store {
public:
    struct PendingRequest {
        QSet<QString> productIdentifiers;
        ProductsCallbacks callbacks;
        std::shared_ptr<bool> alive;
        bool answered = false;
    };

    bool canMakePayments() const override { return paymentsAllowed; }
    std::unique_ptr<ProductsRequest> requestProducts(const QSet<QString>& productIdentifiers,
                                                     ProductsCallbacks callbacks) override;
    void addPayment(const StoreProduct& product) override { payments.append(product.productIdentifier); }
    void restoreCompletedTransactions() override { ++restoreRequests; }
    void finishTransaction(const StoreTransaction& transaction) override
    {
        finished.append(transaction.transactionIdentifier);
    }
    void addObserver(Observer* observer) override { observers.append(observer); }
    void removeObserver(Observer* observer) override { observers.removeAll(observer); }
    std::optional<QByteArray> receipt() const override { return receiptData; }

    // Answers request `index` (the latest by default) with the catalogue's
    // products it asked for; false when that request was cancelled.
    bool answerProducts(qsizetype index = -1);
    bool failProducts(const QString& error, qsizetype index = -1);
    void report(const QList<StoreTransaction>& transactions);
    int cancelledRequests() const;

    QList<StoreProduct> catalogue;
    bool paymentsAllowed = true;
    std::optional<QByteArray> receiptData;
    QList<PendingRequest> requests;
    QStringList payments;
    QStringList finished;
    int restoreRequests = 0;
    QList<Observer*> observers;
};

} // namespace tessaly::testing
