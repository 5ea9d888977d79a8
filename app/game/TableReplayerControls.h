#pragma once

#include <memory>

namespace varnel {

class BottomReplayerView;
class ItemCanvas;
class TableWindow;

// A table window's replayer: the bar that plays a recorded hand in the
// replay window, and the request for the previous hand's replay from a
// table's badge.
class TableReplayerControls {
public:
    explicit TableReplayerControls(TableWindow& window);
    ~TableReplayerControls();

    // Puts the bar, hidden, on the table surface.
    void build(ItemCanvas& surface);
    BottomReplayerView* bar() const { return bar_.get(); }
    // Asks the server for the replay of the table's previous hand.
    void startLastHand();
    // A replay's data came: the window's controls and the bar's buttons
    // follow it, and a replay already running waits paused.
    void prepare();

private:
    TableWindow& window_;
    std::unique_ptr<BottomReplayerView> bar_;
};

} // namespace varnel
