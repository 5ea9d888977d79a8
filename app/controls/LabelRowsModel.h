#pragma once

#include "app/controls/RowsModel.h"

#include <QStringList>

namespace varnel {

// One line of a label-row list: its id (a player, a prize place, a level, a
// table), the texts of its columns and whether it is the user's own.
struct LabelRow {
    qint64 id = 0;
    QStringList texts;
    bool mine = false;
    // The title of a button the row paints (a table's "Open"): a screen
    // reader hears it after the texts.
    QString button;
};

// The lists of the tournament window: plain lines of texts, kept by id so
// the selection follows a line across re-sorts. A line is one item (its
// texts under textsRole, drawn in the delegate's columns): a list view
// offers a screen reader one child per column, and columns it does not show
// would be heard as copies of the line.
class LabelRowsModel : public RowsModel<LabelRow> {
    Q_OBJECT
public:
    // Set on the column-0 index of the user's own lines.
    static constexpr int mineRole = Qt::UserRole + 1;
    static constexpr int idRole = Qt::UserRole + 2;
    // The line's texts, one per drawn column.
    static constexpr int textsRole = Qt::UserRole + 3;

    LabelRowsModel(int columns, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // No line can be selected (the players, prizes and levels).
    void setSelectable(bool selectable) { selectable_ = selectable; }

private:
    int columns_;
    bool selectable_ = false;
};

} // namespace varnel
