#include "tests/screenshots/DesktopSteps.h"

#include "app/account/LoginViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/WindowRegistry.h"
#include "engine/connection/Socket.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"

#include <QJsonObject>

namespace varnel::screenshots {

namespace {

bool loggedIn(ScreenshotDriver& driver)
{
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
    if (ContentWindow* window = app.preferencesWindow())
        window->close();
    const QStringList names{"Alder", "Beech", "Cedar", "Damson"};
    for (int i = 0; i < names.size(); ++i) {
        const qint64 tableID = 7301 + i;
        const QJsonObject entry{{"Id", tableID}, {"Name", names.at(i)}, {"Variant2", 1}, {"MaxPlayers", 6},
                                {"Currency", 1}, {"Blind", 10}};
        addSnapshotTable(entry, seatedPlayers({"Lia", "Mo", "Nell", "Oz"}, 7401 + 10 * i, 1800, 350), 4100 + i);
        if (!openLoaded(driver, tableID))
            return false;
    }
    app.windows().resizeWindowsToFit();
    ScreenshotDriver::settle(1500);
    return app.windows().pokerControllers().size() == names.size();
}

} // namespace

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
    return {
        {QStringLiteral("desktop-lobby-twice-the-scale"), loggedIn, {}, true},
    };
}

} // namespace varnel::screenshots
