#include "engine/account/UnavailableStore.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"

#include <QObject>

namespace tessaly {

namespace {

// Cancelling drops the guard object, and with it the pending answer.
class PendingRequest final : public Store::ProductsRequest {
public:
    QObject guard;
};

} // namespace

std::unique_ptr<Store::ProductsRequest> UnavailableStore::requestProducts(const QSet<QString>& productIdentifiers,
                                                                          ProductsCallbacks callbacks)
{
    debugPrintPretty(this, QStringLiteral("No platform store on this system: none of %1 products is offered")
                               .arg(productIdentifiers.size()));
    auto request = std::make_unique<PendingRequest>();
    // Answer later, as a store does, so callers see the same order of events.
    Engine::current().scheduler().singleShot(0, &request->guard, [callbacks = std::move(callbacks)] {
        if (callbacks.didReceive)
            callbacks.didReceive({});
    });
    return request;
}

void UnavailableStore::addPayment(const StoreProduct& product)
{
    debugPrintPretty(this, QStringLiteral("No platform store on this system: cannot buy ") + product.productIdentifier);
}

void UnavailableStore::restoreCompletedTransactions()
{
    debugPrintPretty(this, QStringLiteral("No platform store on this system: nothing to restore"));
}

} // namespace tessaly
