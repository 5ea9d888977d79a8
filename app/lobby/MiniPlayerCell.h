#pragma once

#include "app/controls/BaseView.h"
#include "engine/lobby/CellPosition.h"
#include "engine/lobby/Player.h"

#include <optional>

namespace tessaly {
class LobbyTable;
}

namespace varnel {

class AspectFillImage;
class LabelText;

// One seat of the lobby's mini table: the seated player's name over his
// stack, or "Empty".
class MiniPlayerCell : public BaseView {
    Q_OBJECT
public:
    explicit MiniPlayerCell(QWidget* parent = nullptr);

    std::optional<tessaly::CellPosition> cellPosition() const { return cellPosition_; }
    void setCellPosition(tessaly::CellPosition position) { cellPosition_ = position; }
    const std::optional<tessaly::Player>& player() const { return player_; }
    // The entry gives the currency of the stack.
    void setPlayer(std::optional<tessaly::Player> player, const tessaly::LobbyTable* entry);
    LabelText* mainLabel() const { return mainLabel_; }

    // The label's text and its plain reading; a name is never markup.
    static QString richText(const tessaly::Player& player, const QString& money);
    // An empty seat says so in the language chosen.
    void localize() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateView(const tessaly::LobbyTable* entry);

    AspectFillImage* bgImageView_;
    LabelText* mainLabel_;
    std::optional<tessaly::CellPosition> cellPosition_;
    std::optional<tessaly::Player> player_;
};

} // namespace varnel
