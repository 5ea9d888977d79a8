// A table window against the scripted server: joining a public table behind
// the loader, the seats filled from the snapshot, a private table's password,
// and leaving with and without a seat.
#include "app/controls/ButtonItem.h"
#include "app/controls/TextItem.h"
#include "app/controls/Button.h"
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/CanvasAlertView.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/controls/TextItem.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/game/MacGamePopupView.h"
#include "app/game/TableEventRouter.h"
#include "app/game/TableJoin.h"
#include "app/game/TableQuestions.h"
#include "app/table/PokerPlayerCell.h"
#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/ServerText.h"
#include "engine/foundation/Skin.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"
#include "tests/support/AllSent.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ShownText.h"
#include "tests/support/widgets/ItemClicks.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

using TableWindowTest = TableWindowFixture;

TEST_F(TableWindowTest, PublicTableJoinsBehindTheLoaderThenShowsItsPlayers)
{
    GameViewController* controller = open(publicTable);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->join()->isLoaderShown());
    EXPECT_TRUE(DialogFactory::shared().isShowing());
    ASSERT_TRUE(server.waitForType(103, 15000));
    const QList<qint64> types = server.receivedTypes();
    EXPECT_LT(types.indexOf(104), types.indexOf(103)) << "the join before the details";
    EXPECT_FALSE(types.contains(160)) << "no mixed-game details for a hold'em table";

    ASSERT_TRUE(waitForSnapshot(controller));
    EXPECT_FALSE(DialogFactory::shared().isShowing());
    MacGameContainerView* surface = controller->gameContainerView();
    QStringList names;
    for (int seat = 0; seat < 6; ++seat) {
        PokerPlayerCell* cell = surface->playerCell(seat);
        ASSERT_NE(cell, nullptr) << seat;
        names << (cell->isEmpty() ? QStringLiteral("-") : cell->content().name);
        EXPECT_TRUE(cell->isVisible()) << seat;
    }
    using tessaly::testing::shown;
    EXPECT_EQ(names, (QStringList{shown("Ada"), shown("Bo"), "-", shown("Cy"), shown("Di"), shown("Eve")}));
    EXPECT_EQ(surface->playerCell(2)->content().name, LocalizationKeys::takeASeat());
    EXPECT_TRUE(surface->playerCell(0)->content().detail.contains(QStringLiteral("2,500"))) << surface->playerCell(0)->content().detail.toStdString();
    // Assistive tools get the plain name, without the isolate marks.
    EXPECT_TRUE(surface->playerCell(0)->accessibleName().startsWith(QStringLiteral("Ada")));
    // The table's name, short enough to show whole, centred over the table.
    EXPECT_EQ(controller->tableNameLabel()->text(), shown("Birch"));
    EXPECT_NEAR(controller->tableNameLabel()->rect().center().x(), surface->tableRect().center().x(), 1);
    // The four positions a six-seat table leaves free stay hidden.
    int hidden = 0;
    for (PokerPlayerCell* cell : surface->playerCells())
        hidden += cell->tag() == MacGameContainerView::noSeatTag && !cell->isVisible();
    EXPECT_EQ(hidden, 4);

    // Unseated, closing leaves at once and the window goes a moment later.
    QPointer<GameViewController> guard(controller);
    QPointer<QWidget> window = controller->view()->window();
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(server.waitForType(105));
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(publicTable), nullptr);
    clock().advance(GameViewController::closeDelayMs);
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(TableWindowTest, PrivateTableAsksForItsPasswordWithoutBlocking)
{
    GameViewController* controller = open(privateTable, true);
    ASSERT_NE(controller, nullptr);
    // Nothing is sent until the password is given, and the event loop runs on.
    ASSERT_TRUE(tessaly::testing::allSentArrived(server));
    EXPECT_TRUE(requestsOfType(104).isEmpty());
    EXPECT_FALSE(controller->join()->isLoaderShown());
    OstrelAlertView* prompt = controller->join()->passwordPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(controller->join()->shownPasswordOnViewAppeared());
    ASSERT_EQ(prompt->textfields().size(), 1);
    EXPECT_EQ(prompt->descriptionText(), QStringLiteral("Please enter table password"));
    PokerTextField* field = prompt->textfields().first();
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Table password"));

    // An empty password is refused and asked again after the error.
    clickItem(*paintedButton(prompt, LocalizationKeys::confirm()));
    ASSERT_FALSE(controller->alertManager().alerts().isEmpty());
    OstrelAlertView* error = controller->alertManager().alerts().constLast();
    EXPECT_EQ(error->descriptionText(), QStringLiteral("Must enter password to enter a private table"));
    ASSERT_NE(paintedButton(error, 0), nullptr);
    clickItem(*paintedButton(error, 0));
    ASSERT_NE(controller->join()->passwordPrompt(), nullptr);
    EXPECT_TRUE(requestsOfType(104).isEmpty());

    // A quote in the password cannot add keys to the request.
    field = controller->join()->passwordPrompt()->textfields().first();
    field->setText(QStringLiteral("se'cr\"et"));
    clickItem(*paintedButton(controller->join()->passwordPrompt(), LocalizationKeys::confirm()));
    ASSERT_TRUE(server.waitForType(104));
    const QList<tessaly::testing::RequestTextParser::Result> requests = server.receivedRequests();
    const auto join = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.type() == 104; });
    ASSERT_NE(join, requests.end());
    ASSERT_TRUE(join->ok) << join->error.toStdString();
    EXPECT_EQ(join->fields.value("Str1").toString(), QStringLiteral("se'cr\"et"));
    EXPECT_EQ(join->fields.value("IdTable").toInteger(), privateTable);
    EXPECT_EQ(join->keys, (QStringList{"type", "IdTable", "Str1"}));
    EXPECT_TRUE(controller->join()->isLoaderShown());
    EXPECT_TRUE(requestsOfType(103).isEmpty()) << "the details follow the server's answer";

    // A wrong password for another table is not this window's business.
    tessaly::postNotification(tessaly::NotificationNames::wrongTablePassword, QVariant::fromValue(qint64(1)));
    EXPECT_EQ(controller->join()->passwordPrompt(), nullptr);
    tessaly::postNotification(tessaly::NotificationNames::wrongTablePassword, QVariant::fromValue(privateTable));
    EXPECT_NE(controller->join()->passwordPrompt(), nullptr);
}

TEST_F(TableWindowTest, ClosingWhileSeatedAsksFirst)
{
    GameViewController* controller = open(publicTable);
    ASSERT_TRUE(waitForSnapshot(controller));
    // The user takes the free seat.
    auto table = tessaly::TableManager::shared().activeTableWithId(publicTable);
    table->info->players[2] = tessaly::Player(tessaly::JsonReader(player(userID, "demo", 100000)));
    controller->reloadTable();
    EXPECT_TRUE(controller->isUserSeated());
    // At the bottom centre.
    PokerPlayerCell* mine = controller->gameContainerView()->myPlayerCell();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->cellPosition(), tessaly::CellPosition::f);

    QPointer<QWidget> window = controller->view()->window();
    MacGamePopupView* question = controller->questions()->gamePopup();
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(question->isShowing());
    EXPECT_EQ(question->type(), MacGamePopupType::leaveTable);
    EXPECT_TRUE(requestsOfType(105).isEmpty());
    // "No" keeps the seat.
    ASSERT_EQ(question->buttonOne()->text(), LocalizationKeys::no());
    question->buttonOne()->press();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(requestsOfType(105).isEmpty());
    // "Yes" leaves and closes.
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(question->isShowing());
    ASSERT_EQ(question->buttonTwo()->text(), LocalizationKeys::yes());
    question->buttonTwo()->press();
    ASSERT_TRUE(server.waitForType(105));
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(publicTable), nullptr);
    clock().advance(GameViewController::closeDelayMs);
    flushDeletes();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(TableWindowTest, LoaderDropsAfterItsTimeOutOrOnDisconnect)
{
    // Nobody answers these joins.
    GameViewController* first = open(privateTable + 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->join()->isLoaderShown());
    clock().advance(GameViewController::loaderTimeoutMs - 1);
    EXPECT_TRUE(first->join()->isLoaderShown());
    clock().advance(1);
    EXPECT_FALSE(first->join()->isLoaderShown());
    EXPECT_FALSE(DialogFactory::shared().isShowing());

    GameViewController* second = open(privateTable + 2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->join()->isLoaderShown());
    tessaly::Socket::shared().setStatus(tessaly::ConnectionStatus::disconnected);
    EXPECT_FALSE(second->join()->isLoaderShown());
    EXPECT_FALSE(DialogFactory::shared().isShowing());

    // A controller whose table is gone shows nothing, sends nothing and
    // closes.
    server.clearReceived();
    auto orphan = std::make_unique<GameViewController>(4243);
    orphan->view()->show();
    clock().advance(GameViewController::closeDelayMs);
    const auto listeners = tessaly::ServerMessageHandler::shared().gameListeners();
    EXPECT_EQ(std::find(listeners.begin(), listeners.end(), orphan->tableEvents()), listeners.end());
    EXPECT_FALSE(orphan->join()->isLoaderShown());
    QTest::qWait(20);
    EXPECT_TRUE(server.received().isEmpty());

    // A window asked for a table nobody registered is never made.
    delegate->windows().openPokerWindow(4242);
    for (GameViewController* other : delegate->windows().pokerControllers())
        EXPECT_NE(other->currentTableID(), 4242);
}

// Ruled: a table whose details never came showed nine empty seats, no word,
// and seats a screen reader could not name. Once the loader's time is up the
// window draws no seat and says the table could not be loaded, offering to
// try again (the table asked for anew) or to close; details that come then
// draw the table and the notice goes.
TEST_F(TableWindowTest, RulingATableWhoseDetailsNeverComeSaysSoAndOffersToTryAgain)
{
    const qint64 tableID = privateTable + 3;
    GameViewController* controller = open(tableID);
    ASSERT_NE(controller, nullptr);
    // Another opened while the loader covers the first waits as long.
    GameViewController* other = open(privateTable + 4);
    ASSERT_NE(other, nullptr);
    MacGameContainerView* surface = controller->gameContainerView();

    // The loader's time passes with the server answering every ping: the
    // link stays up, and only the table's details are missing.
    for (int passed = 0; passed < GameViewController::loaderTimeoutMs; passed += 1000) {
        clock().advance(1000);
        ASSERT_TRUE(QTest::qWaitFor([] { return !tessaly::Socket::shared().linkStalled(); }, 5000));
    }
    ASSERT_EQ(tessaly::Socket::shared().status(), tessaly::ConnectionStatus::loggedin);
    EXPECT_FALSE(controller->join()->isLoaderShown());
    EXPECT_NE(other->join()->notLoadedNotice(), nullptr);
    for (PokerPlayerCell* cell : surface->playerCells())
        EXPECT_FALSE(cell->isVisible()) << "seat " << cell->tag();
    for (PaintedItem* item : surface->accessibleItems())
        EXPECT_FALSE(surface->accessibleItem(item)->text(QAccessible::Name).isEmpty());
    OstrelAlertView* notice = controller->join()->notLoadedNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->descriptionText(),
              LocalizationKeys::tableNotLoaded().replace("#table", tessaly::isolatedServerText(QStringLiteral("Birch"))));
    ASSERT_NE(notice->canvasView(), nullptr) << "painted over the table";
    // Faded in, it takes the click.
    clock().advance(1000);
    QCoreApplication::processEvents();
    const QList<ButtonItem*> buttons = notice->canvasView()->buttons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(0)->text(), LocalizationKeys::tryAgain());
    EXPECT_EQ(buttons.at(1)->text(), LocalizationKeys::close());
    server.clearReceived();
    testing::clickItem(*buttons.at(0));
    // Its answer runs once the box has gone.
    clock().advance(1000);
    ASSERT_TRUE(server.waitForType(104));
    EXPECT_TRUE(server.waitForType(103));
    EXPECT_TRUE(controller->join()->isLoaderShown());
    server.sendServerMsg(QJsonArray{QJsonObject{
        {"MsgType", 0}, {"IdTable", tableID},
        {"Info", QJsonObject{{"Id", tableID}, {"HandNumber", 5},
                             {"Players", QJsonArray{QJsonObject{{"Id", 77}, {"Name", "Ada"}, {"Money", 500}, {"Status", 1}},
                                                    QJsonObject{{"Id", 0}}}}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->table() && controller->table()->info; }, 5000));
    clock().advance(GameViewController::tableReloadDelayMs);
    EXPECT_FALSE(controller->join()->isLoaderShown());
    EXPECT_EQ(controller->join()->notLoadedNotice(), nullptr);
    EXPECT_TRUE(std::any_of(surface->playerCells().cbegin(), surface->playerCells().cend(),
                            [](const PokerPlayerCell* cell) { return cell->isVisible() && !cell->isEmpty(); }));
}

} // namespace
// Past the skin's bound of table windows only a table the player sits at
// gets its window: one he watches is refused, and so is one the server
// pushes unasked, each forgotten with no join and told on screen; one whose
// snapshot shows him seated always gets its window, and the replayer's
// window is not counted.
TEST_F(TableWindowTest, RulingPastTheBoundOnlyASeatGetsAWindowAndEveryOtherIsToldOnScreen)
{
    tessaly::Skin::shared().config().maxTableWindows = 2;
    tessaly::testing::LogRecorder log;
    const auto refused = [&log](qint64 id) {
        return log.lines.contains(QStringLiteral("Refused a window for table %1: 2 table windows are open, the most allowed").arg(id));
    };
    const auto windows = [this] {
        QList<qint64> ids;
        for (GameViewController* controller : delegate->windows().pokerControllers())
            ids << controller->currentTableID();
        return ids;
    };
    constexpr qint64 replayer = tessaly::TableManager::currentReplayerTableID;

    // A watched table and the replayer, then a second watched table: the
    // replayer took none of the two places.
    ASSERT_NE(open(201), nullptr);
    registerTable(replayer);
    delegate->windows().openPokerWindow(replayer);
    ASSERT_NE(open(202), nullptr);
    EXPECT_EQ(windows(), (QList<qint64>{201, replayer, 202}));
    EXPECT_FALSE(refused(202));

    // A third watched table is refused, forgotten, and the player told.
    const std::size_t alertsBefore = alerts->alerts.size();
    EXPECT_EQ(open(203, false, QJsonObject{{"Name", "Hawthorn"}}), nullptr);
    EXPECT_TRUE(refused(203));
    EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(203), nullptr);
    ASSERT_EQ(alerts->alerts.size(), alertsBefore + 1);
    EXPECT_EQ(alerts->alerts.back().message,
              LocalizationKeys::tableWindowsFull().arg(2).arg(tessaly::isolatedServerText(u"Hawthorn")));

    // Tables the server pushes unasked, one after the other, each asking
    // for its window: refused alike, and never joined.
    const QList<qint64> pushed{301, 302, 303};
    for (const qint64 id : pushed)
        server.sendResponse(QStringLiteral("TableSummary"),
                            QJsonObject{{"Id", id}, {"Name", "Birch"}, {"Variant2", 1}, {"MaxPlayers", 6}});
    const auto arrived = [&](qint64 id) { return refused(id) || tessaly::TableManager::shared().activeTableWithId(id); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrived(301) && arrived(302) && arrived(303); }, 5000));
    // Each asks for its window the way the lobby asks for one.
    for (const qint64 id : pushed) {
        if (!refused(id))
            delegate->windows().openPokerWindow(id);
    }
    for (const qint64 id : pushed) {
        EXPECT_TRUE(refused(id)) << id;
        EXPECT_EQ(tessaly::TableManager::shared().activeTableWithId(id), nullptr) << id;
    }
    EXPECT_EQ(alerts->alerts.size(), alertsBefore + 1 + pushed.size());

    // A table whose snapshot shows the player seated.
    registerTable(401);
    tessaly::TableManager::shared().activeTableWithId(401)->info = std::make_shared<tessaly::TableInfo>(
        tessaly::JsonReader(QJsonObject{{"Id", 401}, {"Players", QJsonArray{player(userID, "me", 500)}}}));
    delegate->windows().openPokerWindow(401);

    EXPECT_EQ(windows(), (QList<qint64>{201, replayer, 202, 401}));
    EXPECT_FALSE(refused(401));
    sync();
    QList<qint64> joined;
    for (const QJsonObject& fields : requestFields(104))
        joined << number(fields.value("IdTable"));
    for (const qint64 id : pushed)
        EXPECT_FALSE(joined.contains(id)) << id;
}

} // namespace varnel::testing
