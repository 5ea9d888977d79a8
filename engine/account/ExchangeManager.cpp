/*
 * Keeps the known rates in a list, searched from the front by currency id, and multiplies amounts
 * by the rate found. Adding a known pair updates it where it stands, so a pair never appears twice
 * and keeps its place.
 */
#include "engine/account/ExchangeManager.h"

#include "engine/foundation/Engine.h"

#include <algorithm>

namespace tessaly {

ExchangeManager& ExchangeManager::shared()
{
    return Engine::current().service<ExchangeManager>();
}

void ExchangeManager::addRate(const ExchangeRate& rate)
{
    for (ExchangeRate& known : rates_) {
        if (known.fromValue == rate.fromValue && known.toValue == rate.toValue) {
            known.rate = rate.rate;
            return;
        }
    }
    rates_.append(rate);
}

std::optional<double> ExchangeManager::convertToExchangeRate(double value, qint64 currencyId) const
{
    // The target is ignored: with 1 to 2 at 0.5 added before 1 to 3 at 4, 10 of currency 1 gives
    // 5.
    const auto found = std::find_if(rates_.cbegin(), rates_.cend(),
        [&](const ExchangeRate& rate) { return rate.fromValue == currencyId; });
    if (found == rates_.cend())
        return std::nullopt;
    return value * found->rate;
}

std::optional<double> ExchangeManager::apply(double value, qint64 fromCurrency, qint64 toCurrency) const
{
    const auto found = std::find_if(rates_.cbegin(), rates_.cend(), [&](const ExchangeRate& rate) {
        return rate.fromValue == fromCurrency && rate.toValue == toCurrency;
    });
    if (found == rates_.cend())
        return std::nullopt;
    return value * found->rate;
}

} // namespace tessaly
