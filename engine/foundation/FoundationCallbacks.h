#pragma once

#include <QString>

#include <functional>

namespace tessaly {

// What the foundation tells or asks the layers above it. The foundation names
// nothing above itself: the Engine's wiring fills these in when it is made
// (dispatch/EngineWiring.cpp). An empty one does nothing.
struct FoundationCallbacks {
    // The skin's current currency changed: amounts worked out in the old one
    // are stale.
    std::function<void()> currencyChanged;
    // The server's list replaced the skin's currencies; `currencyId` is the
    // one chosen from it.
    std::function<void(qint64 currencyId)> currenciesReplaced;
    // How many decimals amounts in the current exchange currency show.
    std::function<int()> exchangeDecimals;
};

} // namespace tessaly
