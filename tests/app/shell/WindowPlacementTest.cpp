// Windows open centred on their screen and wholly inside it; a window left
// off every screen comes back. Pure geometry on made-up screens, then the
// main window on the test display.
#include "app/shell/WindowController.h"
#include "app/shell/WindowPlacement.h"
#include "tests/app/shell/ShellFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace varnel::testing {
namespace {

// A 1920×1080 screen with a 32-point top panel, and a 1280×1024 one to its right.
const QRect wide(0, 32, 1920, 1048);
const QRect side(1920, 0, 1280, 1024);

TEST(WindowPlacementTest, CentredOnTheAvailableAreaAndNeverPastItsTopLeft)
{
    struct Case {
        QSize frame;
        QRect area;
        QRect expected;
    };
    for (const Case& c : {Case{QSize(600, 600), wide, QRect(660, 256, 600, 600)},
                          Case{QSize(1024, 800), side, QRect(2048, 112, 1024, 800)},
                          // Larger than the area: the top-left corner stays on it.
                          Case{QSize(1024, 850), QRect(0, 24, 800, 576), QRect(0, 24, 1024, 850)},
                          Case{QSize(700, 300), QRect(0, 24, 640, 456), QRect(0, 102, 700, 300)}}) {
        EXPECT_EQ(WindowPlacement::centred(c.frame, c.area), c.expected) << c.frame.width() << "x" << c.frame.height();
    }
}

TEST(WindowPlacementTest, LowerLeftAtTheCentreButWhollyOnTheArea)
{
    struct Case {
        const char* name;
        QSize frame;
        QRect area;
        QRect expected;
    };
    for (const Case& c : {
             Case{"fits above the centre", QSize(400, 300), wide, QRect(959, 256, 400, 300)},
             Case{"on the second screen", QSize(500, 400), side, QRect(2559, 112, 500, 400)},
             // Taller than half the area: down until its title bar is on it.
             Case{"taller than half", QSize(700, 720), wide, QRect(959, 32, 700, 720)},
             // Wider than half: left until its right edge is on it.
             Case{"wider than half", QSize(1100, 300), wide, QRect(820, 256, 1100, 300)},
             // Larger than the area: the top-left corner stays on it.
             Case{"larger than the area", QSize(900, 700), QRect(0, 24, 800, 576), QRect(0, 24, 900, 700)},
         }) {
        const QRect placed = WindowPlacement::lowerLeftAtCentre(c.frame, c.area);
        EXPECT_EQ(placed, c.expected) << c.name;
    }
}

TEST(WindowPlacementTest, FramesOffEveryScreenAreBroughtBackWhole)
{
    const QList<QRect> screens{wide, side};
    struct Case {
        const char* name;
        QRect frame;
        QRect expected;
    };
    for (const Case& c : {
             Case{"inside the first", QRect(100, 100, 600, 600), QRect(100, 100, 600, 600)},
             Case{"inside the second", QRect(2000, 10, 650, 467), QRect(2000, 10, 650, 467)},
             Case{"above and left", QRect(19, -61, 600, 600), QRect(19, 32, 600, 600)},
             Case{"far up-left", QRect(-193, -161, 1024, 800), QRect(0, 32, 1024, 800)},
             Case{"astride, mostly second", QRect(1800, 100, 650, 467), QRect(1920, 100, 650, 467)},
             Case{"below everything", QRect(500, 5000, 600, 600), QRect(500, 480, 600, 600)},
             Case{"right of everything", QRect(9000, 300, 600, 600), QRect(1320, 300, 600, 600)},
         }) {
        EXPECT_EQ(WindowPlacement::broughtBack(c.frame, screens), c.expected) << c.name;
    }
    EXPECT_EQ(WindowPlacement::broughtBack(QRect(-50, -50, 10, 10), {}), QRect(-50, -50, 10, 10));
}

class WindowPlacementShellTest : public ShellFixture {};

// Login, the lobby and back, on the display the tests run on.
TEST_F(WindowPlacementShellTest, MainWindowStaysOnItsScreenThroughEveryContent)
{
    launch();
    ContentWindow* window = delegate->mainWindow();
    const QRect area = window->screen()->availableGeometry();
    const auto onScreen = [&] {
        const QRect frame = window->frameGeometry();
        return area.contains(frame.topLeft()) &&
               (area.contains(frame) || frame.width() > area.width() || frame.height() > area.height());
    };
    // Centred to within the frame the display adds once the window shows.
    const auto centred = [&] { return (window->frameGeometry().center() - area.center()).manhattanLength() <= 8; };
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y();
    EXPECT_TRUE(centred()) << window->frameGeometry().x() << "," << window->frameGeometry().y();

    window->move(area.left() - 400, area.top() - 300);
    window->delegate()->showRootController();
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y();
    window->delegate()->showLogin();
    EXPECT_TRUE(centred()) << window->frameGeometry().x() << "," << window->frameGeometry().y();

    // Shown again from a place off the screen.
    window->hide();
    window->move(area.right() + 500, area.bottom() + 500);
    window->makeKeyAndOrderFront();
    EXPECT_TRUE(onScreen()) << window->frameGeometry().x() << "," << window->frameGeometry().y();
}

} // namespace
} // namespace varnel::testing
