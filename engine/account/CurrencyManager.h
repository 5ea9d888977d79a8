#pragma once

#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"

#include <QString>

namespace tessaly {

class Engine;

// The currency amounts are shown in, and the exchange rate to it.
class CurrencyManager {
public:
    explicit CurrencyManager(Engine& engine);

    static CurrencyManager& shared();

    // The rate last received while the player shows amounts in the local
    // currency; 1 otherwise.
    double currentRate() const { return currentRate_; }
    void setCurrentRate(double rate) { currentRate_ = rate; }

    // The skin's current currency, or an empty one (no decimals) before the
    // server has sent its currency list.
    const Currency& currentExchangingCurrency() const { return currentExchangingCurrency_; }
    void setCurrentExchangingCurrency(const Currency& currency) { currentExchangingCurrency_ = currency; }

    // Back to the skin's current currency at rate 1; a logged-in player's
    // screens hear currencyChanged.
    void reset();

    // The whole "ExchangeRate" reply; only acts while the local-currency
    // setting is on.
    void handleMessage(const JsonReader& reply);

    // A value already in whole currency units, with " " and the symbol when
    // asked for.
    static QString showValueForFloat(double value, bool showCurrencyString, bool tournament, bool showZero,
                                     const Currency& fromCurrency);
    // A value in whole units of the currency being exchanged (nothing shown
    // for zero).
    QString clean(double value) const;

private:
    double currentRate_ = 1.0;
    Currency currentExchangingCurrency_;
};

} // namespace tessaly
