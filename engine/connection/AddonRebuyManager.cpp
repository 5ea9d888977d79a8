#include "engine/connection/AddonRebuyManager.h"

#include <algorithm>

namespace tessaly {

namespace {

// A record read from a message always has a table id; one made in code may
// not, and then it belongs to table 0 like a message without "IdTable".
bool ofTable(const ServerMsg& offer, qint64 tableID)
{
    return offer.IdTable.value_or(0) == tableID;
}

} // namespace

void AddonRebuyManager::addAddonObject(const ServerMsg& offer)
{
    addonObjects_.append(offer);
}

std::optional<ServerMsg> AddonRebuyManager::getForTableID(qint64 tableID) const
{
    const auto it = std::find_if(addonObjects_.cbegin(), addonObjects_.cend(),
                                 [tableID](const ServerMsg& offer) { return ofTable(offer, tableID); });
    if (it == addonObjects_.cend())
        return std::nullopt;
    return *it;
}

void AddonRebuyManager::removeAddonObjectForTableID(qint64 tableID)
{
    const auto it = std::find_if(addonObjects_.begin(), addonObjects_.end(),
                                 [tableID](const ServerMsg& offer) { return ofTable(offer, tableID); });
    if (it != addonObjects_.end())
        addonObjects_.erase(it);
}

QStringList AddonRebuyManager::loginState() const
{
    QStringList kept;
    for (const ServerMsg& offer : addonObjects_)
        kept << QStringLiteral("add-on offer at %1").arg(offer.IdTable.value_or(-1));
    return kept;
}

void AddonRebuyManager::removeAll()
{
    addonObjects_.clear();
}

} // namespace tessaly
