#pragma once

#include "app/table/MacGameSize.h"
#include "app/table/TripleDrawActionDelegate.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QRectF>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class QWidget;

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class BettingView;
class BuyChipsPopup;
class DealerPopupView;
class ItemCanvas;
class PreBettingView;
class TableExtraDetailView;
class TripleDrawButtonContainer;
class WaitingListView;

// The controls of one table window through which the player acts and the
// table's small panels: the betting bar, the pre-action strip, the draw-game
// buttons, the waiting list, the tournament details box, and the buy-in and
// dealer popups. The window makes one, calls refresh() whenever it redraws
// its controls and layout() whenever it lays itself out; the controls read
// the table by id and decide for themselves what a refresh changes, so the
// bar resets its amount only for a new turn.
class TableActionControls : public QObject, public TripleDrawActionDelegate {
    Q_OBJECT
public:
    // The surface spans the window and paints the bar's buttons, the draw
    // pair, the waiting list and the tournament details as its items; the
    // pre-action strip is the surface's own; the buy-in and dealer popups are
    // painted by it too. The bar's amount field is a widget of the window.
    TableActionControls(qint64 tableID, QWidget* window, ItemCanvas& surface, PreBettingView& preActions);
    ~TableActionControls() override;

    qint64 tableID() const { return tableID_; }
    // A tournament moved the player to another table: every control follows,
    // the betting bar with a betting logic of the new table.
    void setTableID(qint64 tableID);

    void refresh();
    // What a turn passing from one player to the next changes: the betting
    // bar, the pre-action boxes and the draw buttons. The bar is read again
    // only when the player's own turn comes, is played or goes.
    void refreshTurn();
    // The waiting list, the tournament details and the dealer's options:
    // what the table's seats, its tournament and its dealer change.
    void refreshPanels();
    // How many times the bar was read from the table again.
    int barReloads() const { return barReloads_; }
    // How many times the turn's controls (bar, pre-actions, draw buttons)
    // were looked at again, whole refreshes included.
    int turnRefreshes() const { return turnRefreshes_; }
    // The control widgets from the lowest up, as the window stacks them
    // over the table (and over every item of its surface).
    QList<QWidget*> stackedControls() const;
    void layout(MacGameSize size);
    void applyGameSize(MacGameSize size);
    // How many cards the player has chosen to replace.
    void setDiscardCount(int count);
    // The buy-in popup over the window with a countdown; false when it is
    // already open or the countdown is not above 0.
    bool presentBuyIn(int seconds);
    void showDealerPopup();

    // The window's draw-game actions.
    std::function<void()> onStandPat;
    std::function<void()> onDiscard;
    void standPatTapped() override;
    void discardTapped() override;

    // Where the bar lies in a window of that size and class.
    static QRectF barFrame(const QSizeF& window, MacGameSize size);
    // The pre-action strip covers the lower part of the bar.
    static QRectF preActionFrame(const QRectF& bar);
    // The draw buttons sit in the window's bottom-right corner, whatever the
    // size class.
    static QRectF drawButtonsFrame(const QSizeF& window);
    // The waiting list fills the bottom-right corner; collapsed, it slides
    // down below the window's edge so that only its head stays in view.
    static QRectF waitingListFrame(const QSizeF& window, bool shown);
    // The tournament details, clear of keepOut (the seats' reach, the
    // window's own buttons and the table's name, in the window): at the
    // right edge below the sit-out button (10 inside the edge, 20 below the
    // button, 140 x 92), else beside the leave and sit-out buttons, where
    // that place is clear; where neither is, the one that keeps the most
    // room, narrowed and shortened to what lies clear (the box then shows
    // the lines that fit).
    static QRectF detailsFrame(const QSizeF& window, MacGameSize size, const QList<QRectF>& keepOut = {});
    // What the tournament details keep clear of, in the window; placed
    // again at once.
    void setDetailsKeepOut(const QList<QRectF>& keepOut);

    BettingView* bettingView() const { return bettingView_; }
    PreBettingView* preBettingView() const { return preBettingView_; }
    TripleDrawButtonContainer* tripleDrawButtons() const { return tripleDrawButtons_.get(); }
    WaitingListView* waitingList() const { return waitingList_.get(); }
    TableExtraDetailView* extraDetail() const { return extraDetail_.get(); }
    BuyChipsPopup* buyChipsPopup() const { return buyChipsPopup_.get(); }
    DealerPopupView* dealerPopup() const { return dealerPopup_.get(); }

private:
    void refreshTurn(const std::shared_ptr<tessaly::ActiveTableModel>& model);
    void refreshPanels(const tessaly::ActiveTableModel& model);
    void showNoTable();
    // A frame in the window's coordinates, on the surface.
    QRect onSurface(const QRectF& frame) const;

    qint64 tableID_;
    QWidget* window_;
    ItemCanvas& surface_;
    BettingView* bettingView_;
    PreBettingView* preBettingView_;
    std::unique_ptr<TripleDrawButtonContainer> tripleDrawButtons_;
    std::unique_ptr<WaitingListView> waitingList_;
    std::unique_ptr<TableExtraDetailView> extraDetail_;
    // Owned here, not by the surface: they go before it does.
    std::unique_ptr<BuyChipsPopup> buyChipsPopup_;
    std::unique_ptr<DealerPopupView> dealerPopup_;
    MacGameSize size_ = MacGameSize::medium;
    QList<QRectF> detailsKeepOut_;
    // What the bar last refreshed for: the player's own turn (0 for another
    // player's turn, which shows no bar), whether it was to be shown and
    // whether it was played.
    std::optional<std::tuple<quint64, bool, bool>> barState_;
    int barReloads_ = 0;
    int turnRefreshes_ = 0;
    std::optional<std::tuple<QString, qint64, qint64>> dealerState_;
};

} // namespace varnel
