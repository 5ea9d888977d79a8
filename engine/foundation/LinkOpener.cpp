/*
 * Checks an address before handing it to the opener installed in the current engine. The support
 * variant accepts mailto itself and passes the rest to the web check. A refusal is logged and
 * gives false; otherwise the opener's own answer is returned.
 */
#include "engine/foundation/LinkOpener.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"

namespace tessaly {

bool isWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool openWebLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const bool web = isWebAddress(address);
    // Without an engine the pointer stays null, so the call ends in the log instead of reaching
    // for a service.
    LinkOpener* opener = Engine::exists() ? Engine::current().find<LinkOpener>() : nullptr;
    if (!web || !opener) {
        debugPrintPretty(QStringLiteral("tessaly.LinkOpener"),
                         web ? QStringLiteral("No link opener installed; not opened.")
                             : QStringLiteral("Not a web address; not opened."));
        return false;
    }
    return opener->open(url);
}

bool openSupportLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A mailto with only a subject has no mailbox in its path, so it falls through to openWebLink,
    // which refuses it.
    const bool mail = url.isValid() && url.scheme().toLower() == QLatin1String("mailto") && url.path().contains(u'@');
    if (!mail)
        return openWebLink(address);
    LinkOpener* opener = Engine::exists() ? Engine::current().find<LinkOpener>() : nullptr;
    if (!opener) {
        debugPrintPretty(QStringLiteral("tessaly.LinkOpener"), QStringLiteral("No link opener installed; not opened."));
        return false;
    }
    return opener->open(url);
}

} // namespace tessaly
