#pragma once

#include "app/controls/BaseView.h"

#include <QString>

namespace varnel {

class Button;

// The hand replayer's bar: start or stop, pause or play, and skip. It reads
// the loaded replay from the table manager and keeps no state; the engine
// asks it to refresh after every replayed event. Taps run after the current
// event, one after another in the order they came.
class BottomReplayerView : public BaseView {
    Q_OBJECT
public:
    explicit BottomReplayerView(QWidget* parent = nullptr);

    Button* stopBtn() const { return stopBtn_; }
    Button* pauseBtn() const { return pauseBtn_; }
    Button* skipBtn() const { return skipBtn_; }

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
    void resizeEvent(QResizeEvent* event) override;

private:
    void setButtonTitle(Button* button, const QString& title);

    Button* stopBtn_;
    Button* pauseBtn_;
    Button* skipBtn_;
};

} // namespace varnel
