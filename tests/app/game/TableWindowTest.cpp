// A table window against the scripted server: joining a public table behind
// the loader, the seats filled from the snapshot, a private table's password,
// and leaving with and without a seat.
#include "app/controls/DialogFactory.h"
#include "app/controls/DunmorButton.h"
#include "app/controls/OstrelAlertView.h"
#include "app/controls/PokerTextField.h"
#include "app/game/GameViewController.h"
#include "app/game/MacGameContainerView.h"
#include "app/table/PokerPlayerCell.h"
#include "engine/account/UserManager.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "tests/app/shell/ShellFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

constexpr qint64 publicTable = 102;
constexpr qint64 privateTable = 105;
constexpr qint64 userID = 1001;

QJsonObject player(qint64 id, const QString& name, qint64 money)
{
    return {{"Id", id}, {"Name", name}, {"Money", money}, {"Status", 1}};
}

// The demo server, which also seats five players and a free seat at the
// public table when it is joined, and answers the private table's join.
QByteArray scenario()
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object();
    QJsonArray steps = demo.value("steps").toArray();
    const QJsonArray seats{player(11, "Ada", 250000), player(12, "Bo", 180050), QJsonObject{{"Id", 0}},
                           player(14, "Cy", 99900),   player(15, "Di", 5000),   player(16, "Eve", 1200)};
    const QJsonObject info{{"MsgType", 0}, {"IdTable", publicTable},
                           {"Info", QJsonObject{{"Id", publicTable}, {"HandNumber", 7}, {"Players", seats}}}};
    steps.prepend(QJsonObject{{"expect", QJsonObject{{"type", 104}, {"IdTable", publicTable}}},
                              {"actions", QJsonArray{QJsonObject{{"serverMsg", QJsonArray{info}}}}}});
    demo.insert("steps", steps);
    return QJsonDocument(demo).toJson();
}

class TableWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launchAndLogIn(scenario());
        if (HasFatalFailure())
            return;
        server.clearReceived();
    }

    GameViewController* open(qint64 tableID, bool password = false)
    {
        QJsonObject entry{{"Id", tableID}, {"Name", "Birch"}, {"Variant2", 1}, {"MaxPlayers", 6}, {"Currency", 1},
                          {"Blind", 50}};
        if (password)
            entry.insert("HasPassword", true);
        auto table = std::make_shared<tessaly::ActiveTableModel>(
            std::make_shared<tessaly::LobbyTable>(tessaly::JsonReader(entry)));
        table->tableID = tableID;
        tessaly::TableManager::shared().activeTables.push_back(table);
        delegate->windows().openPokerWindow(tableID);
        for (GameViewController* controller : delegate->windows().pokerControllers())
            if (controller->currentTableID() == tableID)
                return controller;
        return nullptr;
    }

    // Requests of a type the server got since the login.
    QStringList requestsOfType(qint64 type) const
    {
        QStringList found;
        const QList<qint64> types = server.receivedTypes();
        for (qsizetype i = 0; i < types.size(); ++i)
            if (types.at(i) == type)
                found << server.received().at(i);
        return found;
    }

    static DunmorButton* button(OstrelAlertView* alert, const QString& title)
    {
        for (DunmorButton* candidate : alert->actionButtons())
            if (candidate->accessibleName() == title || candidate->text() == title)
                return candidate;
        return nullptr;
    }
};

TEST_F(TableWindowTest, PublicTableJoinsBehindTheLoaderThenShowsItsPlayers)
{
    GameViewController* controller = open(publicTable);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->isLoaderShown());
    EXPECT_TRUE(DialogFactory::shared().isShowing());
    ASSERT_TRUE(server.waitForType(103));
    const QList<qint64> types = server.receivedTypes();
    EXPECT_LT(types.indexOf(104), types.indexOf(103)) << "the join before the details";
    EXPECT_FALSE(types.contains(160)) << "no mixed-game details for a hold'em table";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isLoaderShown(); }, 5000));
    EXPECT_FALSE(DialogFactory::shared().isShowing());
    MacGameContainerView* surface = controller->gameContainerView();
    QStringList names;
    for (int seat = 0; seat < 6; ++seat) {
        PokerPlayerCell* cell = surface->playerCell(seat);
        ASSERT_NE(cell, nullptr) << seat;
        names << (cell->isEmpty() ? QStringLiteral("-") : cell->content().name);
        EXPECT_TRUE(cell->isVisible()) << seat;
    }
    EXPECT_EQ(names, (QStringList{"Ada", "Bo", "-", "Cy", "Di", "Eve"}));
    EXPECT_EQ(surface->playerCell(2)->content().name, LocalizationKeys::takeASeat());
    EXPECT_TRUE(surface->playerCell(0)->content().detail.contains(QStringLiteral("2,500"))) << surface->playerCell(0)->content().detail.toStdString();
    EXPECT_TRUE(surface->playerCell(0)->accessibleName().startsWith(QStringLiteral("Ada")));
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
    QTest::qWait(50);
    EXPECT_TRUE(requestsOfType(104).isEmpty());
    EXPECT_FALSE(controller->isLoaderShown());
    OstrelAlertView* prompt = controller->passwordPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(controller->shownPasswordOnViewAppeared());
    ASSERT_EQ(prompt->textfields().size(), 1);
    PokerTextField* field = prompt->textfields().first();
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    // An empty password is refused and asked again after the error.
    button(prompt, LocalizationKeys::confirm())->click();
    ASSERT_FALSE(controller->alertManager().alerts().isEmpty());
    OstrelAlertView* error = controller->alertManager().alerts().constLast();
    EXPECT_EQ(error->descriptionText(), QStringLiteral("Must enter password to enter a private table"));
    ASSERT_FALSE(error->actionButtons().isEmpty());
    error->actionButtons().first()->click();
    ASSERT_NE(controller->passwordPrompt(), nullptr);
    EXPECT_TRUE(requestsOfType(104).isEmpty());

    // A quote in the password cannot add keys to the request.
    field = controller->passwordPrompt()->textfields().first();
    field->setText(QStringLiteral("se'cr\"et"));
    button(controller->passwordPrompt(), LocalizationKeys::confirm())->click();
    ASSERT_TRUE(server.waitForType(104));
    const QList<tessaly::testing::RequestTextParser::Result> requests = server.receivedRequests();
    const auto join = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.type() == 104; });
    ASSERT_NE(join, requests.end());
    ASSERT_TRUE(join->ok) << join->error.toStdString();
    EXPECT_EQ(join->fields.value("Str1").toString(), QStringLiteral("se'cr\"et"));
    EXPECT_EQ(join->fields.value("IdTable").toInteger(), privateTable);
    EXPECT_EQ(join->keys, (QStringList{"type", "IdTable", "Str1"}));
    EXPECT_TRUE(controller->isLoaderShown());
    EXPECT_TRUE(requestsOfType(103).isEmpty()) << "the details follow the server's answer";

    // A wrong password for another table is not this window's business.
    tessaly::postNotification(tessaly::NotificationNames::wrongTablePassword, QVariant::fromValue(qint64(1)));
    EXPECT_EQ(controller->passwordPrompt(), nullptr);
    tessaly::postNotification(tessaly::NotificationNames::wrongTablePassword, QVariant::fromValue(privateTable));
    EXPECT_NE(controller->passwordPrompt(), nullptr);
}

TEST_F(TableWindowTest, ClosingWhileSeatedAsksFirst)
{
    GameViewController* controller = open(publicTable);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->isLoaderShown(); }, 5000));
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
    EXPECT_FALSE(window->close());
    ASSERT_NE(controller->leaveQuestion(), nullptr);
    EXPECT_TRUE(requestsOfType(105).isEmpty());
    // "No" keeps the seat.
    button(controller->leaveQuestion(), LocalizationKeys::no())->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(requestsOfType(105).isEmpty());
    // "Yes" leaves and closes.
    EXPECT_FALSE(window->close());
    button(controller->leaveQuestion(), LocalizationKeys::yes())->click();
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
    EXPECT_TRUE(first->isLoaderShown());
    clock().advance(GameViewController::loaderTimeoutMs - 1);
    EXPECT_TRUE(first->isLoaderShown());
    clock().advance(1);
    EXPECT_FALSE(first->isLoaderShown());
    EXPECT_FALSE(DialogFactory::shared().isShowing());

    GameViewController* second = open(privateTable + 2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isLoaderShown());
    tessaly::Socket::shared().setStatus(tessaly::ConnectionStatus::disconnected);
    EXPECT_FALSE(second->isLoaderShown());
    EXPECT_FALSE(DialogFactory::shared().isShowing());

    // A controller whose table is gone shows nothing, sends nothing and
    // closes.
    server.clearReceived();
    auto orphan = std::make_unique<GameViewController>(4243);
    orphan->view()->show();
    clock().advance(GameViewController::closeDelayMs);
    const auto listeners = tessaly::ServerMessageHandler::shared().gameListeners();
    EXPECT_EQ(std::find(listeners.begin(), listeners.end(), orphan.get()), listeners.end());
    EXPECT_FALSE(orphan->isLoaderShown());
    QTest::qWait(20);
    EXPECT_TRUE(server.received().isEmpty());

    // A window asked for a table nobody registered is never made.
    delegate->windows().openPokerWindow(4242);
    for (GameViewController* other : delegate->windows().pokerControllers())
        EXPECT_NE(other->currentTableID(), 4242);
}

} // namespace
} // namespace varnel::testing
