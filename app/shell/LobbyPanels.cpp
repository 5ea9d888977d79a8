/*
 * Makes two panels up front and shows or hides them over whatever widget host_ returns at that
 * moment. Rakeback and tickets share one view, which is given its type and reloaded before it is
 * toggled. Opening the hand history also asks the server for the hands.
 */
#include "app/shell/LobbyPanels.h"

#include "app/cashier/RakeBackDialogueView.h"
#include "app/table/HandHistoryView.h"
#include "app/table/TableRequests.h"
#include "engine/connection/Socket.h"

namespace varnel {

LobbyPanels::LobbyPanels(std::function<QWidget*()> host)
    : host_(std::move(host)),
      handHistoryView_(new HandHistoryView(QSizeF(234, 400))),
      rakeBackView_(new RakeBackDialogueView(QSizeF(340, 280)))
{
    tableRequests_.watch(*handHistoryView_);
    QObject::connect(rakeBackView_, &RakeBackDialogueView::unlockRequested, rakeBackView_,
                     [](qint64 giftID, qint64 amountTotal) { tessaly::Socket::shared().unlockGift(giftID, amountTotal); });
}

LobbyPanels::~LobbyPanels()
{
    delete handHistoryView_;
    delete rakeBackView_;
}

void LobbyPanels::togglePanel(OstrelPopup* panel)
{
    // Hiding needs no host; showing without one does nothing.
    if (panel->isShowing())
        panel->hide();
    else if (QWidget* host = host_ ? host_() : nullptr)
        panel->show(host);
}

void LobbyPanels::toggleHandHistory()
{
    // Read before the toggle, which changes it: the history is requested on the press that opens,
    // not on the one that closes.
    const bool wasShowing = handHistoryView_->isShowing();
    togglePanel(handHistoryView_);
    if (!wasShowing)
        tessaly::Socket::shared().getHandHistory();
}

void LobbyPanels::togglePopupTicketBonusView()
{
    togglePanel(rakeBackView_);
}

void LobbyPanels::showBonusPanel(PopupBonusType type)
{
    rakeBackView_->setType(type);
    rakeBackView_->reloadContent();
    togglePopupTicketBonusView();
}

void LobbyPanels::toggleRakeback()
{
    showBonusPanel(PopupBonusType::bonus);
}

void LobbyPanels::toggleTickets()
{
    showBonusPanel(PopupBonusType::tickets);
}

} // namespace varnel
