/*
 * Keeps the cards picked in a drawing round and sends the answer; both buttons end in
 * sendDrawAnswer(), where an empty list means standing pat.
 */
#include "app/game/TableDrawControls.h"

#include "app/game/TableWindow.h"
#include "engine/connection/Socket.h"
#include "engine/table/ActiveTableModel.h"

namespace varnel {

void TableDrawControls::tripleDrawSelectionChanged(const QList<int>& indexes)
{
    selected_ = indexes;
    if (window_.onDiscardCountChanged)
        window_.onDiscardCountChanged(int(indexes.size()));
}

void TableDrawControls::standPatTapped()
{
    sendDrawAnswer({});
}

void TableDrawControls::discardTapped()
{
    std::vector<qint64> indexes;
    for (int index : std::as_const(selected_))
        indexes.push_back(index);
    sendDrawAnswer(indexes);
}

void TableDrawControls::sendDrawAnswer(const std::vector<qint64>& indexes)
{
    const auto model = window_.table();
    if (!model || !model->info)
        return;
    // Noted in the model before the controls are read again below, so they see the round as
    // answered.
    model->pickedCardThisDrawingRound = true;
    tessaly::Socket::shared().sendReturnCards(model->tableID, model->info->handNumber(), indexes);
    // Closed before the reload, so the controls no longer find an open draw turn.
    if (model->playerReturnCardsTurn) {
        model->playerReturnCardsTurn->deinitSelf();
        model->playerReturnCardsTurn.reset();
    }
    window_.reloadTableControls();
}

} // namespace varnel
