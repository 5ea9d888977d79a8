/*
 * Serves rows of texts, held by the base model and keyed by id, to a view as a single-column list,
 * with the drawn texts, spoken text, id and ownership flag under separate roles.
 */
#include "app/controls/LabelRowsModel.h"

namespace varnel {

LabelRowsModel::LabelRowsModel(int columns, QObject* parent)
    : RowsModel<LabelRow>([](const LabelRow& row) { return row.id; }, parent), columns_(columns)
{
}

int LabelRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant LabelRowsModel::data(const QModelIndex& index, int role) const
{
    const LabelRow* row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row || index.column() != 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return row->texts.value(0);
    case textsRole:
        // Cut to the drawn columns; a shorter row gives just the texts it has. The spoken text
        // below uses the full list.
        return row->texts.mid(0, columns_);
    case Qt::AccessibleTextRole:
        return (row->button.isEmpty() ? row->texts : row->texts + QStringList{row->button}).join(QStringLiteral(", "));
    case mineRole:
        return row->mine;
    case idRole:
        return row->id;
    default:
        return {};
    }
}

Qt::ItemFlags LabelRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return selectable_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

} // namespace varnel
