#pragma once

#include "app/controls/OstrelPopup.h"
#include "app/game/MacGamePopupContent.h"
#include "app/game/MacGamePopupType.h"

#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {
class Timer;
}

namespace varnel {

class Button;
class LabelText;
class MacGamePopupDelegate;

// The table window's question popup: a title, a text line and two or three
// buttons, with an optional countdown of whole seconds. A pressed button
// tells the delegate and closes the popup; a countdown that runs out closes
// it without an answer. One popup serves every question of its window: a
// new question replaces the one shown, content, box and countdown.
class MacGamePopupView : public OstrelPopup {
    Q_OBJECT
public:
    static constexpr int tickMs = 1000;
    // The box lays itself out again this long after a question shows.
    static constexpr int relayoutDelayMs = 100;

    explicit MacGamePopupView(QSizeF popupSize = QSizeF(300, 230), QWidget* parent = nullptr);
    ~MacGamePopupView() override;

    // Shows the question over host (or replaces the one shown). Without a
    // timer no countdown runs; with one, seconds below 0 close at once.
    void present(QWidget* host, std::optional<qint64> tableID, MacGamePopupType type,
                 MacGamePopupDelegate* delegate, int seconds, bool withoutTimer);

    std::optional<MacGamePopupType> type() const { return type_; }
    std::optional<qint64> tableID() const { return tableID_; }
    int visibleSeconds() const { return visibleSeconds_; }
    // Below 0 the countdown stops and the popup closes without an answer.
    void setVisibleSeconds(int seconds);
    bool isCountingDown() const { return timer_ != nullptr; }
    // How many delayed layout passes have run.
    int relayoutCount() const { return relayouts_; }

    LabelText* titleLabel() const { return title_; }
    LabelText* descLabel() const { return descLabel_; }
    Button* buttonOne() const { return buttonOne_; }
    Button* buttonTwo() const { return buttonTwo_; }
    Button* buttonThree() const { return buttonThree_; }
    // The buttons of the question shown, left to right.
    QList<Button*> buttonRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MacGamePopupFacts facts() const;
    void applyContent(std::optional<int> secondsLeft);
    void layoutContent();
    void scheduleRelayout();
    void startCountdown();
    void stopCountdown();
    void timerTick();
    void answer(void (MacGamePopupDelegate::*requirement)());
    void close();

    LabelText* title_;
    LabelText* descLabel_;
    Button* buttonOne_;
    Button* buttonTwo_;
    Button* buttonThree_;
    MacGamePopupDelegate* del_ = nullptr;
    std::optional<qint64> tableID_;
    std::optional<MacGamePopupType> type_;
    MacGamePopupContent content_;
    std::unique_ptr<tessaly::Timer> timer_;
    std::unique_ptr<tessaly::Timer> relayout_;
    int relayouts_ = 0;
    int visibleSeconds_ = 0;
};

} // namespace varnel
