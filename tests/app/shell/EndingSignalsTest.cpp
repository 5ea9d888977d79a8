// SIGTERM, SIGHUP and SIGINT, sent for real to the client, against the
// scripted server.
#include "app/game/GameViewController.h"
#include "app/shell/Launcher.h"
#include "app/shell/TerminationSignals.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/app/game/TableWindowFixture.h"

#include <csignal>

namespace varnel::testing {
namespace {

using EndingSignalsTest = TableWindowFixture;

TEST_F(EndingSignalsTest, RulingTheDesktopsSignalsLeaveTheSeatedTablesAndCloseTheConnectionBeforeTheEnd)
{
    // SIGINT: Ctrl+C in the terminal the client runs in.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        if (tessaly::Socket::shared().status() != tessaly::ConnectionStatus::loggedin) {
            tessaly::Socket::shared().connect();
            ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::checkedIn; }, 5000));
            tessaly::Socket::shared().loginWithCredentials(tessaly::Credentials{"demo", "pw"}, 1);
            ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() == tessaly::ConnectionStatus::loggedin; }, 5000));
        }
        const qint64 tableID = signal == SIGTERM ? 7 : (signal == SIGHUP ? 8 : 9);
        GameViewController* controller = open(tableID);
        ASSERT_NE(controller, nullptr);
        tessaly::TableManager::shared().activeTableWithId(tableID)->info = std::make_shared<tessaly::TableInfo>(
            tessaly::JsonReader(QJsonObject{{"Id", tableID}, {"Players", QJsonArray{player(userID, "me", 500)}}}));
        ASSERT_TRUE(controller->isUserSeated());
        sync();
        server.clearReceived();
        const qsizetype closedBefore = server.closeCodes().size();

        TerminationSignals endingSignals([this](int) { Launcher::endWithoutAsking(*delegate); });
        ASSERT_EQ(::raise(signal), 0);
        // The signal is read on the loop's next turn: the table is left,
        // the player logged out, and the close frame follows them out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.closeCodes().size() > closedBefore; }, 5000));
        EXPECT_EQ(server.closeCodes().last(), int(QWebSocketProtocol::CloseCodeNormal));
        const QList<qint64> types = server.receivedTypes();
        ASSERT_EQ(requestFields(105).size(), 1);
        EXPECT_EQ(number(requestFields(105).first().value("IdTable")), tableID);
        ASSERT_TRUE(types.contains(2));
        EXPECT_LT(types.indexOf(105), types.indexOf(2));
        clock().advance(GameViewController::closeDelayMs);
    }
}

} // namespace
} // namespace varnel::testing
