#include "app/controls/LabelRowDelegate.h"

#include "engine/foundation/Fonts.h"

#include <QPainter>

namespace varnel {

LabelRowDelegate::LabelRowDelegate(LabelRowKind kind, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind)
{
}

QSize LabelRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {0, rowHeight_};
}

void LabelRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, QColor(255, 255, 255, 40));
    painter->setFont(tessaly::Fonts::customFont(12.5));
    painter->setPen(Qt::white);
    const QList<QRect> columns = LabelColumns::rects(kind_, option.rect.size());
    const QAbstractItemModel* model = index.model();
    for (int column = 0; column < columns.size() && column < model->columnCount(index.parent()); ++column) {
        const QString text = model->index(index.row(), column, index.parent()).data(Qt::DisplayRole).toString();
        const QRect rect = columns.at(column).translated(option.rect.topLeft());
        const QFontMetrics metrics(painter->font());
        // Two lines at most, the second cut short when the text runs on.
        const QString shown = metrics.boundingRect(rect, Qt::TextWordWrap, text).height() > 2 * metrics.lineSpacing()
                                  ? metrics.elidedText(text, Qt::ElideRight, rect.width() * 2 - metrics.averageCharWidth())
                                  : text;
        painter->drawText(rect, int(LabelColumns::alignment(kind_, column)) | Qt::TextWordWrap, shown);
    }
    painter->restore();
}

} // namespace varnel
