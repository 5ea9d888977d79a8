/*
 * Keeps a flat list of rows, each a list of finished texts, and the set of rows without a rule.
 * setRows replaces both, and views read them back through data, as separate columns or joined by
 * commas.
 */
#include "app/lobby/PanelRowsModel.h"

#include "engine/foundation/ServerText.h"

namespace varnel {

void PanelRowsModel::setRows(QList<QStringList> rows, QSet<int> rowsWithoutSeparator)
{
    // Both members change inside the reset, so views never combine new rows with old separators.
    beginResetModel();
    rows_ = std::move(rows);
    withoutSeparator_ = std::move(rowsWithoutSeparator);
    endResetModel();
}

int PanelRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant PanelRowsModel::data(const QModelIndex& index, int role) const
{
    // rows_.at needs a row in range; other indexes get an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QStringList& columns = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return columns.join(QStringLiteral(", "));
    // Screen readers do their own bidi: a name's isolate marks would be read.
    case Qt::AccessibleTextRole: return tessaly::withoutIsolates(columns.join(QStringLiteral(", ")));
    case ColumnsRole: return columns;
    case SeparatorRole: return !withoutSeparator_.contains(index.row());
    default: return {};
    }
}

Qt::ItemFlags PanelRowsModel::flags(const QModelIndex& index) const
{
    // Rows are read, never picked.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace varnel
