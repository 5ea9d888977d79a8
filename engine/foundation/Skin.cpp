#include "engine/foundation/Skin.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/FoundationCallbacks.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"

namespace tessaly {

namespace {

const QString kResourceName = QStringLiteral("skin-configuration.json");

void logLine(const QString& line) { debugPrintPretty(runtimeClassName(typeid(Skin)), line); }

// A missing or broken file gives the all-default configuration: the client
// then has no server address, which the connection reports.
JsonReader readSkinFile(const Engine& engine)
{
    const auto bytes = engine.resources().read(kResourceName);
    if (!bytes) {
        logLine(QStringLiteral("%1 not found, using defaults").arg(kResourceName));
        return {};
    }
    QString error;
    const auto json = JsonReader::parse(*bytes, &error);
    if (!json || !json->isObject()) {
        logLine(QStringLiteral("%1 is not a JSON object (%2), using defaults")
                    .arg(kResourceName, json ? QStringLiteral("top level is an array") : error));
        return {};
    }
    return *json;
}

} // namespace

Skin::Skin(Engine& engine) : config_(SkinConfiguration::fromJson(readSkinFile(engine))) {}

Skin& Skin::shared() { return Engine::current().service<Skin>(); }

QList<bool> Skin::getLobbyList() const
{
    return {config_.hideRing, config_.hideSNG, config_.hideTourneys, config_.hideSpinNGo};
}

std::optional<Currency> Skin::currencyWithID(qint64 id) const
{
    for (const Currency& currency : config_.currencies) {
        if (currency.id == id)
            return currency;
    }
    return std::nullopt;
}

void Skin::setCurrency(std::optional<Currency> currency)
{
    currency_ = std::move(currency);
    if (!currency_)
        return;
    Settings::shared().setDefaultCurrency(currency_->id);
    if (const auto& changed = Engine::current().service<FoundationCallbacks>().currencyChanged)
        changed();
    debugPrintPretty(this, QStringLiteral("[Debug]: Main Currency set to: ") + currency_->name);
}

void Skin::updateCurrencies(const QList<Currency>& currencies)
{
    config_.currencies = currencies;
    std::optional<Currency> chosen = Settings::shared().defaultCurrency();
    if (!chosen && !currencies.isEmpty())
        chosen = currencies.first();
    if (!chosen) {
        logLine(QStringLiteral("the server announced no currency; the current one is kept"));
        return;
    }
    setCurrency(chosen);
    if (const auto& replaced = Engine::current().service<FoundationCallbacks>().currenciesReplaced)
        replaced(chosen->code);
}

} // namespace tessaly
