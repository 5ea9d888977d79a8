/*
 * Reads one cashier row from JSON and turns its raw numbers into the texts shown for it. Status
 * and type stay as plain numbers in the row and are interpreted when a text is asked for, so an
 * unfamiliar value is kept and handled by each method's own fallback.
 */
#include "engine/account/Transaction.h"

#include "engine/account/TransactionType.h"
#include "engine/foundation/AmountText.h"
#include "engine/foundation/DateFormats.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/ServerTimestamp.h"
#include "engine/foundation/Skin.h"


#include <cmath>

namespace tessaly {

namespace {

// Amounts are whole server units; a fractional or out-of-range number is
// cut toward zero or read as 0 rather than rounded through a 32-bit float.
qint64 serverUnits(const JsonReader& value)
{
    // Whole numbers are taken first because a double holds integers exactly just up to 2^53.
    if (const auto whole = value.toOptionalInt())
        return *whole;
    const double number = value.toDouble();
    // 12.7 gives 12 and -12.7 gives -12. The bound lies a little below 2^63, since converting a
    // double outside the 64-bit range is undefined.
    return std::isfinite(number) && std::fabs(number) < 9.2e18 ? qint64(number) : 0;
}

} // namespace

Transaction::Transaction(const JsonReader& json)
    : date(ServerTimestamp::parseMilliseconds(json["Date"].toText()))
    , deposit(json["Deposit"].toBool())
    , amount(serverUnits(json["Amount"]))
    , currency(json["Currency"].toInt())
    , status(json["Status"].toInt())
    , type(json["Type"].toInt())
    , extraInfo(json["ExtraInfo"].toText())
{
}

bool Transaction::isPendingWithdrawal() const
{
    // Both conditions count: a pending deposit (status 2, type 1) does not qualify, nor does a
    // completed withdrawal (status 1, type 2).
    return isPending() && transactionTypeFromRawValue(type) == TransactionType::Withdraw;
}

QString Transaction::descriptionText() const
{
    const auto kind = transactionTypeFromRawValue(type);
    return (kind ? tessaly::descriptionText(*kind) : QString()) + u' ' + extraInfo;
}

QString Transaction::getDateString() const
{
    if (!date)
        return clean(QStringLiteral("TEXT.INVALIDDATE"));
    return DateFormats::dateAndTime(*date);
}

QString Transaction::getMoney() const
{
    const Skin& skin = Skin::shared();
    const auto found = skin.currencyWithID(currency);
    if (!found)
        return QString();
    QString text = AmountText::units(amount, *found, found->isTourney(), false);
    if (!skin.config().hideCurrency)
        text += AmountText::symbolSuffix(*found);
    return text;
}

QString Transaction::getStatus() const
{
    // The 2 here must agree with isPending, which tests the same number.
    switch (status) {
    case 1: return clean(QStringLiteral("LABEL.COMPLETE"));
    case 2: return clean(QStringLiteral("LABEL.PENDING"));
    case 3: return clean(QStringLiteral("BUTTON.CANCELLED"));
    default: return clean(QStringLiteral("LABEL.NOTDEFINED"));
    }
}

} // namespace tessaly
