/*
 * Keeps the lobby's rows in the house order or in one column's order, which clicks on the titles
 * step through. The sort state, the active label tag and the header's mark change together, so the
 * marked title matches the order in use. The model takes a new order first and the view reloads
 * after it. Live changes only collect table ids; one delayed pass then sorts for the whole batch.
 */
#include "app/lobby/LobbyListSorting.h"

#include "app/lobby/LobbyCellContentView.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyTableView.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/Scheduler.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbySorter.h"
#include "engine/table/TableManager.h"

#include <utility>

namespace varnel {

using tessaly::FilterType;
using tessaly::TableManager;

tessaly::LobbyTableList LobbyListSorting::sortedByPoker(const tessaly::LobbyTableList& tables) const
{
    return tessaly::LobbySorter(tessaly::LobbySortContext::current()).sortedByPoker(tables);
}

void LobbyListSorting::didSelectFilter(int tag)
{
    const std::optional<FilterType> clicked = tessaly::filterTypeFrom(tag);
    if (!clicked)
        return;
    // A reversed order is the last step of the cycle, so this click drops the column instead of
    // toggling it. The state is None before the reload, so a later reapplySorting() stays with the
    // house order.
    if (tessaly::isReversed(sortedBy_)) {
        sortedBy_ = FilterType::None;
        activeLabelTag_.reset();
        tableView_->headerView()->setActiveLabelTag(std::nullopt);
        reloadInHouseOrder();
        return;
    }
    sortedBy_ = tessaly::toggledBy(sortedBy_, *clicked);
    activeLabelTag_ = tag;
    tableView_->headerView()->setActiveLabelTag(tag);
    model_.reorder(tessaly::LobbySorter(tessaly::LobbySortContext::current()).sortRingByFilter(model_.entries(), sortedBy_));
    tableView_->reloadTable();
}

// With resort false only the mark and the sort state go, and the rows keep the order they stand
// in.
void LobbyListSorting::resetSorting(bool resort)
{
    if (sortedBy_ == FilterType::None || !tableView_)
        return;
    activeLabelTag_.reset();
    tableView_->headerView()->setActiveLabelTag(std::nullopt);
    sortedBy_ = FilterType::None;
    if (resort)
        model_.reorder(sortedByPoker(model_.entries()));
    tableView_->reloadTable();
}

// A column sort starts from the table manager's tables here, while a title click sorts the entries
// the model already holds.
void LobbyListSorting::reapplySorting()
{
    if (sortedBy_ != FilterType::None)
        model_.reorder(tessaly::LobbySorter(tessaly::LobbySortContext::current())
                            .sortRingByFilter(TableManager::shared().tables(), sortedBy_));
    else
        model_.resort([this](const tessaly::LobbyTableList& tables) { return sortedByPoker(tables); });
    tableView_->reloadTable();
}

void LobbyListSorting::reloadInHouseOrder()
{
    if (!tableView_)
        return;
    model_.setEntries(sortedByPoker(TableManager::shared().tables()));
    tableView_->reloadTable();
}

void LobbyListSorting::noteLiveChange(qint64 tableID)
{
    liveChangedIds_.insert(tableID);
    scheduleResort();
}

void LobbyListSorting::scheduleResort()
{
    // A batch of live records re-sorts once, after the batch, and then
    // repaints the rows it changed.
    if (resortPending_)
        return;
    resortPending_ = true;
    tessaly::Engine::current().scheduler().singleShot(0, context_, [this] {
        // Cleared before the early return below; left set, it would stop every later batch from
        // being scheduled.
        resortPending_ = false;
        // The entries the engine applied the records to; records for tables
        // the list lacks do nothing.
        QSet<const tessaly::LobbyTable*> changed;
        // The exchange empties the set up front, so ids noted from here on belong to the next
        // batch.
        for (const qint64 id : std::exchange(liveChangedIds_, {}))
            if (const tessaly::LobbyTable* entry = tessaly::LobbyList::shared().find(id))
                changed.insert(entry);
        if (!model_.hasLoaded(changed))
            return;
        reapplySorting();
        model_.entriesChanged(changed);
    });
}

} // namespace varnel
