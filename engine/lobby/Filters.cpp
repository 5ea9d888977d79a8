/*
 * Supplies the choices of the lobby's filter drop-downs and turns the picked ones into the
 * request's filter object. allFilters builds its sections once and keeps them, while
 * createFilterObject starts from what PokerFilters has ready and uses no state of this class. A
 * currency choice takes a separate path: it changes the shared Skin rather than the returned
 * object.
 */
#include "engine/lobby/Filters.h"

#include "engine/foundation/Currency.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/PokerFilters.h"

namespace tessaly {

Filters::Filters(Engine&) {}

Filters& Filters::shared()
{
    return Engine::current().service<Filters>();
}

const QList<Filters::Section>& Filters::allFilters()
{
    // Built on the first call and kept, so currencies the skin gains later do not appear. The
    // returned reference points into this cache and lives as long as the service.
    if (!sections_) {
        QList<Option> currencies;
        for (const Currency& currency : Skin::shared().currencies()) {
            if (!currency.isTourney())
                currencies.append({currency.name, QString::number(currency.id)});
        }
        // Text keys serve as both text and value, so the comparison with LABEL.PRIVATE in
        // createFilterObject relies on these exact spellings.
        const auto keys = [](std::initializer_list<const char*> texts) {
            QList<Option> options;
            for (const char* text : texts)
                options.append({QString::fromLatin1(text), QString::fromLatin1(text)});
            return options;
        };
        sections_ = QList<Section>{
            {QStringLiteral("Currency"), currencies},
            {QStringLiteral("LABEL.STAKES"), keys({"LABEL.MICRO", "LABEL.LOW", "LABEL.MEDIUM", "LABEL.HIGH", "LABEL.ANY"})},
            {QStringLiteral("LABEL.TABLEOPTIONS"), keys({"LABEL.PRIVATE", "LABEL.PUBLIC"})},
            {QStringLiteral("LABEL.SPEED"), keys({"LABEL.FAST", "LABEL.NORMAL", "LABEL.ANY"})},
            {QStringLiteral("LABEL.LIMIT"), keys({"LABEL.NO", "BUTTON.POT", "LABEL.FIXED", "LABEL.ANY"})},
        };
    }
    return *sections_;
}

std::optional<QVariantMap> Filters::createFilterObject()
{
    const QVariantMap ready = PokerFilters::shared().getServerReadyFilters();
    if (ready.isEmpty())
        return std::nullopt;

    QVariantMap object;
    for (auto it = ready.cbegin(); it != ready.cend(); ++it) {
        const QString& key = it.key();
        if (key == PokerFilters::currency) {
            Skin& skin = Skin::shared();
            bool ok = false;
            // The stored value is the id as text, as allFilters wrote it; text that is not a
            // number clears ok and is treated like an unknown id.
            const qint64 id = it.value().toString().toLongLong(&ok);
            std::optional<Currency> chosen = ok ? skin.currencyWithID(id) : std::nullopt;
            if (!chosen) {
                debugPrintPretty(QStringLiteral("tessaly.Filters"),
                                 QStringLiteral("No skin currency has the id \"%1\"; the currency filter is not applied")
                                     .arg(it.value().toString()));
                // The skin keeps its present currency, and the remaining filters are still
                // processed.
                continue;
            }
            // A side effect on shared state: merely building the filter object switches the skin's
            // currency.
            skin.setCurrency(std::move(chosen));
        } else if (key == PokerFilters::stakes || key == PokerFilters::speeds || key == PokerFilters::limits
                   || key == PokerFilters::variants) {
            object.insert(key, it.value());
        } else if (key == PokerFilters::privacy) {
            // Sent as the text "true" or "false", not as a boolean; a value other than
            // LABEL.PRIVATE gives "false".
            object.insert(QStringLiteral("ShowPrivate"), it.value().toString() == u"LABEL.PRIVATE"
                                                             ? QStringLiteral("true")
                                                             : QStringLiteral("false"));
        }
    }
    // May be an empty map, for instance when a currency was the sole choice; nullopt is returned
    // just when PokerFilters had nothing ready.
    return object;
}

} // namespace tessaly
