#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The kinds of money movement of the cashier history.
enum class TransactionType {
    Deposit = 1,
    Withdraw = 2,
    WithdrawCanceled = 4,
    Transfer = 3,
    TransferFrom = 5,
    GiftSignupBonus = 60,
    GiftDepositBonus = 61,
    GiftReferAFriendRegister = 62,
    GiftRakeBackBonus = 63,
    GiftReferAFriendReferrer = 64,
    GiftOther = 69,
    IncomePayout = 70,
    Rakeback = 71,
};

std::optional<TransactionType> transactionTypeFromRawValue(qint64 raw);
// The words a history row starts with, in the language of the texts shown.
QString descriptionText(TransactionType type);

} // namespace tessaly
