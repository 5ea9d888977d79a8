#include "app/table/TableBackdrop.h"

#include "app/controls/FittingImage.h"
#include "app/controls/PaintBands.h"
#include "app/controls/SharedByKey.h"
#include "app/controls/SkinImages.h"
#include "app/table/TableTheme.h"
#include "engine/foundation/TextHelpers.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace varnel {

namespace {

SharedByKey<TableBackdrop::Key, TableBackdrop>& heldPictures()
{
    static SharedByKey<TableBackdrop::Key, TableBackdrop> held;
    return held;
}

std::optional<QPixmap> logoPicture()
{
    return SkinImages::named(tessaly::TextHelpers::custom(QStringLiteral("table_logo")));
}

qint64 keyOf(const std::optional<QPixmap>& picture) { return picture ? picture->cacheKey() : 0; }

bool isWhollyOpaque(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

TableBackdrop::Key TableBackdrop::keyFor(MacGameSize size, const QSize& surface, qreal ratio)
{
    // A theme may give other pictures under the same names.
    return Key{size,
               surface,
               ratio,
               TableTheme::backgroundImageName(),
               TableTheme::tableImageName(),
               keyOf(SkinImages::named(TableTheme::backgroundImageName())),
               keyOf(SkinImages::named(TableTheme::tableImageName())),
               keyOf(logoPicture())};
}

std::shared_ptr<const TableBackdrop> TableBackdrop::shared(const Key& key)
{
    return heldPictures().get(key, [&key] { return std::make_shared<const TableBackdrop>(key); });
}

int TableBackdrop::held() { return heldPictures().held(); }

QRectF TableBackdrop::feltRect(const QRectF& table)
{
    QRectF felt(QPointF(), table.size() * 0.97);
    felt.moveCenter(table.center());
    return felt;
}

TableBackdrop::TableBackdrop(const Key& key)
    : key_(key)
{
    sources_[0] = TableTheme::backgroundImage();
    sources_[1] = TableTheme::tableImage();
    sources_[2] = logoPicture();
    if (key.surface.isEmpty())
        return;
    picture_ = QPixmap(key.surface * key.ratio);
    picture_.setDevicePixelRatio(key.ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    const QRect whole(QPoint(), key.surface);
    if (const auto& background = sources_[0])
        AspectFitImage::drawContents(painter, whole, *background, Qt::KeepAspectRatioByExpanding);

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF table = tableRect(key.size, QSizeF(key.surface));
    const QRectF felt = feltRect(table);
    if (const auto& design = sources_[1]; design && !felt.isEmpty()) {
        const QSize pixels = felt.size().toSize() * key.ratio;
        // Filled: the felt covers its place, and what reaches past it is cut
        // off evenly at both ends. Our felts have the table's proportions and
        // lose nothing; an operator's of other proportions keeps its middle.
        QPixmap scaled = design->scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(key.ratio);
        QRectF source(QPointF(), felt.size() * key.ratio);
        source.moveCenter(QRectF(scaled.rect()).center());
        painter.drawPixmap(felt, scaled, source);
    }
    if (const auto& logo = sources_[2]) {
        QRectF box(0, 0, 90, 60);
        box.moveCenter(table.center());
        QRectF place(QPointF(), QSizeF(logo->size()).scaled(box.size(), Qt::KeepAspectRatio));
        place.moveCenter(box.center());
        painter.drawPixmap(place, *logo, logo->rect());
    }
    painter.end();
    QImage pixels = picture_.toImage();
    opaque_ = isWhollyOpaque(pixels);
    // Without an alpha channel the picture is copied at each repaint, not
    // blended pixel by pixel: it lies under every change of the table.
    if (opaque_) {
        pixels.convertTo(QImage::Format_RGB32);
        picture_ = QPixmap::fromImage(std::move(pixels));
        picture_.setDevicePixelRatio(key.ratio);
    }
}

void TableBackdrop::draw(QPainter& painter, const QRegion& region) const
{
    if (picture_.isNull())
        return;
    const qreal ratio = picture_.devicePixelRatio();
    const auto copy = [&](const QRect& place) {
        painter.drawPixmap(place, picture_, QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio));
    };
    if (opaque_ && !painter.hasClipping() && painter.worldTransform().type() <= QTransform::TxTranslate) {
        // Copied rect by rect, each the clip: the picture's rows go to the
        // screen's as they are, and nothing is blended (were the screen's
        // pixels of another kind, a span a row, in bands within the pool's
        // height).
        for (const QRect& rect : region) {
            for (int top = rect.top(); top <= rect.bottom(); top += pictureBandRows) {
                const QRect place(rect.left(), top, rect.width(), qMin(pictureBandRows, rect.bottom() + 1 - top));
                painter.setClipRect(place);
                copy(place);
            }
        }
        painter.setClipping(false);
        return;
    }
    // In bands: blended, the changed region's rects, seats side by side, are
    // each several spans of a row.
    paintInBands(painter, region, [&] { copy(painter.clipBoundingRect().toAlignedRect()); });
}

} // namespace varnel
