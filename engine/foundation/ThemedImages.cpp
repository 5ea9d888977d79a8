/*
 * Turns a stock image name into the name of the image actually shown, then fetches that image.
 * Each generated accessor other than an alias passes its stock name and kind to resolve, which
 * builds a candidate through TextHelpers and keeps it only if the current ImageStore has it;
 * imageOf then loads it. Resolved names are not kept between calls. The table behind accessors is
 * built once, and it holds names and function pointers, not images.
 */
#include "engine/foundation/ThemedImages.h"

#include "engine/foundation/ImageStore.h"
#include "engine/foundation/TextHelpers.h"

namespace tessaly {

namespace {

// The last step for every kind that resolves: a candidate the store does not have becomes nothing,
// so imageOf is not asked to load it.
std::optional<QString> ifPresent(const QString& name)
{
    if (ImageStore::current().contains(name))
        return name;
    return std::nullopt;
}

std::optional<QImage> imageOf(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    return ImageStore::current().image(*name);
}

} // namespace

std::optional<QImage> ThemedImages::named(const QString& name)
{
    return ImageStore::current().image(name);
}

std::optional<QString> ThemedImages::resolve(Kind kind, const QString& stockName)
{
    switch (kind) {
    case Kind::overrideLookup:
        return ifPresent(TextHelpers::custom(stockName));
    case Kind::overrideThenTheme:
        return ifPresent(TextHelpers::themed(TextHelpers::custom(stockName)));
    case Kind::themeThenOverride:
        return ifPresent(TextHelpers::custom(TextHelpers::themed(stockName)));
    case Kind::fixedName:
        return ifPresent(stockName);
    case Kind::alias:
        break;
    }
    // An alias ends here with nothing, because a stock name does not tell which kind the target
    // has. The generated alias functions call the target's functions instead.
    return std::nullopt;
}

// For plus this makes plusName(), which calls resolve with overrideLookup and "plus", and plus(),
// which loads the image of that name.
#define TESSALY_DEFINE_RESOLVED(accessor, stock, kind) \
    std::optional<QString> ThemedImages::accessor##Name() { return resolve(Kind::kind, QStringLiteral(stock)); } \
    std::optional<QImage> ThemedImages::accessor() { return imageOf(accessor##Name()); }
#define TESSALY_DEFINE_OVERRIDE(accessor, stock) TESSALY_DEFINE_RESOLVED(accessor, stock, overrideLookup)
#define TESSALY_DEFINE_OVERRIDE_THEME(accessor, stock) TESSALY_DEFINE_RESOLVED(accessor, stock, overrideThenTheme)
#define TESSALY_DEFINE_THEME_OVERRIDE(accessor, stock) TESSALY_DEFINE_RESOLVED(accessor, stock, themeThenOverride)
#define TESSALY_DEFINE_FIXED(accessor, stock) TESSALY_DEFINE_RESOLVED(accessor, stock, fixedName)
#define TESSALY_DEFINE_ALIAS(accessor, target) \
    std::optional<QString> ThemedImages::accessor##Name() { return target##Name(); } \
    std::optional<QImage> ThemedImages::accessor() { return target(); }

TESSALY_THEMED_IMAGES(TESSALY_DEFINE_OVERRIDE, TESSALY_DEFINE_OVERRIDE_THEME, TESSALY_DEFINE_THEME_OVERRIDE,
                      TESSALY_DEFINE_FIXED, TESSALY_DEFINE_ALIAS)

const QList<ThemedImages::Accessor>& ThemedImages::accessors()
{
    // Aliases take the target's stock name from the entries before them.
    static const QList<Accessor> list = [] {
        QList<Accessor> entries;
        // Searches only the entries appended so far, so an alias must stand below its target in
        // the table; otherwise its stockName stays empty. ctaFold finds ctaMainThemed and takes
        // "cta_main".
        const auto stockOf = [&entries](const char* target) {
            for (const Accessor& entry : entries) {
                if (qstrcmp(entry.name, target) == 0)
                    return entry.stockName;
            }
            return QString();
        };
#define TESSALY_ENTRY(accessor, stock, kind) \
    entries.append({#accessor, Kind::kind, QStringLiteral(stock), nullptr, &ThemedImages::accessor##Name, \
                    &ThemedImages::accessor});
#define TESSALY_ENTRY_OVERRIDE(accessor, stock) TESSALY_ENTRY(accessor, stock, overrideLookup)
#define TESSALY_ENTRY_OVERRIDE_THEME(accessor, stock) TESSALY_ENTRY(accessor, stock, overrideThenTheme)
#define TESSALY_ENTRY_THEME_OVERRIDE(accessor, stock) TESSALY_ENTRY(accessor, stock, themeThenOverride)
#define TESSALY_ENTRY_FIXED(accessor, stock) TESSALY_ENTRY(accessor, stock, fixedName)
#define TESSALY_ENTRY_ALIAS(accessor, target) \
    entries.append({#accessor, Kind::alias, stockOf(#target), #target, &ThemedImages::accessor##Name, \
                    &ThemedImages::accessor});
        TESSALY_THEMED_IMAGES(TESSALY_ENTRY_OVERRIDE, TESSALY_ENTRY_OVERRIDE_THEME, TESSALY_ENTRY_THEME_OVERRIDE,
                              TESSALY_ENTRY_FIXED, TESSALY_ENTRY_ALIAS)
        return entries;
    }();
    return list;
}

} // namespace tessaly
