#pragma once

#include "engine/lobby/FilterType.h"
#include "engine/lobby/LobbyTable.h"

#include <QPointer>
#include <QSet>

#include <optional>

class QObject;

namespace varnel {

class LobbyListModel;
class LobbyTableView;

// The order of the lobby's list: the house order, or the column whose title
// the player clicked (the same title again reverses it, once more returns
// to the house order). Live records re-sort a batch at a time.
class LobbyListSorting {
public:
    // context ends a re-sort still waiting when the lobby goes.
    LobbyListSorting(LobbyListModel& model, QObject& context) : model_(model), context_(&context) {}

    // The list's view, once the lobby has made it; nothing sorts before.
    void setTableView(LobbyTableView* tableView) { tableView_ = tableView; }

    tessaly::FilterType sortedBy() const { return sortedBy_; }
    std::optional<int> activeLabelTag() const { return activeLabelTag_; }
    // A click on a column title.
    void didSelectFilter(int tag);
    void resetSorting(bool resort);
    void reapplySorting();
    // The engine's tables as the new list, in the house order.
    void reloadInHouseOrder();
    // A live record changed the table's entry: re-sorted with its batch.
    void noteLiveChange(qint64 tableID);
    tessaly::LobbyTableList sortedByPoker(const tessaly::LobbyTableList& tables) const;

private:
    void scheduleResort();

    LobbyListModel& model_;
    QPointer<QObject> context_;
    LobbyTableView* tableView_ = nullptr;
    tessaly::FilterType sortedBy_ = tessaly::FilterType::None;
    std::optional<int> activeLabelTag_;
    bool resortPending_ = false;
    // Tables whose live records came since the last re-sort.
    QSet<qint64> liveChangedIds_;
};

} // namespace varnel
