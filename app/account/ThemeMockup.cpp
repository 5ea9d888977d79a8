#include "app/account/ThemeMockup.h"

#include "app/controls/FittingImage.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/TextHelpers.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel {

QPixmap ThemeMockup::drawn(const QString& theme)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(picture.rect()), 14, 14);
    painter.setClipPath(frame);
    const auto draw = [&painter, &theme](const QString& name, const QRect& place, Qt::AspectRatioMode mode) {
        if (const std::optional<QPixmap> image = SkinImages::named(tessaly::TextHelpers::themedFor(name, theme)))
            AspectFitImage::drawContents(painter, place, *image, mode);
    };
    // The room, the table inside it and a card back on the felt, as the
    // preview beside the thumbnails lays them out.
    draw(QStringLiteral("table_background"), picture.rect(), Qt::KeepAspectRatioByExpanding);
    draw(QStringLiteral("table"), picture.rect().adjusted(8, 8, -8, -8), Qt::KeepAspectRatio);
    draw(QStringLiteral("card_back"), QRect(side / 2 - 12, side / 2 - 17, 24, 34), Qt::KeepAspectRatio);
    return picture;
}

} // namespace varnel
