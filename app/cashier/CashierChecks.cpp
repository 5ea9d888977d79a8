/*
 * Reads typed amounts and refuses requests that could not go out as 64-bit server units.
 * Withdrawals and deposits read the amount through formAmount, transfers through the stricter
 * transferUnits. The failure functions stop at the first problem, so the order of their tests
 * decides which message the player sees. No state is kept between calls.
 */
#include "app/cashier/CashierChecks.h"

#include "engine/foundation/LocalizationKeys.h"

#include <cmath>

namespace varnel::CashierChecks {

namespace {

using Keys = tessaly::LocalizationKeys;

constexpr qint64 depositCap = 10'000'000;
constexpr qint64 depositCapMultiplier = 1000;

// qMulOverflow reports an overflow instead of wrapping, so a huge amount cannot turn into a small
// or negative one.
bool fitsServerUnits(qint64 amount, qint64 multiplier)
{
    qint64 units = 0;
    return !qMulOverflow(amount, multiplier, &units);
}

} // namespace

std::optional<qint64> formAmount(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double number = locale.toDouble(text.trimmed(), &ok);
    // A locale's number format can yield infinity or NaN, which must not reach the integer
    // conversion.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Cut before the range test, so "0.9" becomes 0 and is refused.
    const double whole = std::trunc(number);
    // 2^63 is the first double a qint64 cannot hold.
    if (whole < 1 || whole >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(whole);
}

std::optional<qint64> transferUnits(const QString& text, qint64 multiplier)
{
    QStringView digits(text);
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    // toLongLong alone would also take a minus sign and surrounding spaces.
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok, 10);
    qint64 units = 0;
    // The last test refuses a multiplier of zero, which is what the cashier passes when no
    // currency is set.
    if (!ok || amount < 1 || qMulOverflow(amount, multiplier, &units) || units < 1)
        return std::nullopt;
    return units;
}

std::optional<QString> missingField(const QList<tessaly::GatewayFieldItem>& fields,
                                    const QHash<QString, QString>& entries)
{
    for (const tessaly::GatewayFieldItem& field : fields) {
        if (!field.required || field.isAmountField)
            continue;
        if (entries.value(field.fieldName).isEmpty())
            return tessaly::current(field.hint).value + QStringLiteral(" is mandatory.");
    }
    return std::nullopt;
}

std::optional<QString> withdrawFailure(const QString& amountText, qint64 availableHundredths, qint64 multiplier,
                                       const QList<tessaly::GatewayFieldItem>& fields,
                                       const QHash<QString, QString>& entries, const QLocale& locale)
{
    const std::optional<qint64> amount = formAmount(amountText, locale);
    if (!amount || !fitsServerUnits(*amount, multiplier))
        return Keys::pleaseInputWithdrawalAmount();
    // With 1299 hundredths available the division gives 12, so 12 passes and 13 does not.
    if (availableHundredths / 100 < *amount)
        return Keys::notEnoughFunds();
    return missingField(fields, entries);
}

std::optional<QString> depositFailure(const QString& amountText, qint64 multiplier, const QLocale& locale)
{
    const std::optional<qint64> amount = formAmount(amountText, locale);
    if (!amount)
        return Keys::depositAmountTooSmall();
    // Both limits are exclusive: 10,000,000 passes at any multiplier that does not overflow, and
    // 10,000,001 is refused from multiplier 1001 on.
    if ((*amount > depositCap && multiplier > depositCapMultiplier) || !fitsServerUnits(*amount, multiplier))
        return Keys::amountToBig();
    return std::nullopt;
}

std::optional<QString> transferFailure(const QString& amountText, const QString& playerName, qint64 multiplier)
{
    if (!transferUnits(amountText, multiplier))
        return Keys::inputTransferAmount();
    if (playerName.trimmed().isEmpty())
        return Keys::usernameEmpty();
    return std::nullopt;
}

} // namespace varnel::CashierChecks
