#pragma once

#include "engine/foundation/Currency.h"
#include "engine/foundation/SkinConfiguration.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

class Engine;

// The operator's configuration, read once from "skin-configuration.json" when
// the engine first asks for it, and the currency currently in use.
class Skin {
public:
    explicit Skin(Engine& engine);

    static Skin& shared();

    const SkinConfiguration& config() const { return config_; }
    SkinConfiguration& config() { return config_; }

    // The poker server's WebSocket address.
    QString url() const { return config_.sockerURL; }

    // Whether the ring, sit-and-go, tournament and spin-and-go lists of the
    // lobby are hidden, in that order.
    QList<bool> getLobbyList() const;


    const QList<Currency>& currencies() const { return config_.currencies; }
    // The first currency with this id; nothing when the list has none.
    std::optional<Currency> currencyWithID(qint64 id) const;

    qint64 pointExchangeRatePoints() const { return pointExchangeRatePoints_; }
    void setPointExchangeRatePoints(qint64 points) { pointExchangeRatePoints_ = points; }

    const std::optional<Currency>& currency() const { return currency_; }
    // Every write of a currency (the same one again included) remembers its id
    // and resets the currency manager to it.
    void setCurrency(std::optional<Currency> currency);

    // The currencies the server announced: stores them and makes the skin's
    // default currency current, or the first one when the skin names none of
    // them; for a logged-in player the lobby is reloaded in that currency.
    void updateCurrencies(const QList<Currency>& currencies);

private:
    SkinConfiguration config_;
    qint64 pointExchangeRatePoints_ = 0;
    std::optional<Currency> currency_;
};

} // namespace tessaly
