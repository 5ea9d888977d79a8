/*
 * Loads the operator's configuration from the engine's resources and keeps the currency in use.
 * The constructor parses the bytes into a SkinConfiguration, then goes back to the same raw text
 * to put the sign-up choices in their written order. Later updateCurrencies replaces the currency
 * list, picks one and passes it to setCurrency, which saves its id and runs the change callback.
 * Both work through the current engine's services.
 */
#include "engine/foundation/Skin.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/FoundationCallbacks.h"
#include "engine/foundation/JsonKeyOrder.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"

#include <QLoggingCategory>

#include <algorithm>

namespace tessaly {

namespace {

const QString kResourceName = QStringLiteral("skin-configuration.json");

// Debug lines of the skin holder, off unless switched on
// (QT_LOGGING_RULES="tessaly.skin.debug=true").
Q_LOGGING_CATEGORY(skinLog, "tessaly.skin", QtInfoMsg)

void logLine(const QString& line) { debugPrintPretty(runtimeClassName(typeid(Skin)), line); }

// A missing or broken file gives the all-default configuration: the client
// then has no server address, which the connection reports.
std::optional<QByteArray> readSkinBytes(const Engine& engine)
{
    auto bytes = engine.resources().read(kResourceName);
    if (!bytes)
        logLine(QStringLiteral("%1 not found, using defaults").arg(kResourceName));
    return bytes;
}

// Absent bytes, text that does not parse and a top level other than an object all end in an empty
// reader, so the constructor needs no error path.
JsonReader readSkinFile(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {};
    QString error;
    const auto json = JsonReader::parse(*bytes, &error);
    if (!json || !json->isObject()) {
        logLine(QStringLiteral("%1 is not a JSON object (%2), using defaults")
                    .arg(kResourceName, json ? QStringLiteral("top level is an array") : error));
        return {};
    }
    return *json;
}

// The sign-up lists show their choices in the order the operator wrote them.
void orderSubfields(QList<SkinRegisterField>& fields, const QByteArray& text)
{
    const QList<QStringList> written = JsonKeyOrder::objectsNamed(text, u"subfields");
    for (SkinRegisterField& field : fields) {
        if (!field.subfields)
            continue;
        QStringList keys;
        for (const auto& choice : *field.subfields)
            keys.append(choice.first);
        // The list comes in by value because it is sorted here; the written order must survive for
        // the loop below. Written b, a, b becomes a, b and so matches the keys a, b.
        const auto sameKeys = [&keys](QStringList order) {
            order.removeDuplicates();
            std::sort(order.begin(), order.end());
            return order == keys;
        };
        // Fields are matched by their set of keys, not by position: reading skips unusable
        // entries, so positions in the text and in the list can differ. A field without a match
        // keeps the order it has.
        const auto match = std::find_if(written.begin(), written.end(), sameKeys);
        if (match == written.end())
            continue;
        QList<QPair<QString, QString>> ordered;
        for (const QString& key : *match) {
            const auto choice = std::find_if(field.subfields->begin(), field.subfields->end(),
                                             [&key](const auto& c) { return c.first == key; });
            // The matched list still holds repeated keys, so a choice already taken is passed
            // over: b, a, b gives b, a.
            if (choice != field.subfields->end() && !ordered.contains(*choice))
                ordered.append(*choice);
        }
        field.subfields = ordered;
    }
}

} // namespace

Skin::Skin(Engine& engine)
{
    const std::optional<QByteArray> bytes = readSkinBytes(engine);
    config_ = SkinConfiguration::fromJson(readSkinFile(bytes));
    if (bytes)
        orderSubfields(config_.registerFields, *bytes);
}


Skin& Skin::shared() { return Engine::current().service<Skin>(); }

QList<bool> Skin::getLobbyList() const
{
    return {config_.hideRing, config_.hideSNG, config_.hideTourneys, config_.hideSpinNGo};
}

// Returns a copy, which stays valid after updateCurrencies replaces the list.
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
    // Stored before anything is called, so a callback that asks for currency() gets the new one.
    // Passing nothing clears the currency and stops there: the saved id stays and no callback
    // runs.
    currency_ = std::move(currency);
    if (!currency_)
        return;
    Settings::shared().setDefaultCurrency(currency_->id);
    if (const auto& changed = Engine::current().service<FoundationCallbacks>().currencyChanged)
        changed();
    if (skinLog().isDebugEnabled())
        debugPrintPretty(this, QStringLiteral("[Debug]: Main Currency set to: ") + currency_->name);
}

void Skin::updateCurrencies(const QList<Currency>& currencies)
{
    // The list must be replaced first, since the default currency is looked up in it.
    config_.currencies = currencies;
    std::optional<Currency> chosen = Settings::shared().defaultCurrency();
    if (!chosen && !currencies.isEmpty())
        chosen = currencies.first();
    // Reached only with an empty list. The stored list is then empty too, while currency() still
    // gives the earlier one.
    if (!chosen) {
        logLine(QStringLiteral("the server announced no currency; the current one is kept"));
        return;
    }
    setCurrency(chosen);
    // Runs after setCurrency, so currencyChanged has already been called when this callback gets
    // the id.
    if (const auto& replaced = Engine::current().service<FoundationCallbacks>().currenciesReplaced)
        replaced(chosen->id);
}

} // namespace tessaly
