#pragma once

#include <QHash>
#include <QString>
#include <Qt>

#include <optional>

namespace tessaly {

class Engine;

// Looks display texts up by key in the table of the chosen language
// ("localization/<code>.json", a flat JSON object of key → text). A language
// without a table uses the base (English) table; a key the table lacks comes
// back as the key itself. The language is read at every lookup, so a change
// applies to the next one without a restart.
class Localization {
public:
    static inline const QString baseTableCode = QStringLiteral("en");

    explicit Localization(Engine& engine);
    static Localization& shared();

    QString clean(const QString& key);
    // Always the base table, whatever language is chosen.
    QString forceEnglish(const QString& key);
    // The code of the table lookups use now: the chosen language's, or the
    // base table's when the client has none for it.
    QString languageInUse();
    // The writing direction of that table's language, so that a language
    // without a table is laid out as the base texts it shows.
    Qt::LayoutDirection layoutDirection();

private:
    using Table = QHash<QString, QString>;
    // Nothing when the table file is missing; an empty table when it exists
    // but is no JSON object (every key then comes back as itself).
    const std::optional<Table>& table(const QString& code);
    QString lookUp(const std::optional<Table>& table, const QString& key) const;

    Engine& engine_;
    QHash<QString, std::optional<Table>> tables_;
};

// The text of key in the chosen language.
QString clean(const QString& key);
QString forceEnglish(const QString& key);

} // namespace tessaly
