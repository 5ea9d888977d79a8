#pragma once

#include "app/tournament/LobbySubTitleView.h"
#include "engine/lobby/TournamentTable.h"

#include <functional>
#include <vector>

namespace tessaly {
class LobbyTable;
}

namespace varnel {

class BaseView;
class LabelListPane;
class LabelText;

// The "Active Tables" panel of the tournament window: while the tournament
// runs, its tables (number, players, smallest and largest stack, and a button
// to open it) beside the players of the chosen table. A double click, Return
// or a row's button opens that table: its window comes forward when it is
// open, otherwise the player joins it as a spectator. A dark layer with a
// no-active-tables text covers the panel while the tournament is not running.
class TournamentThirdContainer : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentThirdContainer(QWidget* parent = nullptr);

    // How the panel finds its tournament whenever it acts.
    void setTournamentLookup(std::function<const tessaly::LobbyTable*()> lookup) { lookup_ = std::move(lookup); }
    // Brings an open table's window forward; false when none shows it.
    void setBringTableForward(std::function<bool(qint64)> bring) { bringForward_ = std::move(bring); }
    // A table of the tournament with no window yet is to be watched.
    void setOnWatchTable(std::function<void(qint64 tournamentID, qint64 tableID)> watch) { watchTable_ = std::move(watch); }

    // Regroups the tables from the tournament's players; in the stages
    // without tables only the dark layer changes.
    void updateTables();

    // The table the list has chosen; -1 before any choice.
    qint64 selectedTableID() const { return selectedTableID_; }
    const std::vector<tessaly::TournamentTable>& tables() const { return tables_; }
    LabelListPane* tablesList() const { return tablesList_; }
    LabelListPane* playersList() const { return playersList_; }
    BaseView* backgroundV() const { return backgroundV_; }
    LabelText* overlay() const { return overlay_; }

    // What a double click, Return or the button does with one table.
    void handleTableActivated(qint64 tableID);
    void openTable(qint64 tableID);

    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectionChanged();
    void reloadPlayers();
    const tessaly::TournamentTable* tableWithID(qint64 tableID) const;

    std::function<const tessaly::LobbyTable*()> lookup_;
    std::function<bool(qint64)> bringForward_;
    std::function<void(qint64, qint64)> watchTable_;
    qint64 selectedTableID_ = -1;
    std::vector<tessaly::TournamentTable> tables_;
    LabelListPane* tablesList_;
    LabelListPane* playersList_;
    BaseView* divider_;
    BaseView* backgroundV_;
    LabelText* overlay_;
};

} // namespace varnel
