/*
 * Turns resource names into paths, looking in the skin folder before the compiled-in files, and
 * checks the skin's JSON files. Lookups go through path(), which remembers each answer, and read()
 * opens whatever it returns. validateOverrides() walks the folder itself and leaves the remembered
 * answers alone.
 */
#include "engine/foundation/ResourceLocator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tessaly {

ResourceLocator::ResourceLocator(QString overrideDir) : overrideDir_(std::move(overrideDir)) {}

QString ResourceLocator::path(const QString& name) const
{
    const auto known = found_.constFind(name);
    if (known != found_.constEnd())
        return *known;
    const QString result = findPath(name);
    // Names can come from server data: the memory stays bounded.
    if (found_.size() >= 4096)
        found_.clear();
    // A miss is remembered too, as an empty path, so a file added to the skin folder later is not
    // seen under a name already asked for.
    found_.insert(name, result);
    return result;
}

QString ResourceLocator::findPath(const QString& name) const
{
    // Resource names are ours, but keep them inside the folders anyway.
    if (name.isEmpty() || name.contains(QLatin1String("..")) || QDir::isAbsolutePath(name))
        return {};
    if (!overrideDir_.isEmpty()) {
        const QString candidate = QDir(overrideDir_).filePath(name);
        // A folder that happens to bear the resource's name does not count and the bundled file is
        // still tried.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    const QString bundled = QStringLiteral(":/") + name;
    if (QFileInfo::exists(bundled))
        return bundled;
    return {};
}

// An existing but empty file gives an empty array; nullopt means that the name was not found or
// the file could not be opened.
std::optional<QByteArray> ResourceLocator::read(const QString& name) const
{
    const QString p = path(name);
    if (p.isEmpty())
        return std::nullopt;
    QFile file(p);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Stops at the first bad file, so only one problem is reported per call. Having no skin folder set
// is fine, but one that is set and absent is an error.
std::optional<QString> ResourceLocator::validateOverrides() const
{
    if (overrideDir_.isEmpty())
        return std::nullopt;
    if (!QFileInfo(overrideDir_).isDir())
        return QStringLiteral("The skin folder %1 does not exist.").arg(overrideDir_);
    QDirIterator it(overrideDir_, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Checked before reading: a huge file would stall start-up and fill memory.
        const qint64 size = QFileInfo(file).size();
        if (size > maxJsonFileBytes) {
            return QStringLiteral("The skin file %1 is %2 bytes; skin JSON files may be at most %3 bytes.")
                .arg(file)
                .arg(size)
                .arg(maxJsonFileBytes);
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("The skin file %1 cannot be read.").arg(file);
        QJsonParseError error{};
        // The read is capped as well, so a file that grew after its size was taken still cannot
        // fill memory.
        const QJsonDocument document = QJsonDocument::fromJson(f.read(maxJsonFileBytes + 1), &error);
        if (error.error != QJsonParseError::NoError)
            return QStringLiteral("The skin file %1 is not valid JSON: %2 at offset %3.")
                .arg(file, error.errorString())
                .arg(error.offset);
        // The operator's file replaces the bundled one of the same name, so it
        // must have the same shape.
        QFile bundled(QStringLiteral(":/") + QDir(overrideDir_).relativeFilePath(file));
        // A skin's localization/en.json is compared with :/localization/en.json. A file with no
        // bundled counterpart has no shape to match and only needs to parse.
        if (bundled.open(QIODevice::ReadOnly)) {
            const bool wantObject = QJsonDocument::fromJson(bundled.readAll()).isObject();
            if (wantObject && !document.isObject())
                return QStringLiteral("The skin file %1 is not a JSON object.").arg(file);
            if (!wantObject && !document.isArray())
                return QStringLiteral("The skin file %1 is not a JSON array.").arg(file);
        }
    }
    return std::nullopt;
}

} // namespace tessaly
