/*
 * Builders that let the lobby tests write a table as a JSON literal and a currency as a few
 * values.
 */
#pragma once

#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LobbyTable.h"

#include <QByteArray>

#include <memory>

namespace tessaly::testing {

inline JsonReader json(const char* text)
{
    // Text that fails to parse gives an empty reader, not a test failure, so a typo in a literal
    // shows up as a table with default fields.
    return JsonReader::parse(QByteArray(text)).value_or(JsonReader{});
}

inline LobbyTablePtr entry(const char* text)
{
    return std::make_shared<LobbyTable>(json(text));
}

// With the default multiplier, 50 minor units are 0.50.
inline Currency testCurrency(qint64 id, const char* code, qint64 multiplier = 100, qint64 decimals = 2)
{
    Currency currency;
    currency.id = id;
    currency.code = QString::fromLatin1(code);
    currency.name = currency.code;
    currency.symbol = QStringLiteral("$");
    currency.multiplier = multiplier;
    currency.decimalsVisible = decimals;
    return currency;
}

} // namespace tessaly::testing
