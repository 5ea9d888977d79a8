#pragma once

#include "app/controls/LobbySubView.h"
#include "engine/lobby/LobbyTable.h"

#include <functional>

class QListView;

namespace varnel {

class DunmorButton;
class LabelText;
class MiniGameContainerView;
class PanelRowsModel;

// The preview of the selected cash table: who sits there, from the table's
// live details. The bordered operator's skin shows a mini table with join
// and open buttons; every other skin a numbered list of the seated players
// with their stacks.
class LobbyPreviewTableView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbyPreviewTableView(QWidget* parent = nullptr);

    const tessaly::LobbyTablePtr& table() const { return table_; }
    // Every assignment redraws the preview, the same entry included.
    void setTable(tessaly::LobbyTablePtr table);

    // Seat the player at a table that is not full / open the table's window.
    void setOnJoinPokerWithTableID(std::function<void(qint64)> action) { onJoin_ = std::move(action); }
    void setOnOpenPokerWithTableID(std::function<void(qint64)> action) { onOpen_ = std::move(action); }

    bool hasMiniTable() const { return joinButton_ != nullptr; }
    MiniGameContainerView* miniContainer() const { return miniContainer_; }
    DunmorButton* joinButton() const { return joinButton_; }
    DunmorButton* openButton() const { return openButton_; }
    QListView* tableView() const { return tableView_; }
    PanelRowsModel* playersModel() const { return playersModel_; }
    LabelText* centerLabel() const { return centerLabel_; }

    // The rows of the player list: seat number, name and stack of each
    // seated player, in seat-list order.
    static QList<QStringList> playerRows(const tessaly::LobbyTable& table);
    // The join button's caption for the entry.
    static QString joinTitle(const tessaly::LobbyTable& table);

    void openTapped();
    void joinTapped();
    void localize() override;

signals:
    // A full table's join button: onto its waiting list (join) or off it.
    void waitingListToggled(qint64 tableID, bool join);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateButtons();
    void reloadPreview();
    void fillMiniSeats();
    void updateCenterLabel();

    tessaly::LobbyTablePtr table_;
    MiniGameContainerView* miniContainer_;
    DunmorButton* joinButton_ = nullptr;
    DunmorButton* openButton_ = nullptr;
    QListView* tableView_ = nullptr;
    PanelRowsModel* playersModel_;
    QList<LabelText*> listHeader_;
    LabelText* centerLabel_;
    std::function<void(qint64)> onJoin_;
    std::function<void(qint64)> onOpen_;
};

} // namespace varnel
