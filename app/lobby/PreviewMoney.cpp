/*
 * Picks the currency for a preview's amount and has AmountText write the units in it.
 */
#include "app/lobby/PreviewMoney.h"

#include "engine/foundation/AmountText.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"

namespace varnel {

// The entry's own currency wins. A null entry, or one that gives no currency, falls back to the
// skin's, which may be missing too; text() then returns an empty string.
std::optional<tessaly::Currency> PreviewMoney::currencyOf(const tessaly::LobbyTable* entry)
{
    if (entry)
        if (std::optional<tessaly::Currency> own = entry->currencyVal())
            return own;
    return tessaly::Skin::shared().currency();
}

QString PreviewMoney::text(const tessaly::LobbyTable* entry, qint64 units, bool showZero)
{
    const std::optional<tessaly::Currency> currency = currencyOf(entry);
    if (!currency)
        return {};
    return tessaly::AmountText::units(units, *currency, false, showZero);
}

} // namespace varnel
