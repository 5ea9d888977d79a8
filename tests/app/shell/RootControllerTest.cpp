// The main window's root controller: its tabs and the connection overlay.
#include "ShellFixture.h"

#include "app/controls/OverlayView.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/WindowController.h"
#include "engine/foundation/Settings.h"

#include <QAbstractButton>

namespace varnel::testing {
namespace {

using tessaly::ConnectionStatus;

// Checks the root controller's tabs both ways round, from a header click to the shown tab and from
// code to the header, then the overlay that follows the connection status. The tab test builds its
// own controllers without launching, while the overlay test launches the application and sets the
// socket's status by hand. Overlay timing runs on the manual clock.
class RootControllerTest : public ShellFixture {
protected:
    // The root's view is never shown in the tab test, so plain isVisible() would be false for each
    // tab. isVisibleTo asks whether a tab would show if the root did.
    static QList<int> visibleTabs(PokerRootController& root)
    {
        QList<int> visible;
        const auto tabs = root.tabControllers();
        for (int i = 0; i < tabs.size(); ++i)
            if (tabs.at(i)->view()->isVisibleTo(root.view()))
                visible << i;
        return visible;
    }
};

TEST_F(RootControllerTest, TabsFollowTheHeaderWithAndWithoutACashier)
{
    for (bool hasCashier : {true, false}) {
        SCOPED_TRACE(hasCashier);
        // The skin is set before the controller is built, since the tab list depends on it: 4 tabs
        // with a cashier, 3 without. Index 1 is then the cashier or the settings.
        tessaly::Skin::shared().config().hasCashier = hasCashier;
        PokerRootController root;
        root.view();
        ASSERT_EQ(root.tabControllers().size(), hasCashier ? 4 : 3);
        EXPECT_EQ(visibleTabs(root), QList<int>{0});
        EXPECT_EQ(root.topHeaderView()->currentSelectedIndex(), 0);

        // The second header item is the cashier only when there is one.
        root.topHeaderView()->item(1)->click();
        EXPECT_EQ(root.selectedIndex(), 1);
        EXPECT_EQ(visibleTabs(root), QList<int>{1});
        EXPECT_EQ(root.tabControllers().at(1)->metaObject()->className(),
                  QByteArray(hasCashier ? "varnel::CashierController" : "varnel::SettingsController"));

        // Chosen in code, the header follows.
        root.setSelectedIndex(2);
        root.showSelectedTab();
        EXPECT_EQ(root.topHeaderView()->currentSelectedIndex(), 2);
        EXPECT_EQ(visibleTabs(root), QList<int>{2});
    }
}

TEST_F(RootControllerTest, ConnectionOverlayGoesShortlyAfterTheReadyState)
{
    launch();
    delegate->mainWindowController()->showRootController();
    PokerRootController* root = delegate->rootController();
    tessaly::Socket& socket = tessaly::Socket::shared();

    socket.setStatus(ConnectionStatus::connecting);
    ASSERT_NE(OverlayView::findOverlay(root->view()), nullptr);
    clock().advance(5000);
    EXPECT_NE(OverlayView::findOverlay(root->view()), nullptr) << "connecting stays up";

    // Logged out, checked in is as far as it goes.
    socket.setStatus(ConnectionStatus::checkedIn);
    // The overlay is gone after 1200 ms in total, whereas connecting kept it up through 5000 ms.
    clock().advance(500);
    clock().advance(700);
    EXPECT_EQ(OverlayView::findOverlay(root->view()), nullptr);

    // Logged in, checked in is not ready yet.
    tessaly::Settings::shared().setAppStateToLoggedIn(true);
    // The same status as before, but with the logged-in state set the overlay is up again and 5000
    // ms do not remove it.
    socket.setStatus(ConnectionStatus::checkedIn);
    clock().advance(5000);
    EXPECT_NE(OverlayView::findOverlay(root->view()), nullptr);
}

} // namespace
} // namespace varnel::testing
