#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Finds the bundled resources (compiled in under ":/") and lets an operator's
// skin folder replace any of them by putting a file of the same relative name
// there (skin-configuration.json, localization/en.json, images/card_back.png…).
class ResourceLocator {
public:
    explicit ResourceLocator(QString overrideDir = {});

    const QString& overrideDir() const { return overrideDir_; }

    // The path to open for a resource name such as "images/chip.svg": the
    // operator's file when there is one, the bundled one otherwise; empty when
    // neither exists.
    QString path(const QString& name) const;
    bool exists(const QString& name) const { return !path(name).isEmpty(); }
    std::optional<QByteArray> read(const QString& name) const;

    // A skin's JSON file larger than this is refused before it is read.
    static constexpr qint64 maxJsonFileBytes = 4 * 1024 * 1024;

    // Every JSON file of the override folder must parse, be no larger than
    // the cap, and hold what the bundled file of its name holds (an object
    // where that is an object): a broken skin must stop start-up instead of
    // leaving a half-configured client. Returns the error text naming the
    // file, or nothing when all is well.
    std::optional<QString> validateOverrides() const;

private:
    QString findPath(const QString& name) const;

    QString overrideDir_;
    // Answers already found: table events look images and sounds up by name
    // many times a second, and the folders do not change while running.
    mutable QHash<QString, QString> found_;
};

} // namespace tessaly
