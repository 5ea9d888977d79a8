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
class LobbyListSorting;
class LobbySidePanels;
class LobbyTableOpener;
class LobbyTableView;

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
        // The operator's announcement, when the lobby first shows after a
        // login.
        std::function<void()> showAnnouncement;
        // The main window goes back to the login screen.
        std::function<void()> showLogin;
        // The loyalty rank panel over host.
        std::function<void(QWidget* host)> showRank;
        // The logout question over host; a confirmed logout goes back to the
        // login screen.
        std::function<void(QWidget* host)> askLogout;
        // The registration question for entry over host; Register runs
        // onRegister.
        std::function<void(const tessaly::LobbyTablePtr& entry, QWidget* host, std::function<void()> onRegister)>
            askRegistration;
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
    void reloadGameData();
    void refreshFilterControls();
    // The row of the shown list becomes the selection (-1: none).
    void selectRow(int row);
    // The lobby tab is shown again.
    void viewWillAppear();
    // A logout: the next login's lobby starts as the first one did, on the
    // skin's first tab with its own list asked for and nothing selected.
    void showFirstTab();
    // The one-second clock: the visible tournament rows' countdowns repaint.
    void updateTimer();

    void lobbyTableDoubleClicked(int row) override;
    // The windows of the lobby's entries and of the engine's open tables.
    LobbyTableOpener* tableOpener() const { return tableOpener_.get(); }
    // The list's order.
    LobbyListSorting* sorting() const { return sorting_.get(); }
    // The profile's rank button: the loyalty rank over the main screen.
    void rankTapped();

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

    // Bus handlers.
    void updateLiveLobbyRing(const tessaly::Notification& notification);
    void updateLiveLobbyRingSelected(const tessaly::Notification& notification);
    void liveLobbyTournamentUpdate();
    void handleServerResponseToExclusion(const tessaly::Notification& notification);


    Windows windows_;
    LobbyListModel* model_;
    std::unique_ptr<LobbyTableOpener> tableOpener_;
    std::unique_ptr<LobbyListSorting> sorting_;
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

    std::optional<qint64> selectedTableId_;
    std::optional<qint64> subscribedTableId_;
    tessaly::LobbyTablePtr sectionTable_;
    bool didLoadLobby_ = false;
    bool restoringSelection_ = false;
};

} // namespace varnel
