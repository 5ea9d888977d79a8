#pragma once

#include "app/controls/BaseView.h"
#include "app/table/MacGameSize.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {
class ActiveTableModel;
class BetManager;
} // namespace tessaly

class QLabel;

namespace varnel {

class BetButton;
class FadePicture;
class ItemCanvas;
class DunmorButton;
class PokerSlider;
class PokerTextField;

// The action bar of a table window through which the seated player acts on
// their turn: fold, check or call, bet or raise an amount typed, dragged,
// stepped or set by the presets and the max button. Every amount and action
// is the table's BetManager's; the bar chooses which controls show
// (BettingControls), keeps itself in step with the manager's announced bet
// value, and fades in and out. It reads its table by id at every refresh.
//
// Without a mouse: the player's turn puts the keyboard in the amount field
// (on the call button when no amount can be chosen) unless the player is
// typing elsewhere in the window; Alt+F folds, Alt+C checks or calls, Alt+R
// bets or raises, and Return in the amount field bets what it holds when
// that is valid. The field reads the amount the bet button sends: a number
// above the largest raise becomes that raise as it is typed, and one below
// the smallest raise becomes that raise when typing ends (Return, which then
// sends nothing yet, or the keyboard going elsewhere).
//
// One decision a turn: once one is sent the bar shows it as sent (its button
// lit, every control off) until the server's next turn replaces this one. A
// decision the connection could not take leaves the bar live, and a line over
// its top row says that it did not go.
class BettingView : public BaseView {
    Q_OBJECT
public:
    static constexpr int fadeMs = 300;

    explicit BettingView(QWidget* parent = nullptr);
    ~BettingView() override;

    std::optional<qint64> tableID() const { return tableID_; }
    void setTableID(std::optional<qint64> tableID) { tableID_ = tableID; }
    // Makes the bar's manager for its table and lists it with the user's.
    void setupBetManager();
    tessaly::BetManager* manager() const { return manager_.get(); }

    // The controls for the table's current turn, then shows or hides the bar.
    void reloadState();
    // Fades to the active state: one picture of the bar drawn with an
    // opacity, taken at the fade's start and again after a change. The bar
    // shows and takes input as it starts to fade in, and hides as it starts
    // to fade out.
    void animateActive();
    // The canvas under the bar (the table surface) draws the bar's picture
    // as it fades out, as its item at z: under the items that show in the
    // bar's place as it goes. Without one the picture fades over the bar's
    // own place. The bar has a parent.
    void fadeOutOn(ItemCanvas* canvas, int z);
    bool isActive() const { return active_; }
    void applyGameSize(MacGameSize size);
    qreal fontSize() const { return fontSize_; }
    // Fold's words; the other buttons are worded for each turn.
    void localize() override;

    bool validTextAmount() const { return validTextAmount_; }
    // The button whose decision went out for the turn on screen; none before.
    BetButton* sentButton() const { return sentTurn_ ? pressed_ : nullptr; }
    // The line telling that a decision did not go; hidden otherwise.
    QLabel* notSentNotice() const { return notSent_; }
    BetButton* hoveredCell() const { return hoveredCell_; }
    // The button under a point of the bar (the last of call, fold, bet, A, B
    // and max whose frame holds it, hidden ones too); none elsewhere.
    void setHoveredPoint(std::optional<QPointF> point);

    PokerTextField* amountTextField() const { return amountTextField_; }
    BetButton* foldButton() const { return foldButton_; }
    BetButton* callButton() const { return callButton_; }
    BetButton* betButton() const { return betButton_; }
    BetButton* maxButton() const { return maxButton_; }
    BetButton* betButtonA() const { return betButtonA_; }
    BetButton* betButtonB() const { return betButtonB_; }
    DunmorButton* minusButton() const { return minusButton_; }
    DunmorButton* plusButton() const { return plusButton_; }
    PokerSlider* slider() const { return slider_; }

signals:
    // The server refused the decision sent for the turn still open.
    void turnReopened();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<tessaly::ActiveTableModel> table() const;
    void updateControls(const tessaly::ActiveTableModel& table);
    // A new turn of the player's: the field shows its starting amount and the
    // bar takes the keyboard from focused, the window's focus before the turn.
    void startTurn(QWidget* focused);
    // Whether the player is typing outside the bar (the chat, a note).
    bool typingElsewhere(QWidget* focused) const;
    // The amount field with its text selected, or the call button when no
    // amount can be chosen.
    void takeFocus();
    void title(BetButton* button, const QString& text);
    // A fade under way draws the bar again: what it shows changed.
    void retakeFade();
    void writeAmount(const QString& text);
    void typedAmountChanged(const QString& text);
    // Whether the field's text is the largest raise of the turn as the bar
    // writes it.
    bool readsLargestRaise(const QString& text) const;
    void settleTypedAmount();
    void betValueChanged(tessaly::BetManager* manager);
    void themeChange();
    void endEditing();
    void presetATapped();
    void presetBTapped();
    void sliderChanged(int value);
    void returnInAmount();
    // A decision button pressed: its action, unless one went out already.
    void decide(BetButton* button, void (tessaly::BetManager::*action)());
    void showSent();
    void clearSent();
    void showNotSent();
    void place();

    PokerTextField* amountTextField_;
    BetButton* foldButton_;
    BetButton* callButton_;
    BetButton* betButton_;
    BetButton* betButtonA_;
    BetButton* betButtonB_;
    BetButton* maxButton_;
    DunmorButton* minusButton_;
    PokerSlider* slider_;
    DunmorButton* plusButton_;
    qreal fontSize_ = 15;
    std::optional<qint64> tableID_;
    std::shared_ptr<tessaly::BetManager> manager_;
    bool active_ = false;
    bool validTextAmount_ = false;
    // The bar writes the field or the slider itself: not the player's input.
    bool writing_ = false;
    // The field's text as the last change left it.
    QString fieldText_;
    // The bar's fading picture, once a fade has started: the bar changes at
    // every table event, and only a fade under way takes a new picture.
    QPointer<FadePicture> fade_;
    // The turn came while the window was not shown: focus it when it shows.
    bool focusOnShow_ = false;
    BetButton* hoveredCell_ = nullptr;
    // The last decision button pressed, and the turn its decision went out
    // for (compared, never read).
    BetButton* pressed_ = nullptr;
    const void* sentTurn_ = nullptr;
    QLabel* notSent_;
    // The turn whose decision did not go (compared, never read).
    const void* notSentTurn_ = nullptr;
};

} // namespace varnel
