#pragma once

#include "engine/account/Currency.h"

namespace tessaly {

class Engine;

// The currency amounts are shown in, and the exchange rate to it.
class CurrencyManager {
public:
    explicit CurrencyManager(Engine& engine);

    static CurrencyManager& shared();

    double currentRate() const { return currentRate_; }
    void setCurrentRate(double rate) { currentRate_ = rate; }

    const Currency& currentExchangingCurrency() const { return currentExchangingCurrency_; }
    void setCurrentExchangingCurrency(const Currency& currency) { currentExchangingCurrency_ = currency; }

    // Back to the skin's current currency at rate 1.
    void reset();

private:
    double currentRate_ = 1.0;
    Currency currentExchangingCurrency_;
};

} // namespace tessaly
