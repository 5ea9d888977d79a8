#include "app/controls/FittingImage.h"

#include "app/controls/ImageCache.h"
#include "app/controls/PaintBands.h"
#include "app/controls/ViewLayer.h"
#include "engine/foundation/Logger.h"

#include <QCache>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace varnel {

namespace {

// Pictures scaled to the size they are drawn at, once per (picture, size): a
// view under others (a window's background) is repainted whenever they
// change, and smooth scaling a window-sized picture every time is slow.
// Its own budget, so a few window backgrounds never push the skin's small
// images out of the pixmap cache.
QCache<QString, QPixmap>& scaledPictures()
{
    constexpr int budgetKiB = 32 * 1024;
    static QCache<QString, QPixmap> pictures(budgetKiB);
    static const bool clearedOnExit = [] {
        // Pixmaps go with the application, not after it.
        qAddPostRoutine([] { scaledPictures().clear(); });
        return true;
    }();
    Q_UNUSED(clearedOnExit);
    return pictures;
}

QPixmap scaledOnce(const QPixmap& picture, const QSize& pixels, qreal ratio)
{
    QCache<QString, QPixmap>& pictures = scaledPictures();
    const QString key =
        QStringLiteral("%1:%2x%3@%4").arg(picture.cacheKey()).arg(pixels.width()).arg(pixels.height()).arg(ratio);
    if (const QPixmap* found = pictures.object(key))
        return *found;
    QPixmap fitted = picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    // A picture bigger than the whole budget is only drawn, not kept.
    pictures.insert(key, new QPixmap(fitted), qMax<qsizetype>(1, qsizetype(pixels.width()) * pixels.height() * 4 / 1024));
    return fitted;
}

} // namespace

AspectFitImage::AspectFitImage(QWidget* parent)
    : AspectFitImage(std::nullopt, parent)
{
}

AspectFitImage::AspectFitImage(const std::optional<QPixmap>& image, QWidget* parent)
    : AspectFitImage(image, Qt::KeepAspectRatio, parent)
{
}

AspectFitImage::AspectFitImage(const std::optional<QPixmap>& image, Qt::AspectRatioMode gravity, QWidget* parent)
    : BaseView(parent)
    , contents_(image)
    , gravity_(gravity)
{
}

void AspectFitImage::setImage(const std::optional<QPixmap>& image)
{
    image_ = image;
    setContents(image);
}

void AspectFitImage::setContents(const std::optional<QPixmap>& picture)
{
    contents_ = picture;
    update();
}

void AspectFitImage::fetch(const QString& address, const QObject* context, FetchAnswer answer)
{
    ImageCache& cache = ImageCache::shared();
    if (auto hit = cache.cached(address)) {
        answer(hit, Arrival::cached, {});
        return;
    }
    cache.download(address, context,
                   [answer = std::move(answer)](const std::optional<QPixmap>& picture, const QString& error) {
                       answer(picture, picture ? Arrival::downloaded : Arrival::failed, error);
                   });
}

void AspectFitImage::load(const QString& address, std::function<void(const QString& error)> onFailure)
{
    fetch(address, this,
          [this, onFailure](const std::optional<QPixmap>& picture, Arrival arrival, const QString& error) {
              switch (arrival) {
              case Arrival::cached: setImage(picture); break;
              case Arrival::downloaded:
                  setContents(picture);
                  emit contentsChanged();
                  break;
              case Arrival::failed: onFailure(error); break;
              }
          });
}

void AspectFitImage::loadImage(const QString& address)
{
    load(address, [this, address](const QString& error) {
        tessaly::debugPrintPretty(this, QStringLiteral("[Error]: ") + error);
        tessaly::debugPrintPretty(this, QStringLiteral("Failed to load image with name: ") + address);
    });
}

void AspectFitImage::drawContents(QPainter& painter, const QRect& rect, const QPixmap& picture,
                                  Qt::AspectRatioMode mode)
{
    if (picture.isNull() || rect.isEmpty())
        return;
    QRect target(QPoint(0, 0), picture.deviceIndependentSize().toSize().scaled(rect.size(), mode));
    target.moveCenter(rect.center());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap fitted = scaledOnce(picture, (QSizeF(target.size()) * ratio).toSize(), ratio);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawPixmap(target.topLeft(), fitted);
    painter.restore();
}

void AspectFitImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    ViewLayer::paintUnder(this, painter, backgroundColor(), event->region());
    // A window's background is repainted under whatever changed above it.
    if (contents_)
        paintInBands(painter, event->region(), [&] { drawContents(painter, rect(), *contents_, gravity_); });
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
