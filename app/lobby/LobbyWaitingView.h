#pragma once

#include "app/controls/BaseView.h"
#include "app/table/WaitingListRequest.h"
#include "engine/lobby/LobbyTable.h"

#include <QStringList>

class QListView;

namespace varnel {

class Button;
class LabelText;
class PanelRowsModel;

// The waiting list of the selected table: the names on it, in the server's
// order, and one button to join or leave it without opening the table.
class LobbyWaitingView : public BaseView {
    Q_OBJECT
public:
    explicit LobbyWaitingView(QWidget* parent = nullptr);

    const tessaly::LobbyTablePtr& table() const { return table_; }
    // Every assignment redraws the list from the entry.
    void setTable(tessaly::LobbyTablePtr table);
    const QStringList& listArray() const { return listArray_; }

    Button* joinButton() const { return joinButton_; }
    LabelText* centerLabel() const { return centerLabel_; }
    QListView* tableView() const { return tableView_; }
    PanelRowsModel* namesModel() const { return namesModel_; }

    // Asks to join or leave; the button keeps the list's state and waits for
    // the list that confirms it.
    void joinToggle();
    bool requestPending() const { return request_.isPending(); }
    void localize() override;

    // The rows without a rule under them, for this many names.
    static QSet<int> rowsWithoutSeparator(int count);

signals:
    // join: onto the table's waiting list, otherwise off it.
    void waitingListToggled(qint64 tableID, bool join);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tableChanged();
    void reloadList();
    bool onTheList() const;
    void setJoinTitle(const QString& title, qreal fontSize);

    BaseView* topHeaderView_;
    LabelText* titleLabel_;
    QListView* tableView_;
    PanelRowsModel* namesModel_;
    LabelText* centerLabel_;
    Button* joinButton_;
    tessaly::LobbyTablePtr table_;
    QStringList listArray_;
    bool joinable_ = false;
    qint64 requestTable_ = -1;
    WaitingListRequest request_;
};

} // namespace varnel
