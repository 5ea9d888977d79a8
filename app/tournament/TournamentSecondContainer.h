#pragma once

#include "app/tournament/LobbySubTitleView.h"

namespace tessaly {
class LobbyTable;
}

namespace varnel {

class BaseView;
class LabelListPane;

// The players and prizes panel of the tournament window: the players on the
// left (with their bounties in a bounty tournament), the prize places on the
// right, each list under its header.
class TournamentSecondContainer : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentSecondContainer(QWidget* parent = nullptr);

    // Fills both lists from the entry's details (ranked by the caller); no
    // entry or no details leave the headers alone.
    void setTournament(const tessaly::LobbyTable* entry);

    LabelListPane* players() const { return players_; }
    LabelListPane* prizes() const { return prizes_; }
    bool showsBounties() const { return bounty_; }

    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBountyColumns(bool bounty);

    BaseView* backgroundV_;
    LabelListPane* players_;
    LabelListPane* prizes_;
    BaseView* divider_;
    bool bounty_ = false;
};

} // namespace varnel
