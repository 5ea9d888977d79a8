#pragma once

class QWidget;

namespace varnel {

class BottomReplayerView;
class TableWindow;

// A table window's replayer: the bar that plays a recorded hand in the
// replay window, and the request for the previous hand's replay from a
// table's badge.
class TableReplayerControls {
public:
    explicit TableReplayerControls(TableWindow& window) : window_(window) {}

    // Makes the bar, hidden, over the window's root.
    void build(QWidget* root);
    BottomReplayerView* bar() const { return bar_; }
    // Asks the server for the replay of the table's previous hand.
    void startLastHand();
    // A replay's data came: the window's controls and the bar's buttons
    // follow it, and a replay already running waits paused.
    void prepare();

private:
    TableWindow& window_;
    BottomReplayerView* bar_ = nullptr;
};

} // namespace varnel
