/*
 * Decodes a text with its language code and picks the entry to show from a list of them. The
 * choice compares normalised codes with the user's language and falls back in steps, so a caller
 * gets an entry even from an empty list.
 */
#include "engine/account/LocalizableServerString.h"

#include "engine/foundation/Settings.h"
#include "engine/foundation/StrictJson.h"

namespace tessaly {

std::optional<LocalizableServerString> LocalizableServerString::decode(const QJsonValue& json, QString* error)
{
    StrictJson reader(json, QStringLiteral("LocalizableServerString"));
    QString langId = reader.text(QStringLiteral("langId"));
    QString value = reader.text(QStringLiteral("value"));
    return reader.result(LocalizableServerString(std::move(langId), std::move(value)), error);
}

QString LocalizableServerString::fLangID() const
{
    // "mn" becomes "mn-MN"; any other code, such as "en", passes unchanged.
    return langId == QLatin1String("mn") ? QStringLiteral("mn-MN") : langId;
}

LocalizableServerString current(const QList<LocalizableServerString>& texts, const QString& language)
{
    // The codes must match exactly: "en" does not serve "en-US". With two entries for one language
    // the earlier wins.
    for (const LocalizableServerString& text : texts) {
        if (text.fLangID() == language)
            return text;
    }
    if (!texts.isEmpty())
        return texts.first();
    return LocalizableServerString(QStringLiteral("en"), QString());
}

LocalizableServerString current(const QList<LocalizableServerString>& texts)
{
    return current(texts, Settings::shared().currentLanguage());
}

} // namespace tessaly
