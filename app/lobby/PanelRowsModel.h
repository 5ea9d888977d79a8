#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QStringList>

namespace varnel {

// The rows of a lobby side panel's list (seated players, waiting names,
// mixed-game rotation): each row a few texts, some rows without the rule
// under them. The panels rebuild it whole from the entry they show.
class PanelRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ColumnsRole = Qt::UserRole + 1, SeparatorRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<QStringList> rows, QSet<int> rowsWithoutSeparator = {});
    const QList<QStringList>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<QStringList> rows_;
    QSet<int> withoutSeparator_;
};

} // namespace varnel
