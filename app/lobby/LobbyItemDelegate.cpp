#include "app/lobby/LobbyItemDelegate.h"

#include "app/controls/ColumnText.h"
#include "app/controls/FittingImage.h"
#include "app/controls/SkinImages.h"
#include "app/lobby/LobbyColumns.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/PlayersCircle.h"
#include "engine/foundation/Colors.h"
#include "engine/foundation/Fonts.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyModelType.h"

#include <QPainter>
#include <QWidget>

namespace varnel {

using tessaly::LobbyModelType;

namespace {

QColor rowColor(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (option.state & QStyle::State_Selected)
        return tessaly::Colors::greyDarkBg();
    QColor color = tessaly::Colors::greyBgLight();
    // Tables the player may not join are drawn in the darker navigation tone.
    if (index.data(LobbyListModel::AccessLimitedRole).toBool()) {
        QColor veil = tessaly::Colors::navigationSolid();
        color = QColor::fromRgbF(color.redF() * 0.6 + veil.redF() * 0.4, color.greenF() * 0.6 + veil.greenF() * 0.4,
                                 color.blueF() * 0.6 + veil.blueF() * 0.4);
    }
    return color;
}

QColor textColor(const QModelIndex& index)
{
    const QVariant color = index.data(Qt::ForegroundRole);
    if (color.canConvert<QColor>())
        return color.value<QColor>();
    return tessaly::Skin::shared().config().colors.textColor;
}

} // namespace

QRect LobbyItemDelegate::textRect(int column, const QRect& cell, int rowWidth)
{
    if (rowWidth <= 0 || column < 0 || column >= LobbyColumns::count)
        return cell.adjusted(2, 0, -2, 0);
    // The table's cells start where the columns do, but for the first one,
    // which starts at the row's edge.
    const auto [left, width] = LobbyColumns::spans(rowWidth)[size_t(column)];
    return QRect(cell.left() + (column == 0 ? int(left) : 0), cell.top(), int(width), cell.height());
}

QSize LobbyItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {0, LobbyColumns::rowHeight};
}

void LobbyItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->fillRect(option.rect, rowColor(option, index));
    // The two row tones are close in dark skins: the selected row also gets
    // an accent edge.
    if (index.column() == 0 && (option.state & QStyle::State_Selected))
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), 3, option.rect.height()),
                          tessaly::Colors::accentGradientTo());
    painter->setPen(tessaly::Colors::linesDividers());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    const QRect cell = textRect(index.column(), option.rect, option.widget ? option.widget->width() : 0);
    if (index.column() == 0) {
        paintMark(*painter, cell, index);
        painter->restore();
        return;
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    const QString detail = index.data(LobbyListModel::DetailRole).toString();
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QVariant font = index.data(Qt::FontRole);
    painter->setFont(font.canConvert<QFont>() ? font.value<QFont>() : tessaly::Fonts::customFont(12.5));
    painter->setPen(textColor(index));
    if (detail.isEmpty()) {
        // A pair that does not fit breaks after its slash, not inside an amount.
        // Only a pair is measured: shaping every cell's text twice costs more
        // than drawing it.
        QString shown = text;
        const QString slash = QStringLiteral(" / ");
        if (text.contains(slash) && painter->fontMetrics().horizontalAdvance(text) > cell.width())
            shown.replace(slash, QStringLiteral(" /\n"));
        painter->drawText(cell, int(alignment) | Qt::TextWordWrap, shown);
    } else {
        // A name over its variant, a date over the schedule: one block in the
        // middle of the row. The second line is the smaller one; where it
        // does not fit its column it takes a third line rather than being cut.
        const QFontMetrics topMetrics = painter->fontMetrics();
        const QFont detailFont = tessaly::Fonts::customFont(11);
        const QFontMetrics detailMetrics(detailFont);
        const QStringList lines = ColumnText::lines(detail, detailFont, cell.width());
        const int blockHeight = topMetrics.height() + 1 + int(lines.size()) * detailMetrics.height();
        int y = cell.top() + (cell.height() - blockHeight) / 2;
        const int horizontal = int(alignment & Qt::AlignHorizontal_Mask);
        painter->drawText(QRect(cell.left(), y, cell.width(), topMetrics.height()), horizontal | Qt::AlignVCenter,
                          topMetrics.elidedText(text, Qt::ElideRight, cell.width()));
        y += topMetrics.height() + 1;
        painter->setFont(detailFont);
        painter->setPen(QColor(Qt::gray));
        for (const QString& line : lines) {
            painter->drawText(QRect(cell.left(), y, cell.width(), detailMetrics.height()), horizontal | Qt::AlignVCenter,
                              line);
            y += detailMetrics.height();
        }
    }
    painter->restore();
}

void LobbyItemDelegate::paintMark(QPainter& painter, const QRect& rect, const QModelIndex& index) const
{
    const auto type = LobbyModelType(index.data(LobbyListModel::ModelTypeRole).toInt());
    const bool checkmark = index.data(LobbyListModel::CheckmarkRole).toBool();
    if (type == LobbyModelType::ring) {
        const PlayersCircle circle(index.data(LobbyListModel::PlayersRole).toLongLong(),
                                   index.data(LobbyListModel::SeatsRole).toLongLong(),
                                   index.data(LobbyListModel::WaitingRole).toLongLong());
        const int side = qMin(46, rect.height());
        const QRect square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
        circle.paint(painter, square, checkmark, Qt::white);
        return;
    }
    std::optional<QPixmap> image;
    if (type == LobbyModelType::tourney)
        image = checkmark ? SkinImages::skinned(QStringLiteral("lobby_checkmark")) : std::nullopt;
    else
        image = SkinImages::skinned(checkmark ? QStringLiteral("register") : QStringLiteral("unregister"));
    if (image)
        AspectFitImage::drawContents(painter, rect.adjusted(6, 6, -6, -6), *image, Qt::KeepAspectRatio);
}

} // namespace varnel
