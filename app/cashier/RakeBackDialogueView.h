#pragma once

#include "app/controls/OstrelPopup.h"

namespace varnel {

// Which list the bonus panel shows.
enum class PopupBonusType { bonus, tickets };

// The bonus and ticket panel over the lobby. A stand-in until the panel is
// built: it remembers which list it is to show.
class RakeBackDialogueView : public OstrelPopup {
    Q_OBJECT
public:
    using OstrelPopup::OstrelPopup;

    PopupBonusType type() const { return type_; }
    void setType(PopupBonusType type) { type_ = type; }
    // Refills the panel from the player's gifts or tickets.
    void reloadContent() {}

private:
    PopupBonusType type_ = PopupBonusType::bonus;
};

} // namespace varnel
