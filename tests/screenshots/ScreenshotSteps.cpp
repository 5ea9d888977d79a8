#include "tests/screenshots/ScreenshotSteps.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/account/ExclusionMacPopup.h"
#include "app/account/LoginViewController.h"
#include "app/account/LogoutPopup.h"
#include "app/account/SettingView.h"
#include "app/account/SettingsController.h"
#include "app/account/SkinSettingsController.h"
#include "app/controls/AlertManager.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/controls/Button.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/WindowRegistry.h"
#include "app/lobby/GameModeButton.h"
#include "app/lobby/LobbyViewController.h"
#include "app/tournament/TournamentBlindScheduleView.h"
#include "app/tournament/TournamentThirdContainer.h"
#include "app/tournament/TournamentViewController.h"
#include "app/tournament/LabelListPane.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/connection/Socket.h"
#include "tests/screenshots/ScreenshotDriver.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace varnel::screenshots {

namespace {

OstrelAlertView* topAlert(ScreenshotDriver& driver)
{
    LoginViewController* login = driver.login();
    if (!login || login->alertManager().alerts().isEmpty())
        return nullptr;
    return login->alertManager().alerts().last();
}

bool answerTopAlert(ScreenshotDriver& driver, const QString& text, bool confirm)
{
    OstrelAlertView* alert = topAlert(driver);
    if (!alert || alert->textfields().isEmpty() || alert->actionButtons().size() < 2)
        return false;
    QTest::keyClicks(alert->textfields().first(), text);
    QTest::mouseClick(confirm ? alert->actionButtons().last() : alert->actionButtons().first(), Qt::LeftButton);
    return true;
}

bool loginScreen(ScreenshotDriver& driver)
{
    const bool checkedIn = ScreenshotDriver::waitFor([&] {
        return driver.login() && tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn;
    });
    // The check-in's own notice fades away first.
    ScreenshotDriver::settle(2500);
    return checkedIn;
}

DynamicRegistrationController* signUpForm(ScreenshotDriver& driver)
{
    ContentWindow* window = driver.app().mainWindow();
    return window ? qobject_cast<DynamicRegistrationController*>(window->contentController()) : nullptr;
}

bool signUp(ScreenshotDriver& driver)
{
    LoginViewController* login = driver.login();
    if (!login || login->registerBtn()->isHidden())
        return false;
    QTest::mouseClick(login->registerBtn(), Qt::LeftButton);
    return ScreenshotDriver::waitFor([&] { return signUpForm(driver) != nullptr; });
}

bool forgottenPassword(ScreenshotDriver& driver)
{
    // The sign-up form's back button leads to the login screen.
    if (DynamicRegistrationController* form = signUpForm(driver)) {
        QTest::mouseClick(form->backButton(), Qt::LeftButton);
        if (!ScreenshotDriver::waitFor([&] { return driver.login() != nullptr; }))
            return false;
        ScreenshotDriver::settle();
    }
    LoginViewController* login = driver.login();
    if (!login || login->forgotPassBtn()->isHidden())
        return false;
    QTest::mouseClick(login->forgotPassBtn(), Qt::LeftButton);
    return topAlert(driver) != nullptr;
}

bool codeSent(ScreenshotDriver& driver)
{
    // Guarded: the address question goes once answered, and the code question
    // may then be made at the very address it had.
    QPointer<OstrelAlertView> recovery = topAlert(driver);
    if (!answerTopAlert(driver, QStringLiteral("player@example.com"), true))
        return false;
    // The server's answer opens the code question in place of the address one.
    return ScreenshotDriver::waitFor([&] {
        OstrelAlertView* top = topAlert(driver);
        return top && (!recovery || top != recovery.data());
    });
}

bool mainWindow(ScreenshotDriver& driver)
{
    if (!answerTopAlert(driver, QString(), false))
        return false;
    ScreenshotDriver::settle();
    LoginViewController* login = driver.login();
    if (!login)
        return false;
    QTest::keyClicks(login->userTF(), QStringLiteral("erin"));
    QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    AppDelegate& app = driver.app();
    const bool reached = ScreenshotDriver::waitFor([&] {
        return app.mainWindow()->contentController() == static_cast<BaseController*>(app.rootController());
    });
    // The login's own notice fades away first, as the check-in's does.
    ScreenshotDriver::settle(2500);
    return reached;
}

// Shows the root controller's tab of the given kind; null when there is none.
template <typename Tab>
Tab* showTab(ScreenshotDriver& driver)
{
    PokerRootController* root = driver.app().rootController();
    if (!root)
        return nullptr;
    const QList<BaseController*> tabs = root->tabControllers();
    for (int i = 0; i < tabs.size(); ++i) {
        if (auto* tab = qobject_cast<Tab*>(tabs.at(i))) {
            root->setSelectedIndex(i);
            root->showSelectedTab();
            return tab;
        }
    }
    return nullptr;
}

bool settingsTab(ScreenshotDriver& driver)
{
    return showTab<SettingsController>(driver) != nullptr;
}

bool selfExclusion(ScreenshotDriver& driver)
{
    SettingsController* settings = showTab<SettingsController>(driver);
    if (!settings || settings->setting()->exclusionButton()->isHidden())
        return false;
    QTest::mouseClick(settings->setting()->exclusionButton(), Qt::LeftButton);
    ExclusionMacPopup* popup = settings->setting()->exclusionPopup();
    return popup && popup->isShowing();
}

bool preferencesWindow(ScreenshotDriver& driver)
{
    SettingsController* settings = showTab<SettingsController>(driver);
    if (!settings)
        return false;
    if (ExclusionMacPopup* popup = settings->setting()->exclusionPopup())
        QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    driver.app().showPreferences();
    return ScreenshotDriver::waitFor([&] {
        ContentWindow* window = driver.app().preferencesWindow();
        return window && window->isVisible();
    });
}

bool tableTheme(ScreenshotDriver& driver)
{
    if (ContentWindow* preferences = driver.app().preferencesWindow())
        preferences->close();
    return showTab<SkinSettingsController>(driver) != nullptr;
}

QWidget* preferencesWindowOf(ScreenshotDriver& driver)
{
    return driver.app().preferencesWindow();
}

bool logoutQuestion(ScreenshotDriver& driver)
{
    if (ContentWindow* preferences = driver.app().preferencesWindow())
        preferences->close();
    PokerRootController* root = driver.app().rootController();
    if (!root)
        return false;
    root->setSelectedIndex(0);
    root->showSelectedTab();
    auto* popup = new LogoutPopup;
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->show(root->view());
    return popup->isShowing();
}

// The running tournament of the demo, opened from the lobby's tournament
// tab, with its details, structure and a chosen table.
bool tournamentWindow(ScreenshotDriver& driver)
{
    if (auto* popup = driver.app().rootController() ? driver.app().rootController()->view()->findChild<LogoutPopup*>() : nullptr)
        popup->hide();
    LobbyViewController* lobby = showTab<LobbyViewController>(driver);
    if (!lobby || lobby->gameModeButtons().size() < 3)
        return false;
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    if (!ScreenshotDriver::waitFor([&] { return !lobby->filteredTables().empty(); }))
        return false;
    const auto& entries = lobby->filteredTables();
    const auto running = std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry->status2 == 3; });
    if (running == entries.end())
        return false;
    lobby->openTournamentLobby(*running);
    TournamentViewController* controller = driver.app().windows().tournamentController((*running)->id);
    if (!controller || !ScreenshotDriver::waitFor([&] {
            return controller->tournament() && controller->tournament()->tourneyInfo
                && !controller->view4()->scheduleData().isEmpty();
        }))
        return false;
    QListView* tables = controller->view3()->tablesList()->list();
    tables->setCurrentIndex(tables->model()->index(0, 0));
    ScreenshotDriver::settle(1500);
    return true;
}

QWidget* tournamentWindowOf(ScreenshotDriver& driver)
{
    const QList<TournamentViewController*> controllers = driver.app().windows().tournamentControllers();
    return controllers.isEmpty() ? nullptr : controllers.first()->view()->window();
}

} // namespace

QList<ScreenshotStep> screenshotSteps()
{
    return {
        {QStringLiteral("login"), loginScreen},
        {QStringLiteral("sign-up"), signUp},
        {QStringLiteral("forgotten-password"), forgottenPassword},
        {QStringLiteral("code-login"), codeSent},
        {QStringLiteral("main-window"), mainWindow},
        {QStringLiteral("settings-tab"), settingsTab},
        {QStringLiteral("self-exclusion"), selfExclusion},
        {QStringLiteral("preferences-window"), preferencesWindow, preferencesWindowOf},
        {QStringLiteral("table-theme"), tableTheme},
        {QStringLiteral("logout-question"), logoutQuestion},
        {QStringLiteral("tournament-window"), tournamentWindow, tournamentWindowOf},
    };
}

} // namespace varnel::screenshots
