#pragma once

#include "app/controls/BaseView.h"
#include "app/lobby/LobbyRowsTableView.h"

namespace varnel {

class LabelText;
class LobbyCellContentView;
class LobbyItemDelegate;
class LobbyListModel;
class LobbyStatusFooterView;
class LobbyTableDelegate;

// The lobby's central list: the column titles, the rows of the list model,
// and a centred text that says "loading" until the first list and "no
// tables" whenever the list is empty. The bottom keeps room for a status
// strip laid over it.
class LobbyTableView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyTableView(LobbyListModel* model, QWidget* parent = nullptr);

    LobbyRowsTableView* table() const { return table_; }
    LobbyCellContentView* headerView() const { return headerView_; }
    LabelText* resultsLabel() const { return resultsLabel_; }
    LobbyStatusFooterView* footer() const { return footer_; }
    LobbyListModel* model() const { return model_; }

    LobbyTableDelegate* selectionDelegate() const { return selectionDelegate_; }
    void setSelectionDelegate(LobbyTableDelegate* delegate) { selectionDelegate_ = delegate; }

    // Shows or hides the no-tables text for the rows there are now.
    void reloadTable();
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeColumns();

    LobbyListModel* model_;
    LobbyCellContentView* headerView_;
    LobbyRowsTableView* table_;
    LabelText* resultsLabel_;
    LobbyStatusFooterView* footer_;
    LobbyItemDelegate* itemDelegate_;
    LobbyTableDelegate* selectionDelegate_ = nullptr;
    bool reloaded_ = false;
};

} // namespace varnel
