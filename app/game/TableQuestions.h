#pragma once

#include "app/game/TableWindow.h"
#include "app/game/MacGamePopupDelegate.h"
#include "app/game/MacGamePopupType.h"
#include "engine/connection/ServerMsg.h"
#include "engine/table/BetManager.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {
class ActiveTableModel;
}

namespace varnel {

class ItemCanvas;
class FoldCardsCV;
class TableWindow;
class MacGamePopupView;
class OstrelAlertView;

// The table window's in-game questions (leave, fold, rebuy, add-on, show
// cards, buy the remaining funds) in its question popup, the answers to
// them, and the re-entry offer of a tournament the player left.
class TableQuestions : public MacGamePopupDelegate {
public:
    explicit TableQuestions(TableWindow& window);
    ~TableQuestions() override;

    // Answers to the question popup.
    void popupButtonOneTapped() override;
    void popupButtonTwoTapped() override;
    void popupButtonThreeTapped() override;
    // Makes the question popup on the window's canvas.
    void build(ItemCanvas& surface);
    // waitedMs: how long the offer waited in the client; its time runs from
    // when the server sent it.
    void showReEntryOffer(qint64 waitedMs = 0);
    MacGamePopupView* gamePopup() const { return gamePopup_.get(); }
    OstrelAlertView* reEntryAlert() const;
    void answerQuestion(int button);
    void presentQuestion(MacGamePopupType type, int seconds, bool withoutTimer);
    // The seats were read again (a snapshot, a player sitting or leaving):
    // at a cash table, a buy-in, rebuy or add-on asked for a seat the player
    // no longer holds (stood up, by the server or while the connection was
    // down) goes unanswered, so nothing is bought for a seat that is gone.
    void seatsRead();

private:
    static bool isChipsQuestion(MacGamePopupType type);
    bool seated() const;
    bool seatGone() const;

    TableWindow& window_;
    // Owned here, not by the canvas: it goes before the canvas does.
    std::unique_ptr<MacGamePopupView> gamePopup_;
    QPointer<OstrelAlertView> reEntryAlert_;
    // The turn the fold question on screen asks about.
    std::optional<tessaly::TurnToken> foldAskedFor_;
    // Whether the chips question in the question popup was asked while the
    // player held a seat.
    bool chipsQuestionForSeat_ = false;
};

} // namespace varnel
