/*
 * Draws a picture whole inside the view, and holds the scaling code that AspectFillImage paints
 * with too. setImage() sets both image_ and contents_; a finished download sets contents_ alone,
 * so image() still returns the last value assigned.
 */
#include "app/controls/AspectFitImage.h"

#include "app/controls/ImageCache.h"
#include "app/controls/ViewLayer.h"

#include <QPainter>
#include <QTextStream>

namespace varnel {

AspectFitImage::AspectFitImage(QWidget* parent)
    : AspectFitImage(std::nullopt, parent)
{
}

AspectFitImage::AspectFitImage(const std::optional<QPixmap>& image, QWidget* parent)
    : QWidget(parent)
    , contents_(image)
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

void AspectFitImage::loadImage(const QString& address)
{
    ImageCache& cache = ImageCache::shared();
    if (auto hit = cache.cached(address)) {
        setImage(hit);
        return;
    }
    cache.download(address, this, [this, address](std::optional<QPixmap> picture, const QString& error) {
        if (picture) {
            setContents(picture);
            emit contentsChanged();
            return;
        }
        // A failure is only logged: contents_ stays as it was and contentsChanged() is not
        // emitted.
        QTextStream out(stdout);
        out << "[Error]: " << error << Qt::endl;
        out << "Failed to load image with name: " << address << Qt::endl;
    });
}

void AspectFitImage::drawContents(QPainter& painter, const QRect& rect, const QPixmap& picture,
                                  Qt::AspectRatioMode mode)
{
    if (picture.isNull() || rect.isEmpty())
        return;
    // For a 200x100 picture in a 50x50 rect, KeepAspectRatio gives 50x25, and
    // KeepAspectRatioByExpanding gives 100x50, of which the clip below cuts 25 pixels on each
    // side.
    const QSize size = picture.size().scaled(rect.size(), mode);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Intersecting keeps a clip the caller has already set; save() and restore() keep this one
    // away from what is painted next, such as paintOver().
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawPixmap(target, picture);
    painter.restore();
}

void AspectFitImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ViewLayer::paintUnder(this, painter, Qt::transparent);
    if (contents_)
        drawContents(painter, rect(), *contents_, Qt::KeepAspectRatio);
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
