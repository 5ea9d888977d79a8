#pragma once

#include "engine/account/GatewayFieldItem.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace varnel {

// The checks the cashier's forms run before anything is sent. Each returns
// the message of the first check that fails, or nothing when the request may
// go. Amounts are typed in whole units of the current currency and leave as
// server units (whole units × multiplier), so every product is checked.
namespace CashierChecks {

// A form amount read in the player's locale and cut toward zero to whole
// units ("12.9" is 12). Nothing for text that is no number, for zero or
// less, and for a value beyond 64 bits.
std::optional<qint64> formAmount(const QString& text, const QLocale& locale = QLocale());

// A transfer amount: base-10 digits only, with an optional plus sign, more
// than zero, whose product with multiplier fits 64 bits. The server units to
// send, or nothing.
std::optional<qint64> transferUnits(const QString& text, qint64 multiplier);

// "<hint> is mandatory." for the first required field (not the amount) that
// has no text in entries: never filled, emptied again, or a value list never
// picked from.
std::optional<QString> missingField(const QList<tessaly::GatewayFieldItem>& fields,
                                    const QHash<QString, QString>& entries);

// A withdrawal: the amount, then the whole available balance (hundredths cut
// to whole units; equal passes), then the required fields.
std::optional<QString> withdrawFailure(const QString& amountText, qint64 availableHundredths, qint64 multiplier,
                                       const QList<tessaly::GatewayFieldItem>& fields,
                                       const QHash<QString, QString>& entries,
                                       const QLocale& locale = QLocale());

// A deposit: the amount, then the cap of 10,000,000 units for currencies
// whose multiplier is over 1000 (and any amount whose server units overflow).
std::optional<QString> depositFailure(const QString& amountText, qint64 multiplier,
                                      const QLocale& locale = QLocale());

// A transfer: the amount (the transfer-amount message), then a name that is
// not blank.
std::optional<QString> transferFailure(const QString& amountText, const QString& playerName, qint64 multiplier);

} // namespace CashierChecks

} // namespace varnel
