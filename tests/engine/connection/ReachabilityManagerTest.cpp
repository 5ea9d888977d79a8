/*
 * Feeds network reports to the shared ReachabilityManager and checks when it passes them on, with
 * the clock moved by hand and fake web socket clients in place of real ones. A report changes
 * isNetworkAvailable at once, but listeners, the networkChange post and the Socket's status wait
 * until the reports have settled.
 */
#include "ConnectionFixture.h"

#include "engine/foundation/Skin.h"

namespace tessaly::testing {
namespace {

// Keeps each settled kind in order, so a test can tell one notice from several.
class CountingListener final : public NetworkStatusListener {
public:
    void networkStatusDidChange(NetworkConnection status) override { seen.push_back(status); }
    std::vector<NetworkConnection> seen;
};

class ReachabilityManagerTest : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        factory = &useFakeClients();
        manager().addListener(&listener);
    }
    void TearDown() override
    {
        // The manager is shared and outlives the test, while the listener is a member of it and
        // must be taken off first.
        manager().removeListener(&listener);
        ConnectionFixture::TearDown();
    }
    ReachabilityManager& manager() { return ReachabilityManager::shared(); }

    FakeWebSocketClientFactory* factory = nullptr;
    CountingListener listener;
};

TEST_F(ReachabilityManagerTest, BurstSettlesOnceAfterTheLastReport)
{
    EXPECT_FALSE(manager().isNetworkAvailable());
    manager().reachabilityChanged(NetworkConnection::wifi);
    EXPECT_TRUE(manager().isNetworkAvailable());    // at the report itself
    clock().advance(200);
    manager().reachabilityChanged(NetworkConnection::wifi);
    // The second report starts the wait again: 549 ms after the first report, but 349 after the
    // last, nothing is told; the next millisecond completes 350.
    clock().advance(349);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_TRUE(posts.isEmpty());
    clock().advance(1);
    EXPECT_EQ(listener.seen, std::vector<NetworkConnection>{NetworkConnection::wifi});
    EXPECT_EQ(posts.count(QStringLiteral("networkChange")), 1);
}

TEST_F(ReachabilityManagerTest, SettledKindSetsTheConnectionState)
{
    StatusRecorder recorder;
    Socket::shared().addConnectionListener(&recorder);
    reportNetwork(NetworkConnection::unavailable);
    EXPECT_EQ(Socket::shared().status(), ConnectionStatus::noInternet);
    EXPECT_EQ(factory->created, 0);

    reportNetwork(NetworkConnection::none);    // cannot tell: counts as there
    EXPECT_TRUE(manager().isNetworkAvailable());
    // The status leaves noInternet for none before it moves on to connecting.
    EXPECT_EQ(recorder.seen.at(1), ConnectionStatus::none);
    EXPECT_EQ(Socket::shared().status(), ConnectionStatus::connecting);

    factory->connectNow();
    Socket::shared().setStatus(ConnectionStatus::connected);
    recorder.seen.clear();
    // A change of kind on a working connection leaves it alone: no status is reported and no
    // second client is made.
    reportNetwork(NetworkConnection::cellular);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(factory->created, 1);
    Socket::shared().removeConnectionListener(&recorder);
}

TEST_F(ReachabilityManagerTest, MonitoringReportsAReachableNetworkHere)
{
    // With or without a system backend, this machine has its loopback.
    manager().startMonitoring();
    clock().advance(ReachabilityManager::settleDelayMs);
    EXPECT_TRUE(manager().isNetworkAvailable());
    EXPECT_EQ(listener.seen.size(), 1u);
}

} // namespace
} // namespace tessaly::testing
