#pragma once

#include "app/lobby/InsetTableView.h"

namespace varnel {

// The lobby's list of tables: a row opens its table on a double click and,
// for a screen reader, through its cells' press action, which Qt's own
// table cells do not offer (they only toggle the selection).
class LobbyRowsTableView : public InsetTableView {
    Q_OBJECT
public:
    explicit LobbyRowsTableView(QWidget* parent = nullptr);

    void openRow(int row);

signals:
    void rowOpened(int row);
};

} // namespace varnel
