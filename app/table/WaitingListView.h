#pragma once

#include "app/controls/BaseView.h"
#include "app/table/WaitingListRequest.h"

#include <QStringList>
#include <QtGlobal>

#include <optional>

class QListView;
class QStringListModel;

namespace varnel {

class Button;
class LabelText;

// The waiting-list panel of a cash-table window: a caption, the names of
// the players waiting for a seat, a join/leave button and a collapse button.
// It sends the join and leave requests itself and never edits the list: the
// names and the button's title come again from the server's data.
class WaitingListView : public BaseView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    explicit WaitingListView(QWidget* parent = nullptr);

    // Whether the user waits: the user name is one of the list's, whole.
    static bool isWaiting(const QStringList& names, const QString& userName);

    std::optional<qint64> currentTableID() const { return currentTableID_; }
    void setCurrentTableID(std::optional<qint64> tableID) { currentTableID_ = tableID; }
    const QStringList& listArray() const { return listArray_; }
    void setListArray(const QStringList& names) { listArray_ = names; }

    // The button's title and state and the rows; nothing without an open
    // table or a logged-in user.
    void reloadList();
    // Asks to join or leave for the user (waitingListToggled); the button
    // keeps the list's state and waits for the list that confirms it.
    void joinToggle();
    bool requestPending() const { return request_.isPending(); }
    // Shows or collapses the list and the button; the caption stays.
    void toggleShown();
    bool isShown() const { return isShown_; }
    // The caption, the list's name and the button's title again.
    void localize() override;

    Button* joinLeaveButton() const { return joinLeaveButton_; }
    Button* exitButton() const { return exitButton_; }
    QListView* tableView() const { return tableView_; }
    QStringListModel* model() const { return model_; }

signals:
    // join: onto the table's waiting list, otherwise off it.
    void waitingListToggled(qint64 tableID, bool join);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<QString> userName() const;
    void title(bool waiting);
    void place();

    bool isShown_ = true;
    std::optional<qint64> currentTableID_;
    QStringList listArray_;
    LabelText* waitingListLabel_;
    QListView* tableView_;
    QStringListModel* model_;
    Button* joinLeaveButton_;
    Button* exitButton_;
    WaitingListRequest request_;
};

} // namespace varnel
