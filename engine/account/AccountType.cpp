/*
 * Maps a raw number to an account type by an explicit switch instead of a cast, so an unlisted
 * number such as 3 yields nothing.
 */
#include "engine/account/AccountType.h"

namespace tessaly {

std::optional<AccountType> accountTypeFromRawValue(qint64 raw)
{
    switch (raw) {
    case 1: return AccountType::cash;
    case 2: return AccountType::CashOnTable;
    case 4: return AccountType::CashOnHold;
    case 8: return AccountType::CashIncome;
    case 22: return AccountType::CashToken;
    case 512: return AccountType::PointsToUnlock;
    default: return std::nullopt;
    }
}

} // namespace tessaly
