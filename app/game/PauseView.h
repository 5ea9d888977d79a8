#pragma once

#include "app/controls/BaseView.h"

#include <QtGlobal>

namespace varnel {

class LabelText;

// The overlay over a tournament table that waits for its first hand or sits
// in a break: a title and a minutes-and-seconds countdown in a dark box. It
// has no clock of its own; the window calls update() on every tick of the
// tournament clock.
class PauseView : public BaseView {
    Q_OBJECT
public:
    explicit PauseView(QWidget* parent = nullptr);

    LabelText* timeLabel() const { return timeLabel_; }
    // Shown while the table's pause time is above 0; a table that is not open
    // changes nothing.
    void update(qint64 tableID);
    // "Game starts in" before the first hand, else the break text, a line
    // break and the time as mm:ss of the hour.
    static QString text(qint64 gameStartsIn, qint64 pauseTime);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LabelText* timeLabel_;
};

} // namespace varnel
