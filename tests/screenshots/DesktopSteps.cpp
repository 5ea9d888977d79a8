/*
 * Brings the client into the states photographed on a desktop: the lobby, the Preferences window,
 * and cash tables as they open and after tiling. Each step function works through a
 * ScreenshotDriver and returns false when its state is not reached. The three lists at the end put
 * them in order, and the order matters: every list starts with the login, and later steps work on
 * the windows that earlier ones left open. Tables are fed from snapshots added here before their
 * windows open.
 */
#include "tests/screenshots/DesktopSteps.h"

#include "app/account/LoginViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/game/GameViewController.h"
#include "app/game/TableJoin.h"
#include "app/shell/WindowRegistry.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"

#include <QJsonArray>
#include <QJsonObject>

namespace varnel::screenshots {

namespace {

bool loggedIn(ScreenshotDriver& driver)
{
    // The login screen is looked up again on each poll, as the main window may not show it yet. If
    // the connection is not checked in within the default 5 seconds, no login is tried.
    const bool checkedIn = ScreenshotDriver::waitFor([&] {
        return driver.login() && tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn;
    });
    return checkedIn && driver.logIn(QStringLiteral("erin"));
}

bool preferences(ScreenshotDriver& driver)
{
    driver.app().showPreferences();
    ContentWindow* window = driver.app().preferencesWindow();
    return window && ScreenshotDriver::waitFor([window] { return window->isVisible(); });
}

// Four cash tables opened one by one, moved about, then tiled.
bool tiledTables(ScreenshotDriver& driver)
{
    AppDelegate& app = driver.app();
    // Preferences is still open from the step before and would stand among the tiled tables.
    if (ContentWindow* window = app.preferencesWindow())
        window->close();
    const QStringList names{"Alder", "Beech", "Cedar", "Damson"};
    for (int i = 0; i < names.size(); ++i) {
        const qint64 tableID = 7301 + i;
        const QJsonObject entry{{"Id", tableID}, {"Name", names.at(i)}, {"Variant2", 1}, {"MaxPlayers", 6},
                                {"Currency", 1}, {"Blind", 10}};
        // The snapshot has to be in place before the window opens and loads it. The number passed
        // for the players grows by 10 a table (7401, 7411, 7421, 7431), more than the four names
        // seated at each.
        addSnapshotTable(entry, seatedPlayers({"Lia", "Mo", "Nell", "Oz"}, 7401 + 10 * i, 1800, 350), 4100 + i);
        if (!openLoaded(driver, tableID))
            return false;
    }
    app.windows().resizeWindowsToFit();
    ScreenshotDriver::settle(1500);
    // Counts every poker window, so a table left open by another step would fail this one.
    return app.windows().pokerControllers().size() == names.size();
}

// Eight cash tables opened one by one at their first size, as a regular's
// evening starts on a 3840 x 2160 screen, the player seated at every other:
// each opens clear of the lobby, of the others' title bars and of the bars
// he plays at.
bool eightTables(ScreenshotDriver& driver)
{
    const QStringList names{"Alder", "Beech", "Cedar", "Damson", "Elder", "Fir", "Gorse", "Hazel"};
    // Needs a logged-in user, so this step cannot come before the login.
    const qint64 me = tessaly::UserManager::shared().currentUser()->id;
    for (int i = 0; i < names.size(); ++i) {
        const qint64 tableID = 7501 + i;
        const QJsonObject entry{{"Id", tableID}, {"Name", names.at(i)}, {"Variant2", 1}, {"MaxPlayers", 6},
                                {"Currency", 1}, {"Blind", 10}};
        QJsonArray players = seatedPlayers({"Lia", "Mo", "Nell", "Oz"}, 7601 + 10 * i, 1800, 350);
        // Tables 0, 2, 4 and 6 (Alder, Cedar, Elder and Gorse) get the player as a fifth seat.
        if (i % 2 == 0)
            players.append(QJsonObject{{"Id", me}, {"Name", "erin"}, {"Money", 2000}, {"Status", 1}});
        addSnapshotTable(entry, players, 4200 + i);
        driver.app().windows().openPokerWindow(tableID);
        GameViewController* controller = tableController(driver, tableID);
        // The next window opens once this one's loader is gone, so the tables are placed one after
        // another.
        if (!controller || !ScreenshotDriver::waitFor([&] { return !controller->join()->isLoaderShown(); }))
            return false;
    }
    ScreenshotDriver::settle(1500);
    return driver.app().windows().pokerControllers().size() == names.size();
}

// The same eight tiled by "Resize".
bool eightTablesTiled(ScreenshotDriver& driver)
{
    driver.app().windows().resizeWindowsToFit();
    ScreenshotDriver::settle(1500);
    // The 8 stands for the tables the step before opened; run alone, this step fails.
    return driver.app().windows().pokerControllers().size() == 8;
}

} // namespace

QList<ScreenshotStep> fourKSteps()
{
    return {
        {QStringLiteral("desktop-4k-lobby"), loggedIn, {}, true},
        {QStringLiteral("desktop-4k-eight-tables"), eightTables, {}, true},
        {QStringLiteral("desktop-4k-eight-tables-tiled"), eightTablesTiled, {}, true},
    };
}

QList<ScreenshotStep> desktopSteps()
{
    return {
        {QStringLiteral("desktop-lobby"), loggedIn, {}, true},
        {QStringLiteral("desktop-preferences"), preferences, {}, true},
        {QStringLiteral("desktop-tables-tiled"), tiledTables, {}, true},
    };
}

QList<ScreenshotStep> scaledSteps()
{
    // Nothing here sets the scale, so the run itself has to be started at it.
    return {
        {QStringLiteral("desktop-lobby-twice-the-scale"), loggedIn, {}, true},
    };
}

} // namespace varnel::screenshots
