#pragma once

// The whole application against the demo's scenarios (the dealing cash table
// and the sit-and-go in front of demo.json, as scripts/run plays them), the
// server's pauses between actions cut short so a hand plays in moments.
#include "app/account/LoginViewController.h"
#include "app/account/LogoutPopup.h"
#include "app/controls/CoolEditableTextField.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/LobbyFeatureButton.h"
#include "app/game/BottomReplayerView.h"
#include "app/game/GameViewController.h"
#include "app/game/TableReplayerControls.h"
#include "app/game/MacGameContainerView.h"
#include "app/controls/GameModeButton.h"
#include "app/game/TableJoin.h"
#include "app/lobby/LobbyProfileView.h"
#include "app/lobby/LobbySidePanels.h"
#include "app/lobby/LobbyTableView.h"
#include "app/lobby/LobbyTopHeader.h"
#include "app/shell/LobbyPanels.h"
#include "app/shell/PokerRootController.h"
#include "app/shell/LobbyQuestions.h"
#include "app/table/BuyChipsPopup.h"
#include "app/table/HandHistoryModel.h"
#include "app/table/HandHistoryView.h"
#include "app/table/PlayerCardContainer.h"
#include "app/table/BettingView.h"
#include "app/table/PokerPlayerCell.h"
#include "app/table/TableActionControls.h"
#include "app/table/SingleCardView.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonItem.h"
#include "app/controls/LabelRowsModel.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/TournamentFirstContainer.h"
#include "app/tournament/TournamentSecondContainer.h"
#include "app/tournament/TournamentThirdContainer.h"
#include "app/tournament/TournamentViewController.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/connection/Card.h"
#include "engine/foundation/Localization.h"
#include "engine/table/TableManager.h"
#include "tests/app/lobby/LobbyFixture.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QTableView>

#include <functional>
#include <string>

namespace varnel::testing {

// Every "delayMs" in the value at most ms, but the long pauses at a hand's
// end (two seconds or more) longMs, so its last moments can be seen.
inline QJsonValue withShortDelays(const QJsonValue& value, int ms, int longMs = 400)
{
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(withShortDelays(item, ms, longMs));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.key() == QLatin1String("delayMs"))
            it.value() = it.value().toInteger() >= 2000 ? longMs : std::min<qint64>(it.value().toInteger(), ms);
        else
            it.value() = withShortDelays(it.value(), ms, longMs);
    }
    return out;
}

inline QJsonObject scenarioFile(const QString& name)
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QJsonArray scenarioSteps(const QString& name)
{
    return scenarioFile(name).value(QStringLiteral("steps")).toArray();
}

class EveningFixture : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        if (HasFatalFailure())
            return;
        QJsonArray steps;
        QJsonObject records;
        for (const QString& name : {QStringLiteral("cash-table.json"), QStringLiteral("sit-and-go.json"),
                                    QStringLiteral("demo.json")}) {
            const QJsonObject scenario = scenarioFile(name);
            for (const QJsonValue& step : scenario.value(QStringLiteral("steps")).toArray())
                steps.append(step);
            const QJsonObject seeded = scenario.value(QStringLiteral("records")).toObject();
            for (auto it = seeded.begin(); it != seeded.end(); ++it)
                records.insert(it.key(), it.value());
        }
        server.stop();
        // The server's turn clock would fold a player whose test waits on a
        // busy machine; the player here takes the time the machine needs.
        server.setIdleTimeouts(false);
        const QJsonObject scenario{{"steps", withShortDelays(steps, 5)}, {"records", records}};
        ASSERT_NE(server.start(QJsonDocument(scenario).toJson()), 0);
        tessaly::Skin::shared().config().sockerURL = server.url().toString();
    }

    // From the login screen, as the player does it: the name, the password
    // and a click on the login button; the lobby once its list is there.
    LobbyViewController* logInByHand()
    {
        launchAndCheckIn();
        return logInFromTheLoginScreen();
    }

    // The login screen shown: the name, the password, the login button.
    LobbyViewController* logInFromTheLoginScreen()
    {
        LoginViewController* login = loginScreen();
        if (!login)
            return nullptr;
        QTest::keyClicks(login->userTF(), QStringLiteral("erin"));
        QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        if (!waitForRootController())
            return nullptr;
        auto* lobby = qobject_cast<LobbyViewController*>(delegate->rootController()->tabControllers().at(0));
        if (!lobby || !QTest::qWaitFor([lobby] { return lobby->model()->rowCount() == 8; }, 5000))
            return nullptr;
        // The list requested once the currencies came has been answered too.
        (void)server.waitForType(100);
        (void)QTest::qWaitFor([this] { return server.waitForIdle(50); }, 2000);
        return lobby;
    }

    // The profile's logout and Yes in its question, as the player does it.
    bool logOutThroughTheProfile(LobbyViewController* lobby)
    {
        LobbyProfileView* profile = lobby->sidePanels()->profileView();
        QTest::mouseClick(profile->logoutButton(), Qt::LeftButton);
        LogoutPopup* popup = delegate->lobbyQuestions().logoutPopup();
        if (!popup || !popup->isShowing())
            return false;
        QTest::mouseClick(popup->logoutButton(), Qt::LeftButton);
        return waitFor([this] { return loginScreen() != nullptr; }, 5000);
    }

    // The login screen filled in by hand; the lobby once its list came.
    LobbyViewController* logInAgainAs(const QString& name)
    {
        LoginViewController* login = loginScreen();
        if (!login)
            return nullptr;
        QTest::keyClicks(login->userTF(), name);
        QTest::keyClicks(login->passTF(), QStringLiteral("pw"));
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        if (!waitForRootController())
            return nullptr;
        auto* lobby = qobject_cast<LobbyViewController*>(delegate->rootController()->tabControllers().at(0));
        if (!lobby || !waitFor([lobby] { return lobby->model()->rowCount() == 8; }, 5000))
            return nullptr;
        return lobby;
    }

    // The share of the area's pixels in the window's picture that are not
    // the window's black background.
    static double drawnShare(QWidget* window, const QWidget* area)
    {
        const QImage picture = window->grab().toImage();
        const QRect rect(area->mapTo(window, QPoint(0, 0)), area->size());
        qint64 drawn = 0;
        qint64 all = 0;
        for (int y = rect.top(); y <= rect.bottom(); y += 2) {
            for (int x = rect.left(); x <= rect.right(); x += 2) {
                ++all;
                if ((picture.pixel(x, y) & 0xffffff) != 0)
                    ++drawn;
            }
        }
        return all == 0 ? 0.0 : double(drawn) / double(all);
    }

    // A screen reader walking down from the window, through what it is told
    // is on screen, reaches the lobby's list and in it the row's name.
    static bool reachableByName(QWidget* window, const QString& name)
    {
        const std::function<QAccessibleInterface*(QAccessibleInterface*, int)> list =
            [&](QAccessibleInterface* node, int depth) -> QAccessibleInterface* {
            if (!node || depth > 32 || node->state().invisible)
                return nullptr;
            if (node->role() == QAccessible::Table && node->text(QAccessible::Name) == QStringLiteral("Lobby tables"))
                return node;
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* found = list(node->child(i), depth + 1))
                    return found;
            return nullptr;
        };
        QAccessibleInterface* table = list(QAccessible::queryAccessibleInterface(window), 0);
        if (!table || !table->tableInterface())
            return false;
        for (int row = 0; row < table->tableInterface()->rowCount(); ++row) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 1);
            if (cell && !cell->state().invisible && cell->text(QAccessible::Name).contains(name))
                return true;
        }
        return false;
    }

    void expectTheLobbyDrawnAndReachable(LobbyViewController* lobby)
    {
        ContentWindow* window = delegate->mainWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(lobby->tableView()->table()->isVisible());
        EXPECT_GT(drawnShare(window, lobby->tableView()->table()->viewport()), 0.9);
        EXPECT_GT(drawnShare(window, delegate->rootController()->topHeaderView()), 0.9);
        EXPECT_TRUE(reachableByName(window, QStringLiteral("Amber")));
    }

    // "Hand history" in the lobby's header: its panel once it lists hands.
    HandHistoryView* openHandHistory()
    {
        QTest::mouseClick(delegate->rootController()->topHeaderView()->replayerButtonView(), Qt::LeftButton);
        HandHistoryView* history = delegate->panels().handHistoryView();
        const bool listed = waitFor([&] { return history->isShowing() && history->histories()->rowCount() > 0; });
        return listed ? history : nullptr;
    }

    // The history's first hand chosen and Open: the replay's window once
    // its bar shows; nullptr otherwise.
    GameViewController* replayFirstHand(HandHistoryView* history)
    {
        QListView* rows = history->table();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(0, 0)).center());
        if (!history->openButton()->isEnabled())
            return nullptr;
        QTest::mouseClick(history->openButton(), Qt::LeftButton);
        GameViewController* replay = nullptr;
        const bool shown = waitFor([&] {
            replay = controllerOf(tessaly::TableManager::currentReplayerTableID);
            return replay && replay->replayer()->bar()->isVisible();
        });
        return shown ? replay : nullptr;
    }

    // A click on a lobby row and a double click, as the player opens a
    // table or a tournament from the list.
    static void doubleClickRow(LobbyViewController* lobby, const QString& name)
    {
        QTableView* list = lobby->tableView()->table();
        const QRect row = list->visualRect(lobby->model()->index(rowOf(*lobby, name), 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }

    // A cash table opened from the lobby: its window, as large as a player
    // has it, once the player it seats is there; nullptr otherwise.
    GameViewController* openCashTable(LobbyViewController* lobby, const QString& name, qint64 tableID,
                                      const QString& seated)
    {
        doubleClickRow(lobby, name);
        GameViewController* controller = controllerOf(tableID);
        if (!controller)
            return nullptr;
        controller->view()->window()->resize(1000, 760);
        MacGameContainerView* surface = controller->gameContainerView();
        const bool ready = waitFor([&] { return cellOf(surface, seated) && !controller->join()->isLoaderShown(); });
        return ready ? controller : nullptr;
    }

    // A sit-and-go opened from its lobby tab: its window once its details
    // came; nullptr otherwise.
    TournamentViewController* openSitAndGo(LobbyViewController* lobby, const QString& name, qint64 tournamentID)
    {
        QTest::mouseClick(lobby->gameModeButtons().at(1), Qt::LeftButton);
        if (!waitFor([&] { return rowOf(*lobby, name) >= 0; }))
            return nullptr;
        doubleClickRow(lobby, name);
        TournamentViewController* tournament = delegate->windows().tournamentController(tournamentID);
        if (!tournament || !waitFor([&] { return tournament->tournament() && tournament->tournament()->tourneyInfo; }))
            return nullptr;
        return tournament;
    }

    // A click on a free seat, then the buy-in popup given the amount typed
    // and confirmed; false when a step of it is not there.
    bool takeSeatAndBuyIn(GameViewController* controller, int seat, const QString& amount)
    {
        PokerPlayerCell* free = controller->gameContainerView()->playerCell(seat);
        if (!free || !free->isEmpty() || !free->onClick)
            return false;
        free->onClick();
        BuyChipsPopup* popup = controller->actionControls()->buyChipsPopup();
        if (!waitFor([&] { return popup->isShowing(); }))
            return false;
        popup->amountField()->clear();
        QTest::keyClicks(popup->amountField(), amount);
        if (!popup->confirmButton()->isEnabled())
            return false;
        clickItem(*popup->confirmButton());
        return !popup->isShowing();
    }

    // Registering from the tournament's window, through the confirmation.
    static bool registerThroughTheWindow(TournamentViewController* tournament)
    {
        QTest::mouseClick(tournament->registerButton(), Qt::LeftButton);
        if (!tournament->popup() || !tournament->popup()->isShowing())
            return false;
        QTest::mouseClick(tournament->popup()->registerBtn(), Qt::LeftButton);
        return true;
    }

    // The rows a tournament window's list shows, each row's texts joined by "|".
    static QStringList rowTexts(const LabelListPane* pane)
    {
        QStringList rows;
        for (const LabelRow& row : pane->model()->rows())
            rows << row.texts.join(u'|');
        return rows;
    }

    // The Heads-up Turbo just won, as its window shows it once the server
    // told the end: completed, the player first with every chip, Fen
    // second, no table running. Empty when all of that holds.
    std::string wonHeadsUpShown(TournamentViewController* tournament)
    {
        if (!waitFor([&] { return tournament->registerButton()->text() == tessaly::clean("BUTTON.COMPLETED"); }))
            return "the register button reads " + tournament->registerButton()->text().toStdString();
        QStringList faults;
        if (tournament->registerButton()->isEnabled())
            faults << QStringLiteral("the register button can be clicked");
        const QStringList places = rowTexts(tournament->view2()->players());
        if (places != QStringList{"1|\u2068erin\u2069|2000", "2|\u2068Fen\u2069|0"})
            faults << QStringLiteral("places: ") + places.join(u", ");
        if (!rowTexts(tournament->view3()->tablesList()).isEmpty())
            faults << QStringLiteral("a table runs: ") + rowTexts(tournament->view3()->tablesList()).join(u", ");
        if (!tournament->view1()->text().contains(tessaly::clean("TEXT.MYPOSITION") + QStringLiteral(": 1")))
            faults << QStringLiteral("details: ") + tournament->view1()->text();
        return faults.join(u'\n').toStdString();
    }

    // The tournament's end over its table's window, once it shows; its
    // last button goes to the lobby.
    OstrelAlertView* tournamentEnded(GameViewController* table)
    {
        OstrelAlertView* ended = nullptr;
        waitFor([&] {
            const auto& shown = table->alertManager().alerts();
            ended = shown.isEmpty() ? nullptr : shown.first();
            return ended != nullptr;
        });
        return ended;
    }

    GameViewController* controllerOf(qint64 tableID) const
    {
        for (GameViewController* candidate : delegate->windows().pokerControllers())
            if (candidate->currentTableID() == tableID)
                return candidate;
        return nullptr;
    }

    // Waits for the condition, the engine's clock running on with the real one
    // (a sanitized build among other tests can be many times slower).
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 60000)
    {
        return QTest::qWaitFor(
            [&] {
                clock().advance(20);
                flushDeletes();
                return condition();
            },
            timeoutMs);
    }

    // Logged in by hand and seated at Amber (its seat 1, 200.00 bought in)
    // on the first hand's turn, owing the big blind: its window, or none
    // where a step did not come.
    GameViewController* onTurnAtAmber()
    {
        constexpr qint64 amberID = 101;
        LobbyViewController* lobby = logInByHand();
        GameViewController* table =
            lobby ? openCashTable(lobby, QStringLiteral("Amber"), amberID, QStringLiteral("Cyrano")) : nullptr;
        if (!table || !takeSeatAndBuyIn(table, 1, QStringLiteral("200")) || !myTurn(table, 20))
            return nullptr;
        return table;
    }

    // The player's turn has come, owing that much, and the window shows its
    // betting bar.
    bool myTurn(GameViewController* controller, qint64 owed)
    {
        const qint64 me = tessaly::UserManager::shared().currentUser()->id;
        const bool came = waitFor([&] {
            const auto table = controller->table();
            if (!table || !table->playerTurn || table->playerTurn->playerID != me || table->playerTurn->minimumBet != owed)
                return false;
            controller->reloadTableControls();
            return controller->actionControls()->bettingView()->isVisible();
        }, 120000);
        if (!came) {
            const auto table = controller->table();
            ADD_FAILURE() << "turn: " << (table && table->playerTurn ? table->playerTurn->playerID : -1) << " owing "
                          << (table && table->playerTurn ? table->playerTurn->minimumBet : -1) << "; sent: "
                          << server.received().join(u'\n').toStdString();
        }
        return came;
    }

    // The requests of these types the server got, in order, as sent.
    QStringList sentOfTypes(const QList<qint64>& types) const
    {
        QStringList found;
        const QList<qint64> all = server.receivedTypes();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (types.contains(all.at(i)))
                found << server.received().at(i);
        return found;
    }

    // The cards a seat shows: "h14" for a face, "back" for a card face down.
    static QStringList shownCards(PokerPlayerCell* cell)
    {
        QStringList shown;
        if (!cell || !cell->cardsView()->isVisible())
            return shown;
        for (SingleCardView* card : cell->cardsView()->cardViews())
            shown << (card->card() ? card->card()->imageStem() : QStringLiteral("back"));
        return shown;
    }

    static PokerPlayerCell* cellOf(MacGameContainerView* surface, const QString& name)
    {
        for (PokerPlayerCell* cell : surface->playerCells())
            if (!cell->isEmpty() && cell->content().name == tessaly::testing::shown(name))
                return cell;
        return nullptr;
    }
};

} // namespace varnel::testing
