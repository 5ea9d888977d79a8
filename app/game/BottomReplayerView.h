#pragma once

#include "app/controls/ItemGroup.h"

#include <QObject>
#include <QString>

namespace varnel {

class ButtonItem;

// The hand replayer's bar: start or stop, pause or play, and skip. It reads
// the loaded replay from the table manager and keeps no state; the engine
// asks it to refresh after every replayed event. Taps run after the current
// event, one after another in the order they came.
//
// The three buttons are items of the table surface (SurfaceLayer::replayer),
// painted in its one paint and pressed through its hit-testing, Tab order and
// screen-reader interface. Hidden until shown.
class BottomReplayerView : public QObject, public ItemGroup {
    Q_OBJECT
public:
    explicit BottomReplayerView(ItemCanvas& canvas);

    ButtonItem* stopBtn() const { return stopBtn_; }
    ButtonItem* pauseBtn() const { return pauseBtn_; }
    ButtonItem* skipBtn() const { return skipBtn_; }

    // Titles and enabled states from the loaded replay; none changes nothing.
    void updateButtons();
    void stopTapped();
    void pauseTapped();
    void skipTapped();

    // The bar's titles for a replay state.
    struct Titles {
        QString stop;
        QString pause;
        bool enabled;
    };
    static Titles titles(bool isPlaying, bool paused);

protected:
    void place() override;

private:
    ButtonItem* stopBtn_;
    ButtonItem* pauseBtn_;
    ButtonItem* skipBtn_;
};

} // namespace varnel
