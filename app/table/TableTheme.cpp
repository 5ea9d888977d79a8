/*
 * Turns the saved theme numbers into image names and pixmaps. A name getter takes its section
 * through chosen(), which reads the number under the key from keyFor(), and has SkinHeaderSection
 * name the design at that index; image() then loads a name. Nothing is cached here, so a changed
 * setting counts from the next call.
 */
#include "app/table/TableTheme.h"

#include "app/controls/SkinImages.h"
#include "engine/foundation/IndexPath.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/SkinHeaderSection.h"
#include "engine/foundation/TextHelpers.h"

namespace varnel {

using tessaly::IndexPath;
using tessaly::SkinHeaderSection;
namespace K = tessaly::SettingsKeys;

QString TableTheme::keyFor(qint64 section)
{
    switch (section) {
    case SkinHeaderSection::deck: return K::deckSetting;
    case SkinHeaderSection::table: return K::tableSetting;
    case SkinHeaderSection::cardBack: return K::cardsBackSetting;
    case SkinHeaderSection::background: return K::backgroundSetting;
    // An unlisted section lands here too, so a new one needs its own case or it shares the card
    // size's saved number.
    default: return K::cardSizeSetting;
    }
}

IndexPath TableTheme::chosen(qint64 section)
{
    // Before the first login has saved a choice, the first design.
    const qint64 saved = tessaly::Settings::shared().integerValue(keyFor(section)).value_or(1);
    // Saved numbers count from 1, the index from 0: a saved 3 gives 2, and nothing saved gives 0.
    return IndexPath{section, saved - 1};
}

QString TableTheme::cardBackImageName()
{
    return SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::cardBack));
}

QString TableTheme::backgroundImageName()
{
    return tessaly::TextHelpers::custom(SkinHeaderSection::nameForItemAtIP(chosen(SkinHeaderSection::background)));
}

QString TableTheme::tableImageName()
{
    return tessaly::TextHelpers::custom(SkinHeaderSection::nameForItemAtIP(chosen(SkinHeaderSection::table)));
}

QString TableTheme::backgroundPreviewImageName()
{
    return SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::background));
}

QString TableTheme::tablePreviewImageName()
{
    return SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::table));
}

QString TableTheme::deckPreviewImageName()
{
    return tessaly::TextHelpers::custom(SkinHeaderSection::previewNameForItemAtIP(chosen(SkinHeaderSection::deck)));
}

std::optional<QPixmap> TableTheme::image(const QString& name)
{
    auto found = SkinImages::named(name);
    // No other image stands in for a missing one, so callers must check the result before drawing
    // it.
    if (!found)
        tessaly::debugPrintPretty(QStringLiteral("TableTheme"), QStringLiteral("Cant find image named: ") + name);
    return found;
}

} // namespace varnel
