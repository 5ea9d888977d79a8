#include "app/table/CardPainter.h"

#include "app/controls/PaintBands.h"
#include "app/controls/SkinImages.h"
#include "app/table/TableTheme.h"
#include "engine/connection/Card.h"
#include "engine/foundation/ImageStore.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/ThemedImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace varnel {

namespace {

QString lookUpImageName(const tessaly::Card* card, CardLook::Face face)
{
    if (!card)
        return TableTheme::cardBackImageName();
    switch (face) {
    case CardLook::Face::normal: return card->getCardImageName(false);
    case CardLook::Face::big: return card->getCardImageName(true);
    case CardLook::Face::preview: {
        // The store knows its images without an extension.
        QString name = card->getPreviewCardImage();
        if (name.endsWith(QLatin1String(".png")))
            name.chop(4);
        return name;
    }
    }
    return card->getCardImageName(false);
}

// A card's picture as the settings and the image store name it now.
struct NameKey {
    quintptr store = 0;
    quint64 settings = 0;
    bool back = true;
    int name = 0;
    int type = 0;
    int face = 0;
    bool operator==(const NameKey&) const = default;
};

size_t qHash(const NameKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.store, key.settings, key.back, key.name, key.type, key.face);
}

} // namespace

QString CardPainter::imageName(const tessaly::Card* card, CardLook::Face face)
{
    // Asked for at every paint of every card, and made of settings (the deck,
    // the back, the theme) and of what the image store holds: worked out once
    // for each while they stay the same.
    static QHash<NameKey, QString> known;
    const NameKey key{quintptr(&tessaly::ImageStore::current()), tessaly::Settings::shared().revision(),
                      !card, card ? int(card->name) : 0, card ? int(card->type) : 0, int(face)};
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    // Every card of a deck in three faces, and the back.
    if (known.size() >= 512)
        known.clear();
    return *known.insert(key, lookUpImageName(card, face));
}

qreal CardPainter::aspect(const tessaly::Card* card, CardLook::Face face)
{
    // Asked for every card placed at every table event: each picture's
    // proportions are read once per image store (a test may install another).
    static QHash<std::pair<quintptr, QString>, qreal> known;
    const std::pair<quintptr, QString> key{quintptr(&tessaly::ImageStore::current()), imageName(card, face)};
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    // Read from the store, not kept as a picture: the full-size cards would
    // fill the picture cache that the scaled ones are drawn from.
    const std::optional<QImage> source = tessaly::ImageStore::current().sharpImage(key.second);
    const qreal aspect = source && source->height() > 0 ? qreal(source->width()) / source->height() : 0;
    // Names come from the skin and the settings: the table stays small.
    if (known.size() >= 1024)
        known.clear();
    known.insert(key, aspect);
    return aspect;
}

QPixmap CardPainter::picture(const QString& name, const QSizeF& size, qreal ratio)
{
    return SkinImages::scaled(name, size, ratio, Qt::KeepAspectRatio);
}

void CardPainter::paint(QPainter& painter, const QRectF& rect, const tessaly::Card* card, const CardLook& look)
{
    if (rect.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = picture(imageName(card, look.face), rect.size(), ratio);
    if (pixmap.isNull())
        return;
    QRectF place(QPointF(), pixmap.deviceIndependentSize());
    place.moveCenter(rect.center());
    // The hints before any band's clip: a change of antialiasing under a
    // clip makes the raster engine clip again.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto draw = [&] {
        painter.save();
        // Most cards are neither cut nor veiled: no outline is made for them.
        QPainterPath corners;
        if ((look.clip && look.radius > 0) || look.veil > 0)
            corners.addRoundedRect(place, look.radius, look.radius);
        if (look.clip && look.radius > 0)
            painter.setClipPath(corners, Qt::IntersectClip);
        painter.drawPixmap(place.topLeft(), pixmap);
        if (look.veil > 0)
            painter.fillPath(corners, QColor(0, 0, 0, int(std::lround(255 * look.veil))));
        if (look.rabbit && card) {
            const QPixmap mark = picture(tessaly::ThemedImages::rabbitHuntingImageName().value_or(QString()), place.size(), ratio);
            if (!mark.isNull())
                painter.drawPixmap(place, mark, QRectF(QPointF(), mark.size()));
        }
        painter.restore();
    };
    // A table-size card is taller than the rows Qt's raster engine fills on
    // the painting thread alone: its picture, veil and mark are drawn in
    // bands. A turned card (a folded pile) is drawn whole, as a band's edge
    // would be turned with it.
    // Most cards are only their picture, whole-pixel placed: copied, one
    // span a row.
    const bool picture = look.veil <= 0 && !(look.clip && look.radius > 0) && !(look.rabbit && card) &&
                         QPointF(place.topLeft().toPoint()) == place.topLeft();
    if (painter.worldTransform().type() <= QTransform::TxScale)
        paintInBands(painter, QRegion(place.toAlignedRect().adjusted(-1, -1, 1, 1)), draw,
                     picture ? BandFill::pictures : BandFill::shapes);
    else
        draw();
    painter.restore();
}

QRectF CardPainter::listedRect(const QRectF& item, bool isPublic)
{
    return isPublic ? item.translated(0, -listedLift) : item;
}

void CardPainter::paintListed(QPainter& painter, const QRectF& item, const tessaly::Card* card, bool big)
{
    CardLook look;
    look.face = big ? CardLook::Face::big : CardLook::Face::normal;
    look.radius = 2;
    look.veil = card && card->isDisolved ? cellVeil : 0;
    paint(painter, listedRect(item, card && card->isPublic), card, look);
}

QString CardPainter::accessibleText(const tessaly::Card* card)
{
    return tessaly::Card::readerName(card);
}

} // namespace varnel
