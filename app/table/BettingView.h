#pragma once

#include "app/controls/ItemCanvas.h"
#include "app/controls/ItemGroup.h"
#include "app/table/BettingControls.h"
#include "app/table/MacGameSize.h"
#include "engine/foundation/ObservableClass.h"
#include "engine/table/BetManager.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tessaly {
class ActiveTableModel;
} // namespace tessaly

class QShortcut;
class QWidget;

namespace varnel {

class BetButtonItem;
class ButtonItem;
class FadePicture;
class PaintedItem;
class PokerSlider;
class PokerTextField;
class ReaderNotice;
class TextItem;

// The action bar of a table window through which the seated player acts on
// their turn: fold, check or call, bet or raise an amount typed, dragged,
// stepped or set by the presets and the max button. Every amount and action
// is the table's BetManager's; the bar chooses which controls show
// (BettingControls), keeps itself in step with the manager's announced bet
// value, and fades in and out. It reads its table by id at every refresh.
//
// Without a mouse: the player's turn puts the keyboard in the amount field
// (on the call button when no amount can be chosen) unless the player is
// typing elsewhere in the window; Tab goes on from the field to bet or
// raise, call, fold, the presets, the slider, minus and plus, before the
// rest of the table, and Shift+Tab back to the field. Alt+F folds, Alt+C
// checks or calls, Alt+R bets or raises (none while a popup holds the
// keyboard over the bar), and Return in the amount field bets what it holds
// when that is valid. The slider, minus and plus move the amount by the
// bet's own step, again and again while held. The field keeps what the
// player types, the bet button off while it reads no amount the button can
// send; as typing ends (Return or Alt+R, which then send nothing yet, or the
// keyboard going elsewhere) a number above the largest raise becomes that
// raise and one below the smallest raise the smallest, and a screen reader
// hears the change.
//
// One decision a turn: once one is sent the bar shows it as sent (its button
// lit, every control off) until the server's next turn replaces this one. A
// decision the connection could not take leaves the bar live, and a line over
// its top row says that it did not go. One that went on a connection lost
// before the server answered stays shown as sent, the line saying it may not
// have reached the server; should the server's next word on the table show
// it did not, the line says so over the turn the server holds open.
//
// A control acts on the turn the bar was drawn for, with the amounts drawn:
// a press when that is no longer the player's open turn (the window waited
// to be drawn again while the turn moved on) sends nothing and draws the bar
// anew, and the player is told when the turn passed.
//
// The bar's buttons, slider and that line are items of the table surface
// (the canvas under the bar, SurfaceLayer::bettingBar), painted in its one
// paint and pressed through its hit-testing, focus and screen-reader
// interface; only the amount field, which edits text, is a widget, a child
// of the widget the bar lies in, right over the surface. The bar is no
// widget: a field repainting (a key typed, a caret's blink) repaints the
// field and the surface under it, nothing more. It has a place on the
// canvas, shows its items and field while it is shown, and holds the fade
// and the shortcuts. The canvas outlives the bar's items' use: a bar whose
// canvas went does nothing more.
class BettingView : public QObject, public tessaly::ObservableClass, public ItemGroup {
    Q_OBJECT
public:
    static constexpr int fadeMs = 300;

    // The bar, its field and its shortcuts are the parent's children; the
    // canvas lies in the parent.
    BettingView(ItemCanvas& canvas, QWidget& parent);
    ~BettingView() override;

    using ItemGroup::canvas;
    // The window the bar lies in.
    QWidget* window() const;
    // The bar's items on its canvas, in the order a screen reader and Tab
    // take them.
    QList<PaintedItem*> items() const;
    // The six buttons that decide or set an amount, call first: where their
    // frames meet, the later one takes the pointer.
    std::array<BetButtonItem*, 6> decisionButtons() const
    {
        return {callButton_, foldButton_, betButton_, betButtonA_, betButtonB_, maxButton_};
    }
    // What the bar shows, as one picture the bar's size: its items and the
    // amount field.
    QPixmap picture() const;
    // How many pictures of the bar were taken (its fades' frames).
    int picturesTaken() const { return picturesTaken_; }
    // The field with the items.
    void setVisible(bool visible) override;
    // A popup painted over the bar dims it and keeps the pointer from it:
    // the amount field, a widget over the canvas that no popup's layer
    // reaches, hides meanwhile.
    void setFieldCovered(bool covered);
    // The bar's fading picture, drawn by its canvas.
    FadePicture* fade() const;

    std::optional<qint64> tableID() const { return tableID_; }
    void setTableID(std::optional<qint64> tableID) { tableID_ = tableID; }
    // Makes the bar's manager for its table and lists it with the user's.
    void setupBetManager();
    tessaly::BetManager* manager() const { return manager_.get(); }

    // The controls for the table's current turn, then shows or hides the bar.
    void reloadState();
    // Fades to the active state: one picture of the bar drawn with an
    // opacity by the canvas (SurfaceLayer::barFading: under the pre-action
    // boxes that show in the bar's place as it goes), taken at the fade's
    // start and again after a change. The bar shows and takes input as it
    // starts to fade in (its items are not drawn meanwhile; the amount
    // field shows at once, over the picture), and hides as it starts to
    // fade out.
    void animateActive();
    bool isActive() const { return active_; }
    void applyGameSize(MacGameSize size);
    qreal fontSize() const { return fontSize_; }
    // Fold's words; the other buttons are worded for each turn.
    void localize();

    bool validTextAmount() const { return validTextAmount_; }
    // The button whose decision went out for the turn on screen; none before.
    BetButtonItem* sentButton() const { return sentTurn_ ? pressed_ : nullptr; }
    // The line telling that a decision did not go; hidden otherwise.
    TextItem* notSentNotice() const { return notSent_; }
    // The button lit for the pointer: set by setHoveredPoint, or the one the
    // pointer rests on.
    BetButtonItem* hoveredCell() const;
    // Lights the button under a point of the canvas (the last of call,
    // fold, bet, A, B and max whose place holds it, hidden ones too); none
    // elsewhere.
    void setHoveredPoint(std::optional<QPointF> point);

    PokerTextField* amountTextField() const;
    BetButtonItem* foldButton() const { return foldButton_; }
    BetButtonItem* callButton() const { return callButton_; }
    BetButtonItem* betButton() const { return betButton_; }
    BetButtonItem* maxButton() const { return maxButton_; }
    BetButtonItem* betButtonA() const { return betButtonA_; }
    BetButtonItem* betButtonB() const { return betButtonB_; }
    ButtonItem* minusButton() const { return minusButton_; }
    ButtonItem* plusButton() const { return plusButton_; }
    PokerSlider* slider() const { return slider_; }

signals:
    // The server refused the decision sent for the turn still open.
    void turnReopened();
    // A control was pressed on the bar drawn for a turn that has passed:
    // nothing was sent.
    void turnPassed();
    // Shown or hidden, as a fade starts: the picture may still be drawn.
    void visibleChanged(bool visible);

protected:
    void place() override;
    bool showsWithGroup(const PaintedItem& item) const override { return wanted_.value(&item); }
    // The window showing gives the keyboard to a turn that came before.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<tessaly::ActiveTableModel> table() const;
    void updateControls(const tessaly::ActiveTableModel& table);
    // A new turn of the player's: the field shows its starting amount and the
    // bar takes the keyboard from focused, the window's focus before the turn.
    void startTurn(QWidget* focused);
    // A turn that came while the window was not shown takes the keyboard
    // once it shows, after the window's own showing.
    void focusOnWindowShown();
    // Whether the player is typing outside the bar (the chat, a note).
    bool typingElsewhere(QWidget* focused) const;
    // The amount field with its text selected, or the call button when no
    // amount can be chosen.
    void takeFocus();
    void title(BetButtonItem* button, const QString& text);
    // A fade under way draws the bar again: what it shows changed.
    void retakeFade();
    void writeAmount(const QString& text);
    void typedAmountChanged(const QString& text);
    // A typed amount the bar reads as another as typing ends: the raise it
    // becomes, the largest or the smallest.
    struct Rewrite {
        enum Limit { toLargest, toSmallest };
        qint64 amount = 0;
        Limit limit = toLargest;
    };
    // What typing's end makes of the field's text now; none for a text the
    // bar keeps or reads as the button's amount.
    std::optional<Rewrite> rewriteOfTypedAmount() const;
    // Typing ends: the field reads the button's amount; the rewrite made.
    std::optional<Rewrite> settleTypedAmount();
    void betValueChanged(tessaly::BetManager* manager);
    // The bet button's title for the amount the bar reads now.
    static QString betTitle(const tessaly::BetManager& manager);
    void themeChange();
    void endEditing();
    void presetATapped();
    void presetBTapped();
    void sliderChanged(int value);
    void returnInAmount();
    // The line over the bar's top row says the text, for this turn, in the
    // language of the moment.
    void tell(std::function<QString()> text);
    // A decision button pressed: its action, unless one went out already.
    void decide(BetButtonItem* button, void (tessaly::BetManager::*action)(const tessaly::TurnToken&));
    // Whether the turn the bar was drawn for is still the player's open
    // turn, with the amounts drawn; if not, the bar is drawn anew.
    bool showsOpenTurn();
    void showSent();
    void clearSent();
    void showNotSent();
    // A point of the canvas, which is still there, where the host has it.
    QPoint onHost(const QPoint& onCanvas) const;
    // An item shown while the bar is, when the turn shows it.
    void showItem(PaintedItem* item, bool shown);
    // The field shown while the bar is, when the turn lets an amount be chosen.
    void showAmount(bool shown);
    void showField();
    // The items are drawn by the canvas, but in the picture fading in.
    void paintItems();
    // The keyboard leaves the bar for the surface as the bar hides.
    void handFocusOn();
    // Alt+F, Alt+C and Alt+R press their button while it is shown and on,
    // and no popup holds the keyboard over the bar.
    void addShortcut(const QKeySequence& keys, BetButtonItem* button);
    void enableShortcuts();
    // The slider's steps for the table's turn, and the amount moved by them.
    std::optional<BettingControls::SliderSteps> sliderSteps() const;
    void stepAmount(int steps);
    // Every item off (a decision sent) or on.
    void enableControls(bool enabled);

    // The widget the bar lies in: it holds the canvas, the field and the
    // shortcuts, and outlives the bar, its child.
    QWidget& host_;
    // The host's child, deleted with the bar.
    PokerTextField* amountTextField_;
    BetButtonItem* foldButton_;
    BetButtonItem* callButton_;
    BetButtonItem* betButton_;
    BetButtonItem* betButtonA_;
    BetButtonItem* betButtonB_;
    BetButtonItem* maxButton_;
    ButtonItem* minusButton_;
    PokerSlider* slider_;
    ButtonItem* plusButton_;
    TextItem* notSent_;
    // Speaks what changed under the player's keys (a typed amount held to
    // the raises as typing ends);
    // shows only as it speaks.
    ReaderNotice* readerNotice_;
    // The items the turn shows, whenever the bar is shown, and the field.
    QHash<const PaintedItem*, bool> wanted_;
    bool amountShown_ = true;
    bool fieldCovered_ = false;
    // Parented to the host: on while the bar shows.
    QList<QPointer<QShortcut>> shortcuts_;
    qreal fontSize_ = 15;
    std::optional<qint64> tableID_;
    std::shared_ptr<tessaly::BetManager> manager_;
    bool active_ = false;
    bool validTextAmount_ = false;
    // The bar writes the field or the slider itself: not the player's input.
    bool writing_ = false;
    // The bar's fading picture, its child: the bar changes at every table
    // event, and only a fade under way takes a new picture.
    FadePicture* fade_;
    // The turn came while the window was not shown: focus it when it shows.
    bool focusOnShow_ = false;
    // The turn came under a question: the bar takes the keyboard as it goes.
    bool focusAfterQuestion_ = false;
    BetButtonItem* hoveredCell_ = nullptr;
    // The last decision button pressed, and the turn its decision went out
    // for.
    BetButtonItem* pressed_ = nullptr;
    std::optional<quint64> sentTurn_;
    mutable int picturesTaken_ = 0;
    // The turn whose decision did not go, or may not have gone, and what
    // the line says of it.
    std::optional<quint64> notSentTurn_;
    std::function<QString()> noticeText_;
    // The turn the controls were drawn for; none while the bar is not the
    // player's to act with.
    std::optional<tessaly::TurnToken> drawn_;
};

} // namespace varnel
