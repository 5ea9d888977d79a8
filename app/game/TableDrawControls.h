#pragma once

#include "app/game/GameViewController.h"
#include "app/game/MacGamePopupType.h"
#include "engine/connection/ServerMsg.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class BottomReplayerView;
class Button;
class ClickableAspectImage;
class FoldCardsCV;
class GameBottomContainerView;
class GameViewController;
class MacGamePopupView;
class OstrelAlertView;
class PauseView;

// The draw game's buttons of a table window: the player's picked cards,
// stand pat and discard, and the answer they send.
class TableDrawControls {
public:
    explicit TableDrawControls(GameViewController& window) : window_(window) {}

    void tripleDrawSelectionChanged(const QList<int>& indexes);
    void standPatTapped();
    void discardTapped();
    const QList<int>& tripleDrawCardsSelected() const { return selected_; }
    // The selection ends with the drawing round.
    void clearSelection() { selected_.clear(); }
    void sendDrawAnswer(const std::vector<qint64>& indexes);

private:
    GameViewController& window_;
    QList<int> selected_;
};

} // namespace varnel
