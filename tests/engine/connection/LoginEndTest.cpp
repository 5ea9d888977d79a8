// A login's state goes with the login. Ann, seated at Oak on her turn, with
// a bid the server has not answered, her lobby chat line, a late
// registration, a tournament start, an add-on offer, balances and the
// cashier's gateways, ends her login (by logging out, or by a login under
// another name answered on the next connection): every manager of the
// engine keeps nothing of hers, and work she left delayed does not run.
#include "DispatchFixture.h"
#include "RecordingGameListener.h"

#include "engine/account/UserManager.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/lobby/LobbyList.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/support/LoginLeftovers.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TurnTokens.h"

#include <QJsonArray>
#include <QTest>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

const char* scenario = R"({
  "steps": [
    {"expect": {"type": 3}, "repeat": true,
     "actions": [{"response": "Settings", "payload": {"EmailMustBeVerified": false}}]},
    {"expect": {"type": 1, "Str1": "ann"},
     "actions": [{"response": "MemberProfile", "payload": {"Id": 77, "Username": "ann", "Password": "pw", "Verified": true}},
                 {"response": "CurrenciesInfo", "payload": [{"Id": 1, "Multiplier": 100, "NbDecimalVisible": 2, "Symbol": "$"}]},
                 {"response": "GatewaysInfo", "payload": {"DepositResponse": {"DepositGateways": [
                    {"name": "Card", "logo": "", "displayName": [], "description": [], "fields": [], "currencyId": 1,
                     "trustLevel": 0, "onlyVerified": false, "showAmountField": true, "showSubmit": true}]}}},
                 {"serverMsg": [
                    {"MsgType": 1003, "IdPlayer": 77, "Value": 50000, "Value2": 1, "Values": [1]},
                    {"MsgType": 1001, "IdTable": 0, "Value": 9, "IdPlayer": 77, "Text": "ann was here",
                     "PlayerData": {"Id": 77, "Name": "ann"}},
                    {"MsgType": 1, "IdTournament": 301}]}]},
    {"expect": {"type": 1, "Str1": "bob"},
     "actions": [{"response": "MemberProfile", "payload": {"Id": 88, "Username": "bob", "Password": "pw", "Verified": true}}]},
    {"expect": {"type": 100},
     "actions": [{"response": "TableSummaries", "payload": [{"Id": 31, "Name": "Oak", "Blind": 5}]}]},
    {"expect": {"type": 101, "Value1": 31}, "actions": [{"response": "TableSummary", "payload": {"Id": 31, "Name": "Oak", "Blind": 5}}]},
    {"expect": {"type": 104, "IdTable": 31},
     "actions": [{"serverMsg": [{"MsgType": 0, "IdTable": 31,
                                 "Info": {"Id": 31, "HandNumber": 0, "Players": [{"Id": 0}, {"Id": 0}]}}]}]},
    {"expect": {"type": 10, "IdTable": 31, "Value2": 0},
     "actions": [{"serverMsg": [
        {"MsgType": 46, "IdTable": 31, "Value": 0, "PlayerData": {"Id": 77, "Name": "ann", "Money": 1000}},
        {"MsgType": 46, "IdTable": 31, "Value": 1, "PlayerData": {"Id": 99, "Name": "cy", "Money": 1000}}]}]},
    {"expect": {"type": 100},
     "actions": [{"response": "TournamentsSummaries", "payload": [{"Id": 301, "Name": "Evening", "Type": 4, "Currency": 1,
                                                                   "Status2": 3, "EntryFee": 2000}]}]}
  ]
})";

enum class Road { logout, anotherName };

class LoginEndTest : public DispatchFixture, public ::testing::WithParamInterface<Road> {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        ASSERT_NE(server.start(scenario), 0);
        Skin::shared().config().sockerURL = server.url().toString();
        ServerMessageHandler::shared().addGameListener(&window);
    }
    void TearDown() override
    {
        ServerMessageHandler::shared().removeGameListener(&window);
        DispatchFixture::TearDown();
        server.stop();
    }

    static bool loggedInAs(qint64 id)
    {
        return Socket::shared().status() == S::loggedin && UserManager::shared().currentUserId() == id;
    }

    // Ann's login with something in every kind of state a login keeps.
    void annPlaysAndWaits()
    {
        Socket& socket = Socket::shared();
        reportNetwork();
        ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::checkedIn; }, 5000));
        socket.loginWithCredentials(Credentials{"ann", "pw"}, 1);
        ASSERT_TRUE(QTest::qWaitFor([] { return loggedInAs(77); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([] { return !TableManager::shared().gameStartObjectForTournaments.isEmpty(); },
                                    5000));

        socket.getLobbyTables(std::nullopt, 0);
        ASSERT_TRUE(QTest::qWaitFor([] { return LobbyList::shared().size() == 1; }, 5000));
        socket.getTableSummary(31);
        ASSERT_TRUE(QTest::qWaitFor([] { return TableManager::shared().activeTableWithId(31) != nullptr; }, 5000));
        const auto table = TableManager::shared().activeTableWithId(31);
        socket.joinTable(31, std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->info != nullptr; }, 5000));
        socket.takeSeat(31, 0);
        // The seat's news reaches the windows a moment later: not yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->info->players.at(1).id == 99; }, 5000));
        window.calls.clear();

        server.sendServerMsg(QJsonDocument::fromJson(R"([
            {"MsgType": 3, "IdTable": 31, "Value": 500},
            {"MsgType": 61, "IdTable": 31, "IdTournament": 301},
            {"MsgType": 21, "IdTable": 31, "IdPlayer": 77, "Value": 10, "Values": [995, 5, 0, 15, 10]}])")
                                 .array());
        ASSERT_TRUE(QTest::qWaitFor([] { return TableManager::shared().myTurnTableIds.contains(31); }, 5000));
        // Written, and not answered yet.
        ASSERT_EQ(TableManager::shared().betOnTableID(tokenAt(31), 10), TableManager::BidOutcome::sent);

        socket.getTournaments(std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([] { return LobbyList::shared().find(301) != nullptr; }, 5000));
        socket.toggleRegistrationForTournamentID(301, 1);
    }

    // Ann's login ends by the road, and bob's login is answered.
    void endAnnsLoginBy(Road road)
    {
        Socket& socket = Socket::shared();
        if (road == Road::logout) {
            socket.logout();
            UserManager::shared().logout();
            leftAtTheEnd = loginLeftovers(engine());
            socket.loginWithCredentials(Credentials{"bob", "pw"}, 1);
        } else {
            // Bob logs in while the link is down; the next connection's
            // login is his, answered while ann is still the known user.
            server.abortClients();
            ASSERT_TRUE(QTest::qWaitFor([] { return Socket::shared().status() == S::disconnected; }, 5000));
            socket.loginWithCredentials(Credentials{"bob", "pw"}, 1);
            clock().advance(Socket::reconnectDelayMs);
            // Ann's delayed work fell due on the way, while she was the user.
            window.calls.clear();
            NotificationCenter::shared().addObserver(NotificationNames::loggedIn, [this](const Notification&) {
                if (leftAtTheEnd.isEmpty())
                    leftAtTheEnd = loginLeftovers(engine());
            });
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return loggedInAs(88); }, 5000));
    }

    ScriptedServer server;
    RecordingGameListener window;
    QStringList leftAtTheEnd;
};

TEST_P(LoginEndTest, NothingOfTheLastLoginReachesTheNext)
{
    ASSERT_NO_FATAL_FAILURE(annPlaysAndWaits());
    const QStringList before = loginLeftovers(engine());
    for (const char* line : {"tessaly::UserManager: user 77", "tessaly::UserManager: available balances",
                             "tessaly::UserManager: payment gateways", "tessaly::TableManager: open table 31",
                             "tessaly::TableManager: turn at 31", "tessaly::TableManager: registration 301",
                             "tessaly::TableManager: tournament start 301", "tessaly::TableManager: lobby chat",
                             "tessaly::AddonRebuyManager: add-on offer at 31", "tessaly::LobbyList: 1 lobby entries",
                             "tessaly::Socket: unanswered action at 31"})
        EXPECT_TRUE(before.contains(QString::fromLatin1(line))) << line << " among " << before.join(u'\n').toStdString();

    ASSERT_NO_FATAL_FAILURE(endAnnsLoginBy(GetParam()));

    // At the end of her login, and while bob's begins, nothing is hers (bob
    // being the user the engine knows is all there is).
    const QStringList bobs{QStringLiteral("tessaly::UserManager: user 88")};
    if (GetParam() == Road::logout)
        EXPECT_EQ(leftAtTheEnd, QStringList()) << leftAtTheEnd.join(u'\n').toStdString();
    else
        EXPECT_EQ(leftAtTheEnd, bobs) << leftAtTheEnd.join(u'\n').toStdString();
    EXPECT_EQ(loginLeftovers(engine()), bobs) << loginLeftovers(engine()).join(u'\n').toStdString();
    EXPECT_TRUE(TableManager::shared().lobbyMessages.isEmpty());
    EXPECT_EQ(UserManager::shared().availableHundredths().value(1), 0);

    // What ann's seat left delayed for the windows does not run in bob's.
    clock().advance(ServerMessageHandler::seatTakenDelayMs);
    EXPECT_EQ(window.calls.filter(QStringLiteral("playerDataReceived")), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Roads, LoginEndTest, ::testing::Values(Road::logout, Road::anotherName),
                         [](const ::testing::TestParamInfo<Road>& road) {
                             return road.param == Road::logout ? "Logout" : "LoginUnderAnotherName";
                         });

} // namespace
} // namespace tessaly::testing
