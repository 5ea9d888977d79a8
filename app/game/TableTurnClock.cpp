/*
 * Keeps the active seat and its time bar in step with the table's turn. When a turn passes on, the
 * active seat moves first and the turn's time callback is then hooked; each callback writes the
 * time left into that seat's cell. The active index lives in the game container, so it is read
 * from there and not stored here. After the seats are read again, the active seat is worked out
 * afresh from the model, or cleared if no seated player has the turn.
 */
#include "app/game/TableTurnClock.h"

#include "app/game/TableAnnouncements.h"
#include "app/game/TableWindow.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/SeatContent.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QPointer>

namespace varnel {

void TableTurnClock::turnTimeChanged()
{
    const auto model = window_.table();
    if (!model)
        return;
    // A betting turn goes first: a draw turn is looked at only when there is none, and it always
    // counts as outside the time bank.
    if (const tessaly::PlayerTurnChange* turn = model->playerTurn.get()) {
        if (turn->tableID == window_.currentTableID()) {
            updateActiveSeatTimer(turn->timeBank, turn->playerID, turn->timeLeft);
            window_.announcements()->clock(*turn);
        }
    } else if (const tessaly::PlayerTurnCardsReturnChange* draw = model->playerReturnCardsTurn.get()) {
        if (draw->tableID == window_.currentTableID())
            updateActiveSeatTimer(false, draw->playerID, draw->timeToPlay);
    }
}

void TableTurnClock::updateActiveSeatTimer(bool isTimeBank, qint64 playerID, qreal seconds)
{
    const std::optional<int> active = window_.gameContainerView()->activeIndex();
    if (!active)
        return;
    PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*active);
    // The cell must show the player whose time this is, so a step for a player who is not in the
    // active seat changes nothing.
    if (!cell || cell->isEmpty() || cell->content().playerID != playerID)
        return;
    cell->setTimebank(isTimeBank);
    cell->setSecondsToPlay(seconds);
    cell->updateTimeBankLine();
}

void TableTurnClock::followTurnClock()
{
    const auto model = window_.table();
    // A replayed turn shows no clock: the replay steps on at its own pace.
    if (!model || window_.currentTableID() == tessaly::TableManager::currentReplayerTableID)
        return;
    // The callbacks are stored in the model's turns, which may outlive the window. The pointer
    // turns null with the window's lifetime object, and this is used only while it is set.
    QPointer<QObject> alive(window_.lifetime());
    const auto report = [alive, this] {
        if (alive)
            turnTimeChanged();
    };
    // Assigning replaces the earlier callback, so following the same turn twice does not report
    // each step twice.
    if (model->playerTurn)
        model->playerTurn->onTimeChange = report;
    if (model->playerReturnCardsTurn)
        model->playerReturnCardsTurn->onTimeChange = report;
}

void TableTurnClock::stopActiveSeatTimer()
{
    const std::optional<int> active = window_.gameContainerView()->activeIndex();
    if (!active)
        return;
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*active)) {
        cell->setSecondsToPlay(0);
        cell->updateTimeBankLine();
    }
}

void TableTurnClock::switchActiveSeat(int seatIndex)
{
    // Has to come before the index changes, because the timer to stop is found through
    // activeIndex(); later it would reset the new seat and leave the old one's time standing.
    stopActiveSeatTimer();
    const std::optional<int> previous = window_.gameContainerView()->activeIndex();
    window_.gameContainerView()->setActiveIndex(seatIndex);
    // Going from seat 2 to seat 5 updates cell 2 here and cell 5 below; if the seat stays 5, its
    // cell is updated once.
    if (previous && *previous != seatIndex) {
        if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*previous))
            window_.gameContainerView()->updatePlayerCell(cell, *previous);
    }
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(seatIndex))
        window_.gameContainerView()->updatePlayerCell(cell, seatIndex);
}

std::optional<int> TableTurnClock::switchToTurnOf(qint64 tableID, qint64 playerID)
{
    const auto model = window_.tableFor(tableID);
    if (!model || !model->info)
        return std::nullopt;
    // A player without a seat leaves the present active seat as it is, whereas showTurnSeat clears
    // it.
    const auto seat = model->info->getIndexOfPlayerID(playerID);
    if (!seat)
        return std::nullopt;
    switchActiveSeat(int(*seat));
    followTurnClock();
    // A turn passing on changes the two seats, and of the controls the
    // turn's own: the bar comes or goes with the player's own turn, the
    // pre-action boxes call the new amount. At a tournament's break the
    // add-on is offered beside the table only while no turn runs.
    using Part = ControlsPart;
    ControlsParts parts = Part::turn;
    if (model->paused())
        parts |= Part::window;
    window_.reloadControls(parts);
    return int(*seat);
}

void TableTurnClock::showTurnSeat()
{
    const auto model = window_.table();
    std::optional<qint64> player;
    if (model && model->playerTurn)
        player = model->playerTurn->playerID;
    else if (model && model->playerReturnCardsTurn)
        player = model->playerReturnCardsTurn->playerID;
    // Empty when no turn runs, the table info is missing or the player has no seat.
    const auto seat = player && model->info ? model->info->getIndexOfPlayerID(*player) : std::nullopt;
    if (!seat) {
        clearActiveSeat();
        return;
    }
    // Switching sets the seat's time to 0 first, so a seat that is already active is skipped and
    // keeps its running time.
    if (window_.gameContainerView()->activeIndex() != int(*seat))
        switchActiveSeat(int(*seat));
}

void TableTurnClock::clearActiveSeat()
{
    // Read before the index is cleared, since the seat left behind still has to be redrawn.
    const std::optional<int> previous = window_.gameContainerView()->activeIndex();
    window_.gameContainerView()->setActiveIndex(std::nullopt);
    if (!previous)
        return;
    if (PokerPlayerCell* cell = window_.gameContainerView()->playerCell(*previous)) {
        cell->setActive(false);
        window_.gameContainerView()->updatePlayerCell(cell, *previous);
        // A table waiting for its snapshot (a tournament's move) reads no
        // seat again: the seat shows what it showed, no longer to act.
        if (cell->content().toAct)
            cell->setContent(SeatContent::notToAct(cell->content()));
    }
}

} // namespace varnel
