#pragma once

#include "app/controls/CanvasPopup.h"
#include "app/game/MacGamePopupContent.h"
#include "app/game/MacGamePopupType.h"

#include <QList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace tessaly {
class Timer;
}

namespace varnel {

class ButtonItem;
class TextItem;
class MacGamePopupDelegate;

// The table window's question popup, painted by the table's canvas: a
// title, a text line and two or three buttons, with an optional countdown
// of whole seconds. A pressed button tells the delegate and closes the
// popup; a countdown that runs out closes it without an answer. One popup
// serves every question of its window: a new question replaces the one
// shown, content, box and countdown.
class MacGamePopupView : public CanvasPopup {
    Q_OBJECT
public:
    static constexpr int tickMs = 1000;

    MacGamePopupView(ItemCanvas& canvas, int z, QObject* parent = nullptr);
    ~MacGamePopupView() override;

    // Shows the question over the table (or replaces the one shown).
    // Without a timer no countdown runs; with one, seconds below 0 close at
    // once.
    void present(std::optional<qint64> tableID, MacGamePopupType type, MacGamePopupDelegate* delegate, int seconds,
                 bool withoutTimer);

    std::optional<MacGamePopupType> type() const { return type_; }
    std::optional<qint64> tableID() const { return tableID_; }
    int visibleSeconds() const { return visibleSeconds_; }
    // Below 0 the countdown stops and the popup closes without an answer.
    void setVisibleSeconds(int seconds);
    bool isCountingDown() const { return timer_ != nullptr; }

    TextItem* titleLabel() const { return title_; }
    TextItem* descLabel() const { return descLabel_; }
    ButtonItem* buttonOne() const { return buttonOne_; }
    ButtonItem* buttonTwo() const { return buttonTwo_; }
    ButtonItem* buttonThree() const { return buttonThree_; }
    // The buttons of the question shown, left to right.
    QList<ButtonItem*> buttonRow() const;

    void localize() override;

protected:
    void layoutBox(const QRect& box) override;
    bool showsWithGroup(const PaintedItem& item) const override;

private:
    MacGamePopupFacts facts() const;
    void applyContent(std::optional<int> secondsLeft);
    void startCountdown();
    void stopCountdown();
    void timerTick();
    void answer(void (MacGamePopupDelegate::*requirement)());
    void close();

    TextItem* title_;
    TextItem* descLabel_;
    ButtonItem* buttonOne_;
    ButtonItem* buttonTwo_;
    ButtonItem* buttonThree_;
    MacGamePopupDelegate* del_ = nullptr;
    std::optional<qint64> tableID_;
    std::optional<MacGamePopupType> type_;
    MacGamePopupContent content_;
    // The countdown the content was last worded with.
    std::optional<int> contentSeconds_;
    std::unique_ptr<tessaly::Timer> timer_;
    int visibleSeconds_ = 0;
};

} // namespace varnel
