#pragma once

#include "engine/account/ExchangeRate.h"

#include <QList>

#include <optional>

namespace tessaly {

// The exchange rates the server has announced, one per currency pair.
class ExchangeManager {
public:
    static ExchangeManager& shared();

    const QList<ExchangeRate>& rates() const { return rates_; }
    // A pair already known takes the new rate in place: pricing with the
    // first rate ever received would use a stale one.
    void addRate(const ExchangeRate& rate);

    // The value times the first rate from that currency; nothing when none.
    std::optional<double> convertToExchangeRate(double value, qint64 currencyId) const;
    // The value times the rate of that pair; nothing when none.
    std::optional<double> apply(double value, qint64 fromCurrency, qint64 toCurrency) const;

private:
    QList<ExchangeRate> rates_;
};

} // namespace tessaly
