/*
 * Paints one list row as several columns of white text. The texts come from the model as a string
 * list, the rectangles and alignment from LabelColumns, and each text is broken into lines for its
 * column before it is drawn.
 */
#include "app/controls/LabelRowDelegate.h"

#include "app/controls/ColumnText.h"
#include "app/controls/LabelRowsModel.h"
#include "engine/foundation/Fonts.h"

#include <QPainter>

namespace varnel {

LabelRowDelegate::LabelRowDelegate(LabelRowKind kind, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind)
{
}

QFont LabelRowDelegate::cellFont()
{
    return tessaly::Fonts::customFont(12.5);
}

QString LabelRowDelegate::shownText(const QString& text, int columnWidth)
{
    // The model keeps the whole text for a reader.
    return ColumnText::lines(text, cellFont(), columnWidth).join(u'\n');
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
    painter->setFont(cellFont());
    painter->setPen(Qt::white);
    const QList<QRect> columns = LabelColumns::rects(kind_, option.rect.size());
    const QStringList texts = index.data(LabelRowsModel::textsRole).toStringList();
    // The shorter list ends the loop: three texts in a five-column row leave two columns empty,
    // and surplus texts are not drawn.
    for (int column = 0; column < columns.size() && column < texts.size(); ++column) {
        const QString& text = texts.at(column);
        // The rectangles start at 0,0 and are moved to the row's place in the view.
        const QRect rect = columns.at(column).translated(option.rect.topLeft());
        painter->drawText(rect, int(LabelColumns::alignment(kind_, column)), shownText(text, rect.width()));
    }
    painter->restore();
}

} // namespace varnel
