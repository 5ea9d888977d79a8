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
#include "app/game/BottomReplayerView.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGamePopupView.h"
#include "engine/foundation/JsonReader.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/screenshots/ScreenshotDriver.h"

#include <QJsonArray>
#include <QJsonObject>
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

// A table window the way the lobby opens one; the demo server seats its
// players when it is joined.
GameViewController* openTable(ScreenshotDriver& driver, qint64 tableID, const QJsonObject& entry)
{
    tessaly::TableManager& tables = tessaly::TableManager::shared();
    if (!tables.activeTableWithId(tableID)) {
        auto table = std::make_shared<tessaly::ActiveTableModel>(
            std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
        table->tableID = tableID;
        tables.activeTables.push_back(table);
    }
    driver.app().windows().openPokerWindow(tableID);
    for (GameViewController* controller : driver.app().windows().pokerControllers())
        if (controller->currentTableID() == tableID)
            return controller;
    return nullptr;
}

GameViewController* tableController(ScreenshotDriver& driver, qint64 tableID)
{
    for (GameViewController* controller : driver.app().windows().pokerControllers())
        if (controller->currentTableID() == tableID)
            return controller;
    return nullptr;
}

constexpr qint64 questionTable = 101;

bool tableQuestion(ScreenshotDriver& driver)
{
    const QJsonObject entry{{"Id", questionTable}, {"Name", "Birch"}, {"Variant2", 1}, {"MaxPlayers", 9},
                            {"Currency", 1}, {"Blind", 50}, {"RebuyFee", 500}, {"IsDoubleRebuy", true}};
    GameViewController* controller = openTable(driver, questionTable, entry);
    if (!controller || !ScreenshotDriver::waitFor([&] {
            const auto table = tessaly::TableManager::shared().activeTableWithId(questionTable);
            return table && table->info && !controller->isLoaderShown();
        }))
        return false;
    controller->view()->window()->resize(1000, 700);
    ScreenshotDriver::settle();
    controller->gamePopup()->present(controller->view(), questionTable, MacGamePopupType::rebuy, controller, 12, false);
    ScreenshotDriver::settle();
    return controller->gamePopup()->isShowing();
}

QWidget* questionWindow(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, questionTable);
    return controller ? controller->view()->window() : nullptr;
}

bool tableReplayer(ScreenshotDriver& driver)
{
    if (GameViewController* question = tableController(driver, questionTable))
        question->view()->window()->close();
    tessaly::TableManager& tables = tessaly::TableManager::shared();
    const qint64 replay = tessaly::TableManager::currentReplayerTableID;
    // A recorded hand loaded and paused, on the replay table with the
    // players of the hand seated.
    tables.currentTableReplayerData = std::make_shared<tessaly::HandReplayData>(tessaly::JsonReader(QJsonObject{
        {"HandNumber", 9119}, {"Error", 0}}));
    const QJsonObject entry{{"Id", replay}, {"Name", "Replay"}, {"Variant2", 1}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 50}};
    auto table = std::make_shared<tessaly::ActiveTableModel>(
        std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
    table->tableID = replay;
    QJsonArray players;
    const QStringList names{"Finn", "Gus", "Hana", "Ivo", "Jo", "Kit"};
    for (int i = 0; i < names.size(); ++i)
        players.append(QJsonObject{{"Id", 3001 + i}, {"Name", names.at(i)}, {"Money", 100000 + i * 25050}, {"Status", 1}});
    table->info = std::make_shared<tessaly::TableInfo>(tessaly::JsonReader(
        QJsonObject{{"Id", replay}, {"HandNumber", 9119}, {"Players", players}}));
    tables.activeTables.push_back(table);
    driver.app().windows().openPokerWindow(replay);
    GameViewController* controller = tableController(driver, replay);
    if (!controller)
        return false;
    controller->view()->window()->resize(1000, 700);
    controller->prepareReplayer();
    ScreenshotDriver::settle();
    return controller->replayerView()->isVisible();
}

QWidget* replayerWindow(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, tessaly::TableManager::currentReplayerTableID);
    return controller ? controller->view()->window() : nullptr;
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
        {QStringLiteral("table-question"), tableQuestion, questionWindow},
        {QStringLiteral("table-replayer"), tableReplayer, replayerWindow},
    };
}

} // namespace varnel::screenshots
