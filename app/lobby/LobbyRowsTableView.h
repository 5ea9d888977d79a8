#pragma once

#include "app/lobby/InsetTableView.h"

namespace varnel {

// The lobby's list of tables: a row opens its table on a double click, on
// Return or Enter on its current row and, for a screen reader, through its
// cells' press action, which Qt's own table cells do not offer (they only
// toggle the selection). The arrows move among the rows; Tab leaves the
// list for the next control, as it leaves a list widget; Home and End go to
// the first and last row. The current cell is never one that shows nothing
// (the icon column), which a reader would read as nothing.
class LobbyRowsTableView : public InsetTableView {
    Q_OBJECT
public:
    explicit LobbyRowsTableView(QWidget* parent = nullptr);

    void openRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

signals:
    void rowOpened(int row);
};

} // namespace varnel
