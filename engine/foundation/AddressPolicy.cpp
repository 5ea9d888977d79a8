/*
 * Checks the skin's addresses for scheme, host and plain transport, and words each failure as a
 * sentence; nullopt means the address passed. socketProblem and webProblem both run problem with
 * their own pair of schemes, and problems collects the sentences for a whole configuration. Only
 * the text is examined: no name is looked up and no connection is made.
 */
#include "engine/foundation/AddressPolicy.h"

#include "engine/foundation/SkinConfiguration.h"

#include <QHostAddress>
#include <QUrl>

namespace tessaly {

namespace {

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses only numeric addresses, so a host name other than localhost leaves it
    // null and counts as another machine, even if it would resolve to 127.0.0.1.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QString> problem(const QString& setting, const QString& address, QLatin1String secure,
                               QLatin1String plain)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != secure && scheme != plain)) {
        // All four values go into one arg call, so a "%3" inside the address is shown as it stands
        // instead of being filled in by a later call.
        return QStringLiteral("The skin setting %1 (\"%2\") is not a %3:// or %4:// address.")
            .arg(setting, address, secure, plain);
    }
    if (scheme == plain && !isLoopback(url)) {
        return QStringLiteral("The skin setting %1 (\"%2\") uses plain %3:// to another machine; only %4:// is "
                              "allowed there, so that passwords never travel in the clear.")
            .arg(setting, address, plain, secure);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> AddressPolicy::socketProblem(const QString& setting, const QString& address)
{
    return problem(setting, address, QLatin1String("wss"), QLatin1String("ws"));
}

std::optional<QString> AddressPolicy::webProblem(const QString& setting, const QString& address)
{
    return problem(setting, address, QLatin1String("https"), QLatin1String("http"));
}

QStringList AddressPolicy::problems(const SkinConfiguration& config)
{
    QStringList found;
    const auto add = [&found](const std::optional<QString>& problem) {
        if (problem)
            found << *problem;
    };
    // Added without an emptiness test: an empty address has no host, so problem reports it.
    add(socketProblem(QStringLiteral("SockerURL"), config.sockerURL));
    // Empty optional addresses mean the feature is not offered.
    if (!config.assetURL.isEmpty())
        add(webProblem(QStringLiteral("AssetURL"), config.assetURL));
    if (!config.depositWebURL.isEmpty())
        add(webProblem(QStringLiteral("depositWebURL"), config.depositWebURL));
    return found;
}

} // namespace tessaly
