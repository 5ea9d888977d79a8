/*
 * Fills its view with a cropped image and finds players' avatars by name. loadAvatar turns the
 * name into an address for the base class's load, and on failure shows what missingAvatar stored
 * under that same address.
 */
#include "app/controls/FillingImage.h"

#include "app/controls/ImageCache.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/Skin.h"

namespace varnel {

AspectFillImage::AspectFillImage(QWidget* parent)
    : AspectFillImage(std::nullopt, parent)
{
}

AspectFillImage::AspectFillImage(const std::optional<QPixmap>& image, QWidget* parent)
    : AspectFitImage(image, Qt::KeepAspectRatioByExpanding, parent)
{
}

QString AspectFillImage::avatarAddress(const QString& name)
{
    if (name.contains(QLatin1String("avatar")))
        return name;
    // "7.png" becomes assetURL followed by "avatar/7.png"; no slash is added between them, so
    // assetURL has to end with one.
    return tessaly::Skin::shared().config().assetURL + QStringLiteral("avatar/") + name;
}

std::optional<QPixmap> AspectFillImage::missingAvatar(const QString& address)
{
    const std::optional<QPixmap> fallback = SkinImages::named(QStringLiteral("default_avatar"));
    // Without a default avatar nothing is stored, and the caller's setImage clears the picture.
    if (fallback)
        ImageCache::shared().store(address, *fallback);
    return fallback;
}

void AspectFillImage::loadAvatar(const QString& name)
{
    const QString address = avatarAddress(name);
    load(address, [this, name, address](const QString& error) {
        tessaly::debugPrintPretty(this, QStringLiteral("[Error]: ") + error);
        tessaly::debugPrintPretty(this, QStringLiteral("Failed to load avatar with name: ") + name);
        setImage(missingAvatar(address));
        // setImage emits nothing itself, so the fallback is announced here.
        emit contentsChanged();
    });
}

} // namespace varnel
