#pragma once

#include "app/controls/BaseController.h"
#include "app/game/MacGameSize.h"
#include "engine/connection/ConnectionStatusDelegate.h"

#include <QtGlobal>

namespace varnel {

// The controller of one table window. For now it holds the table's place:
// it listens for the connection state while it lives, leaves its table and
// closes its window; the table surface comes with the game window.
class GameViewController : public BaseController, public tessaly::ConnectionStatusDelegate {
    Q_OBJECT
public:
    static constexpr int closeDelayMs = 330;

    explicit GameViewController(qint64 tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    qint64 currentTableID() const { return currentTableID_; }
    MacGameSize gameSize() const { return gameSize_; }

    // Whether the player holds a seat at this table.
    bool isUserSeated() const;
    // Asks before leaving when seated; otherwise leaves at once.
    void requestLeaveTable();
    // Sends the leave request, forgets the table and closes the window a
    // moment later.
    void closeTable();
    void updateGameSize(MacGameSize size);

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;

protected:
    void setup() override;

private:
    qint64 currentTableID_;
    MacGameSize gameSize_ = MacGameSize::verySmall;
};

} // namespace varnel
