/*
 * Turns text keys into display texts through one table per language code, read from the engine's
 * resources on first use and then kept in tables_. A missing table is remembered too, so its file
 * is tried once. The free functions forward to the instance held by the current engine.
 */
#include "engine/foundation/Localization.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace tessaly {

Localization::Localization(Engine& engine)
    : engine_(engine)
{
}

Localization& Localization::shared()
{
    return Engine::current().service<Localization>();
}

const std::optional<Localization::Table>& Localization::table(const QString& code)
{
    auto cached = tables_.constFind(code);
    if (cached != tables_.cend())
        return *cached;

    std::optional<Table> loaded;
    // A code is a plain name such as "mn-MN": never let it walk out of the folder.
    const bool plainCode = !code.isEmpty() && !code.contains(u'/') && !code.contains(u'\\') && !code.startsWith(u'.');
    const std::optional<QByteArray> bytes =
        plainCode ? engine_.resources().read(QStringLiteral("localization/") + code + QStringLiteral(".json"))
                  : std::nullopt;
    if (bytes) {
        // Set before parsing, so a file that is not a JSON object still counts as a table: lookups
        // then return their keys and do not fall back to the base table.
        loaded.emplace();
        const QJsonDocument document = QJsonDocument::fromJson(*bytes);
        if (!document.isObject()) {
            debugPrintPretty(this, QStringLiteral("The localisation table %1 is not a JSON object").arg(code));
        } else {
            const QJsonObject object = document.object();
            for (auto it = object.begin(); it != object.end(); ++it) {
                // A value that is not text is dropped, so its key reads as missing.
                if (it.value().isString())
                    loaded->insert(it.key(), it.value().toString());
            }
        }
    }
    return *tables_.insert(code, std::move(loaded));
}

QString Localization::lookUp(const std::optional<Table>& table, const QString& key) const
{
    if (!table)
        return key;
    return table->value(key, key);
}

QString Localization::clean(const QString& key)
{
    // This reference points into tables_, and a later table() call may insert and move the
    // entries. It is safe to use here only because chosen is not read again once the base table is
    // fetched.
    const std::optional<Table>& chosen = table(Settings::shared().currentLanguage());
    return lookUp(chosen ? chosen : table(baseTableCode), key);
}

QString Localization::forceEnglish(const QString& key)
{
    return lookUp(table(baseTableCode), key);
}

QString Localization::languageInUse()
{
    const QString chosen = Settings::shared().currentLanguage();
    return table(chosen) ? chosen : baseTableCode;
}

Qt::LayoutDirection Localization::layoutDirection()
{
    return QLocale(languageInUse()).textDirection();
}

QString clean(const QString& key)
{
    return Localization::shared().clean(key);
}

QString forceEnglish(const QString& key)
{
    return Localization::shared().forceEnglish(key);
}

} // namespace tessaly
