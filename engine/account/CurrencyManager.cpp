#include "engine/account/CurrencyManager.h"

#include "engine/account/AmountText.h"
#include "engine/account/UserManager.h"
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
    if (const auto& current = Skin::shared().currency())
        currentExchangingCurrency_ = *current;
    if (UserManager::shared().isLoggedIn())
        postNotification(NotificationNames::currencyChanged);
}

void CurrencyManager::handleMessage(const JsonReader& reply)
{
    if (!Settings::shared().isUsingLocalCurreny())
        return;
    // A reply without a usable rate sets 0, as the server asked for.
    currentRate_ = reply["ExchangeRate"]["Rate"].toOptionalDouble().value_or(0.0);
    postNotification(NotificationNames::currencyChanged);
}

QString CurrencyManager::showValueForFloat(double value, bool showCurrencyString, bool tournament, bool showZero,
                                           const Currency& fromCurrency)
{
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
