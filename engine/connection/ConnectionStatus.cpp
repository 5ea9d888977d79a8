/*
 * Checks raw state numbers and turns a state into display text in two steps: state to key, then
 * key to text through clean().
 */
#include "engine/connection/ConnectionStatus.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<ConnectionStatus> connectionStatusFrom(int raw)
{
    // The bounds are the first and last states, 0 and 8, so 9 gives nothing. A state added after
    // loggedin is refused until the upper bound names it.
    if (raw < static_cast<int>(ConnectionStatus::none) || raw > static_cast<int>(ConnectionStatus::loggedin))
        return std::nullopt;
    return static_cast<ConnectionStatus>(raw);
}

QString localisationKey(ConnectionStatus status)
{
    switch (status) {
    case ConnectionStatus::none: return QStringLiteral("LABEL.UNKNOWN");
    case ConnectionStatus::noInternet: return QStringLiteral("TITLE.NOINTERNET");
    case ConnectionStatus::disconnected: return QStringLiteral("LABEL.DISCONNECTED");
    case ConnectionStatus::connecting: return QStringLiteral("TITLE.CONNECTING");
    case ConnectionStatus::connected: return QStringLiteral("TITLE.CONNECTED");
    case ConnectionStatus::checkingIn: return QStringLiteral("TITLE.CHECKECKING");
    case ConnectionStatus::checkedIn: return QStringLiteral("TITLE.CHECKEDIN");
    case ConnectionStatus::loggingin: return QStringLiteral("TITLE.LOGGINGIN");
    case ConnectionStatus::loggedin: return QStringLiteral("TITLE.LOGGEDIN");
    }
    // Not reached for a named state; a value cast from outside the range gets an empty key, which
    // stringToShow hands to clean() unchecked.
    return {};
}

QString stringToShow(ConnectionStatus status)
{
    return clean(localisationKey(status));
}

} // namespace tessaly
