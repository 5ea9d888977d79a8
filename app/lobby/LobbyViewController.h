#pragma once

#include "app/controls/BaseController.h"
#include "app/lobby/LobbyTableDelegate.h"
#include "engine/lobby/FilterType.h"
#include "engine/lobby/LobbyGameModel.h"
#include "engine/lobby/LobbyTable.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {
class ActiveTableModel;
class Timer;
}

namespace varnel {

class AspectFitImage;
class BaseView;
class ClickableAspectImage;
class DunmorTextField;
class GameModeButton;
class LobbyCurrencyView;
class LobbyFooterView;
class LobbyGameSettingsView;
class LobbyListModel;
class LobbySidePanels;
class LobbyTableView;
class RankView;

// The lobby tab: the operator's logo, the game-model tabs, the filter
// drop-downs, the search field and the list of lobby entries, with a
// right-hand column for the side panels. It follows the engine's lists and
// live updates on the bus, keeps the selection by table id, holds the live
// details of the selected cash table open on the server, and asks its owner
// for table, tournament and replay windows.
class LobbyViewController : public BaseController, public LobbyTableDelegate {
    Q_OBJECT
public:
    // What the lobby asks of the windows around it; its owner fills it in.
    // Without an entry the lobby does nothing of that kind.
    struct Windows {
        // Brings the table's window to the front, or makes one.
        std::function<void(qint64 tableID)> openTable;
        std::function<bool(qint64 tableID)> hasTableWindow;
        // Brings the tournament's lobby window to the front, or makes one.
        std::function<void(qint64 tournamentID)> openTournament;
        // Where the operator's announcement shows; null when nowhere yet.
        std::function<QWidget*()> announcementHost;
        // The main window goes back to the login screen.
        std::function<void()> showLogin;
    };

    explicit LobbyViewController(QObject* parent = nullptr);
    ~LobbyViewController() override;

    void setWindows(Windows windows) { windows_ = std::move(windows); }

    LobbyListModel* model() const { return model_; }
    LobbyTableView* tableView() const { return tableView_; }
    DunmorTextField* searchTextField() const { return searchTextField_; }
    QList<GameModeButton*> gameModeButtons() const { return gameModeButtons_; }
    QList<LobbyGameSettingsView*> filterViews() const { return filterViews_; }
    LobbyFooterView* footer() const { return footer_; }
    LobbyCurrencyView* currencyView() const { return currencyView_; }
    // Where the side panels (profile, previews, banners, chat) go.
    BaseView* rightHandSection() const { return rightHandSection_; }
    LobbySidePanels* sidePanels() const { return sidePanels_; }
    ClickableAspectImage* topRightBanner() const { return topRightBanner_; }

    tessaly::FilterType sortedBy() const { return sortedBy_; }
    std::optional<int> activeLabelTag() const { return activeLabelTag_; }
    // The entries of the loaded list in display order, and what is shown.
    const tessaly::LobbyTableList& loadedDataSource() const;
    const tessaly::LobbyTableList& filteredTables() const;
    // The selected entry's id; kept across re-sorts and new lists.
    std::optional<qint64> selectedTableId() const { return selectedTableId_; }
    // The entry the right-hand section shows; null for none.
    tessaly::LobbyTablePtr sectionTable() const { return sectionTable_; }
    // The cash table whose live details are open on the server.
    std::optional<qint64> subscribedTableId() const { return subscribedTableId_; }

    // Tab clicks, index 0 to 3 (ring, sit-and-go, tournament, spin-and-go).
    void selectGameModel(int index);
    QSize gameModeButtonSize(int index) const;
    // A click on a column title.
    void didSelectFilter(int tag);
    void resetSorting(bool resort);
    void reapplySorting();
    void reloadGameData();
    void refreshFilterControls();
    // The row of the shown list becomes the selection (-1: none).
    void selectRow(int row);
    // The lobby tab is shown again.
    void viewWillAppear();
    // The one-second clock: the visible tournament rows' countdowns repaint.
    void updateTimer();

    void lobbyTableDoubleClicked(int row) override;
    void openRingTable(const tessaly::LobbyTablePtr& entry);
    void openTournamentLobby(const tessaly::LobbyTablePtr& entry);
    // The side panels' buttons name an entry of the shown list by id.
    void openRingTable(qint64 tableID);
    void openTournamentLobby(qint64 tableID);
    // Opens the table and asks for its first free seat, once the table's
    // details say which one that is.
    void joinRingTable(qint64 tableID);
    // The profile's rank button: the loyalty rank over the main screen.
    void rankTapped();
    RankView* rankView() const { return rankView_; }

signals:
    void sectionTableChanged();

protected:
    QWidget* loadView() override;
    void setup() override;
    void localize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutViews();
    void buildTabs();
    void buildFilters();
    void buildSearch();
    // The tab's empty list, titles and controls; asks the server for nothing.
    void showGameModel(tessaly::LobbyGameModel model);
    void setSectionTable(tessaly::LobbyTablePtr entry);
    // The selection changed to the entry with this id (none: cleared).
    void selectionDidChange(std::optional<qint64> id);
    void restoreSelection();
    void handleSearchChange();
    void scheduleResort();
    // The operator's announcement, once after each login.
    void showPostLoginPopup();
    tessaly::LobbyTableList sortedByPoker(const tessaly::LobbyTableList& tables) const;

    // Bus handlers.
    void updateLiveLobbyRing(const tessaly::Notification& notification);
    void updateLiveLobbyRingSelected(const tessaly::Notification& notification);
    void liveLobbyTournamentUpdate();
    void refreshActiveTables();
    void openPokerWindowForTbl(const tessaly::Notification& notification);
    void goToTournament(const tessaly::Notification& notification);
    void startReplayerNotification(const tessaly::Notification& notification);
    void handleServerResponseToExclusion(const tessaly::Notification& notification);

    // Whether the table is open in the engine and has no window.
    bool needsWindow(qint64 tableID) const;
    bool hasTableWindow(qint64 tableID) const;
    void openTable(qint64 tableID) const;

    Windows windows_;
    LobbyListModel* model_;
    LobbyTableView* tableView_ = nullptr;
    AspectFitImage* logoView_ = nullptr;
    BaseView* gameButtonContainerView_ = nullptr;
    QList<GameModeButton*> gameModeButtons_;
    QList<LobbyGameSettingsView*> filterViews_;
    DunmorTextField* searchTextField_ = nullptr;
    BaseView* rightHandSection_ = nullptr;
    LobbySidePanels* sidePanels_ = nullptr;
    ClickableAspectImage* topRightBanner_ = nullptr;
    LobbyFooterView* footer_ = nullptr;
    LobbyCurrencyView* currencyView_ = nullptr;
    std::unique_ptr<tessaly::Timer> timer_;

    tessaly::FilterType sortedBy_ = tessaly::FilterType::None;
    std::optional<int> activeLabelTag_;
    std::optional<qint64> selectedTableId_;
    std::optional<qint64> subscribedTableId_;
    tessaly::LobbyTablePtr sectionTable_;
    bool didLoadLobby_ = false;
    bool restoringSelection_ = false;
    bool resortPending_ = false;
    // Tables whose live records came since the last re-sort.
    QSet<qint64> liveChangedIds_;
    RankView* rankView_ = nullptr;
    // Joins waiting for their table's details, by table id.
    QHash<qint64, std::weak_ptr<tessaly::ActiveTableModel>> pendingJoins_;
};

} // namespace varnel
