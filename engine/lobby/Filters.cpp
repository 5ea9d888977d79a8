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
    if (!sections_) {
        QStringList currencies;
        for (const Currency& currency : Skin::shared().currencies()) {
            if (!currency.isTourney())
                currencies.append(currency.code);
        }
        sections_ = QList<Section>{
            {QStringLiteral("Currency"), currencies},
            {QStringLiteral("LABEL.STAKES"),
             {QStringLiteral("LABEL.MICRO"), QStringLiteral("LABEL.LOW"), QStringLiteral("LABEL.MEDIUM"),
              QStringLiteral("LABEL.HIGH"), QStringLiteral("LABEL.ANY")}},
            {QStringLiteral("LABEL.TABLEOPTIONS"), {QStringLiteral("LABEL.PRIVATE"), QStringLiteral("LABEL.PUBLIC")}},
            {QStringLiteral("LABEL.SPEED"),
             {QStringLiteral("LABEL.FAST"), QStringLiteral("LABEL.NORMAL"), QStringLiteral("LABEL.ANY")}},
            {QStringLiteral("LABEL.LIMIT"),
             {QStringLiteral("LABEL.NO"), QStringLiteral("BUTTON.POT"), QStringLiteral("LABEL.FIXED"),
              QStringLiteral("LABEL.ANY")}},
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
            const QString code = it.value().toString();
            const auto& currencies = skin.currencies();
            const auto chosen = std::find_if(currencies.begin(), currencies.end(),
                                             [&](const Currency& c) { return c.code == code; });
            if (chosen == currencies.end()) {
                debugPrintPretty(QStringLiteral("tessaly.Filters"),
                                 QStringLiteral("No skin currency has the code \"%1\"; the currency filter is not applied").arg(code));
                continue;
            }
            skin.setCurrency(skin.currencyWithID(chosen->id));
        } else if (key == PokerFilters::stakes || key == PokerFilters::speeds || key == PokerFilters::limits
                   || key == PokerFilters::variants) {
            object.insert(key, it.value());
        } else if (key == PokerFilters::privacy) {
            object.insert(QStringLiteral("ShowPrivate"), it.value().toString() == u"LABEL.PRIVATE"
                                                             ? QStringLiteral("true")
                                                             : QStringLiteral("false"));
        }
    }
    return object;
}

} // namespace tessaly
