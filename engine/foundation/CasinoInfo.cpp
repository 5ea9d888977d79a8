/*
 * Reads a casino game from JSON and builds the address that opens it. The constructor stores the
 * values without judging them; createUrl checks the landing address on each call, merges the
 * replacements over the stored parameters and passes each text value to appendingQueryItem.
 */
#include "engine/foundation/CasinoInfo.h"

#include <QUrlQuery>

namespace tessaly {

CasinoInfo::CasinoInfo(const JsonReader& json)
    : landingUrl_(json["LandingUrl"].toText()), name_(json["Name"].toText()), logo_(json["Logo"].toText())
{
    if (const auto map = json["Parameters"].toMap()) {
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            parameters_.insert(it.key(), it.value().raw());
    }
}

std::optional<QUrl> CasinoInfo::createUrl(const QMap<QString, QString>& replaceParameters) const
{
    QUrl url(landingUrl_, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    // Merged in a copy, so the stored parameters stay as sent for the next call. Replacing by key
    // before appending keeps an overridden parameter from being added twice, since
    // appendingQueryItem does not replace items.
    QMap<QString, QJsonValue> merged = parameters_;
    for (auto it = replaceParameters.cbegin(); it != replaceParameters.cend(); ++it)
        merged.insert(it.key(), it.value());
    for (auto it = merged.cbegin(); it != merged.cend(); ++it) {
        if (it.value().isString())
            appendingQueryItem(url, it.key(), it.value().toString());
    }
    return url;
}

void CasinoInfo::appendingQueryItem(QUrl& url, const QString& name, const std::optional<QString>& value)
{
    if (!url.isValid() || !value)
        return;
    QUrlQuery query(url);
    // Encoded here so that "+", "&" and "=" inside a value reach the server
    // as themselves, never as a space or a new item.
    query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
                       QString::fromLatin1(QUrl::toPercentEncoding(*value)));
    url.setQuery(query);
}

} // namespace tessaly
