/*
 * Adds a button to each row of the tables list, drawn by hand rather than as a widget. paint and
 * editorEvent both get its place from buttonRect, so the area that reacts is the area that is
 * drawn. A left release on it emits buttonClicked with the row's index; whoever is connected opens
 * the table.
 */
#include "app/tournament/TournamentTablesDelegate.h"

#include "app/controls/ColumnText.h"
#include "app/controls/LabelRowsModel.h"
#include "app/controls/SkinImages.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"

#include <QMouseEvent>
#include <QPainter>

namespace varnel {

TournamentTablesDelegate::TournamentTablesDelegate(QObject* parent)
    : LabelRowDelegate(LabelRowKind::four, parent)
{
}

// Works from the row's own rectangle, so it moves with the row. A row at 0, 0 that is 400 wide and
// 48 high has its right limit at 380, which gives a button at 310, 4 of 70 by 40.
QRect TournamentTablesDelegate::buttonRect(const QRect& row)
{
    const int right = row.left() + qRound(0.95 * row.width());
    return {right - 70, row.top() + 4, 70, std::max(0, row.height() - 8)};
}

QString TournamentTablesDelegate::buttonTitle(bool mine)
{
    return mine ? tessaly::clean(QStringLiteral("TEXT.MYTABLE")) : tessaly::LocalizationKeys::openButton();
}

// The text gets the button's width less the padding on both sides: 70 - 12 = 58.
QString TournamentTablesDelegate::shownButtonTitle(bool mine, const QRect& button)
{
    // Clear of the button's rounded ends, on two lines where one is too
    // short; the line's accessible text has the whole title.
    return ColumnText::lines(buttonTitle(mine), cellFont(), button.width() - 2 * buttonPadding).join(u'\n');
}

void TournamentTablesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base paints the row first, so that the button lies on top of it.
    LabelRowDelegate::paint(painter, option, index);
    const bool mine = index.data(LabelRowsModel::mineRole).toBool();
    const QRect button = buttonRect(option.rect);
    // The view uses one painter for many rows, so the font and pen set here are put back
    // afterwards.
    painter->save();
    const std::optional<QPixmap> image =
        SkinImages::skinned(mine ? QStringLiteral("cta_side") : QStringLiteral("cta_accent"));
    // A skin may lack the image; a faint white fill then still marks where the button is.
    if (image)
        painter->drawPixmap(button, *image);
    else
        painter->fillRect(button, QColor(255, 255, 255, 50));
    painter->setFont(cellFont());
    painter->setPen(Qt::white);
    painter->drawText(button, Qt::AlignCenter, shownButtonTitle(mine, button));
    painter->restore();
}

bool TournamentTablesDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            // Returning true marks the release as handled, so it doesn't reach the base. Other
            // events, and releases beside the button, do.
            emit buttonClicked(index);
            return true;
        }
    }
    return LabelRowDelegate::editorEvent(event, model, option, index);
}

} // namespace varnel
