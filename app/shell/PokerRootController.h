#pragma once

#include "app/controls/BaseController.h"
#include "app/lobby/LobbySelectionDelegate.h"
#include "app/lobby/LobbyTopHeader.h"
#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/foundation/CasinoInfo.h"

#include <QHash>
#include <QList>
#include <QPointer>

namespace varnel {

class ContentWindow;
class CashierController;
class OstrelAlertView;
class LobbyViewController;
class SettingsController;
class SkinSettingsController;

// The main window's content after login: the header strip and one tab per
// section (lobby, cashier when the operator offers one, settings, table
// theme), one visible at a time. It shows the connection state over itself
// and hides it shortly after the connection is ready.
class PokerRootController : public BaseController,
                            public LobbySelectionDelegate,
                            public tessaly::ConnectionStatusDelegate {
    Q_OBJECT
public:
    static constexpr int headerHeight = 50;

    explicit PokerRootController(QObject* parent = nullptr);
    ~PokerRootController() override;

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) override { selectedIndex_ = index; }
    // Shows the tab of selectedIndex; loads the view when needed.
    void showSelectedTab() override;

    // Lobby, settings, table theme; the cashier second when the skin has one.
    QList<BaseController*> tabControllers() const;
    LobbyViewController* lobbyController() const { return lobby_; }
    SkinSettingsController* skinSettingsController() const { return skin_; }
    // A player has logged in: the table-theme tab shows the choices loaded
    // for them, as a tab made for this login would.
    void reloadTableTheme();
    LobbyTopHeader* topHeaderView() const { return topHeaderView_; }

    void connectionStatusDidChange(tessaly::ConnectionStatus status) override;

    // Opens a casino game in a window of its own; a game that wants a buy-in
    // asks for the amount first. A game already open is brought to the front:
    // a second window would take a second token.
    void openCasino(const tessaly::CasinoInfo& casino);
    // Opens the game's page at once; nothing without a logged-in player or a
    // product to open.
    void openCasinoPage(const tessaly::CasinoInfo& casino, qint64 amount, bool omitAmount);

signals:
    // The header's feature buttons.
    void resizeRequested();
    void handHistoryRequested();
    void rakebackRequested();
    void ticketsRequested();

protected:
    QWidget* loadView() override;
    void setup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutTabs();
    // The buy-in typed into alert: opens the page when it is a whole number
    // the player can cover, otherwise says why not.
    void confirmBuyInAmount(const tessaly::CasinoInfo& casino, OstrelAlertView* alert);
    // Brings the game's window to the front when it is open.
    bool raiseCasinoWindow(const tessaly::CasinoInfo& casino);
    static QString casinoKey(const tessaly::CasinoInfo& casino);

    QPointer<LobbyTopHeader> topHeaderView_;
    LobbyViewController* lobby_;
    CashierController* cashier_;
    SettingsController* settings_;
    SkinSettingsController* skin_;
    int selectedIndex_ = 0;
    // The open casino windows, by game; a closed one leaves a null entry.
    QHash<QString, QPointer<ContentWindow>> casinoWindows_;
};

} // namespace varnel
