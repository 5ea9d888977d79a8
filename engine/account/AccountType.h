#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// The kinds of account balance a balance message carries.
enum class AccountType {
    cash = 1,
    CashOnTable = 2,
    CashOnHold = 4,
    CashIncome = 8,
    CashToken = 22,
    PointsToUnlock = 512,
};

std::optional<AccountType> accountTypeFromRawValue(qint64 raw);

} // namespace tessaly
