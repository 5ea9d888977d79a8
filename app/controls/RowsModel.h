#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <functional>
#include <utility>

namespace varnel {

// The base of the screens' lists: plain rows of Row, one per line, and the
// columns a subclass draws from them (columnCount and data are its own).
// Rows are matched by an id the subclass gives, so a new list keeps the rows
// that stay (their persistent indexes and the selection follow them) and an
// update of one row repaints that row alone.
template <class Row>
class RowsModel : public QAbstractTableModel {
public:
    using IdOf = std::function<qint64(const Row&)>;

    explicit RowsModel(IdOf idOf, QObject* parent = nullptr) : QAbstractTableModel(parent), idOf_(std::move(idOf)) {}

    const QList<Row>& rows() const { return rows_; }
    const Row* rowAt(int row) const { return row >= 0 && row < rows_.size() ? &rows_.at(row) : nullptr; }

    // The row of the first line with the id; -1 when there is none.
    int rowOfId(qint64 id) const { return rowOfId_.value(id, -1); }

    // A new list. When it holds the same ids in the same order, only the
    // values change (dataChanged for every line); otherwise the lines are
    // laid out anew.
    void setRows(QList<Row> rows)
    {
        if (sameIds(rows)) {
            // The same ids in the same places: the index stays right.
            rows_ = std::move(rows);
            if (!rows_.isEmpty())
                emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, columnCount() - 1));
            return;
        }
        emit layoutAboutToBeChanged();
        const QModelIndexList before = persistentIndexList();
        QList<qint64> ids;
        for (const QModelIndex& old : before)
            ids.append(idOf_(rows_.at(old.row())));
        rows_ = std::move(rows);
        indexIds();
        QModelIndexList after;
        for (int n = 0; n < before.size(); ++n) {
            const int row = rowOfId(ids.at(n));
            after.append(row < 0 ? QModelIndex() : index(row, before.at(n).column()));
        }
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

    // One line's new values, found by its id; false when no line has it.
    bool updateRow(const Row& value)
    {
        const int row = rowOfId(idOf_(value));
        if (row < 0)
            return false;
        rows_[row] = value;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return true;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

private:
    bool sameIds(const QList<Row>& rows) const
    {
        if (rows.size() != rows_.size())
            return false;
        for (int row = 0; row < rows.size(); ++row)
            if (idOf_(rows.at(row)) != idOf_(rows_.at(row)))
                return false;
        return true;
    }

    void indexIds()
    {
        rowOfId_.clear();
        rowOfId_.reserve(rows_.size());
        // From the end, so that of lines sharing an id the first one's row stays.
        for (int row = int(rows_.size()) - 1; row >= 0; --row)
            rowOfId_.insert(idOf_(rows_.at(row)), row);
    }

    IdOf idOf_;
    QList<Row> rows_;
    // Each id's first row, in step with rows_: a list of many lines finds a
    // line without walking them.
    QHash<qint64, int> rowOfId_;
};

} // namespace varnel
