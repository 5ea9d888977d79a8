/*
 * Takes the client through one long session, from the login screen to a won tournament, and stops
 * at each state that is to be photographed. A step is a function that brings the client to its
 * state and returns false when it cannot, with an optional second function that finds the window
 * to shoot. The steps share one running client, so windows, popups, the chosen tab and the
 * language carry over from one to the next. Many steps therefore begin by closing what an earlier
 * one left open, and their order in the list at the end matters.
 */
#include "tests/screenshots/ScreenshotSteps.h"
#include "tests/screenshots/SecondLoginSteps.h"
#include "tests/screenshots/ShowdownSteps.h"
#include "tests/screenshots/SitAndGoSteps.h"
#include "tests/screenshots/TableEventSteps.h"
#include "tests/screenshots/TablePlacementSteps.h"

#include "app/account/DynamicRegistrationController.h"
#include "app/account/ExclusionMacPopup.h"
#include "app/account/LoginViewController.h"
#include "app/account/LogoutPopup.h"
#include "app/account/ChangeLanguageView.h"
#include "app/account/SettingView.h"
#include "app/account/SettingsController.h"
#include "app/account/SkinSettingView.h"
#include "app/account/SkinSettingsController.h"
#include "app/cashier/CashierController.h"
#include "app/cashier/CashierHistoryCell.h"
#include "app/cashier/CashierHistoryView.h"
#include "app/cashier/CashierLabelView.h"
#include "app/cashier/RakeBackDialogueView.h"
#include "app/cashier/RankView.h"
#include "app/cashier/RowWidgetList.h"
#include "app/controls/AlertManager.h"
#include "app/controls/Button.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/PopupBackgroundView.h"
#include "app/controls/PopupButton.h"
#include "app/controls/ViewAnimation.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/TableJoin.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableQuestions.h"
#include "app/lobby/CasinoMacView.h"
#include "app/lobby/LobbyChatModel.h"
#include "app/lobby/LobbyChatView.h"
#include "app/lobby/LobbyGameSettingsView.h"
#include "app/lobby/LobbyListModel.h"
#include "app/lobby/LobbyPreviewTableView.h"
#include "app/lobby/LobbyPreviewTournamentView.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySectionContainerView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyTableOpener.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/lobby/LobbyViewController.h"
#include "app/lobby/PanelRowsModel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/LobbyPanels.h"
#include "app/shell/LobbyQuestions.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/WindowRegistry.h"
#include "app/controls/ButtonItem.h"
#include "app/table/ChatHeaderView.h"
#include "app/table/ChatLinesModel.h"
#include "app/table/ChatView.h"
#include "app/table/EnterAHandIDPopup.h"
#include "app/table/HandHistoryModel.h"
#include "app/table/HandHistoryView.h"
#include "app/table/PlayerNotePopupView.h"
#include "app/table/SpinNGoMacView.h"
#include "app/table/TableActionControls.h"
#include "app/table/TableExtraDetailView.h"
#include "app/table/TableSideViews.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/TournamentBlindScheduleView.h"
#include "app/tournament/TournamentThirdContainer.h"
#include "app/tournament/TournamentViewController.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/account/TransactionType.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Card.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/Localization.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/screenshots/ScreenshotDriver.h"
#include "tests/screenshots/ScreenshotTables.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace varnel::screenshots {

namespace {

// Looks at the login screen's alerts alone, so the result is null as soon as the main window shows
// anything else. The last alert in the list is the one on top.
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
    // Needs a text field and two separate buttons. With a single button, first and last would be
    // the same, and cancelling would also confirm.
    if (!alert || alert->textfields().isEmpty() || alert->actionButtons().size() < 2)
        return false;
    // An empty text types nothing, which is how mainWindow cancels without an answer.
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

// Null unless the main window shows the sign-up form. signUp waits for it to appear, and
// forgottenPassword uses it to see whether it has to go back first.
DynamicRegistrationController* signUpForm(ScreenshotDriver& driver)
{
    ContentWindow* window = driver.app().mainWindow();
    return window ? qobject_cast<DynamicRegistrationController*>(window->contentController()) : nullptr;
}

bool signUp(ScreenshotDriver& driver)
{
    LoginViewController* login = driver.login();
    // A hidden button fails the step instead of being clicked, because a synthetic click does not
    // depend on what a player could see.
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
    // Looked up after the way back, as the login screen did not exist in the main window while the
    // form was there.
    LoginViewController* login = driver.login();
    if (!login || login->forgotPassBtn()->isHidden())
        return false;
    QTest::mouseClick(login->forgotPassBtn(), Qt::LeftButton);
    // The alert has to be there as soon as the click returns; nothing waits for it.
    return topAlert(driver) != nullptr;
}

bool codeSent(ScreenshotDriver& driver)
{
    // Guarded: the address question goes once answered, and the code question
    // may then be made at the very address it had.
    QPointer<OstrelAlertView> recovery = topAlert(driver);
    // With no alert on top this fails at once. An empty recovery further down can therefore only
    // mean that the address question has been deleted.
    if (!answerTopAlert(driver, QStringLiteral("player@example.com"), true))
        return false;
    // The server's answer opens the code question in place of the address one.
    return ScreenshotDriver::waitFor([&] {
        OstrelAlertView* top = topAlert(driver);
        // Either the old question is gone, and whatever is on top is new, or it still exists and
        // the top one has to be a different object.
        return top && (!recovery || top != recovery.data());
    });
}

bool mainWindow(ScreenshotDriver& driver)
{
    // Cancels the code question left by the step before, using the first button and no text.
    if (!answerTopAlert(driver, QString(), false))
        return false;
    // The question has to fade away before the user name is typed into the form under it.
    ScreenshotDriver::settle();
    return driver.logIn(QStringLiteral("erin"));
}

// Shows the root controller's tab of the given kind; null when there is none.
template <typename Tab>
Tab* showTab(ScreenshotDriver& driver)
{
    PokerRootController* root = driver.app().rootController();
    if (!root)
        return nullptr;
    // The position in this list is also the index the root controller selects by. The first tab of
    // the wanted class wins: one found at position 2 is shown with index 2.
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
    // Read after the click and checked for null, as the popup is the click's result.
    ExclusionMacPopup* popup = settings->setting()->exclusionPopup();
    return popup && popup->isShowing();
}

bool preferencesWindow(ScreenshotDriver& driver)
{
    SettingsController* settings = showTab<SettingsController>(driver);
    if (!settings)
        return false;
    // The exclusion popup of the step before is closed by its own cancel button, as a player
    // would, before Preferences opens.
    if (ExclusionMacPopup* popup = settings->setting()->exclusionPopup())
        QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
    driver.app().showPreferences();
    // The window is asked for anew on each poll, since it may not exist at the first one.
    return ScreenshotDriver::waitFor([&] {
        ContentWindow* window = driver.app().preferencesWindow();
        return window && window->isVisible();
    });
}

// The table-theme tab on one of its pages (a skin without themes has only
// the first).
bool tableThemePage(ScreenshotDriver& driver, int page)
{
    if (ContentWindow* preferences = driver.app().preferencesWindow())
        preferences->close();
    SkinSettingsController* tab = showTab<SkinSettingsController>(driver);
    if (!tab)
        return false;
    SkinSettingView* view = tab->skinSettingView();
    // A page without a button is not clicked, and the comparison below decides. With two buttons
    // page 1 is clicked; with none, the step passes only for the page that is already selected.
    if (page < view->segmentButtons().size())
        QTest::mouseClick(view->segmentButtons().at(page), Qt::LeftButton);
    return view->selectedSegmentControlIndex() == page;
}

// The whole themes with their thumbnails; the step after it leaves them
// off again, so that the tables are drawn in the stock designs.
bool tableThemes(ScreenshotDriver& driver)
{
    return tableThemePage(driver, SkinSettingView::themePage);
}

bool tableTheme(ScreenshotDriver& driver)
{
    return tableThemePage(driver, SkinSettingView::configurationPage);
}

QWidget* preferencesWindowOf(ScreenshotDriver& driver)
{
    return driver.app().preferencesWindow();
}

// The profile panel's logout button pressed: the question over the lobby.
bool logoutQuestion(ScreenshotDriver& driver)
{
    // Preferences may still be open from an earlier step. It is a window of its own, so switching
    // to the lobby tab would not put it away.
    if (ContentWindow* preferences = driver.app().preferencesWindow())
        preferences->close();
    auto* lobby = showTab<LobbyViewController>(driver);
    if (!lobby)
        return false;
    LobbyProfileView* profile = lobby->sidePanels()->profileView();
    QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
    // The question is expected to show as soon as the click returns, so there is no wait.
    return driver.app().lobbyQuestions().logoutPopup()->isShowing();
}

// The running tournament of the demo, opened from the lobby's tournament
// tab, with its details, structure and a chosen table.
bool tournamentWindow(ScreenshotDriver& driver)
{
    // The logout question is still open from the step before. There may be no root controller and
    // no such popup, so both are checked before hiding.
    if (auto* popup = driver.app().rootController() ? driver.app().rootController()->view()->findChild<LogoutPopup*>() : nullptr)
        popup->hide();
    LobbyViewController* lobby = showTab<LobbyViewController>(driver);
    // The tournament tab is the third button, index 2, so fewer than three buttons end the step
    // here.
    if (!lobby || lobby->gameModeButtons().size() < 3)
        return false;
    QTest::mouseClick(lobby->gameModeButtons().at(2), Qt::LeftButton);
    if (!ScreenshotDriver::waitFor([&] { return !lobby->filteredTables().empty(); }))
        return false;
    const auto& entries = lobby->filteredTables();
    // Takes the first entry whose status2 is 3. The list can be filled and still hold no such
    // entry, in which case the step fails.
    const auto running = std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry->status2 == 3; });
    if (running == entries.end())
        return false;
    lobby->tableOpener()->openTournamentLobby(*running);
    TournamentViewController* controller = driver.app().windows().tournamentController((*running)->id);
    // The details and the blind schedule are checked separately, and both have to be there;
    // otherwise the picture could show a window half filled.
    if (!controller || !ScreenshotDriver::waitFor([&] {
            return controller->tournament() && controller->tournament()->tourneyInfo
                && !controller->view4()->scheduleData().isEmpty();
        }))
        return false;
    QListView* tables = controller->view3()->tablesList()->list();
    // Selecting the first row fills the part of the window that belongs to a chosen table, and the
    // longer wait below gives it time to arrive.
    tables->setCurrentIndex(tables->model()->index(0, 0));
    ScreenshotDriver::settle(1500);
    return true;
}

QWidget* tournamentWindowOf(ScreenshotDriver& driver)
{
    // Takes the first tournament window, which is the right one while a single tournament is open.
    const QList<TournamentViewController*> controllers = driver.app().windows().tournamentControllers();
    return controllers.isEmpty() ? nullptr : controllers.first()->view()->window();
}

// The later tournament steps reuse the window that tournamentWindow opened and fail when it is
// gone.
TournamentViewController* openTournament(ScreenshotDriver& driver)
{
    const QList<TournamentViewController*> controllers = driver.app().windows().tournamentControllers();
    return controllers.isEmpty() ? nullptr : controllers.first();
}

// The tournament window's own register question, over its details.
bool tournamentRegisterQuestion(ScreenshotDriver& driver)
{
    TournamentViewController* controller = openTournament(driver);
    if (!controller || !controller->popup())
        return false;
    controller->popup()->show(controller->view());
    return ScreenshotDriver::openedFully(controller->popup());
}

// A private tournament's password, asked over the same window.
bool tournamentPassword(ScreenshotDriver& driver)
{
    TournamentViewController* controller = openTournament(driver);
    if (!controller)
        return false;
    // The register question of the step before would otherwise stay under the password prompt.
    if (TourneyRegisterConfirmPopup* popup = controller->popup())
        popup->hide();
    ScreenshotDriver::settle();
    controller->showPasswordPopup();
    // Fetched after showPasswordPopup, which opens it. The animation is followed on the prompt's
    // blurView, the popup that carries it.
    OstrelAlertView* prompt = controller->passwordPrompt();
    return prompt && ScreenshotDriver::openedFully(prompt->blurView());
}

// The lobby tab, with every popup over the main window closed.
LobbyViewController* lobbyTab(ScreenshotDriver& driver)
{
    // The lobby steps start here, so that they can follow a step that left a popup open.
    PokerRootController* root = driver.app().rootController();
    if (!root)
        return nullptr;
    // Searches the whole tree below the root view, not just its direct children, so popups opened
    // inside a tab are hidden too.
    for (OstrelPopup* popup : root->view()->findChildren<OstrelPopup*>())
        if (popup->isShowing())
            popup->hide();
    ScreenshotDriver::settle();
    return showTab<LobbyViewController>(driver);
}

// Presses a game mode button and waits for the exact number of rows the demo lists there: 8 cash
// tables on tab 0, and 2 entries each on tabs 1, 2 and 3. A change to the demo's lists has to be
// matched at the callers. The tab must exist, as the button is taken without a check of the index.
bool showLobbyModel(LobbyViewController* lobby, int tab, int rows)
{
    if (!lobby)
        return false;
    QTest::mouseClick(lobby->gameModeButtons().at(tab), Qt::LeftButton);
    return ScreenshotDriver::waitFor([&] { return lobby->model()->rowCount() == rows; });
}

// The place among the filtered entries serves as the row to select. An unknown name gives -1, and
// with two entries of the same name the first one counts.
int rowNamed(LobbyViewController* lobby, const QString& name)
{
    const auto& shown = lobby->filteredTables();
    for (size_t row = 0; row < shown.size(); ++row)
        if (shown[row]->name() == name)
            return int(row);
    return -1;
}

// A cash table selected, with its live details in the preview.
bool selectCashTable(LobbyViewController* lobby, const QString& name, int seated)
{
    if (!showLobbyModel(lobby, 0, 8))
        return false;
    lobby->selectRow(rowNamed(lobby, name));
    PanelRowsModel* players = lobby->sidePanels()->segmentContainerView()->previewRing()->playersModel();
    // The preview fills when the table's details arrive, so the number of players tells when it is
    // complete. Amber has 5 and Birch 6, so Amber's rows still standing there cannot pass for
    // Birch's.
    return ScreenshotDriver::waitFor([&] { return players->rowCount() == seated; });
}

bool lobbyCashPreview(ScreenshotDriver& driver)
{
    return selectCashTable(lobbyTab(driver), QStringLiteral("Amber"), 5);
}

bool lobbyWaitingList(ScreenshotDriver& driver)
{
    LobbyViewController* lobby = lobbyTab(driver);
    // Waits for the table's players first, so the second segment is opened on a preview that is
    // already loaded.
    if (!selectCashTable(lobby, QStringLiteral("Birch"), 6))
        return false;
    LobbySectionContainerView* section = lobby->sidePanels()->segmentContainerView();
    if (section->segmentButtons().size() < 2)
        return false;
    QTest::mouseClick(section->segmentButtons().at(1), Qt::LeftButton);
    return true;
}

bool lobbySitAndGo(ScreenshotDriver& driver)
{
    // Two rows are also what tabs 2 and 3 hold, so the count alone does not tell these tabs apart.
    return showLobbyModel(lobbyTab(driver), 1, 2);
}

bool lobbyTournaments(ScreenshotDriver& driver)
{
    LobbyViewController* lobby = lobbyTab(driver);
    if (!showLobbyModel(lobby, 2, 2))
        return false;
    lobby->selectRow(0);
    return true;
}

bool lobbySpinAndGo(ScreenshotDriver& driver)
{
    return showLobbyModel(lobbyTab(driver), 3, 2);
}

// The micro-stakes cash tables, more than the list shows at once, scrolled
// to the end: the last row stands clear of the players-online strip.
bool lobbyScrolledToEnd(ScreenshotDriver& driver)
{
    LobbyViewController* lobby = lobbyTab(driver);
    if (!showLobbyModel(lobby, 0, 8))
        return false;
    // The stakes filter is found by its type, not by its position among the dropdowns.
    for (LobbyGameSettingsView* dropdown : lobby->filterViews()) {
        if (dropdown->type() != DropdownType::stakes)
            continue;
        // The first option: micro stakes.
        dropdown->dropdownButton()->setCurrentIndex(0);
        // Setting the index in code does not send activated, which a combo box keeps for a choice
        // made by the user, so it is sent by hand.
        emit dropdown->dropdownButton()->activated(0);
    }
    // The cash list had 8 rows before the filter, so 14 shows that the new choice has taken
    // effect.
    if (!ScreenshotDriver::waitFor([&] { return lobby->model()->rowCount() == 14; }))
        return false;
    // Once the list has laid its new rows out.
    ScreenshotDriver::settle();
    lobby->tableView()->table()->scrollToBottom();
    return true;
}

// The lobby chat open over the right-hand column, with the demo's history.
bool lobbyChatOpen(ScreenshotDriver& driver)
{
    LobbyViewController* lobby = lobbyTab(driver);
    if (!lobby || !lobby->sidePanels()->chatView())
        return false;
    LobbyChatView* chat = lobby->sidePanels()->chatView();
    // The history comes from the server, and an opened panel without lines would make an empty
    // picture.
    if (!ScreenshotDriver::waitFor([&] { return chat->model()->rowCount() > 0; }))
        return false;
    // Pressed only while the panel is closed, so a chat that is already open stays as it is.
    if (!chat->isOpened())
        QTest::mouseClick(chat->chatButton(), Qt::LeftButton);
    return chat->isOpened();
}

// The register question of the lobby's tournament preview.
bool lobbyRegisterQuestion(ScreenshotDriver& driver)
{
    LobbyViewController* lobby = lobbyTab(driver);
    // The chat left open by the step before covers the right-hand column, where the preview and
    // its register button are. A null lobby passes through here and is turned down by
    // showLobbyModel below.
    if (LobbyChatView* chat = lobby ? lobby->sidePanels()->chatView() : nullptr; chat && chat->isOpened())
        QTest::mouseClick(chat->closeButton(), Qt::LeftButton);
    if (!showLobbyModel(lobby, 1, 2))
        return false;
    lobby->selectRow(rowNamed(lobby, QStringLiteral("Sit & Go Six")));
    // The preview is the one belonging to the row just selected; its button opens the question on
    // the main window, not in the preview.
    LobbyPreviewTournamentView* preview = lobby->sidePanels()->segmentContainerView()->previewTournament();
    QTest::mouseClick(preview->registerButton(), Qt::LeftButton);
    return driver.app().lobbyQuestions().registrationQuestion() && driver.app().lobbyQuestions().registrationQuestion()->isShowing();
}

bool casinoPopup(ScreenshotDriver& driver)
{
    LobbyViewController* lobby = lobbyTab(driver);
    if (!lobby)
        return false;
    // The register question of the step before would stand over the popup.
    if (auto* popup = driver.app().lobbyQuestions().registrationQuestion(); popup && popup->isShowing())
        popup->hide();
    LobbyTopHeader* header = driver.app().rootController()->topHeaderView();
    // The header may be missing, or may have no casino button; either one fails the step before
    // the click.
    if (!header || !header->casinoButton())
        return false;
    QTest::mouseClick(header->casinoButton(), Qt::LeftButton);
    return header->casinoView()->isShowing();
}

// The rebuy question is asked at tournament tables only: a cash table has
// no rebuys, and its fee would read "N/A".
constexpr qint64 questionTable = 301;

// A table window with six players seated, as the lobby would have opened it
// after the server's snapshot: the window asks the server nothing.
GameViewController* openSeatedTable(ScreenshotDriver& driver, const QJsonObject& entry)
{
    // The snapshot has to be added before the window opens, because openLoaded finds the table by
    // the id it carries.
    addSnapshotTable(entry, seatedPlayers({"Lia", "Mo", "Nell", "Oz", "Pia", "Quin"}, 4001, 800, 730), 3120);
    return openLoaded(driver, entry.value(QStringLiteral("Id")).toInteger());
}

bool tableQuestion(ScreenshotDriver& driver)
{
    // The entry carries the rebuy, add-on and re-entry fields together, since the steps that
    // follow ask their questions at this same table and take their figures from it.
    const QJsonObject entry{{"Id", questionTable}, {"Name", "Sunday Stack"}, {"Type", 4}, {"MaxPlayers", 9},
                            {"Currency", 1}, {"Blind", 50}, {"TournamentStartupChips", 5000},
                            {"ReBuyNbLimit", 3}, {"RebuyFee", 500}, {"DoubleRebuy", true},
                            {"EntryFee", 1000}, {"CanReEntry", true}, {"HasAddOn", true}, {"AddOnFee", 1500}};
    GameViewController* controller = openSeatedTable(driver, entry);
    if (!controller)
        return false;
    controller->questions()->gamePopup()->present(questionTable, MacGamePopupType::rebuy, controller->questions(), 12, false);
    ScreenshotDriver::settle();
    // The popup may already be showing while it still grows, so the step ends once it is fully
    // opened.
    return ScreenshotDriver::openedFully(controller->questions()->gamePopup());
}

// Another in-game question over the same table window, in place of the
// one before.
std::function<bool(ScreenshotDriver&)> otherQuestion(MacGamePopupType type)
{
    // The type is captured by value: the function is called later, when the step runs, long after
    // otherQuestion has returned.
    return [type](ScreenshotDriver& driver) {
        GameViewController* controller = tableController(driver, questionTable);
        if (!controller)
            return false;
        // The same popup object serves each question, so it is hidden and given time to fade
        // before it is presented with another type.
        controller->questions()->gamePopup()->hide();
        ScreenshotDriver::settle();
        controller->questions()->gamePopup()->present(questionTable, type, controller->questions(), 12, false);
        ScreenshotDriver::settle();
        // Checks the type as well as the opening, so the question before it, still on screen,
        // cannot pass for this one.
        return controller->questions()->gamePopup()->type() == type && ScreenshotDriver::openedFully(controller->questions()->gamePopup());
    };
}

QWidget* questionWindow(ScreenshotDriver& driver)
{
    // Found again for each picture, so a window closed in between gives null and not a stale
    // pointer.
    GameViewController* controller = tableController(driver, questionTable);
    return controller ? controller->view()->window() : nullptr;
}

// A table window's alerts are painted by its canvas.
bool alertShown(OstrelAlertView* alert)
{
    if (!alert)
        return false;
    // An alert has either a canvas view or a blur view to animate, and the matching overload of
    // openedFully is chosen here. Asking the blur view of a canvas alert would tell nothing about
    // what is painted.
    return alert->canvasView() ? ScreenshotDriver::openedFully(alert->canvasView())
                               : ScreenshotDriver::openedFully(alert->blurView());
}

// The tournament table with no question over it: its details box at the
// upper right, clear of the seats, its blinds rising with the next hand.
bool tournamentDetails(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, questionTable);
    if (!controller)
        return false;
    // The last question would cover the details box, so it goes first.
    controller->questions()->gamePopup()->hide();
    ScreenshotDriver::settle();
    TableExtraDetailView* details = controller->actionControls()->extraDetail();
    // Refreshed by hand with the table's id, so the box shows this tournament's figures when the
    // picture is taken.
    details->update(questionTable);
    ScreenshotDriver::settle();
    return details->isVisible();
}

// The offer to enter the tournament again, with its countdown.
bool reEntryOffer(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, questionTable);
    if (!controller)
        return false;
    controller->questions()->gamePopup()->hide();
    ScreenshotDriver::settle();
    // The offer is opened directly, with no lost hand or server message before it.
    controller->questions()->showReEntryOffer();
    OstrelAlertView* offer = controller->questions()->reEntryAlert();
    return alertShown(offer);
}

// The player wins the tournament: the result and the tournament's end come
// in one batch and read as one box.
bool tournamentWin(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, questionTable);
    const auto& user = tessaly::UserManager::shared().currentUser();
    // The result message names the winner by id, so without a logged-in user there is nobody to
    // win.
    if (!controller || !user)
        return false;
    // The offer from the step before counts among the window's alerts. Left open, it would make
    // two and fail the check for exactly one at the end.
    if (OstrelAlertView* offer = controller->questions()->reEntryAlert())
        offer->dismiss();
    ScreenshotDriver::settle();
    using M = tessaly::ServerMessage;
    // Both messages go through the normal handler without a wait in between, as they would in one
    // batch. IdTournament is the id of the question table, which ties them to the open window.
    tessaly::ServerMessageHandler::shared().handleServerMessage(
        tessaly::JsonReader(QJsonObject{{"MsgType", rawValue(M::TournamentEndResult)},
                                        {"IdPlayer", user->id},
                                        {"IdTournament", questionTable},
                                        {"Value", 1},
                                        {"Value2", 250000}}));
    tessaly::ServerMessageHandler::shared().handleServerMessage(tessaly::JsonReader(
        QJsonObject{{"MsgType", rawValue(M::GameEnd)}, {"IdTournament", questionTable}}));
    // Two alerts here would mean that the result and the end were shown as separate boxes.
    const QList<OstrelAlertView*>& shown = controller->alertManager().alerts();
    return shown.size() == 1 && alertShown(shown.first());
}

// The questions of a cash table: buying what is left of the balance is
// asked in the table's own currency (a tournament table plays in chips, of
// which the player holds none).
constexpr qint64 cashQuestionTable = 302;

bool remainingFundsQuestion(ScreenshotDriver& driver)
{
    // The tournament table is no longer needed, and closing it leaves the cash table's window to
    // stand alone.
    if (GameViewController* tournament = tableController(driver, questionTable))
        tournament->view()->window()->close();
    // This entry has seat limits and a default buy-in in place of the tournament fees, which the
    // buying question needs.
    const QJsonObject entry{{"Id", cashQuestionTable}, {"Name", "Juniper"}, {"Type", 1}, {"MaxPlayers", 9},
                            {"Currency", 1}, {"Blind", 10}, {"TakeSeatMin", 400}, {"TakeSeatMax", 2000},
                            {"TakeSeatDefault", 1000}};
    GameViewController* controller = openSeatedTable(driver, entry);
    if (!controller)
        return false;
    controller->questions()->gamePopup()->present(cashQuestionTable, MacGamePopupType::buyRemainingFunds,
                                     controller->questions(), 12, true);
    ScreenshotDriver::settle();
    return ScreenshotDriver::openedFully(controller->questions()->gamePopup());
}

QWidget* cashQuestionWindow(ScreenshotDriver& driver)
{
    // Same lookup as questionWindow, for the cash table; null once tableReplayer has closed it.
    GameViewController* controller = tableController(driver, cashQuestionTable);
    return controller ? controller->view()->window() : nullptr;
}

// A private table's password, asked when its window opens.
bool tablePassword(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, cashQuestionTable);
    if (!controller)
        return false;
    // The funds question of the step before belongs to the same window and would stand over the
    // prompt.
    controller->questions()->gamePopup()->hide();
    ScreenshotDriver::settle();
    // Asked for directly, since this table was opened from a snapshot and had no password to ask
    // for.
    controller->join()->askPassword();
    OstrelAlertView* prompt = controller->join()->passwordPrompt();
    return alertShown(prompt);
}

bool tableReplayer(ScreenshotDriver& driver)
{
    // Either table may already be closed, for instance after an earlier step failed, so each one
    // is looked up first.
    for (const qint64 question : {questionTable, cashQuestionTable})
        if (GameViewController* controller = tableController(driver, question))
            controller->view()->window()->close();
    tessaly::TableManager& tables = tessaly::TableManager::shared();
    const qint64 replay = tessaly::TableManager::currentReplayerTableID;
    // A recorded hand loaded and paused, on the replay table with the
    // players of the hand seated.
    tables.currentTableReplayerData = std::make_shared<tessaly::HandReplayData>(tessaly::JsonReader(QJsonObject{
        {"HandNumber", 9119}, {"Error", 0}}));
    // The entry takes the replay table's reserved id, which is also how replayerWindow finds the
    // window again.
    const QJsonObject entry{{"Id", replay}, {"Name", "Replay"}, {"Variant2", 1}, {"MaxPlayers", 6},
                            {"Currency", 1}, {"Blind", 50}};
    // The snapshot carries the same number, 9119, as the recorded hand above, so the seats and the
    // replay belong together. Both are in place before the window opens.
    addSnapshotTable(entry, seatedPlayers({"Finn", "Gus", "Hana", "Ivo", "Jo", "Kit"}, 3001, 100000, 25050), 9119);
    driver.app().windows().openPokerWindow(replay);
    GameViewController* controller = tableController(driver, replay);
    if (!controller)
        return false;
    controller->view()->window()->resize(1000, 700);
    // Comes after the resize, so the controls are set up in the size that is photographed.
    controller->replayer()->prepare();
    ScreenshotDriver::settle();
    return controller->replayer()->bar()->isVisible();
}

QWidget* replayerWindow(ScreenshotDriver& driver)
{
    GameViewController* controller = tableController(driver, tessaly::TableManager::currentReplayerTableID);
    return controller ? controller->view()->window() : nullptr;
}

// The window of the demo's first cash table, once its players are seated.
GameViewController* tableWindow(ScreenshotDriver& driver)
{
    for (GameViewController* controller : driver.app().windows().pokerControllers()) {
        // A window can exist before its table has loaded. It counts once the model, its info and
        // the side views are there, because the steps below use them without another check.
        const auto model = controller->table();
        if (controller->currentTableID() == 101 && model && model->info && controller->sideViews())
            return controller;
    }
    return nullptr;
}

QWidget* tableWindowOf(ScreenshotDriver& driver)
{
    GameViewController* controller = tableWindow(driver);
    return controller ? controller->view()->window() : nullptr;
}

// A hand's worth of dealer lines and a few players' messages.
void fillChat(tessaly::ActiveTableModel& table)
{
    // Builds a server message for this table, so the dealer lines come from the engine's own
    // wording and not from text written here.
    const auto bid = [&table](int kind, qint64 player, qint64 value) {
        return tessaly::ServerMsg(tessaly::JsonReader(QJsonObject{
            {"MsgType", kind}, {"IdTable", table.tableID}, {"IdPlayer", player}, {"Value", value}}));
    };
    const auto card = [](int number, int suit) {
        return std::make_shared<tessaly::Card>(tessaly::CardType(suit), tessaly::CardNumberType(number), true, false);
    };
    table.addDealerChatItem(tessaly::DealerChatItem::handStarted(4711));
    for (const auto& msg : {bid(12, 2001, 50), bid(13, 2003, 100), bid(17, 2005, 300), bid(10, 2007, 0),
                            bid(10, 2009, 0), bid(16, 2001, 250), bid(16, 2003, 200), bid(15, 2001, 600),
                            bid(16, 2005, 600)}) {
        // A message for which the engine has no line gives nothing and is left out. Up to 14 items
        // are added in this function: the start, nine actions, two reveals and two closing lines.
        if (auto line = tessaly::DealerChatItem::playerAction(msg))
            table.addDealerChatItem(*line);
    }
    if (auto shown = tessaly::DealerChatItem::revealedCards(table.tableID, 2005, {card(14, 0), card(14, 2)}))
        table.addDealerChatItem(*shown);
    if (auto shown = tessaly::DealerChatItem::revealedCards(table.tableID, 2001, {card(13, 1), card(12, 1)}))
        table.addDealerChatItem(*shown);
    table.addDealerChatItem(tessaly::DealerChatItem::endOfHand());
    table.addDealerChatItem(tessaly::DealerChatItem::newHandSeparator());
    // The second text is long enough to need several lines, and the last one contains tags, so the
    // picture shows how the chat treats markup.
    const QList<std::tuple<qint64, const char*, const char*>> messages{
        {2001, "Ada", "gl all"},
        {2003, "Bo", "nice hand, that river card was something else and I could not let it go"},
        {2005, "Cyrano", "ty"},
        {2009, "Eve", "<b>brb</b>"},
    };
    // Value is the number of messages already there plus one: 1, 2, 3 and 4 in an empty chat, and
    // numbers that carry on in one that has some.
    for (const auto& [player, name, text] : messages)
        table.chatMessages.append(tessaly::Message(tessaly::JsonReader(QJsonObject{
            {"Value", table.chatMessages.size() + 1}, {"IdTable", table.tableID}, {"IdPlayer", player},
            {"PlayerData", QJsonObject{{"Name", name}}}, {"Text", text}})));
}

bool tableChat(ScreenshotDriver& driver)
{
    auto* lobby = showTab<LobbyViewController>(driver);
    if (!lobby || lobby->gameModeButtons().isEmpty())
        return false;
    // The cash tables' tab, as the tournament step left another one.
    QTest::mouseClick(lobby->gameModeButtons().at(0), Qt::LeftButton);
    // The click on the tab does not fill the list at once, so the step waits until table 101 is in
    // it before opening the table.
    const auto listsTable = [lobby] {
        const auto& entries = lobby->filteredTables();
        return std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return entry->id == 101; });
    };
    if (!ScreenshotDriver::waitFor(listsTable))
        return false;
    lobby->tableOpener()->openRingTable(101);
    // tableWindow stays null until the table's info has arrived, so this also waits for the data
    // and not just for the window.
    if (!ScreenshotDriver::waitFor([&] { return tableWindow(driver) != nullptr; }))
        return false;
    GameViewController* controller = tableWindow(driver);
    // The medium size class, where the chat panel is 370 wide.
    controller->view()->window()->resize(1000, 720);
    fillChat(*controller->table());
    // The lines were added straight to the table's model, so the view has to be told to read them
    // again.
    controller->sideViews()->reloadChat();
    ScreenshotDriver::settle();
    // 12 leaves room for two of the 14 items to give no line of their own and still asks for
    // nearly the whole hand.
    return controller->sideViews()->chatView()->dealerModel()->rowCount() >= 12;
}

bool tableChatMessages(ScreenshotDriver& driver)
{
    GameViewController* controller = tableWindow(driver);
    if (!controller)
        return false;
    ChatView* chat = controller->sideViews()->chatView();
    // A click on the header's second label, as the player would do; the state read below shows
    // whether the panel changed its tab.
    testing::clickItem(*chat->topHeaderView()->name2Label());
    return chat->stateIndex() == ChatView::chatTab;
}

bool playerNotes(ScreenshotDriver& driver)
{
    GameViewController* controller = tableWindow(driver);
    if (!controller)
        return false;
    // Player 2003 is Bo, one of those who wrote in the chat filled earlier. The chat steps have to
    // come first, as they open this window.
    controller->sideViews()->showPlayerNote(2003);
    return ScreenshotDriver::openedFully(controller->sideViews()->playerPopup());
}

bool spinReel(ScreenshotDriver& driver)
{
    GameViewController* controller = tableWindow(driver);
    if (!controller)
        return false;
    TableSideViews* views = controller->sideViews();
    // The note popup of the step before is still open over the table and would hide the reel.
    views->playerPopup()->hide();
    ScreenshotDriver::settle();
    views->spinView()->run(240);
    // Let the reel stop on its multiplier.
    SpinNGoMacView* reel = views->spinView();
    // The limit is the reel's own running time plus 3 seconds, because the usual 5 seconds of
    // waitFor need not be enough for it.
    return ScreenshotDriver::waitFor([reel] { return reel->shouldStop(); }, SpinNGoMacView::runMs + 3000);
}

bool handHistory(ScreenshotDriver& driver)
{
    // Closes the demo's cash table, which the steps from the chat to the reel have used.
    if (QWidget* table = tableWindowOf(driver))
        table->close();
    showTab<LobbyViewController>(driver);
    // The logout question of an earlier step goes first.
    if (PokerRootController* root = driver.app().rootController()) {
        for (LogoutPopup* popup : root->view()->findChildren<LogoutPopup*>())
            if (popup->isShowing())
                popup->hide();
    }
    ScreenshotDriver::settle();
    // This is a toggle, so it opens the panel only if the panel is closed. Called while the panel
    // is open, it would put it away.
    driver.app().panels().toggleHandHistory();
    HandHistoryView* history = driver.app().panels().handHistoryView();
    return ScreenshotDriver::waitFor([&] { return history->histories()->rowCount() > 0; });
}

// The hand-history popup's question for a hand's number.
bool handNumberQuestion(ScreenshotDriver& driver)
{
    // Relies on the panel that handHistory left open in the step before.
    HandHistoryView* history = driver.app().panels().handHistoryView();
    if (!history)
        return false;
    history->replayer();
    ScreenshotDriver::settle();
    return history->enterAHandIdPopup() && history->enterAHandIdPopup()->isShowing();
}

// The cashier: its forms and history as far as the server has sent them.
bool cashier(ScreenshotDriver& driver)
{
    PokerRootController* root = driver.app().rootController();
    if (!root)
        return false;
    // Popups an earlier step left open go first.
    for (OstrelPopup* popup : root->view()->findChildren<OstrelPopup*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The search above is limited to direct children of the root view, so popups that belong
        // inside a tab are left alone.
        if (popup->isShowing())
            popup->hide();
    }
    CashierController* tab = showTab<CashierController>(driver);
    if (!tab)
        return false;
    // The forms and the rows come when the server has sent gateways and a
    // history. The picture is of a pending withdrawal beside a pending
    // deposit: only the withdrawal's row may offer Cancel.
    CashierHistoryView* history = tab->cashierView();
    // Finds the first pending transaction of a kind and returns the cell in the same row of the
    // table. Null means that no such row has come yet, or that its widget is not a history cell.
    const auto pendingOf = [history](tessaly::TransactionType kind) -> CashierHistoryCell* {
        const QList<tessaly::Transaction>& rows = history->transactions();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).isPending() && tessaly::transactionTypeFromRawValue(rows.at(row).type) == kind)
                return qobject_cast<CashierHistoryCell*>(history->table()->rowWidget(row));
        }
        return nullptr;
    };
    constexpr auto deposit = tessaly::TransactionType::Deposit;
    constexpr auto withdrawal = tessaly::TransactionType::Withdraw;
    // One of the two rows alone is not enough, as the check below compares them.
    if (!ScreenshotDriver::waitFor([&] { return pendingOf(deposit) && pendingOf(withdrawal); }))
        return false;
    const auto offersCancel = [](CashierHistoryCell* cell) {
        // Asks whether the button would show if its cell did, so a row scrolled out of view, or a
        // tab not yet drawn, still gives the right answer.
        return cell->cashierLbls()->cancelWithdraw()->isVisibleTo(cell);
    };
    // The cells are looked up again, not kept from the wait, because the table may have rebuilt
    // its rows in the meantime.
    return offersCancel(pendingOf(withdrawal)) && !offersCancel(pendingOf(deposit));
}

// The language chosen in the settings tab's list, as the player does.
bool chooseLanguage(ScreenshotDriver& driver, tessaly::Language language)
{
    SettingsController* settings = showTab<SettingsController>(driver);
    if (!settings)
        return false;
    PopupButton* list = settings->setting()->changeLanguageView()->changeButton();
    // The entry is found by the language's code, not by its label, since labels can change with
    // the language. A language that the list does not offer gives -1 and fails the step.
    const int index = list->findData(tessaly::code(language));
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    // As with the stakes filter, setting the index sends no activated signal, and the view acts on
    // that signal.
    emit list->activated(index);
    // The list showing the entry is not enough: the engine has to report the same code as in use.
    return tessaly::Localization::shared().languageInUse() == tessaly::code(language);
}

// The cashier in the language chosen: in German, then again after the
// switch back to English, its buttons and titles follow both ways.
bool cashierIn(ScreenshotDriver& driver, tessaly::Language language)
{
    // The language is changed on the settings tab, so the cashier is brought back afterwards and
    // given time to settle with its new texts.
    if (!chooseLanguage(driver, language))
        return false;
    CashierController* tab = showTab<CashierController>(driver);
    ScreenshotDriver::settle();
    return tab && tab->withdrawView();
}

bool cashierInGerman(ScreenshotDriver& driver)
{
    return cashierIn(driver, tessaly::Language::german);
}

bool cashierInRussian(ScreenshotDriver& driver)
{
    return cashierIn(driver, tessaly::Language::russian);
}

// The cash table at the player's turn in the language chosen: the bar, the
// pre-action strip, the seats, the cards and the hand's strength follow it.
bool tableTurnIn(ScreenshotDriver& driver, tessaly::Language language)
{
    // If the language cannot be chosen the table is left untouched, so no picture with the wrong
    // language is made.
    return chooseLanguage(driver, language) && tableTypedRaise(driver);
}

bool tableTurnInGerman(ScreenshotDriver& driver)
{
    return tableTurnIn(driver, tessaly::Language::german);
}

bool tableTurnInRussian(ScreenshotDriver& driver)
{
    return tableTurnIn(driver, tessaly::Language::russian);
}

bool cashierAfterSwitchingBack(ScreenshotDriver& driver)
{
    // A language stays in use until another is chosen. This step ends the German and Russian ones,
    // and those after it rely on English being back.
    return cashierIn(driver, tessaly::Language::english);
}

bool bonuses(ScreenshotDriver& driver)
{
    if (!showTab<LobbyViewController>(driver))
        return false;
    // A toggle again: it expects the bonus popup to be closed when the step begins, and leaves it
    // open for the tickets step.
    driver.app().panels().toggleRakeback();
    return ScreenshotDriver::openedFully(driver.app().panels().rakeBackView());
}

bool tickets(ScreenshotDriver& driver)
{
    LobbyPanels& panels = driver.app().panels();
    // The first call closes the popup that the bonuses step left open, and the second opens it
    // again on the tickets. One call would leave nothing to photograph.
    panels.toggleTickets();
    ScreenshotDriver::settle();
    panels.toggleTickets();
    // The popup is shared with the bonuses, so its type is checked as well as its opening.
    return panels.rakeBackView()->type() == PopupBonusType::tickets && ScreenshotDriver::openedFully(panels.rakeBackView());
}

bool rankPanel(ScreenshotDriver& driver)
{
    LobbyPanels& panels = driver.app().panels();
    // One toggle is enough here, as the tickets popup just has to go before the rank panel opens.
    panels.toggleTickets();
    ScreenshotDriver::settle();
    LobbyViewController* lobby = showTab<LobbyViewController>(driver);
    if (!lobby)
        return false;
    lobby->rankTapped();
    return ScreenshotDriver::openedFully(driver.app().lobbyQuestions().rankView());
}

} // namespace

// Entries that share a window stand together. table-question opens the tournament table that the
// steps up to table-tournament-win use, and table-question-remaining-funds closes it and opens the
// cash table. table-replayer closes that one in turn, and table-chat-history opens the demo's
// table for the steps up to the reel. An entry moved out of its group finds no window and fails.
// otherQuestion is called while this list is built, but the function it returns runs with its
// step.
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
        {QStringLiteral("table-theme-custom"), tableThemes},
        {QStringLiteral("table-theme"), tableTheme},
        {QStringLiteral("logout-question"), logoutQuestion},
        {QStringLiteral("tournament-window"), tournamentWindow, tournamentWindowOf},
        {QStringLiteral("tournament-register-question"), tournamentRegisterQuestion, tournamentWindowOf},
        {QStringLiteral("tournament-password"), tournamentPassword, tournamentWindowOf},
        {QStringLiteral("table-question"), tableQuestion, questionWindow},
        {QStringLiteral("table-question-add-on"), otherQuestion(MacGamePopupType::addon), questionWindow},
        {QStringLiteral("table-question-show-cards"), otherQuestion(MacGamePopupType::showCards), questionWindow},
        {QStringLiteral("table-question-fold"), otherQuestion(MacGamePopupType::confirmFold), questionWindow},
        {QStringLiteral("table-tournament-details"), tournamentDetails, questionWindow},
        {QStringLiteral("table-reentry-offer"), reEntryOffer, questionWindow},
        {QStringLiteral("table-tournament-win"), tournamentWin, questionWindow},
        {QStringLiteral("table-question-remaining-funds"), remainingFundsQuestion, cashQuestionWindow},
        {QStringLiteral("table-password"), tablePassword, cashQuestionWindow},
        {QStringLiteral("table-replayer"), tableReplayer, replayerWindow},
        {QStringLiteral("table-chat-history"), tableChat, tableWindowOf},
        {QStringLiteral("table-chat-messages"), tableChatMessages, tableWindowOf},
        {QStringLiteral("player-notes"), playerNotes, tableWindowOf},
        {QStringLiteral("spin-and-go-reel"), spinReel, tableWindowOf},
        {QStringLiteral("table-dealer-tips"), tableDealerTips, cashTableWindow},
        {QStringLiteral("table-folded-hand"), tableFoldedHand, cashTableWindow},
        {QStringLiteral("table-question-leave-table"), tableLeaveQuestion, cashTableWindow},
        {QStringLiteral("table-typed-raise"), tableTypedRaise, cashTableWindow},
        {QStringLiteral("hand-history"), handHistory},
        {QStringLiteral("hand-number-question"), handNumberQuestion},
        {QStringLiteral("lobby-cash-preview"), lobbyCashPreview},
        {QStringLiteral("lobby-waiting-list"), lobbyWaitingList},
        {QStringLiteral("lobby-sit-and-go"), lobbySitAndGo},
        {QStringLiteral("lobby-tournament-preview"), lobbyTournaments},
        {QStringLiteral("lobby-spin-and-go"), lobbySpinAndGo},
        {QStringLiteral("lobby-scrolled-to-end"), lobbyScrolledToEnd},
        {QStringLiteral("lobby-chat-open"), lobbyChatOpen},
        {QStringLiteral("lobby-register-question"), lobbyRegisterQuestion},
        {QStringLiteral("casino-popup"), casinoPopup},
        {QStringLiteral("cashier"), cashier},
        {QStringLiteral("cashier-deutsch"), cashierInGerman},
        {QStringLiteral("table-turn-deutsch"), tableTurnInGerman, cashTableWindow},
        {QStringLiteral("table-turn-russian"), tableTurnInRussian, cashTableWindow},
        {QStringLiteral("cashier-russian"), cashierInRussian},
        {QStringLiteral("cashier-after-switching-back-to-english"), cashierAfterSwitchingBack},
        {QStringLiteral("bonuses"), bonuses},
        {QStringLiteral("tickets"), tickets},
        {QStringLiteral("rank-panel"), rankPanel},
        {QStringLiteral("table-waiting-list"), tableWaitingList, waitingListWindow},
        {QStringLiteral("table-waiting-list-collapsed"), tableWaitingListCollapsed, waitingListWindow},
        {QStringLiteral("table-draw-buttons"), tableDrawButtons, drawButtonsWindow},
        {QStringLiteral("table-draw-counts"), tableDrawCounts, drawButtonsWindow},
        {QStringLiteral("table-turn-clock-start"), tableTurnClockStart, waitingListWindow},
        {QStringLiteral("table-turn-clock-later"), tableTurnClockLater, waitingListWindow},
        {QStringLiteral("table-showdown"), tableShowdown, showdownWindow},
        {QStringLiteral("table-showdown-verysmall"), tableShowdownVerySmall, showdownWindow},
        {QStringLiteral("logout-question-seated"), logoutQuestionSeated},
        {QStringLiteral("lobby-after-second-login"), lobbyAfterSecondLogin},
        {QStringLiteral("table-asking-attention"), tableAskingAttention, attentionTableWindow},
        {QStringLiteral("tournament-window-after-the-win"), tournamentWindowAfterTheWin, wonTournamentWindow},
    };
}

} // namespace varnel::screenshots
