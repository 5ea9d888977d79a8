#include "app/account/SkinControllerDataSource.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/TextHelpers.h"

#include <algorithm>

namespace varnel {

using tessaly::IndexPath;
using tessaly::SkinHeaderSection;
namespace K = tessaly::SettingsKeys;

SkinControllerDataSource::SkinControllerDataSource() : headerArray_(SkinHeaderSection::generate())
{
    loadSelections();
}

SkinControllerDataSource& SkinControllerDataSource::shared()
{
    return tessaly::Engine::current().service<SkinControllerDataSource>();
}

QString SkinControllerDataSource::keyFor(qint64 section)
{
    switch (section) {
    case SkinHeaderSection::deck: return K::deckSetting;
    case SkinHeaderSection::table: return K::tableSetting;
    case SkinHeaderSection::cardBack: return K::cardsBackSetting;
    case SkinHeaderSection::background: return K::backgroundSetting;
    default: return K::cardSizeSetting;
    }
}

void SkinControllerDataSource::loadSelections()
{
    selectedIndexPaths_.clear();
    tessaly::Settings& settings = tessaly::Settings::shared();
    for (qint64 section = SkinHeaderSection::deck; section <= SkinHeaderSection::cardSize; ++section) {
        if (const auto saved = settings.integerValue(keyFor(section))) {
            selectedIndexPaths_.append(IndexPath{section, *saved - 1});
            continue;
        }
        const qint64 fallback =
            section == SkinHeaderSection::cardSize ? tessaly::Skin::shared().config().defaultCardSize : 0;
        select(IndexPath{section, fallback});
    }
}

void SkinControllerDataSource::select(const IndexPath& indexPath)
{
    const auto same = std::find_if(selectedIndexPaths_.begin(), selectedIndexPaths_.end(),
                                   [&](const IndexPath& kept) { return kept.section == indexPath.section; });
    if (same != selectedIndexPaths_.end())
        selectedIndexPaths_.erase(same);
    selectedIndexPaths_.append(indexPath);
    // Settings are written through at once.
    tessaly::Settings::shared().setValue(keyFor(indexPath.section), indexPath.item + 1);
}

IndexPath SkinControllerDataSource::chosen(qint64 section)
{
    // Before the first login has saved a choice, the first design.
    const qint64 saved = tessaly::Settings::shared().integerValue(keyFor(section)).value_or(1);
    return IndexPath{section, saved - 1};
}

QString SkinControllerDataSource::cardBackImageName()
{
    return SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::cardBack));
}

QString SkinControllerDataSource::backgroundImageName()
{
    return tessaly::TextHelpers::custom(SkinHeaderSection::nameForItemAtIP(chosen(SkinHeaderSection::background)));
}

QString SkinControllerDataSource::tableImageName()
{
    return tessaly::TextHelpers::custom(SkinHeaderSection::nameForItemAtIP(chosen(SkinHeaderSection::table)));
}

QString SkinControllerDataSource::backgroundPreviewImageName()
{
    return SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::background));
}

QString SkinControllerDataSource::tablePreviewImageName()
{
    return SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::table));
}

QString SkinControllerDataSource::deckPreviewImageName()
{
    return tessaly::TextHelpers::custom(SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::deck)));
}

std::optional<QPixmap> SkinControllerDataSource::image(const QString& name)
{
    auto found = SkinImages::named(name);
    if (!found)
        tessaly::debugPrintPretty(QStringLiteral("SkinControllerDataSource"), QStringLiteral("Cant find image named: ") + name);
    return found;
}

} // namespace varnel
