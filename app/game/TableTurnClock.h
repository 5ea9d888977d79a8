#pragma once

#include <QtGlobal>

#include <optional>

namespace varnel {

class TableWindow;

// Whose turn it is at a table window's table: the active seat, and its time
// bar following the engine's countdown of the turn (to bet or to draw).
class TableTurnClock {
public:
    explicit TableTurnClock(TableWindow& window) : window_(window) {}

    // The countdown of the turn running at this table, on each of the
    // engine's steps: the active seat's time bar follows it.
    void turnTimeChanged();
    // The active seat's time bar, when that seat is the player's.
    void updateActiveSeatTimer(bool isTimeBank, qint64 playerID, qreal seconds);
    void switchActiveSeat(int seatIndex);
    // The seat whose turn it is becomes the active one; its seat index.
    std::optional<int> switchToTurnOf(qint64 tableID, qint64 playerID);
    void clearActiveSeat();
    // The active seat is the seat of the table's turn (to bet, else to
    // draw), or none: after the seats were read again.
    void showTurnSeat();
    // The table's turns (to bet and to draw) report their countdown here.
    void followTurnClock();
    void stopActiveSeatTimer();

private:
    TableWindow& window_;
};

} // namespace varnel
