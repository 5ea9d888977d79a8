#include "app/controls/FittingImage.h"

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

void AspectFitImage::load(const QString& address, std::function<void(const QString& error)> onFailure)
{
    ImageCache& cache = ImageCache::shared();
    if (auto hit = cache.cached(address)) {
        setImage(hit);
        return;
    }
    cache.download(address, this, [this, onFailure](std::optional<QPixmap> picture, const QString& error) {
        if (!picture) {
            onFailure(error);
            return;
        }
        setContents(picture);
        emit contentsChanged();
    });
}

void AspectFitImage::loadImage(const QString& address)
{
    load(address, [address](const QString& error) {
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
    const QSize size = picture.deviceIndependentSize().toSize().scaled(rect.size(), mode);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect.center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawPixmap(target, picture);
    painter.restore();
}

void AspectFitImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ViewLayer::paintUnder(this, painter, backgroundColor());
    if (contents_)
        drawContents(painter, rect(), *contents_, gravity_);
    ViewLayer::paintOver(this, painter);
}

} // namespace varnel
