#pragma once

#include "app/controls/DunmorButton.h"

#include <QPixmap>

#include <optional>

namespace varnel {

// The call-to-action button of the table window (betting bar, draw-game and
// dealer buttons, notes popup): its background is the skin's themed main,
// selected (under the pointer) or accent image. Its owner decides when it
// counts as hovered; the title goes through Button::setTitle.
class BetButton : public DunmorButton {
    Q_OBJECT
public:
    enum class Look { main, selected, accent };

    explicit BetButton(QWidget* parent = nullptr);

    // Stores the state and draws the background again, also when unchanged.
    void setHovered(bool hovered) override;
    // Picks the background from the hover and accent state.
    void updateBackground();

    // The look of a state: accent wins over hover.
    static Look look(bool hovered, bool accented);
    static std::optional<QPixmap> image(Look look, bool themed);
};

} // namespace varnel
