#pragma once

#include "app/controls/BaseTableCell.h"
#include "engine/lobby/TournamentPlayer.h"

#include <optional>

namespace varnel {

class LabelText;

// A row of the players of a running tournament's table: the name and the
// chip count as a plain whole number.
class TournamentActiveTablePlayerCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit TournamentActiveTablePlayerCell(QWidget* parent = nullptr);

    const std::optional<tessaly::TournamentPlayer>& player() const { return player_; }
    // The owner calls updatePlayer() after setting it.
    void setPlayer(std::optional<tessaly::TournamentPlayer> player) { player_ = std::move(player); }
    // Without a player the row keeps what it shows.
    void updatePlayer();

    LabelText* nameLabel() const { return nameLabel_; }
    LabelText* chipsLabel() const { return chipsLabel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<tessaly::TournamentPlayer> player_;
    LabelText* nameLabel_;
    LabelText* chipsLabel_;
};

} // namespace varnel
