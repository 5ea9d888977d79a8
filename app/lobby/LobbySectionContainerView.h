#pragma once

#include "app/controls/BaseView.h"
#include "engine/lobby/LobbyTable.h"

#include <QList>
#include <QStringList>

namespace varnel {

class GameModeButton;
class LobbyPreviewTableView;
class LobbyPreviewTournamentView;
class LobbyWaitingView;
class MixTablePreviewView;

// The lobby's right-hand section: the preview of the selected entry, its
// waiting list when the table is full and its rotation when it is a mixed
// game, stacked in one place under a row of tabs, switched with a short fade.
class LobbySectionContainerView : public BaseView {
    Q_OBJECT
public:
    static constexpr int tabWidth = 102;
    static constexpr int tabStep = 106;
    static constexpr int tabHeight = 34;
    static constexpr int sectionsTop = 40;
    static QString mixTableTitle();

    explicit LobbySectionContainerView(QWidget* parent = nullptr);

    const tessaly::LobbyTablePtr& table() const { return table_; }
    // Every assignment refreshes the four sections and the tabs; a new
    // entry also picks its first tab.
    void setTable(tessaly::LobbyTablePtr table);

    // The tab titles for an entry (none: no entry).
    static QStringList tabTitles(const tessaly::LobbyTable* table);

    const QList<GameModeButton*>& segmentButtons() const { return segmentButtons_; }
    int selectedItem() const { return selectedItem_; }
    void selectSegment(int index);

    LobbyPreviewTableView* previewRing() const { return previewRing_; }
    LobbyPreviewTournamentView* previewTournament() const { return previewTournament_; }
    LobbyWaitingView* waitingList() const { return waitingList_; }
    MixTablePreviewView* mixTablePreview() const { return mixTablePreview_; }
    // previewRing, previewTournament, waitingList, mixTablePreview.
    QList<BaseView*> sections() const;
    // The section the selected tab shows (drawn, whether or not it hides
    // itself for its entry).
    bool isSectionShown(const BaseView* section) const;
    // The tabs' titles again; the tab chosen stays.
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupSegmentButtons();
    void animateSectionSwitch();

    tessaly::LobbyTablePtr table_;
    QList<GameModeButton*> segmentButtons_;
    LobbyPreviewTableView* previewRing_;
    LobbyPreviewTournamentView* previewTournament_;
    LobbyWaitingView* waitingList_;
    MixTablePreviewView* mixTablePreview_;
    int selectedItem_ = 0;
};

} // namespace varnel
