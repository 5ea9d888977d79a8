/*
 * Builds the one purchase helper over the engine's store and hands it out through the current
 * engine.
 */
#include "engine/account/PokerProducts.h"

#include "engine/account/UnavailableStore.h"
#include "engine/foundation/Engine.h"

namespace tessaly {

PokerProducts::PokerProducts(Engine& engine)
{
    Store* store = engine.find<Store>();
    // The fallback is given to the engine and not kept here, because the helper holds just a
    // reference to its store.
    if (!store)
        store = &engine.provide<Store>(std::make_unique<UnavailableStore>());
    helper_ = std::make_unique<IAPHelper>(productIdentifiers(), *store);
}

IAPHelper& PokerProducts::store()
{
    return *Engine::current().service<PokerProducts>().helper_;
}

QSet<QString> PokerProducts::productIdentifiers()
{
    return {hundreadThousand, oneMilion, threeHalfMilion, twentyMilion, eightyFiveMillion, oneHundreadFiftyFiveMilion};
}

} // namespace tessaly
