/*
 * Draws a picture that covers the whole view, with the overflow cut off, and loads avatars into
 * it. image_ holds what setImage() was given, while contents_ is what paintEvent() draws; a
 * downloaded avatar changes contents_ alone. loadAvatar() turns the name into an address, tries
 * the cache and only then downloads.
 */
#include "app/controls/AspectFillImage.h"

#include "app/controls/AspectFitImage.h"
#include "app/controls/ImageCache.h"
#include "app/controls/SkinImages.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QTextStream>

namespace varnel {

AspectFillImage::AspectFillImage(QWidget* parent)
    : AspectFillImage(std::nullopt, parent)
{
}

AspectFillImage::AspectFillImage(const std::optional<QPixmap>& image, QWidget* parent)
    : BaseView(parent)
    , contents_(image)
{
}

void AspectFillImage::setImage(const std::optional<QPixmap>& image)
{
    image_ = image;
    setContents(image);
}

void AspectFillImage::setContents(const std::optional<QPixmap>& picture)
{
    contents_ = picture;
    update();
}

QString AspectFillImage::avatarAddress(const QString& name)
{
    // "avatar_7.png" comes back unchanged, while "7.png" becomes the asset address followed by
    // "avatar/7.png". The match is case-sensitive.
    if (name.contains(QLatin1String("avatar")))
        return name;
    return tessaly::Skin::shared().config().assetURL + QStringLiteral("avatar/") + name;
}

void AspectFillImage::loadAvatar(const QString& name)
{
    const QString address = avatarAddress(name);
    ImageCache& cache = ImageCache::shared();
    // A cache hit is shown at once and without contentsChanged(), which only the download's
    // callback emits.
    if (auto hit = cache.cached(address)) {
        setImage(hit);
        return;
    }
    cache.download(address, this, [this, name, address](std::optional<QPixmap> picture, const QString& error) {
        if (picture) {
            setContents(picture);
            emit contentsChanged();
            return;
        }
        QTextStream out(stdout);
        out << "[Error]: " << error << Qt::endl;
        out << "Failed to load avatar with name: " << name << Qt::endl;
        const std::optional<QPixmap> fallback = SkinImages::named(QStringLiteral("default_avatar"));
        setImage(fallback);
        // Stored under the address that failed, so the next request for it is a cache hit instead
        // of another download.
        if (fallback)
            ImageCache::shared().store(address, *fallback);
        emit contentsChanged();
    });
}

void AspectFillImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ViewLayer::paintUnder(this, painter, backgroundColor());
    if (contents_)
        AspectFitImage::drawContents(painter, rect(), *contents_, Qt::KeepAspectRatioByExpanding);
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
