/*
 * Paints a casino tile from the model's roles, in layers: the background, then the name or logo,
 * then the focus outline.
 */
#include "app/lobby/CasinoCell.h"

#include "app/lobby/CasinoListModel.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"

#include <QPainter>
#include <QPainterPath>

namespace varnel {

void CasinoCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view's painter is shared between rows, so the font, pen and hints set here are undone by
    // restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Ten points between tiles.
    const QRect tile = option.rect.adjusted(0, 5, 0, -5);
    QPainterPath shape;
    const qreal radius = tessaly::Skin::shared().config().hasCornerRadius ? 10 : 0;
    shape.addRoundedRect(tile, radius, radius);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillPath(shape, selected ? tessaly::Colors::greyDarkBg() : tessaly::Colors::greyBgLight());
    // A logo address whose picture has not arrived gives neither name nor logo, and the tile stays
    // plain.
    if (index.data(CasinoListModel::ShowsNameRole).toBool()) {
        painter->setFont(tessaly::Fonts::customFont(14));
        painter->setPen(Qt::white);
        painter->drawText(tile, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    } else if (const QVariant logo = index.data(CasinoListModel::LogoRole); logo.isValid()) {
        const QPixmap picture = logo.value<QPixmap>();
        // Measured in device-independent pixels: a picture of 400 by 200 at ratio 2 counts as 200
        // by 100 and comes out 88 wide.
        const int width = qMin(tile.width(), CasinoListModel::logoWidth(picture.deviceIndependentSize().toSize()));
        const QRect target(tile.center().x() - width / 2, tile.center().y() - 22, width, 44);
        painter->drawPixmap(target, picture);
    }
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(tessaly::Colors::accentText(), 1));
        painter->drawPath(shape);
    }
    painter->restore();
}

QSize CasinoCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height includes the gap, which leaves 90 for the tile.
    return {option.rect.width(), rowHeight};
}

} // namespace varnel
