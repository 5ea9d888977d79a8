/*
 * Keeps product requests until a test answers or fails them, and passes scripted transactions to
 * observers. The caller's handle and the kept record share one flag; destroying the handle clears
 * it, and from then on neither callback is run. Answering leaves the record in the list, so later
 * indexes do not shift.
 */
#include "tests/support/ScriptedStore.h"

namespace tessaly::testing {

namespace {

class Handle final : public Store::ProductsRequest {
public:
    explicit Handle(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    ~Handle() override { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
};

} // namespace

std::unique_ptr<Store::ProductsRequest> ScriptedStore::requestProducts(const QSet<QString>& productIdentifiers,
                                                                       ProductsCallbacks callbacks)
{
    auto alive = std::make_shared<bool>(true);
    requests.append({productIdentifiers, std::move(callbacks), alive});
    return std::make_unique<Handle>(alive);
}

bool ScriptedStore::answerProducts(qsizetype index)
{
    PendingRequest& pending = requests[index < 0 ? requests.size() - 1 : index];
    if (!*pending.alive)
        return false;
    // Set before the callback, which may destroy the handle; the request then still doesn't count
    // as cancelled.
    pending.answered = true;
    // Copied because the callback may request products again, and that append can reallocate the
    // list and leave the reference dangling.
    const PendingRequest request = pending;
    QList<StoreProduct> products;
    for (const StoreProduct& product : catalogue) {
        if (request.productIdentifiers.contains(product.productIdentifier))
            products.append(product);
    }
    request.callbacks.didReceive(products);
    return true;
}

bool ScriptedStore::failProducts(const QString& error, qsizetype index)
{
    PendingRequest& pending = requests[index < 0 ? requests.size() - 1 : index];
    if (!*pending.alive)
        return false;
    pending.answered = true;
    const PendingRequest request = pending;
    request.callbacks.didFail(error);
    return true;
}

void ScriptedStore::report(const QList<StoreTransaction>& transactions)
{
    // Iterates over a copy, so observers may add or remove themselves while being called.
    for (Observer* observer : QList<Observer*>(observers))
        observer->paymentQueueUpdatedTransactions(transactions);
}

int ScriptedStore::cancelledRequests() const
{
    int count = 0;
    // One waiting, one answered and one dropped unanswered give 1.
    for (const PendingRequest& request : requests)
        count += (*request.alive || request.answered) ? 0 : 1;
    return count;
}

} // namespace tessaly::testing
