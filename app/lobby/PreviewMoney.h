#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {
class LobbyTable;
struct Currency;
}

namespace varnel {

// Amounts of the lobby's previews: counted in the entry's own currency, or
// the current one when the skin does not list the entry's.
class PreviewMoney {
public:
    static std::optional<tessaly::Currency> currencyOf(const tessaly::LobbyTable* entry);
    // Empty when no currency is known; zero is "0" only with showZero.
    static QString text(const tessaly::LobbyTable* entry, qint64 units, bool showZero);
};

} // namespace varnel
