// Tournament windows against the scripted server (demo.json with the steps
// of tournament.json in front): subscribing and the blind schedule, the four
// panels filled from the details, registering through the confirmation and
// unregistering at once, a private tournament's password, closing with and
// without a stake, and a window that outlives its lobby list.
#include "app/controls/Button.h"
#include "app/controls/ColumnLabel.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/LabelRowDelegate.h"
#include "app/controls/LabelRowsModel.h"
#include "app/controls/LabelText.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/OstrelMessagePopup.h"
#include "app/controls/PaddedLabel.h"
#include "app/controls/PendingRequest.h"
#include "app/controls/ViewAnimation.h"
#include "app/controls/PokerTextField.h"
#include "app/game/GameToast.h"
#include "app/shell/ContentWindow.h"
#include "app/shell/WindowRegistry.h"
#include "app/tournament/LabelListPane.h"
#include "app/tournament/TournamentBlindScheduleView.h"
#include "app/tournament/TournamentFirstContainer.h"
#include "app/tournament/TournamentSecondContainer.h"
#include "app/tournament/TournamentTablesDelegate.h"
#include "app/tournament/TournamentThirdContainer.h"
#include "app/tournament/TournamentViewController.h"
#include "app/tournament/TourneyRegisterConfirmPopup.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/Language.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyEntryInfoBlocks.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/TournamentInfo.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/AllSent.h"
#include "tests/support/widgets/FocusChecks.h"
#include "tests/support/widgets/ModelChecks.h"
#include "tests/support/widgets/ReaderEvents.h"
#include "tests/support/widgets/WindowClicks.h"

#include <QAccessible>
#include <QApplication>
#include <tuple>
#include <utility>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

namespace varnel::testing {
namespace {

using Keys = tessaly::LocalizationKeys;

// Runs tournament windows against a scripted server and checks what they send and what they show.
// SetUp logs in, puts five tournaments into the lobby and drops the requests of the login, so a
// test counts just its own. A test opens a window, waits for its details, then acts by clicks,
// server messages or the clock, and reads back the requests by type and the panels' rows as joined
// texts. Two kinds of time are in play: clock() moves the client's timers, while qWaitFor waits in
// real time for what crosses the connection. Clearing the received requests separates the phases
// of a test.
constexpr qint64 running = 401;     // running bounty tournament; the user plays
constexpr qint64 privateOne = 402;  // registration open, password "secret"
constexpr qint64 openOne = 403;     // registration open, free first buy-in
constexpr qint64 sitAndGo = 404;
constexpr qint64 expensive = 405;   // registration open, a fee nobody here can pay

// A file that does not open fails the test through EXPECT, since ASSERT cannot be used in a
// function that returns a value. The function then goes on with empty data and returns no steps.
QJsonArray stepsOf(const QString& file)
{
    QFile scenario(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/") + file);
    EXPECT_TRUE(scenario.open(QIODevice::ReadOnly)) << file.toStdString();
    return QJsonDocument::fromJson(scenario.readAll()).object().value("steps").toArray();
}

QByteArray scenario()
{
    // launchAndLogIn() takes a single script, so the steps of both files are put into one list.
    QJsonArray steps = stepsOf("tournament.json");
    for (const QJsonValue& step : stepsOf("demo.json"))
        steps.append(step);
    return QJsonDocument(QJsonObject{{"steps", steps}}).toJson();
}

// Takes more by value and adds the common fields to it. They are inserted last, so they win over
// the same keys in more, which is meant for the other fields. The name follows from the id: 403
// reads "Tourney 403".
QJsonObject summary(qint64 id, int type, int status, QJsonObject more = {})
{
    more.insert("Id", id);
    more.insert("Name", QStringLiteral("Tourney %1").arg(id));
    more.insert("Type", type);
    more.insert("Status2", status);
    more.insert("Currency", 1);
    more.insert("TournamentStartupChips", 5000);
    more.insert("MaxPlayers", 100);
    return more;
}

// Helpers that use ASSERT return void, as the test framework requires, and a failure there leaves
// the helper but not the test that called it. Helpers that return a pointer or a bool report
// failure through that value, and the tests assert on it before they go on.
class TournamentWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchAndLogIn(scenario());
        // A fatal failure inside launchAndLogIn() returns from that function alone, so SetUp has
        // to ask before it goes on without a login.
        if (HasFatalFailure())
            return;
        // Idle or not after 3 s, the test goes on: what it checks waits on its own.
        (void)QTest::qWaitFor([this] { return server.waitForIdle(100); }, 3000);
        // Set after the login's traffic has had time to settle, so that the tests start from this
        // list.
        setLobby();
        // Tests count requests exactly, for instance one subscription, so what the login sent must
        // not be among them.
        server.clearReceived();
    }

    // The running tournament as the lobby lists it: the user is registered
    // there unless the list says otherwise.
    static QJsonObject runningSummary(bool registered = true)
    {
        // Type 4 at status 3 is in late registration with 100 seconds left, which the countdown
        // writes as 00:01:40 and less. The bounty is what gives its players list five columns.
        return summary(running, 4, 3,
                       {{"Bounty", 10}, {"RegistrationEndIn", 100}, {"EntryFee", 2000}, {"ImRegistered", registered}});
    }

    // The tournament tab's list, as the lobby would hold it.
    static void setLobby()
    {
        // Each call makes new entries, without tournament details. The test of the lobby switching
        // its list uses this to see the window take over a new object for a tournament it already
        // shows.
        tessaly::LobbyTableList tables;
        for (const QJsonObject& json :
             {runningSummary(),
              summary(privateOne, 4, 2, {{"HasPassword", true}, {"InitialBuyFree", true}}),
              summary(openOne, 4, 2, {{"InitialBuyFree", true}, {"StartIn", 3605}}), summary(sitAndGo, 2, 2),
              summary(expensive, 4, 2, {{"EntryFee", 99999999}})})
            tables.push_back(std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(json)));
        tessaly::TableManager::shared().setTables(std::move(tables));
    }

    // Returns null when no window came up, which callers assert on. view() is called for its
    // effect and its result is dropped, so that the view is there before a test reaches for its
    // panels.
    TournamentViewController* open(qint64 id)
    {
        delegate->windows().openTournamentWindow(id);
        TournamentViewController* controller = delegate->windows().tournamentController(id);
        if (controller)
            controller->view();
        return controller;
    }

    // Returns what has arrived up to now and does not wait. A caller first waits for the type, or
    // for the server to fall idle when it wants to see that nothing came.
    QList<QJsonObject> requests(qint64 type) const
    {
        QList<QJsonObject> found;
        for (const auto& request : server.receivedRequests())
            if (request.fields.value("type").toInteger() == type)
                found << request.fields;
        return found;
    }

    // Joins the cells of a row with a bar so that a whole list compares as one value:
    // "7|2|4200|9100" is table 7 with two players, the lowest stack 4200 and the highest 9100.
    static QStringList rowTexts(const LabelListPane* pane)
    {
        QStringList rows;
        for (const LabelRow& row : pane->model()->rows())
            rows << row.texts.join(u'|');
        return rows;
    }

    // The entry itself may be null, so it is tested before its details. On a timeout the server's
    // log and whether there was an entry go into the failure, and the false lets the caller's
    // ASSERT end the test.
    bool detailsArrived(TournamentViewController* controller)
    {
        const bool arrived = QTest::qWaitFor([controller] { return controller->tournament() && controller->tournament()->tourneyInfo; }, 15000);
        if (!arrived)
            ADD_FAILURE() << server.received().join(u'\n').toStdString() << "\nentry: " << (controller->tournament() != nullptr);
        return arrived;
    }

    // The waiting toasts and the no-answer notices over a tournament window.
    static int waitingShown(TournamentViewController* controller)
    {
        // Counts by text, because a toast may say something else. A toast counts as long as the
        // object exists, shown or not, so callers run flushDeletes() before they expect none.
        int count = 0;
        for (GameToast* toast : controller->view()->findChildren<GameToast*>())
            count += toast->label()->text() == Keys::awaitingServer() ? 1 : 0;
        return count;
    }

    static int noAnswerShown(TournamentViewController* controller)
    {
        // Searches from the window and not just from the view, and counts a popup only while it is
        // showing. Hiding one therefore takes it out of the count.
        int count = 0;
        for (OstrelMessagePopup* popup : controller->view()->window()->findChildren<OstrelMessagePopup*>())
            count += popup->isShowing() && popup->mainLabel()->text().contains(Keys::noAnswer()) ? 1 : 0;
        return count;
    }

    // A table asked for stays pending, shown, for the server's whole time;
    // after it the player reads that no answer came, and the wait is over.
    void silenceEndsInNoAnswer(TournamentViewController* controller)
    {
        // Expects a request made just now: the clock must not have moved since, or the two steps
        // below would miss the moment the time runs out.
        ASSERT_NE(controller->tableRequest(), nullptr);
        EXPECT_TRUE(controller->tableRequest()->isPending());
        EXPECT_EQ(waitingShown(controller), 1);
        // One millisecond short of the whole wait there must be no notice yet; the next one brings
        // it. Together the two steps pin the timeout exactly.
        clock().advance(PendingRequest::timeoutMs - 1);
        EXPECT_EQ(noAnswerShown(controller), 0);
        clock().advance(1);
        EXPECT_EQ(noAnswerShown(controller), 1);
        EXPECT_FALSE(controller->tableRequest()->isPending());
        // The toast is removed by a deferred delete, so that has to run before the count can be 0.
        flushDeletes();
        EXPECT_EQ(waitingShown(controller), 0);
        // Clears the notice so that a later count starts from none: tableOpens() expects 0 after
        // the same window has already reported a silence.
        for (OstrelMessagePopup* popup : controller->view()->window()->findChildren<OstrelMessagePopup*>())
            popup->hide();
    }

    // The table's snapshot: the table opens, which answers the join.
    void tableOpens(TournamentViewController* controller, qint64 tableID)
    {
        // The snapshot carries the controller's tournament id and seats the user, 1001, at the
        // table that was asked for.
        server.sendServerMsg(QJsonArray{QJsonObject{
            {"MsgType", 0}, {"IdTable", tableID},
            {"Info", QJsonObject{{"Id", tableID}, {"IdTournament", controller->tournamentID()},
                                 {"Players", QJsonArray{QJsonObject{{"Id", 1001}, {"Name", "demo"}, {"Money", 4200}, {"Status", 1}}}}}}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->tableRequest()->isPending(); }, 15000));
        flushDeletes();
        EXPECT_EQ(waitingShown(controller), 0);
        // Lets the full wait pass after the answer. A timer still running would now bring up the
        // no-answer notice.
        clock().advance(PendingRequest::timeoutMs);
        EXPECT_EQ(noAnswerShown(controller), 0);
    }

    // The button of the player's own table ("My Table") in the tables
    // panel, given room to show it: where it lies, and on what.
    static std::pair<QWidget*, QPoint> myTableButton(TournamentViewController* controller)
    {
        TournamentThirdContainer* tables = controller->view3();
        QListView* list = tables->tablesList()->list();
        // The button's place is worked out from the line's rectangle, so the list needs a real
        // size first. The viewport is returned with the point because an item view receives its
        // mouse events there and visualRect() uses its coordinates.
        list->resize(600, 300);
        // The callers' scenario puts the user's table 7 in the first line: both tables lead with
        // 9100 and 7 comes first.
        EXPECT_TRUE(tables->tablesList()->model()->rows().at(0).mine);
        const QModelIndex first = tables->tablesList()->model()->index(0, 0);
        return {list->viewport(), TournamentTablesDelegate::buttonRect(list->visualRect(first)).center()};
    }

    // The window resized until its content is that size.
    static bool resizeContent(TournamentViewController* controller, const QSize& content)
    {
        QWidget* root = controller->view();
        QWidget* window = root->window();
        // Whatever the window adds around its content is the difference between the two sizes. If
        // the window is 30 taller than the content, asking for a content of 1000 resizes the
        // window to 1030.
        window->resize(window->size() + content - root->size());
        return QTest::qWaitFor([&] { return root->size() == content; }, 5000);
    }

    // Where a widget lies in the window's content.
    static QRect placeIn(const QWidget* widget, const QWidget* root)
    {
        // mapTo() needs root to be an ancestor of the widget. Rectangles of widgets with different
        // parents can be compared once both are in the coordinates of root.
        return {widget->mapTo(root, QPoint(0, 0)), widget->size()};
    }

    // The window's lists, each with the panel it shows in.
    static QList<std::pair<LabelListPane*, QWidget*>> lists(TournamentViewController* controller)
    {
        return {{controller->view2()->players(), controller->view2()},
                {controller->view2()->prizes(), controller->view2()},
                {controller->view3()->tablesList(), controller->view3()},
                {controller->view3()->playersList(), controller->view3()},
                {controller->view4()->table(), controller->view4()}};
    }

    // The columns of a list's lines, by its painter's kind.
    static QList<QRect> columnsOf(const LabelListPane* pane)
    {
        // Uses the width of the viewport, which a scroll bar does not count into, and the kind the
        // delegate paints with, so the columns are the ones the lines are drawn in.
        return LabelColumns::rects(pane->delegate()->kind(),
                                   {pane->list()->viewport()->width(), LabelRowDelegate::rowHeight});
    }

    // What a screen reader hears of a list's lines.
    static QStringList heardLines(const QListView* list)
    {
        // Header cells are children of the view's interface too and are skipped by their role.
        // Without an interface the result is empty. The cast is there because the query takes a
        // non-const object, while the list is only read.
        QStringList heard;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(const_cast<QListView*>(list));
        for (int i = 0; reader && i < reader->childCount(); ++i)
            if (QAccessibleInterface* line = reader->child(i); line && line->role() != QAccessible::ColumnHeader)
                heard << line->text(QAccessible::Name);
        return heard;
    }

    // The running tournament with its structure, its countdown written and a
    // table chosen, whose players show beside the tables.
    TournamentViewController* openRunningWithATableChosen(qint64 tableID)
    {
        TournamentViewController* controller = open(running);
        // Two answers are waited for one after the other: the details, then the structure with its
        // four levels. Null is returned as soon as one of them fails to come.
        if (!controller || !detailsArrived(controller)
            || !QTest::qWaitFor([&] { return controller->view4()->scheduleData().size() == 4; }, 15000))
            return nullptr;
        // The countdown is blank until its first tick, so one tick is needed before its text can
        // be measured.
        clock().advance(TournamentViewController::countdownMs);
        QListView* tables = controller->view3()->tablesList()->list();
        const auto& rows = controller->view3()->tablesList()->model()->rows();
        // The line is looked up by the table's id, because the order of the tables follows their
        // largest stacks.
        for (qsizetype row = 0; row < rows.size(); ++row)
            if (rows.at(row).id == tableID)
                tables->selectionModel()->select(tables->model()->index(int(row), 0), QItemSelectionModel::ClearAndSelect);
        // An id that is not in the list selects nothing, which leaves the players list empty and
        // gives null as well.
        return rowTexts(controller->view3()->playersList()).isEmpty() ? nullptr : controller;
    }

    // A title may be found in the accessible name or in the text, so both are compared. Null when
    // no button of the alert has it.
    static DunmorButton* button(OstrelAlertView* alert, const QString& title)
    {
        for (DunmorButton* candidate : alert->actionButtons())
            if (candidate->accessibleName() == title || candidate->text() == title)
                return candidate;
        return nullptr;
    }

    // Types into the first field of the prompt and presses its confirm button. An empty password
    // is allowed through, since one test checks what the window does with it. The prompt may be
    // replaced by the answer, so callers fetch it anew each time.
    static void answer(OstrelAlertView* alert, const QString& password)
    {
        ASSERT_NE(alert, nullptr);
        ASSERT_FALSE(alert->textfields().isEmpty());
        PokerTextField* field = alert->textfields().first();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        field->setText(password);
        DunmorButton* confirm = button(alert, Keys::confirm());
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm, Qt::LeftButton);
    }
};

TEST_F(TournamentWindowTest, OpeningSubscribesAndAsksTheStructureOnceThenFillsEveryPanel)
{
    TournamentViewController* controller = open(running);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(detailsArrived(controller));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->view4()->scheduleData().size() == 4; }, 15000));
    // Type 120 is the subscription: Value2 is 1 to subscribe and 0 to leave, and Str1 holds the
    // password of a private tournament, so it must be absent here. Type 127 asks for the blind
    // structure.
    ASSERT_EQ(requests(120).size(), 1);
    EXPECT_EQ(requests(120).at(0).value("IdTournament").toVariant().toLongLong(), running);
    EXPECT_EQ(requests(120).at(0).value("Value2").toVariant().toInt(), 1);
    EXPECT_FALSE(requests(120).at(0).contains("Str1"));
    EXPECT_EQ(requests(127).size(), 1);

    // The name stands between U+2068 and U+2069, the Unicode marks that isolate a run of text, so
    // that a name written from right to left does not reorder what is around it.
    EXPECT_EQ(controller->tournamentTitle()->text(), "\u2068Tourney 401\u2069");
    EXPECT_FALSE(controller->view1()->text().isEmpty());
    // A bounty tournament: five columns, bounties in the tournament's currency.
    TournamentSecondContainer* players = controller->view2();
    EXPECT_TRUE(players->showsBounties());
    // Held until the end of the test, so it also watches the model through the refresh further
    // down.
    const auto tester = checkModel(players->players()->model());
    const QStringList ranked = rowTexts(players->players());
    ASSERT_EQ(ranked.size(), 5);
    // Ada and Bo both hold 9100 and keep separate places, 1 and 2. Di, with no chips left, comes
    // last as 5.
    EXPECT_TRUE(ranked.at(0).startsWith("1|\u2068Ada\u2069|9100|")) << ranked.at(0).toStdString();
    EXPECT_TRUE(ranked.at(1).startsWith("2|\u2068Bo\u2069|9100|"));
    EXPECT_TRUE(ranked.at(2).startsWith("3|\u2068demo\u2069|4200|"));
    EXPECT_TRUE(ranked.at(4).startsWith("5|\u2068Di\u2069|0|"));
    EXPECT_TRUE(ranked.at(0).endsWith(" $")) << ranked.at(0).toStdString();
    EXPECT_EQ(rowTexts(players->prizes()), (QStringList{"1|50|250.00 $", "2|30|150.00 $", "3|20|12.50 $"}));
    // Index 3 is the fourth level, numbered from one: a blind of 200 reads 200/400, then the ante
    // 25 and the minute 90.
    EXPECT_EQ(rowTexts(controller->view4()->table()).at(3), "4|200/400|25|90");

    TournamentThirdContainer* tables = controller->view3();
    // The layer that covers the panel when there are no tables has to be out of the way here.
    EXPECT_TRUE(tables->backgroundV()->isHidden());
    // The columns are table, players, lowest and highest stack. Both tables lead with 9100, so
    // nothing but the tie rule puts 7 before 9.
    EXPECT_EQ(rowTexts(tables->tablesList()), (QStringList{"7|2|4200|9100", "9|2|3000|9100"}));
    EXPECT_TRUE(tables->tablesList()->model()->rows().at(0).mine) << "the user's table reads My Table";
    EXPECT_FALSE(tables->tablesList()->model()->rows().at(1).mine);
    // A screen reader hears each line with its button.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(tables->tablesList()->list());
    ASSERT_NE(reader, nullptr);
    QStringList heard;
    for (int i = 0; i < reader->childCount(); ++i)
        if (QAccessibleInterface* line = reader->child(i); line && line->role() != QAccessible::ColumnHeader)
            heard << line->text(QAccessible::Name);
    EXPECT_TRUE(heard.contains(QStringLiteral("7, 2, 4200, 9100, My Table"))) << heard.join(u'|').toStdString();
    EXPECT_TRUE(heard.contains(QStringLiteral("9, 2, 3000, 9100, ") + tessaly::LocalizationKeys::openButton()))
        << heard.join(u'|').toStdString();
    EXPECT_TRUE(rowTexts(tables->playersList()).isEmpty()) << "nothing chosen yet";

    // More details: the window refreshes and asks for nothing again.
    server.clearReceived();
    QJsonObject more{{"IdTournament", running}, {"NbPlayerRegistered", 5},
                     {"Players", QJsonArray{QJsonObject{{"IdPlayer", 3}, {"IdTable", 9}, {"Name", "Bo"}, {"NbChips", 20000}}}}};
    // The message names Bo alone, yet table 9 keeps its two players and its low of 3000 below: new
    // details are merged into the players already known. With 20000 Bo takes the first place and
    // his table moves up.
    server.sendResponse("TournamentInformation", more);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(players->players()).value(0).startsWith("1|\u2068Bo\u2069|20000|"); }, 15000));
    EXPECT_EQ(rowTexts(tables->tablesList()).at(0), "9|2|3000|20000");
    // Gives a repeated subscription or a second question for the structure time to arrive before
    // the lists are found empty.
    EXPECT_TRUE(server.waitForIdle(200));
    EXPECT_TRUE(requests(120).isEmpty());
    EXPECT_TRUE(requests(127).isEmpty());
}

// Ruled: knocked out of a running tournament (its button offering to jump in
// again), the window still offered "My Table" on the table the last list of
// players put him at. His table only while he plays there.
TEST_F(TournamentWindowTest, RulingATableIsHisOnlyWhileHePlaysThere)
{
    TournamentViewController* controller = open(running);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(detailsArrived(controller));
    TournamentThirdContainer* tables = controller->view3();
    ASSERT_TRUE(tables->tablesList()->model()->rows().at(0).mine);

    // Marks the user as knocked out on the client's own entry. The details that follow leave him
    // untouched and serve to make the window refresh.
    controller->tournament()->setEliminated(true);
    QJsonObject again{{"IdTournament", running}, {"NbPlayerRegistered", 5},
                      {"Players", QJsonArray{QJsonObject{{"IdPlayer", 3}, {"IdTable", 9}, {"Name", "Bo"}, {"NbChips", 9200}}}}};
    server.sendResponse("TournamentInformation", again);
    // The 9200 appears in the table's line only after the new details were processed, so the flags
    // below are read from the refreshed rows and not from the old ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(tables->tablesList()).join(u',').contains(QStringLiteral("9200")); }, 15000));
    EXPECT_TRUE(server.waitForIdle(200));
    for (const LabelRow& row : tables->tablesList()->model()->rows())
        EXPECT_FALSE(row.mine) << row.texts.join(u'|').toStdString();
}

// Ruled: the window placed the player third and offered him "My Table"
// while its button offered to jump in: the place and the table read the list
// of players, the button his registration. All three follow the registration
// the server's lobby list tells, whichever way it goes; the details list him
// at table 7 all along.
TEST_F(TournamentWindowTest, RulingThePlaceTheTableAndTheButtonFollowOneRegistration)
{
    TournamentViewController* controller = open(running);
    ASSERT_TRUE(controller && detailsArrived(controller));
    struct Case {
        bool registered;
        const char* button;
    };
    // The window starts out registered, so the three cases go out, in and out again: a state that
    // sticks after one change fails in one of them.
    for (const Case c : {Case{false, "BUTTON.JUMPIN"}, Case{true, "TITLE.REGISTERED"}, Case{false, "BUTTON.JUMPIN"}}) {
        SCOPED_TRACE(c.registered ? "registered" : "not registered");
        // Sends the lobby's summary alone. The details are not sent again, so they go on listing
        // the user at table 7 in every case.
        server.sendResponse("TournamentsSummaries", QJsonArray{runningSummary(c.registered)});
        // The button's text tells that the summary has been processed; the place and the table are
        // read after that, without a wait of their own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->registerButton()->text() == tessaly::clean(c.button); }, 15000))
            << controller->registerButton()->text().toStdString();
        // Jumping in is offered exactly to a player who is not in.
        EXPECT_EQ(controller->registerButton()->isEnabled(), !c.registered);
        const QString details = controller->view1()->text();
        EXPECT_EQ(details.contains(tessaly::clean("TEXT.MYPOSITION")), c.registered) << details.toStdString();
        // His 4200 chips put him third behind Ada and Bo, so the place reads 3 whenever it shows.
        if (c.registered)
            EXPECT_TRUE(details.contains(tessaly::clean("TEXT.MYPOSITION") + ": 3")) << details.toStdString();
        const QList<LabelRow> tables = controller->view3()->tablesList()->model()->rows();
        ASSERT_EQ(tables.size(), 2);
        EXPECT_EQ(tables.at(0).texts.value(0), "7");
        EXPECT_EQ(tables.at(0).mine, c.registered) << "his table reads My Table only while he is in";
        EXPECT_FALSE(tables.at(1).mine);
    }
}

// The end as the server tells it: final places and stacks, nobody at a
// table, then the tournament completed. The window shows just that, not the
// registration, stacks and table it had while the tournament ran.
TEST_F(TournamentWindowTest, TheEndTheServerTellsIsWhatTheWindowShows)
{
    TournamentViewController* controller = open(running);
    ASSERT_TRUE(controller && detailsArrived(controller));
    EXPECT_NE(controller->registerButton()->text(), tessaly::clean("BUTTON.COMPLETED"));
    TournamentThirdContainer* tables = controller->view3();
    ASSERT_EQ(rowTexts(tables->tablesList()).size(), 2);

    QJsonArray finalPlaces;
    const QList<std::tuple<int, const char*, int, int>> places{
        {1001, "demo", 27400, 1}, {2, "Ada", 0, 2}, {3, "Bo", 0, 3}, {4, "Cy", 0, 4}};
    // IdTable 0 seats nobody, which is why no table is left in the panel afterwards. Di is not
    // among these places.
    for (const auto& [id, name, chips, place] : places)
        finalPlaces.append(QJsonObject{{"IdPlayer", id}, {"IdTable", 0}, {"Name", name}, {"NbChips", chips},
                                       {"PositionEnded", place}});
    server.sendResponse("TournamentInformation",
                        QJsonObject{{"IdTournament", running}, {"NbPlayerRegistered", 5}, {"Players", finalPlaces}});
    // Sent after the places, and the status 5 in it completes the tournament. The button changes
    // with this second message, so waiting for its text covers both of them.
    server.sendResponse("LiveLobbyTournament", QJsonObject{{"IdTournament", running}, {"Status2", 5},
                                                           {"NbPlayersRegistered", 5}, {"NbPlayersActive", 0}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->registerButton()->text() == tessaly::clean("BUTTON.COMPLETED"); }, 15000))
        << controller->registerButton()->text().toStdString();
    EXPECT_FALSE(controller->registerButton()->isEnabled());
    const QStringList ranked = rowTexts(controller->view2()->players());
    // Four players were sent and five are shown: Di stays from the earlier details and keeps the
    // last place.
    ASSERT_EQ(ranked.size(), 5);
    EXPECT_TRUE(ranked.at(0).startsWith("1|\u2068demo\u2069|27400|")) << ranked.at(0).toStdString();
    EXPECT_TRUE(ranked.at(1).startsWith("2|\u2068Ada\u2069|0|")) << ranked.at(1).toStdString();
    EXPECT_TRUE(ranked.at(4).startsWith("5|\u2068Di\u2069|0|")) << ranked.at(4).toStdString();
    EXPECT_TRUE(rowTexts(tables->tablesList()).isEmpty()) << "no table runs after the end";
    EXPECT_FALSE(tables->backgroundV()->isHidden());
    // The place now comes from the final list, where he is first; while the tournament ran he was
    // third.
    EXPECT_TRUE(controller->view1()->text().contains(tessaly::clean("TEXT.MYPOSITION") + ": 1"))
        << controller->view1()->text().toStdString();
}

TEST_F(TournamentWindowTest, TheChosenTableFollowsItsIdAndOpensAsASpectator)
{
    TournamentViewController* controller = open(running);
    ASSERT_TRUE(controller && detailsArrived(controller));
    TournamentThirdContainer* tables = controller->view3();
    QListView* list = tables->tablesList()->list();
    const auto tester = checkModel(tables->tablesList()->model());
    list->resize(600, 300);
    // The second line is table 9 at this point, because 7 and 9 tie at 9100 and 7 comes first.
    list->selectionModel()->select(tables->tablesList()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(tables->selectedTableID(), 9);
    EXPECT_EQ(rowTexts(tables->playersList()), (QStringList{"\u2068Bo\u2069|9100", "\u2068Cy\u2069|3000"}));

    // Table 9 takes the lead: its line moves up and stays chosen.
    QJsonObject more{{"IdTournament", running}, {"NbPlayerRegistered", 5},
                     {"Players", QJsonArray{QJsonObject{{"IdPlayer", 4}, {"IdTable", 9}, {"Name", "Cy"}, {"NbChips", 30000}}}}};
    server.sendResponse("TournamentInformation", more);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(tables->tablesList()).value(0).startsWith("9|"); }, 15000));
    // A selection kept by line number would now stand on table 7. It has to be found again by the
    // id, with the players of table 9 still beside it in their new order.
    const QModelIndexList chosen = list->selectionModel()->selectedIndexes();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().row(), 0);
    EXPECT_EQ(tables->selectedTableID(), 9);
    EXPECT_EQ(rowTexts(tables->playersList()), (QStringList{"\u2068Cy\u2069|30000", "\u2068Bo\u2069|9100"}));

    // A double click on table 7 watches it: the join goes for that table.
    server.clearReceived();
    const QRect row = list->visualRect(tables->tablesList()->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center() - QPoint(row.width() / 3, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center() - QPoint(row.width() / 3, 0));
    ASSERT_TRUE(server.waitForType(104, 15000));
    EXPECT_EQ(requests(104).at(0).value("IdTable").toVariant().toLongLong(), 7);
    EXPECT_TRUE(tessaly::UserManager::shared().containsSpectatingForTournamentID(running));

    // An open table is brought forward instead: nothing goes to the server.
    registerTable(7);
    // Gives table 7 a window of its own, which the activation below should find instead of sending
    // a join.
    delegate->windows().openPokerWindow(7);
    GameViewController* open7 = delegate->windows().gameController(7);
    ASSERT_NE(open7, nullptr);
    // Brings the tournament window to the front first. Otherwise table 7's window, just opened,
    // could be active already and its coming forward would prove nothing.
    windowOf(controller)->makeKeyAndOrderFront();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == windowOf(controller); }, 5000));
    server.clearReceived();
    tables->handleTableActivated(7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == windowOf(open7); }, 5000))
        << "table 7's window comes forward";
    // A join sent by mistake would arrive within this pause, so the empty list after it means that
    // none was sent.
    EXPECT_TRUE(server.waitForIdle(100));
    EXPECT_TRUE(requests(104).isEmpty());
}

// Follows one player in and out of a tournament: the first press opens the question, its button
// sends the registration, and the next press on the same button sends the withdrawal without
// asking. The place in the details panel has to follow his registration throughout, although the
// list of players names him from start to end.
TEST_F(TournamentWindowTest, RegisteringGoesThroughTheConfirmationAndUnregisteringDoesNot)
{
    TournamentViewController* controller = open(openOne);
    ASSERT_NE(controller, nullptr);
    // Details that still list him, as a merged list keeps a player who left:
    // his place shows only while he is registered.
    const QString place = tessaly::clean("TEXT.MYPOSITION") + ": 1";
    // The user, 1001, is listed with 5000 chips, while the lobby's entry does not have him
    // registered. The place must stay hidden in spite of the list.
    server.sendResponse("TournamentInformation",
                        QJsonObject{{"IdTournament", openOne}, {"NbPlayerRegistered", 1},
                                    {"Players", QJsonArray{QJsonObject{{"IdPlayer", 1001}, {"Name", "demo"}, {"NbChips", 5000}}}}});
    ASSERT_TRUE(detailsArrived(controller));
    EXPECT_FALSE(controller->view1()->text().contains(tessaly::clean("TEXT.MYPOSITION"))) << controller->view1()->text().toStdString();
    EXPECT_EQ(controller->registerButton()->accessibleName(), Keys::register_());
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    TourneyRegisterConfirmPopup* popup = controller->popup();
    ASSERT_TRUE(popup && popup->isShowing());
    EXPECT_EQ(popup->tourneyTitleLabel()->text(), "\u2068Tourney 403\u2069");
    // Its details fit their room (the line break after the last line needs
    // none): no scroll bar narrows them.
    QTextEdit* details = popup->mainLabel();
    EXPECT_EQ(details->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(details->verticalScrollBar()->isVisible());
    EXPECT_TRUE(requests(121).isEmpty()) << "nothing before the confirmation";
    QTest::mouseClick(popup->registerBtn(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(121, 15000));
    // Type 121 serves both directions: Value2 is 1 to register and 0 to withdraw.
    EXPECT_EQ(requests(121).at(0).value("Value2").toVariant().toInt(), 1);
    EXPECT_TRUE(controller->tournament()->registered());
    EXPECT_EQ(controller->registerButton()->accessibleName(), Keys::unregister());
    // No new details were sent: the place comes from the list received before and shows now that
    // he is registered. He is the only player listed, hence place 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->view1()->text().contains(place); }, 5000))
        << controller->view1()->text().toStdString();

    // The registration is dropped here, so that the wait and the first request found below belong
    // to the withdrawal.
    server.clearReceived();
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(121, 15000));
    EXPECT_EQ(requests(121).at(0).value("Value2").toVariant().toInt(), 0);
    EXPECT_FALSE(controller->tournament()->registered());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller->view1()->text().contains(tessaly::clean("TEXT.MYPOSITION")); }, 5000))
        << "no place once he has left, whatever the list still holds: " << controller->view1()->text().toStdString();
}

TEST_F(TournamentWindowTest, TheConfirmationJoinsOncePerAnswerAndNeverLeaves)
{
    TournamentViewController* controller = open(openOne);
    ASSERT_NE(controller, nullptr);
    QWidget* window = controller->view()->window();
    window->show();
    // The clicks of this test are given at a place on the screen and have to find the widget
    // there, so the window must really be shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Lists Value2 of the type 121 requests: a single 1 is one join, and a 0 anywhere would be a
    // withdrawal.
    const auto sentValues = [this] {
        QList<int> values;
        for (const QJsonObject& request : requests(121))
            values << request.value("Value2").toVariant().toInt();
        return values;
    };

    // A double-click on Register, given by the pointer where the button lies:
    // the second press comes while the popup fades out and lands on its
    // veil.
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    TourneyRegisterConfirmPopup* popup = controller->popup();
    ASSERT_TRUE(popup && popup->isShowing());
    // Lets the popup finish fading in; its button can then be reached at its place.
    clock().advance(ViewAnimation::fadeMs);
    ASSERT_TRUE(reachedAtItsPlace(popup->registerBtn()));
    // The first press answers the question and starts the fade-out. The second must find neither
    // the button of the popup nor the window's own button, which now stands for leaving.
    doubleClickAtPlaceOf(popup->registerBtn());
    EXPECT_FALSE(popup->isShowing());
    EXPECT_FALSE(reachedAtItsPlace(popup->registerBtn())) << "fading out, it takes no press";
    clock().advance(ViewAnimation::fadeMs);
    // Once everything sent has arrived the list is final. Without this a second join still on its
    // way would go unnoticed.
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_EQ(sentValues(), QList<int>{1});
    EXPECT_TRUE(controller->tournament()->registered());

    // A question answered after he joined some other way (the lobby's own
    // question) sends nothing: above all no leave.
    controller->tournament()->setRegistered(false);
    // The flag was set directly on the entry, so the window is told to read it again before its
    // button is pressed for a new question.
    controller->updateInfo();
    server.clearReceived();
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    popup = controller->popup();
    ASSERT_TRUE(popup && popup->isShowing());
    clock().advance(ViewAnimation::fadeMs);
    // Changes the registration while the question is open. Answering has to look at the state of
    // this moment: a plain switch between in and out would send the withdrawal.
    controller->tournament()->setRegistered(true);
    clickAtPlaceOf(popup->registerBtn());
    EXPECT_FALSE(popup->isShowing());
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(sentValues().isEmpty());
    EXPECT_TRUE(controller->tournament()->registered());
}

// The first press sends the join and shows the waiting toast, and the second must send nothing
// while that join is pending. After the silence the wait is over and the same button works again,
// this time with an answer from the server.
TEST_F(TournamentWindowTest, RulingMyTableShowsItIsAskedAndSaysWhenTheServerDoesNotAnswer)
{
    TournamentViewController* controller = open(running);
    ASSERT_TRUE(controller && detailsArrived(controller));
    const auto [viewport, myTable] = myTableButton(controller);
    server.clearReceived();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, myTable);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, myTable);
    ASSERT_TRUE(server.waitForType(104, 15000));
    // Leaves time for a second join to arrive, so that the count of one below is meaningful.
    EXPECT_TRUE(server.waitForIdle(100));
    ASSERT_EQ(requests(104).size(), 1) << "one table asked for at a time";
    EXPECT_EQ(requests(104).at(0).value("IdTable").toVariant().toLongLong(), 7);
    silenceEndsInNoAnswer(controller);

    // Asked again, and this time the table opens.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, myTable);
    // The requests were not cleared in between, so the second join brings the count to 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests(104).size() == 2; }, 15000));
    EXPECT_TRUE(controller->tableRequest()->isPending());
    tableOpens(controller, 7);
}

// Found after a logout and a login in the middle of a Sit & Go: My Table
// pressed while the client still held the table's model from the earlier
// login, with no window showing it, did nothing at all. It asks for the
// table like any other, and silence ends in a word.
TEST_F(TournamentWindowTest, RulingMyTableHeldWithoutAWindowIsAskedForAndSilenceEndsInAWord)
{
    auto held = std::make_shared<tessaly::ActiveTableModel>(std::make_shared<tessaly::LobbyTable>(
        tessaly::JsonReader(runningSummary())));
    // Put together by hand: a model with a table id, listed among the active tables and made the
    // current one, for which no window is ever opened.
    held->tableID = 7;
    tessaly::TableManager::shared().activeTables.push_back(held);
    tessaly::TableManager::shared().setCurrentTableId(7);
    TournamentViewController* controller = open(running);
    ASSERT_TRUE(controller && detailsArrived(controller));
    // The condition the test is about: the model is there, its window is not. With a window, the
    // button would bring that forward and send no join.
    ASSERT_EQ(delegate->windows().gameController(7), nullptr);
    const auto [viewport, myTable] = myTableButton(controller);
    server.clearReceived();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, myTable);
    ASSERT_TRUE(server.waitForType(104, 15000));
    EXPECT_EQ(requests(104).at(0).value("IdTable").toVariant().toLongLong(), 7);
    // The model that was held must not count as an answer: the request stays pending for the whole
    // time and then ends in the notice.
    silenceEndsInNoAnswer(controller);
}

// A late registration waits for its table: the join its details send shows
// as asked until the table opens, and says so when the server is silent.
TEST_F(TournamentWindowTest, RulingALateRegistrationWaitsForItsTableShowingItIsAsked)
{
    // An id that setLobby() does not use. The entry is added to a copy of the current list, which
    // is then set as a whole, so the five others stay.
    constexpr qint64 late = 406;
    tessaly::LobbyTableList tables = tessaly::TableManager::shared().tables();
    tables.push_back(std::make_shared<tessaly::LobbyTable>(
        tessaly::JsonReader(summary(late, 4, 3, {{"InitialBuyFree", true}}))));
    tessaly::TableManager::shared().setTables(std::move(tables));
    TournamentViewController* controller = open(late);
    ASSERT_NE(controller, nullptr);
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(controller->popup() && controller->popup()->isShowing());
    QTest::mouseClick(controller->popup()->registerBtn(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(121, 15000));
    EXPECT_EQ(requests(121).at(0).value("Value2").toVariant().toInt(), 1);
    EXPECT_NE(tessaly::TableManager::shared().registeredTournament(late), nullptr);
    // Registering alone asks for no table; the wait begins with the details that name one.
    EXPECT_FALSE(controller->tableRequest()->isPending()) << "no table is known yet";

    // The details seat the player at table 12: the client joins it.
    const QJsonObject seated{{"IdTournament", late}, {"NbPlayerRegistered", 1},
                             {"Players", QJsonArray{QJsonObject{{"IdPlayer", 1001}, {"IdTable", 12}, {"Name", "demo"}, {"NbChips", 5000}}}}};
    server.sendResponse("TournamentInformation", seated);
    // Nobody pressed anything for this join: the client sends it on its own once the details seat
    // the user at a table.
    ASSERT_TRUE(server.waitForType(104, 15000));
    // Waited for separately, because the join reaching the server and the window showing it as
    // pending are two things that need not come at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->tableRequest()->isPending(); }, 15000));
    EXPECT_EQ(requests(104).constLast().value("IdTable").toVariant().toLongLong(), 12);
    silenceEndsInNoAnswer(controller);

    // The next details join again; the table's snapshot opens it.
    server.clearReceived();
    // The same details once more. The first wait has ended without a table, so they lead to a new
    // join; the requests were cleared before, or the earlier join would satisfy the wait.
    server.sendResponse("TournamentInformation", seated);
    ASSERT_TRUE(server.waitForType(104, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->tableRequest()->isPending(); }, 15000));
    tableOpens(controller, 12);
    EXPECT_NE(tessaly::TableManager::shared().activeTableWithId(12), nullptr);
}

TEST_F(TournamentWindowTest, UnregisteringNeedsNoFundsButRegisteringDoes)
{
    TournamentViewController* controller = open(expensive);
    ASSERT_NE(controller, nullptr);
    // The question still opens, since the fee is checked when it is answered: the press on its
    // button brings up the message and sends nothing.
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(controller->popup() && controller->popup()->isShowing());
    QTest::mouseClick(controller->popup()->registerBtn(), Qt::LeftButton);
    EXPECT_FALSE(controller->view()->findChildren<OstrelMessagePopup*>().isEmpty()) << "not enough funds";
    EXPECT_TRUE(server.waitForIdle(100));
    EXPECT_TRUE(requests(121).isEmpty());
    EXPECT_FALSE(controller->tournament()->registered());

    // Registered earlier (the lobby says so): leaving goes out at once.
    controller->tournament()->setRegistered(true);
    // Leaving skips both the question and the check of the fee, so with the same fee and the same
    // money this press sends the withdrawal straight away.
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(server.waitForType(121, 15000));
    EXPECT_EQ(requests(121).at(0).value("Value2").toVariant().toInt(), 0);
}

// Answers the prompt three times: with nothing, with a wrong password and with the right one. The
// first is caught by the client, the second goes to the server and comes back as an alert, and the
// third brings the details. The prompt has to come back after each failure and stay away after the
// success.
TEST_F(TournamentWindowTest, APrivateTournamentAsksUntilThePasswordIsRight)
{
    TournamentViewController* controller = open(privateOne);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->passwordPrompt(), nullptr);
    // The prompt comes up after a delay on the client's clock, so it is absent right after opening
    // and there once this time has passed.
    clock().advance(TournamentViewController::passwordPromptDelayMs);
    ASSERT_NE(controller->passwordPrompt(), nullptr);
    EXPECT_TRUE(requests(120).isEmpty()) << "no subscription before the password";

    answer(controller->passwordPrompt(), QString());
    ASSERT_NE(controller->passwordPrompt(), nullptr) << "an empty password is asked again";
    EXPECT_TRUE(requests(120).isEmpty());

    answer(controller->passwordPrompt(), "nope");
    // The refusal comes from the server, hence the wait. The subscription that carried the wrong
    // password stays in the list of requests and is counted again at the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts->alerts.empty(); }, 15000)) << "the server refuses it";
    ASSERT_EQ(requests(120).size(), 1);
    EXPECT_EQ(requests(120).at(0).value("Str1").toString(), "nope");
    // The next prompt follows from closing the alert, not from the refusal itself.
    alerts->pressOk();
    ASSERT_NE(controller->passwordPrompt(), nullptr) << "asked again";

    answer(controller->passwordPrompt(), "secret");
    ASSERT_TRUE(detailsArrived(controller));
    EXPECT_EQ(tessaly::Settings::shared().getRealPasswordForTourney(privateOne), "secret");
    EXPECT_EQ(controller->passwordPrompt(), nullptr);
    // One for "nope" and one for "secret". The empty answer sent nothing, and the arrival of the
    // details must not add a third.
    EXPECT_EQ(requests(120).size(), 2) << "the details do not subscribe a second time";
    EXPECT_EQ(rowTexts(controller->view2()->players()), (QStringList{"1|\u2068Host\u2069|1500"}));
}

TEST_F(TournamentWindowTest, CancellingThePasswordClosesTheWindow)
{
    TournamentViewController* controller = open(privateOne);
    ASSERT_NE(controller, nullptr);
    clock().advance(TournamentViewController::passwordPromptDelayMs);
    ASSERT_NE(controller->passwordPrompt(), nullptr);
    QTest::mouseClick(button(controller->passwordPrompt(), Keys::cancel()), Qt::LeftButton);
    EXPECT_TRUE(delegate->windows().tournamentControllers().isEmpty());
    ASSERT_TRUE(server.waitForType(120, 15000));
    // No password was given, so no subscription went out before: the single request is the one to
    // leave, sent as the window closes.
    ASSERT_EQ(requests(120).size(), 1);
    EXPECT_EQ(requests(120).at(0).value("Value2").toVariant().toInt(), 0);
}

TEST_F(TournamentWindowTest, ClosingUnsubscribesUnlessTheUserPlays)
{
    TournamentViewController* playing = open(running);
    ASSERT_TRUE(playing && detailsArrived(playing));
    TournamentViewController* looking = open(openOne);
    ASSERT_NE(looking, nullptr);
    // Both subscriptions have to be in before the requests are cleared. One that came later would
    // be counted among those sent on closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests(120).size() == 2; }, 15000));
    server.clearReceived();

    windowOf(playing)->close();
    windowOf(looking)->close();
    ASSERT_TRUE(server.waitForType(120, 15000));
    // The wait above ends with the first request to leave, so this pause gives a second one, for
    // the tournament being played, time to show up.
    EXPECT_TRUE(server.waitForIdle(100));
    const QList<QJsonObject> sent = requests(120);
    ASSERT_EQ(sent.size(), 1) << "once, for the tournament the user only looked at";
    EXPECT_EQ(sent.at(0).value("IdTournament").toVariant().toLongLong(), openOne);
    EXPECT_EQ(sent.at(0).value("Value2").toVariant().toInt(), 0);
    EXPECT_TRUE(delegate->windows().tournamentControllers().isEmpty());
}

TEST_F(TournamentWindowTest, RulingEveryStopShowsItsFocusAndEscapeClosesThePopupThenTheWindow)
{
    TournamentViewController* controller = open(openOne);
    ASSERT_NE(controller, nullptr);
    // Closing deletes the window, and a plain pointer would be left dangling. This one turns null,
    // which is also how the test sees that the window is gone.
    QPointer<ContentWindow> window = windowOf(controller);
    ASSERT_NE(window, nullptr);
    // The stops are joined to one text and compared with nothing, so a failure prints the names of
    // those that do not show their focus.
    EXPECT_EQ(tessaly::testing::stopsWithoutVisibleFocus(window).join(u'\n').toStdString(), "");

    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    TourneyRegisterConfirmPopup* popup = controller->popup();
    ASSERT_TRUE(popup && popup->isShowing());
    // Sends the key where the keyboard would: to the focused widget if it lies inside this window,
    // otherwise to the window itself. It is worked out at each call, because the focus moves when
    // the popup closes.
    const auto escape = [&window] {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : window.data(), Qt::Key_Escape);
    };
    escape();
    // The first Escape ends with the popup: the window has to be there still and registered under
    // the same controller.
    EXPECT_FALSE(popup->isShowing());
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(delegate->windows().tournamentController(openOne), controller);

    escape();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
    EXPECT_EQ(delegate->windows().tournamentController(openOne), nullptr);
    ASSERT_TRUE(server.waitForType(120, 15000)) << "closed as by its close button: unsubscribed";
}

TEST_F(TournamentWindowTest, RulingTheConfirmationIsADialogAReaderHearsAndItsAnswerIsSaid)
{
    VARNEL_ON_THE_ACCESSIBILITY_BUS();
    TournamentViewController* controller = open(openOne);
    ASSERT_NE(controller, nullptr);
    QPointer<ContentWindow> window = windowOf(controller);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    // The test reads the application's focus widget, and there is none unless one of its windows
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Puts the keyboard on the button before it is pressed, so that the end of the test can see
    // the focus return to it.
    controller->registerButton()->setFocus(Qt::TabFocusReason);
    // Created before the popup opens, so that it is listening when the answer is announced.
    ReaderEvents heard(true);
    QTest::keyClick(controller->registerButton(), Qt::Key_Space);
    TourneyRegisterConfirmPopup* popup = controller->popup();
    ASSERT_TRUE(popup && popup->isShowing());

    // A dialog, named and described by the question it asks, the keyboard
    // inside it: a reader says what is asked, not the button pressed again.
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_TRUE(dialog->state().modal);
    EXPECT_EQ(dialog->text(QAccessible::Name), Keys::registerForTournament());
    const QString description = dialog->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(QStringLiteral("Tourney 403"))) << description.toStdString();
    EXPECT_TRUE(description.contains(popup->detailsText().trimmed())) << description.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == popup->registerBtn(); }, 5000));

    QTest::keyClick(popup->registerBtn(), Qt::Key_Return);
    ASSERT_TRUE(server.waitForType(121, 15000));
    // The sentence expected is the translated text with the plain name put in. It is looked for
    // among the objects reported as shown, so it must reach a reader as something that appears.
    const QString said = Keys::registeredFor().arg(QStringLiteral("Tourney 403"));
    EXPECT_TRUE(heard.names(QAccessible::ObjectShow).contains(said)) << heard.all().join(u'\n').toStdString();
    // Back where he pressed, which now offers the way out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == controller->registerButton(); }, 5000));
    EXPECT_EQ(controller->registerButton()->accessibleName(), Keys::unregister());
}

TEST_F(TournamentWindowTest, AWindowKeepsItsTournamentWhenTheLobbySwitchesItsList)
{
    TournamentViewController* controller = open(running);
    TournamentViewController* looking = open(openOne);
    ASSERT_TRUE(controller && looking && detailsArrived(controller));

    // The lobby moves to the cash tables: its list no longer holds them.
    tessaly::TableManager::shared().setTables({});
    // The lobby has let go of the entry. The window has to keep its own hold on it, or the pointer
    // tested next would be null.
    EXPECT_EQ(tessaly::LobbyList::shared().find(running), nullptr);
    ASSERT_NE(controller->tournament(), nullptr);
    EXPECT_TRUE(controller->tournament()->tourneyInfo);

    // Its countdown goes on, and new details still reach it.
    clock().advance(2000);
    // It started at 100 seconds and two have passed. The text is compared up to 00:01:3, which
    // takes any second from 1:30 to 1:39 but not the 1:40 it began with.
    EXPECT_LT(controller->tournament()->registrationEndsIn, 100);
    EXPECT_TRUE(controller->beginsInLabel()->text().startsWith("Late registration ends in: 00:01:3"))
        << controller->beginsInLabel()->text().toStdString();
    QJsonObject more{{"IdTournament", running}, {"NbPlayerRegistered", 5},
                     {"Players", QJsonArray{QJsonObject{{"IdPlayer", 2}, {"IdTable", 7}, {"Name", "Ada"}, {"NbChips", 50000}}}}};
    server.sendResponse("TournamentInformation", more);
    // Ada's new stack shows up although the lobby's list no longer holds the tournament, so the
    // details have found their way to the window's own entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(controller->view2()->players()).value(0).startsWith("1|\u2068Ada\u2069|50000|"); }, 15000));

    // A fresh list with the tournament again: the window takes its entry and
    // keeps the players it knew.
    setLobby();
    // Compares the pointers: the window must follow the lobby's new object, since later changes to
    // the list are made on that one. A new entry comes without details, so those it has were
    // carried over.
    EXPECT_EQ(controller->tournament(), tessaly::LobbyList::shared().find(running));
    EXPECT_TRUE(controller->tournament()->tourneyInfo);

    // Empties the list again before the second window closes. The request to leave must still name
    // the right tournament when the lobby no longer knows it.
    tessaly::TableManager::shared().setTables({});
    server.clearReceived();
    windowOf(looking)->close();
    ASSERT_TRUE(server.waitForType(120, 15000));
    EXPECT_EQ(requests(120).at(0).value("Value2").toVariant().toInt(), 0);
    EXPECT_EQ(requests(120).at(0).value("IdTournament").toVariant().toLongLong(), openOne);
}

TEST_F(TournamentWindowTest, CountdownsAndTheTablesLayerFollowTheStage)
{
    TournamentViewController* sng = open(sitAndGo);
    ASSERT_NE(sng, nullptr);
    // A tournament of type 2 has no countdown, so no timer is made and the label stays blank.
    EXPECT_EQ(sng->timer(), nullptr);
    EXPECT_TRUE(sng->beginsInLabel()->text().isEmpty());

    TournamentViewController* upcoming = open(openOne);
    ASSERT_NE(upcoming, nullptr);
    EXPECT_TRUE(upcoming->beginsInLabel()->text().isEmpty()) << "written at the first tick";
    EXPECT_FALSE(upcoming->view3()->backgroundV()->isHidden()) << "no tables before the start";
    clock().advance(TournamentViewController::countdownMs);
    // 3605 seconds are 01:00:05. The prefix stops before the last digit, so it does not matter
    // whether the tick has already taken a second off.
    EXPECT_TRUE(upcoming->beginsInLabel()->text().startsWith("Tournament begins in: 01:00:0"))
        << upcoming->beginsInLabel()->text().toStdString();

    // Calls the handler directly, because before the start the panel has no line to click. The
    // answer has to be the alert that the tournament has not begun.
    upcoming->view3()->handleTableActivated(7);
    ASSERT_FALSE(alerts->alerts.empty());
    EXPECT_EQ(alerts->alerts.back().message, Keys::notStarted());
}

// At the window's least size and larger, the four panels lie apart, the
// button and its countdown clear of them and of each other, and every list
// shows its titles and its texts whole, within its own panel.
// Every list of the window is one line a row to a reader: Down reads the
// next line, never a hidden copy of the one before (a list view offers a
// child per column of its model).
TEST_F(TournamentWindowTest, EachListsLineIsOneItemToAReader)
{
    TournamentViewController* controller = openRunningWithATableChosen(7);
    ASSERT_NE(controller, nullptr);
    const QList<LabelListPane*> panes = controller->view()->findChildren<LabelListPane*>();
    ASSERT_GE(panes.size(), 3);
    int listsWithLines = 0;
    for (LabelListPane* pane : panes) {
        const QAbstractItemModel* model = pane->list()->model();
        // Lists with fewer than two lines are passed over, because the comparison of neighbouring
        // lines at the end needs two.
        if (model->rowCount() < 2)
            continue;
        ++listsWithLines;
        SCOPED_TRACE(pane->list()->accessibleName().toStdString());
        const QStringList heard = heardLines(pane->list());
        // A child for every cell would give a list of five lines and five columns 25 entries; the
        // reader must find five.
        ASSERT_EQ(heard.size(), model->rowCount()) << heard.join(u'|').toStdString();
        for (int row = 0; row < model->rowCount(); ++row)
            EXPECT_EQ(heard.at(row), model->index(row, 0).data(Qt::AccessibleTextRole).toString());
        // Reading down has to bring something new: if the second entry repeated the first, it
        // would be another column of the same line.
        EXPECT_NE(heard.at(0), heard.at(1));
    }
    // Makes sure that the loop has checked something and did not pass over every list.
    EXPECT_GE(listsWithLines, 2);
}

TEST_F(TournamentWindowTest, ThePanelsLieApartAndEveryColumnShowsItsTextsWhole)
{
    TournamentViewController* controller = openRunningWithATableChosen(7);
    ASSERT_NE(controller, nullptr);
    QWidget* root = controller->view();
    // Measures with the font the lines are painted in, so the widths compared below are the ones
    // on screen.
    const QFontMetrics cell(LabelRowDelegate::cellFont());
    for (const QSize content : {QSize(1250, 750), QSize(1600, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(content.width()).arg(content.height()).toStdString());
        ASSERT_TRUE(resizeContent(controller, content));
        const QList<QWidget*> parts{controller->view1(), controller->view2(),      controller->view3(),
                                    controller->view4(), controller->registerButton(), controller->beginsInLabel()};
        // Takes each pair of parts once. Their rectangles are brought into the content's
        // coordinates first, since they need not share a parent.
        for (qsizetype one = 0; one < parts.size(); ++one)
            for (qsizetype other = one + 1; other < parts.size(); ++other)
                EXPECT_FALSE(placeIn(parts.at(one), root).intersects(placeIn(parts.at(other), root)))
                    << parts.at(one)->metaObject()->className() << " and " << parts.at(other)->metaObject()->className();
        const LabelText* countdown = controller->beginsInLabel();
        // An empty text would fit any width, so the countdown must have been written before its
        // width means anything.
        ASSERT_FALSE(countdown->text().isEmpty());
        EXPECT_LE(countdown->fontMetrics().horizontalAdvance(countdown->text()), countdown->width());

        for (const auto& [pane, panel] : lists(controller)) {
            SCOPED_TRACE(pane->list()->accessibleName().toStdString());
            EXPECT_TRUE(placeIn(panel, root).contains(placeIn(pane, root)));
            const QList<QLabel*> titles = pane->header()->findChildren<QLabel*>();
            EXPECT_FALSE(titles.isEmpty());
            for (const QLabel* title : titles) {
                EXPECT_TRUE(pane->rect().contains(placeIn(title, pane)));
                // A title may be broken over several lines, and each has to fit on its own;
                // measuring the whole text at once would add them up.
                for (const QString& line : title->text().split(u'\n'))
                    EXPECT_LE(title->fontMetrics().horizontalAdvance(line), title->contentsRect().width())
                        << line.toStdString();
            }
            const QList<QRect> columns = columnsOf(pane);
            // Without rows the loop below would pass unseen, which is why the helper also chose a
            // table to fill the players list.
            EXPECT_FALSE(pane->model()->rows().isEmpty());
            for (const LabelRow& row : pane->model()->rows())
                for (qsizetype column = 0; column < row.texts.size() && column < columns.size(); ++column)
                    EXPECT_LE(cell.horizontalAdvance(row.texts.at(column)), columns.at(column).width())
                        << row.texts.at(column).toStdString();
        }
        // The tables' buttons keep clear of their figures and show their titles whole.
        const QRect line(0, 0, controller->view3()->tablesList()->list()->viewport()->width(), LabelRowDelegate::rowHeight);
        const QRect button = TournamentTablesDelegate::buttonRect(line);
        // The four-column lines leave their right end free for the button: at a width of 1000 the
        // last column ends at 798. The button must start beyond that.
        EXPECT_LT(LabelColumns::rects(LabelRowKind::four, line.size()).constLast().right(), button.left());
        for (const bool mine : {true, false})
            EXPECT_EQ(TournamentTablesDelegate::shownButtonTitle(mine, button), TournamentTablesDelegate::buttonTitle(mine));
    }
}

// A text wider than its column is cut short where it shows, and a screen
// reader hears it whole: a long name in the players' lists, and the titles
// and buttons in every language.
// A switch of language words the details panel and the registration
// question again at once, the question hidden or shown: each reads as the
// engine words the tournament in the language chosen, its own titles
// ("Stacks", "Description") included.
TEST_F(TournamentWindowTest, TheDetailsAndTheRegistrationQuestionFollowEverySwitch)
{
    TournamentViewController* controller = open(openOne);
    ASSERT_NE(controller, nullptr);
    // The user is not among these players, so he counts as not registered and the press further
    // down opens the question.
    server.sendResponse("TournamentInformation",
                        QJsonObject{{"IdTournament", openOne}, {"NbPlayerRegistered", 1},
                                    {"Players", QJsonArray{QJsonObject{{"IdPlayer", 77}, {"Name", "ann"}, {"NbChips", 5000}}}}});
    ASSERT_TRUE(detailsArrived(controller));
    TourneyRegisterConfirmPopup* question = controller->popup();
    ASSERT_NE(question, nullptr);
    // The question exists before it is first shown, so the first three switches of language reach
    // it while it is hidden.
    ASSERT_FALSE(question->isShowing());

    // Builds the expected texts anew from the current entry, in the language set at the moment,
    // and compares them with what the panel and the question hold. An ASSERT in here ends this
    // lambda and not the test.
    const auto expectWorded = [&](const char* code) {
        SCOPED_TRACE(code);
        const tessaly::LobbyTable* entry = controller->tournament();
        ASSERT_NE(entry, nullptr);
        const tessaly::LobbyEntryInfoBlocks blocks(*entry);
        const QString details = controller->view1()->text();
        EXPECT_EQ(details, blocks.generateTournamentInfoString()->toPlainText());
        for (const char* title : {"LABEL.STACKS", "LABEL.DESCRIPTION"})
            EXPECT_TRUE(details.contains(tessaly::clean(QString::fromLatin1(title)))) << title << "\n" << details.toStdString();
        EXPECT_EQ(controller->view1()->nameLabel()->text(), Keys::tournamentInfo());
        EXPECT_EQ(question->registerLabel()->text(), Keys::registerForTournament());
        EXPECT_EQ(question->accessibleName(), Keys::registerForTournament());
        EXPECT_EQ(question->cancelButton()->accessibleName(), Keys::cancel());
        EXPECT_EQ(question->registerBtn()->accessibleName(), Keys::register_());
        EXPECT_EQ(question->detailsText(), blocks.getAttributedStringForRegisterPopup()->toPlainText());
    };
    const auto choose = [](const char* code) {
        tessaly::Settings::shared().setLanguage(QString::fromLatin1(code));
        // The order matters: the setting is changed first, because whoever hears the notification
        // words its texts by the setting.
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
    };
    const QString english = controller->view1()->text();
    // Ends on English, so the languages tried with the question open are a change again from the
    // first on.
    for (const char* code : {"ru", "de", "en"}) {
        choose(code);
        expectWorded(code);
    }
    QTest::mouseClick(controller->registerButton(), Qt::LeftButton);
    ASSERT_TRUE(question->isShowing());
    for (const char* code : {"fr", "it", "es"}) {
        choose(code);
        expectWorded(code);
        // The comparisons in expectWorded() would also hold if both sides had stayed English. This
        // one makes sure that the words have changed.
        EXPECT_NE(controller->view1()->text(), english);
    }
    // The settings are shared, so English is put back; other tests compare English texts.
    choose("en");
}

TEST_F(TournamentWindowTest, TextsWiderThanTheirColumnsAreCutShortAndHeardWhole)
{
    const QString longName = QStringLiteral("Bartholomew_Featherstonehaugh");
    TournamentViewController* controller = openRunningWithATableChosen(7);
    ASSERT_NE(controller, nullptr);
    // The least size gives the narrowest columns, which is where a long name has to be cut.
    ASSERT_TRUE(resizeContent(controller, {1250, 750}));
    // Adds one player at table 7, the table that was chosen, so the long name shows in both lists
    // checked below. The others stay, as details are merged.
    server.sendResponse("TournamentInformation",
                        QJsonObject{{"IdTournament", running},
                                    {"Players", QJsonArray{QJsonObject{{"IdPlayer", 77}, {"IdTable", 7}, {"Name", longName}, {"NbChips", 60000}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTexts(controller->view3()->playersList()).join(u'|').contains(longName); }, 15000));

    const QFontMetrics cell(LabelRowDelegate::cellFont());
    const QChar ellipsis(0x2026);
    for (LabelListPane* pane : {controller->view2()->players(), controller->view3()->playersList()}) {
        SCOPED_TRACE(pane->list()->accessibleName().toStdString());
        const QList<QRect> columns = columnsOf(pane);
        int cut = 0;
        for (const LabelRow& row : pane->model()->rows())
            for (qsizetype column = 0; column < row.texts.size() && column < columns.size(); ++column) {
                // Gives the text as it is painted in that width, with a line break where it wraps:
                // two lines at the most, each within the column.
                const QStringList shown = LabelRowDelegate::shownText(row.texts.at(column), columns.at(column).width()).split(u'\n');
                EXPECT_LE(shown.size(), 2);
                for (const QString& line : shown)
                    EXPECT_LE(cell.horizontalAdvance(line), columns.at(column).width()) << line.toStdString();
                if (row.texts.at(column).contains(longName)) {
                    EXPECT_TRUE(shown.constLast().contains(ellipsis)) << shown.join(u'|').toStdString();
                    ++cut;
                }
            }
        // Exactly one line of each list holds the long name. The count also catches the case that
        // the name was not found and nothing was checked.
        EXPECT_EQ(cut, 1);
        EXPECT_TRUE(heardLines(pane->list()).join(u'|').contains(longName));
    }

    int titlesCut = 0;
    int titlesWrapped = 0;
    // Goes through the languages the skin offers, so a language added there is measured here too.
    for (const tessaly::Language language : tessaly::Skin::shared().config().languages) {
        SCOPED_TRACE(tessaly::code(language).toStdString());
        tessaly::Settings::shared().setLanguage(tessaly::code(language));
        tessaly::postNotification(tessaly::NotificationNames::languageChange);
        for (const auto& list : lists(controller)) {
            for (const ColumnLabel* title : list.first->header()->findChildren<ColumnLabel*>()) {
                const QStringList shown = title->shownLines();
                EXPECT_LE(shown.size(), 2);
                for (const QString& line : shown)
                    EXPECT_LE(title->fontMetrics().horizontalAdvance(line), title->contentsRect().width()) << line.toStdString();
                // Wrapping and cutting are told apart here: with breaks read as spaces, a title
                // that was merely wrapped equals the whole text, and one that was cut does not and
                // must end in the ellipsis.
                const QString whole = QString(title->text()).replace(u'\n', u' ');
                if (shown.join(u' ') != whole) {
                    EXPECT_TRUE(shown.constLast().endsWith(ellipsis)) << whole.toStdString();
                    ++titlesCut;
                }
                QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(const_cast<ColumnLabel*>(title));
                ASSERT_NE(reader, nullptr);
                // A reader gets the full title even where the label shows a shortened one.
                EXPECT_EQ(reader->text(QAccessible::Name), title->text());
            }
        }
        const QListView* tables = controller->view3()->tablesList()->list();
        const QRect button = TournamentTablesDelegate::buttonRect({0, 0, tables->viewport()->width(), LabelRowDelegate::rowHeight});
        for (const bool mine : {true, false}) {
            const QStringList shown = TournamentTablesDelegate::shownButtonTitle(mine, button).split(u'\n');
            EXPECT_LE(shown.size(), 2);
            // Two lines have to fit the button's height as well as its width, from which the
            // padding on both sides is taken off below.
            EXPECT_LE(shown.size() * cell.lineSpacing(), button.height());
            for (const QString& line : shown)
                EXPECT_LE(cell.horizontalAdvance(line), button.width() - 2 * TournamentTablesDelegate::buttonPadding)
                    << line.toStdString();
            // German and Italian titles of the player's own table take two lines.
            if (shown.size() > 1)
                ++titlesWrapped;
            // A button may wrap its title but not cut it: the lines put together have to give the
            // full wording.
            EXPECT_EQ(shown.join(u' '), TournamentTablesDelegate::buttonTitle(mine));
        }
        EXPECT_TRUE(heardLines(tables).join(u'|').contains(TournamentTablesDelegate::buttonTitle(true)));
    }
    // Spanish heads the bounties "Recompensa", wider than its column.
    EXPECT_GT(titlesCut, 0);
    // Both counters have to move, or the languages tried would never have reached the cases this
    // test is about.
    EXPECT_GT(titlesWrapped, 0);
    tessaly::Settings::shared().setLanguage(QStringLiteral("en"));
}

} // namespace
} // namespace varnel::testing
