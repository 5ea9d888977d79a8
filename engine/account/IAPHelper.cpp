/*
 * Runs purchases between a platform store, the saved settings and the web service. Product
 * requests go out with one pending handler, which is taken out of the object before it is called.
 * Payments and restores are only started here; their outcome arrives through
 * paymentQueueUpdatedTransactions, which records the package, finishes the transaction and, for a
 * new purchase, sends the receipt. The set of bought packages is kept in memory and mirrored as
 * settings flags, from which the constructor rebuilds it.
 */
#include "engine/account/IAPHelper.h"

#include "engine/account/UserManager.h"
#include "engine/connection/ReceiptService.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"

namespace tessaly {

IAPHelper::IAPHelper(QSet<QString> productIds, Store& store)
    : productIdentifiers_(std::move(productIds))
    , store_(store)
{
    // Just the ids on sale are looked up, so a flag saved for any other package is not loaded. The
    // set is filled before the observer is registered, so that transactions reported from then on
    // meet a complete set.
    const Settings& settings = Settings::shared();
    for (const QString& id : productIdentifiers_) {
        if (settings.boolOrFalse(id))
            purchased_.insert(id);
    }
    store_.addObserver(this);
}

IAPHelper::~IAPHelper()
{
    // The store was handed a bare pointer to this object and must drop it before the object goes.
    // This also means the store has to outlive the helper.
    store_.removeObserver(this);
}

void IAPHelper::requestProducts(ProductsRequestCompletionHandler completion)
{
    // The old request is destroyed first, which cancels it; otherwise its late answer could reach
    // the new handler. The new handler is stored before the store is asked, so an answer given
    // during the call still finds it.
    productsRequest_.reset();
    completion_ = std::move(completion);
    productsRequest_ = store_.requestProducts(
        productIdentifiers_,
        {[this](const QList<StoreProduct>& products) { productsReceived(products); },
         [this](const QString& error) { requestFailed(error); }});
}

void IAPHelper::productsReceived(const QList<StoreProduct>& products)
{
    // Cleared before the call: the handler may start a new request.
    auto completion = std::move(completion_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
    // test below and later answers rely on that.
    completion_ = nullptr;
    productsRequest_.reset();
    if (completion)
        completion(true, products);
}

void IAPHelper::requestFailed(const QString& errorDescription)
{
    debugPrintPretty(this, QStringLiteral("Failed to load list of products."));
    debugPrintPretty(this, QStringLiteral("Error: ") + errorDescription);
    // Same order as in productsReceived, so the handler may retry from inside its own call. It
    // gets no list at all, which differs from a successful but empty one.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    productsRequest_.reset();
    if (completion)
        completion(false, std::nullopt);
}

void IAPHelper::buyProduct(const StoreProduct& product)
{
    debugPrintPretty(this, QStringLiteral("Buying ") + product.productIdentifier + QStringLiteral("..."));
    store_.addPayment(product);
}

bool IAPHelper::isProductPurchased(const QString& productIdentifier) const
{
    return purchased_.contains(productIdentifier);
}

void IAPHelper::restorePurchases()
{
    store_.restoreCompletedTransactions();
}

void IAPHelper::paymentQueueUpdatedTransactions(const QList<StoreTransaction>& transactions)
{
    for (const StoreTransaction& transaction : transactions) {
        switch (transaction.state) {
        case StoreTransaction::State::purchased:
            debugPrintPretty(this, QStringLiteral("complete..."));
            // Recorded before it is finished: if the work stops in between, the open transaction
            // can be reported again. Such a repeat leaves the set and the flag as they are, but
            // posts iapNotif once more.
            recordPurchase(transaction.productIdentifier);
            store_.finishTransaction(transaction);
            submitReceipt();
            break;
        case StoreTransaction::State::failed:
            debugPrintPretty(this, QStringLiteral("[EVENT] - SKPaymentTransaction - FAILED"));
            // A payment the player cancelled (code 2) is logged as failed without an error text.
            // It is finished below like any other failure.
            if (transaction.error && transaction.error->code != StoreTransaction::Error::paymentCancelled) {
                debugPrintPretty(this, QStringLiteral("[EVENT] - SKPaymentTransaction - ERROR: ")
                                           + transaction.error->localizedDescription);
            }
            store_.finishTransaction(transaction);
            break;
        case StoreTransaction::State::restored:
            // Without the earlier purchase there is nothing to restore; the
            // transaction stays open for the store to report again.
            if (!transaction.originalProductIdentifier)
                break;
            debugPrintPretty(this, QStringLiteral("[EVENT] - SKPaymentTransaction - RESTORE: ")
                                       + *transaction.originalProductIdentifier);
            // Recorded under the id of the earlier purchase, not the one of this transaction. No
            // receipt is sent for a restore.
            recordPurchase(*transaction.originalProductIdentifier);
            store_.finishTransaction(transaction);
            break;
        case StoreTransaction::State::purchasing:
        // Not settled yet: nothing is recorded and the transaction is left open until the store
        // reports a further state.
        case StoreTransaction::State::deferred:
            break;
        case StoreTransaction::State::unknown:
            debugPrintPretty(this, QStringLiteral("updatedTransactions Unknown case"));
            break;
        }
    }
}

void IAPHelper::recordPurchase(const QString& productIdentifier)
{
    purchased_.insert(productIdentifier);
    Settings::shared().setValue(productIdentifier, true);
    // Posted last, so a listener that asks isProductPurchased already gets true.
    postNotification(NotificationNames::iapNotif, productIdentifier);
}

void IAPHelper::submitReceipt()
{
    const std::optional<QByteArray> receipt = store_.receipt();
    if (!receipt)
        return;
    const auto& user = UserManager::shared().currentUser();
    ReceiptService* service = Engine::current().find<ReceiptService>();
    // With both missing, the log names the missing login, since the user is tested first.
    if (!user || !service) {
        debugPrintPretty(this, user ? QStringLiteral("Receipt not submitted: no web-service client")
                                    : QStringLiteral("Receipt not submitted: nobody is logged in"));
        return;
    }
    // The web service answers, but the purchase is already recorded: nothing
    // waits for or acts on the reply.
    service->submitReceiptData({{QStringLiteral("username"), user->username},
                                {QStringLiteral("receiptBase64Data"), QString::fromLatin1(receipt->toBase64())}},
                               [](bool) {});
}

} // namespace tessaly
