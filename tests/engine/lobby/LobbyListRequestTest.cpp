// The lobby list request as the real connection writes it, against the
// scripted server on 127.0.0.1.
#include "LobbyJson.h"

#include "engine/connection/ReachabilityManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/PokerFilters.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScriptedServer.h"

#include <QTest>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class LobbyListRequestTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The server has to be listening before its address can go into the skin, and the socket
        // is created only after that. A result of 0 means it did not start, which ends the set-up.
        ASSERT_NE(server.start("{}"), 0);
        Skin::shared().config().sockerURL = server.url().toString();
        Skin::shared().updateCurrencies({testCurrency(1, "USD"), testCurrency(2, "EUR"), Currency::tournamentCurrency()});
        Socket::shared();
        ReachabilityManager::shared().reachabilityChanged(NetworkConnection::wifi);
        // A reachability change takes effect only after the settle delay, so the test clock is
        // moved past it instead of waiting.
        clock().advance(ReachabilityManager::settleDelayMs);
        ASSERT_TRUE(server.waitForReceived(1)); // the check-in
        Socket::shared().setLoggedInCurrentSession(true);
    }
    void TearDown() override
    {
        // The engine is taken down while the server is still running, the reverse of the set-up
        // order.
        EngineFixture::TearDown();
        server.stop();
    }

    QString lastRequest() const { return server.received().last(); }

    ScriptedServer server;
};

TEST_F(LobbyListRequestTest, FilterBlockOfTheLobbyList)
{
    PokerFilters& filters = PokerFilters::shared();
    filters.pushFilter("Stakes", "LABEL.ANY");
    // The counts run from the start of the connection: 1 is the check-in, so the first filter
    // makes 2 and the two pushed next make 4.
    ASSERT_TRUE(server.waitForReceived(2));
    EXPECT_EQ(lastRequest(), "{type : 100, Currency: '1', Filters:  {TableType: 1} }");

    filters.pushFilter("Stakes", "LABEL.LOW");
    filters.pushFilter("Privacy", "LABEL.PRIVATE");
    ASSERT_TRUE(server.waitForReceived(4));
    EXPECT_EQ(lastRequest(), "{type : 100, Currency: '1', Filters:  {ShowPrivate: true, Stakes: [2], TableType: 1} }");

    filters.setSelectedGameModel(LobbyGameModel::tournament);
    filters.pushFilter("Currency", "2");
    ASSERT_TRUE(server.waitForReceived(5));
    // The tournament request carries neither the privacy nor the stakes filter chosen for ring
    // games, and its table type changes from 1 to 4.
    EXPECT_EQ(lastRequest(), "{type : 100, Currency: '2', Filters:  {TableType: 4} }");
}

} // namespace
