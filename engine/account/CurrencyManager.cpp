#include "engine/account/CurrencyManager.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Skin.h"

namespace tessaly {

CurrencyManager::CurrencyManager(Engine& engine)
{
    if (const auto& current = engine.service<Skin>().currency())
        currentExchangingCurrency_ = *current;
}

CurrencyManager& CurrencyManager::shared() { return Engine::current().service<CurrencyManager>(); }

void CurrencyManager::reset()
{
    currentRate_ = 1.0;
    if (const auto& current = Skin::shared().currency())
        currentExchangingCurrency_ = *current;
}

} // namespace tessaly
