/*
 * Keeps a table window's replay bar and asks the server for the previous hand's replay. The bar
 * has to be built before prepare runs, as that refreshes its buttons.
 */
#include "app/game/TableReplayerControls.h"

#include "app/game/BottomReplayerView.h"
#include "app/game/TableWindow.h"
#include "engine/connection/Socket.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

namespace varnel {

TableReplayerControls::TableReplayerControls(TableWindow& window) : window_(window) {}

TableReplayerControls::~TableReplayerControls() = default;

void TableReplayerControls::build(ItemCanvas& surface)
{
    bar_ = std::make_unique<BottomReplayerView>(surface);
}

void TableReplayerControls::startLastHand()
{
    const auto model = window_.table();
    // A previous hand ID of 0 counts as no hand, just like a missing one.
    if (!model || !model->info || !model->info->previousHandID || *model->info->previousHandID == 0)
        return;
    tessaly::Socket::shared().getReplayerForHand(*model->info->previousHandID);
}

void TableReplayerControls::prepare()
{
    window_.reloadTableControls();
    bar_->updateButtons();
    const auto& replay = tessaly::TableManager::shared().currentTableReplayerData;
    // The replay data is shared through the table manager and may be absent; a replay already
    // paused is left alone.
    if (replay && replay->isPlaying && !replay->paused)
        replay->pause();
}

} // namespace varnel
