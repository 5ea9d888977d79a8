#pragma once

#include "app/game/MacGamePopupType.h"
#include "app/game/TableChange.h"
#include "app/table/MacGameSize.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QString;
class QWidget;

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class AlertManager;
class FoldCardsCV;
class HandView;
class MacGameContainerView;
class TableActionControls;
class TableAnnouncements;
class TableBuyChips;
class TableDealerPicture;
class TableDrawControls;
class TableQuestions;
class TableReplayerControls;
class TableToasts;
class TableTurnClock;

// What the helpers of a table window (its event router, its own controls,
// turn clock, questions, joining and the like) ask of the window: its
// table, the views it lays out, the redraws it makes, and the other helpers.
// The window implements it; the helpers know the window by it alone.
class TableWindow {
public:
    static constexpr int closeDelayMs = 330;
    // The loader gives up on a snapshot that does not come.
    static constexpr int loaderTimeoutMs = 15000;
    // The sit-out guard gives up on an answer that does not come.
    static constexpr int statusAnswerTimeoutMs = 10000;
    static constexpr int reEntryExpiryMs = 30000;
    static constexpr int replayPreparationDelayMs = 300;
    static constexpr int tableReloadDelayMs = 100;

    virtual ~TableWindow() = default;

    virtual qint64 currentTableID() const = 0;
    virtual std::shared_ptr<tessaly::ActiveTableModel> table() const = 0;
    // The window's table, when an event's id names it.
    virtual std::shared_ptr<tessaly::ActiveTableModel> tableFor(std::optional<qint64> tableID) const = 0;
    // The seat of a player at this table.
    virtual std::optional<int> seatOfPlayer(std::optional<qint64> playerID) const = 0;
    virtual MacGameSize gameSize() const = 0;
    // Whether the window is on its way out: nothing new opens over it.
    virtual bool isClosing() const = 0;
    // What runs later for the window (a delayed redraw, a timer) goes with
    // this object, which goes with the window.
    virtual QObject* lifetime() = 0;

    virtual QWidget* view() = 0;
    virtual bool isViewLoaded() const = 0;
    virtual AlertManager& alertManager() = 0;
    // A box over the window; completion runs once it is read.
    virtual void showAlert(const QString& title, const QString& message, std::function<void()> completion) = 0;
    // A notice over the window, closed by its OK.
    virtual void showNotice(const QString& title, const QString& message) = 0;
    virtual MacGameContainerView* gameContainerView() const = 0;
    virtual TableActionControls* actionControls() const = 0;
    virtual HandView* currentHandIDView() const = 0;
    virtual HandView* previousHandIDView() const = 0;
    virtual FoldCardsCV* foldedCV() const = 0;

    // The window's helpers, for what one asks of another.
    virtual TableTurnClock* turnClock() const = 0;
    virtual TableDrawControls* drawControls() const = 0;
    virtual TableQuestions* questions() const = 0;
    virtual TableBuyChips* buyChips() const = 0;
    virtual TableReplayerControls* replayer() const = 0;
    virtual TableDealerPicture* dealer() const = 0;
    virtual TableToasts* toasts() const = 0;
    virtual TableAnnouncements* announcements() const = 0;

    // Redraws what a table event changed, each thing once.
    virtual void apply(const TableChange& change) = 0;
    // The parts of the controls a change reads again.
    virtual void reloadControls(ControlsParts parts) = 0;
    // Every control from the table model.
    void reloadTableControls() { reloadControls(everyControl); }
    // The whole table from its snapshot.
    virtual void reloadTable() = 0;
    virtual void updateHandIDViews() = 0;
    virtual void setHandStrength(const QString& text) = 0;
    // A question in the window's question popup.
    virtual void presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer) = 0;
    // The server seated the player: the seat asked for is answered.
    virtual void seatAnswered() = 0;
    // Asks before leaving when seated; otherwise leaves at once.
    virtual void requestLeaveTable() = 0;
    virtual void closeTable() = 0;
    virtual void closeAfterTournamentEnd() = 0;

    // The discard button's count follows the draw selection.
    std::function<void(int count)> onDiscardCountChanged;

protected:
    TableWindow() = default;
    TableWindow(const TableWindow&) = delete;
    TableWindow& operator=(const TableWindow&) = delete;
};

} // namespace varnel
