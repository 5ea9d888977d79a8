/*
 * Offers the hands to a list as a single column, found again by hand number, with the same
 * three-line text for display and for screen readers.
 */
#include "app/table/HandHistoryModel.h"

#include "engine/foundation/Variant2.h"

namespace varnel {

HandHistoryModel::HandHistoryModel(QObject* parent)
    : RowsModel<tessaly::HandHistory>([](const tessaly::HandHistory& history) { return history.handNumber; }, parent)
{
}

QString HandHistoryModel::rowText(const tessaly::HandHistory& history)
{
    return QString::number(history.handNumber) + QStringLiteral(",\n") + tessaly::getStringName(history.variant) +
           QStringLiteral(", \n") + history.dateToShow();
}

int HandHistoryModel::columnCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : 1;
}

QVariant HandHistoryModel::data(const QModelIndex& index, int role) const
{
    const tessaly::HandHistory* history = index.isValid() ? rowAt(index.row()) : nullptr;
    // An invalid index gives an empty value, as does a row without a hand.
    if (!history)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return rowText(*history);
    default:
        return {};
    }
}

} // namespace varnel
