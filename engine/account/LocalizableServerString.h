#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// One text of a gateway description in one language.
class LocalizableServerString {
public:
    LocalizableServerString(QString langId, QString value) : langId(std::move(langId)), value(std::move(value)) {}

    // Strict: "langId" and "value" must both be texts.
    static std::optional<LocalizableServerString> decode(const QJsonValue& json, QString* error = nullptr);

    // The language code compared with the user's ("mn" is sent for "mn-MN").
    QString fLangID() const;

    QString langId;
    QString value;
};

// The entry in the user's language, else the first, else an empty English one.
LocalizableServerString current(const QList<LocalizableServerString>& texts, const QString& language);
LocalizableServerString current(const QList<LocalizableServerString>& texts);

} // namespace tessaly
