/*
 * Translates the server's transaction numbers into kinds and the kinds into localised words.
 * Transaction uses both steps in turn for its description, and the first alone to recognise a
 * withdrawal. A new kind needs a case in each switch: without the first its number reads as
 * nothing, without the second its text is empty.
 */
#include "engine/account/TransactionType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<TransactionType> transactionTypeFromRawValue(qint64 raw)
{
    // The numbers have gaps, so each is listed: 6 to 59 and 65 to 68 give nothing, as do 0 and
    // anything above 71.
    switch (raw) {
    case 1: return TransactionType::Deposit;
    case 2: return TransactionType::Withdraw;
    case 4: return TransactionType::WithdrawCanceled;
    case 3: return TransactionType::Transfer;
    case 5: return TransactionType::TransferFrom;
    case 60: return TransactionType::GiftSignupBonus;
    case 61: return TransactionType::GiftDepositBonus;
    case 62: return TransactionType::GiftReferAFriendRegister;
    case 63: return TransactionType::GiftRakeBackBonus;
    case 64: return TransactionType::GiftReferAFriendReferrer;
    case 69: return TransactionType::GiftOther;
    case 70: return TransactionType::IncomePayout;
    case 71: return TransactionType::Rakeback;
    default: return std::nullopt;
    }
}

QString descriptionText(TransactionType type)
{
    switch (type) {
    case TransactionType::Deposit: return clean(QStringLiteral("LABEL.DEPOSIT"));
    case TransactionType::Withdraw: return clean(QStringLiteral("TEXT.WITHDRAW"));
    case TransactionType::WithdrawCanceled: return clean(QStringLiteral("LABEL.CANCELLEDOFAWITHDRAWAL"));
    case TransactionType::Transfer: return clean(QStringLiteral("LABEL.SENTMONEYTO"));
    case TransactionType::TransferFrom: return clean(QStringLiteral("LABEL.RECIEVEDMONEYFROM"));
    // The signup and the two refer-a-friend kinds use the same text keys as their GiftType
    // counterparts, so a changed translation shows in both places.
    case TransactionType::GiftSignupBonus: return clean(QStringLiteral("TEXT.GIFT.SIGNUP"));
    case TransactionType::GiftDepositBonus: return clean(QStringLiteral("LABEL.GIFTDEPOSITBONUS"));
    case TransactionType::GiftReferAFriendRegister: return clean(QStringLiteral("TEXT.GIFT.REFERRED"));
    case TransactionType::GiftRakeBackBonus: return clean(QStringLiteral("TEXT.GIFT.RAKEBACKBONUS"));
    case TransactionType::GiftReferAFriendReferrer: return clean(QStringLiteral("TEXT.GIFT.REFERRER"));
    case TransactionType::GiftOther: return clean(QStringLiteral("TEXT.GIFT.OTHER"));
    case TransactionType::IncomePayout: return clean(QStringLiteral("LABEL.INCOMERELEASE"));
    // This is the key GiftType::rakeBack uses; GiftRakeBackBonus above has a key of its own.
    case TransactionType::Rakeback: return clean(QStringLiteral("TEXT.GIFT.RAKEBACK"));
    }
    return QString();
}

} // namespace tessaly
