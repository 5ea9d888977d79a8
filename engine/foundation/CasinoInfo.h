#pragma once

#include "engine/foundation/JsonReader.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>

namespace tessaly {

// A casino game the server offers ("CasinosInfo"): its start address and the
// query parameters to open it with.
class CasinoInfo {
public:
    // Any value; never fails.
    explicit CasinoInfo(const JsonReader& json);

    // As the server sent them: only text values reach the address.
    const QMap<QString, QJsonValue>& parameters() const { return parameters_; }
    const QString& landingUrl() const { return landingUrl_; }
    const QString& name() const { return name_; }
    const QString& logo() const { return logo_; }

    // The start address with every text parameter appended, replacements
    // (the token, the operator id) overriding the server's values of the same
    // name. Nothing when the start address is not an absolute http or https
    // address: nothing else is ever opened.
    std::optional<QUrl> createUrl(const QMap<QString, QString>& replaceParameters) const;

    // Appends name=value to the address's query, percent-encoded (reserved
    // characters "&", "=", "+", "#" and "/" included), after any items it
    // already has, even one of the same name. An invalid address or an absent
    // value leaves the address as it is.
    static void appendingQueryItem(QUrl& url, const QString& name, const std::optional<QString>& value);

private:
    QMap<QString, QJsonValue> parameters_;
    QString landingUrl_;
    QString name_;
    QString logo_;
};

} // namespace tessaly
