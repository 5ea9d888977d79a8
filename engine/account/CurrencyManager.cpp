/*
 * Holds the display currency with its exchange rate and formats amounts through AmountText. The
 * currency starts as the skin's; a rate reply replaces only the rate, while a reset goes back to
 * the skin's currency and rate 1. Both store their values before posting currencyChanged, so a
 * listener that reads them back gets the new ones.
 */
#include "engine/account/CurrencyManager.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

namespace tessaly {

CurrencyManager::CurrencyManager(Engine& engine)
{
    if (const auto& current = engine.service<Skin>().currency())
        currentExchangingCurrency_ = *current;
}

CurrencyManager& CurrencyManager::shared()
{
    return Engine::current().service<CurrencyManager>();
}

void CurrencyManager::reset()
{
    currentRate_ = 1.0;
    // Without a skin currency the previous one stays, although the rate is already back at 1.
    if (const auto& current = Skin::shared().currency())
        currentExchangingCurrency_ = *current;
    if (UserManager::shared().isLoggedIn())
        postNotification(NotificationNames::currencyChanged);
}

void CurrencyManager::handleMessage(const JsonReader& reply)
{
    if (!Settings::shared().isUsingLocalCurreny())
        return;
    // A reply without a numeric rate sets 0: the screens then show no
    // converted amount rather than one at a stale rate.
    const JsonReader rate = reply["ExchangeRate"]["Rate"];
    currentRate_ = rate.isNumber() ? rate.toDouble() : 0.0;
    postNotification(NotificationNames::currencyChanged);
}

QString CurrencyManager::showValueForFloat(double value, bool showCurrencyString, bool tournament, bool showZero,
                                           const Currency& fromCurrency)
{
    // The current rate plays no part in this static method, so a value that needs converting must
    // be converted before the call.
    QString text = AmountText::withComma(value, showZero, tournament, fromCurrency);
    if (showCurrencyString)
        text += AmountText::symbolSuffix(fromCurrency);
    return text;
}

QString CurrencyManager::clean(double value) const
{
    return AmountText::withComma(value, false, false, currentExchangingCurrency_);
}

} // namespace tessaly
