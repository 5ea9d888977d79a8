/*
 * Keeps the chosen theme item of each section in memory and in Settings together. Items count from
 * 0 here but are saved from 1, so item 2 is stored as 3, and both loadSelections and select must
 * keep to that shift.
 */
#include "app/account/SkinControllerDataSource.h"

#include "app/table/TableTheme.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"

#include <algorithm>

namespace varnel {

using tessaly::IndexPath;
using tessaly::SkinHeaderSection;

SkinControllerDataSource::SkinControllerDataSource() : headerArray_(SkinHeaderSection::generate())
{
    loadSelections();
}

SkinControllerDataSource& SkinControllerDataSource::shared()
{
    return tessaly::Engine::current().service<SkinControllerDataSource>();
}

void SkinControllerDataSource::loadSelections()
{
    selectedIndexPaths_.clear();
    tessaly::Settings& settings = tessaly::Settings::shared();
    // Relies on the section numbers from deck to cardSize running without a gap.
    for (qint64 section = SkinHeaderSection::deck; section <= SkinHeaderSection::cardSize; ++section) {
        if (const auto saved = settings.integerValue(TableTheme::keyFor(section))) {
            selectedIndexPaths_.append(IndexPath{section, *saved - 1});
            continue;
        }
        const qint64 fallback =
            section == SkinHeaderSection::cardSize ? tessaly::Skin::shared().config().defaultCardSize : 0;
        // select also saves the default, so the next load finds a stored number and no longer
        // depends on the skin's configuration.
        select(IndexPath{section, fallback});
    }
}

// The old choice is removed and the new one added at the end, so the list's order changes with
// use. Look entries up by section, not by position.
void SkinControllerDataSource::select(const IndexPath& indexPath)
{
    const auto same = std::find_if(selectedIndexPaths_.begin(), selectedIndexPaths_.end(),
                                   [&](const IndexPath& kept) { return kept.section == indexPath.section; });
    if (same != selectedIndexPaths_.end())
        selectedIndexPaths_.erase(same);
    selectedIndexPaths_.append(indexPath);
    // Settings are written through at once.
    tessaly::Settings::shared().setValue(TableTheme::keyFor(indexPath.section), indexPath.item + 1);
}

} // namespace varnel
