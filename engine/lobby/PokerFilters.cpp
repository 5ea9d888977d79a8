/*
 * Keeps the chosen lobby filters as texts by name and asks the server for a fresh list when a
 * choice is pushed. The choice is stored first, then reloadLobbyList empties the shown list, posts
 * reloadFilters and sends the request for the selected model. Changing the model or ending the
 * login drops the choices and posts the notification without a request. getServerReadyFilters
 * translates the texts on demand and leaves the stored choices as they are.
 */
#include "engine/lobby/PokerFilters.h"

#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/Filters.h"
#include "engine/lobby/LobbyFilterCodes.h"
#include "engine/lobby/LobbyList.h"

namespace tessaly {

namespace {

// "Any" is recognised by its English text, whatever the player's language.
bool meansAny(const QString& option)
{
    return forceEnglish(option) == u"Any";
}

// Wraps a code as a one-element list holding a 64-bit integer: 3 becomes [3].
QVariantList code(int value)
{
    return QVariantList{qint64(value)};
}

} // namespace

PokerFilters::PokerFilters(Engine&)
{
    const qint64 field = Skin::shared().config().defaultLobbyField;
    // The configured tab may be one the skin does not show; the model found instead is kept and
    // the difference logged.
    selectedGameModel_ = firstLobbyGameModel(field, Skin::shared().getLobbyList());
    if (rawValue(selectedGameModel_) != field)
        debugPrintPretty(this, QStringLiteral("The skin's first lobby tab %1 is no tab it shows; tab %2 shown")
                                   .arg(field)
                                   .arg(rawValue(selectedGameModel_)));
}

void PokerFilters::endLogin()
{
    // With no choices stored nothing would change, so the lobby is not notified.
    if (allFilters_.isEmpty())
        return;
    clearFilters();
    postNotification(NotificationNames::reloadFilters);
}

QStringList PokerFilters::loginState() const
{
    QStringList kept;
    for (auto it = allFilters_.cbegin(); it != allFilters_.cend(); ++it)
        kept << QStringLiteral("filter %1").arg(it.key());
    return kept;
}

PokerFilters& PokerFilters::shared()
{
    return Engine::current().service<PokerFilters>();
}

void PokerFilters::setSelectedGameModel(LobbyGameModel model)
{
    allFilters_.clear();
    postNotification(NotificationNames::reloadFilters);
    selectedGameModel_ = model;
}

void PokerFilters::pushFilter(const QString& filterName, const QString& filterValue)
{
    // insert replaces an earlier choice of the same name, so each filter holds one option at a
    // time.
    allFilters_.insert(filterName, filterValue);
    reloadLobbyList();
}

void PokerFilters::currenciesUpdated(qint64 currencyId)
{
    allFilters_.insert(currency, QString::number(currencyId));
    reloadLobbyList();
}

void PokerFilters::reloadLobbyList()
{
    LobbyList::shared().clear();
    postNotification(NotificationNames::reloadFilters);
    Socket::shared().getLobbyTables(Filters::createFilterObject(), serverGetValue(selectedGameModel_));
}

QVariantMap PokerFilters::getServerReadyFilters() const
{
    QVariantMap ready;
    for (auto it = allFilters_.cbegin(); it != allFilters_.cend(); ++it) {
        const QString& name = it.key();
        const QString& option = it.value();
        if (name == limits) {
            if (!meansAny(option))
                ready.insert(name, code(rawValue(limitTypeFilterFromString(option))));
        } else if (name == stakes) {
            if (meansAny(option))
                continue;
            // An option without a code is logged and left out, while the other filters are still
            // returned.
            if (const auto stake = stakeTypeFilterFromString(option))
                ready.insert(name, code(rawValue(*stake)));
            else
                debugPrintPretty(this, QStringLiteral("Stakes option \"%1\" has no code; not sent").arg(option));
        } else if (name == speeds) {
            if (!meansAny(option))
                ready.insert(name, code(rawValue(speedTypeFilterFromString(option))));
        } else if (name == variants) {
            // Stored in the base language by the lobby; "All" asks for no variant.
            if (option != clean(QStringLiteral("LABEL.ALL")) && option != forceEnglish(QStringLiteral("LABEL.ALL")))
                ready.insert(name, code(rawValue(variant2FromStringName(option))));
        } else {
            // Names not tested above, the currency id among them, pass through as their stored
            // text.
            ready.insert(name, option);
        }
    }
    return ready;
}

} // namespace tessaly
