#pragma once

#include "app/table/TableRequests.h"

#include <QSizeF>

#include <functional>

class QWidget;

namespace varnel {

class HandHistoryView;
class OstrelPopup;
class RakeBackDialogueView;
enum class PopupBonusType;

// The panels the lobby's header opens over the main screen: the hand
// history and the bonus panel (rakeback or tickets). Each press shows the
// panel or hides it again.
class LobbyPanels {
public:
    // host: the main screen the panels show over; null while there is none.
    explicit LobbyPanels(std::function<QWidget*()> host);
    ~LobbyPanels();
    LobbyPanels(const LobbyPanels&) = delete;
    LobbyPanels& operator=(const LobbyPanels&) = delete;

    void toggleHandHistory();
    void togglePopupTicketBonusView();
    void toggleRakeback();
    void toggleTickets();
    HandHistoryView* handHistoryView() const { return handHistoryView_; }
    RakeBackDialogueView* rakeBackView() const { return rakeBackView_; }

private:
    void togglePanel(OstrelPopup* panel);
    void showBonusPanel(PopupBonusType type);

    std::function<QWidget*()> host_;
    TableRequests tableRequests_;
    HandHistoryView* handHistoryView_;
    RakeBackDialogueView* rakeBackView_;
};

} // namespace varnel
