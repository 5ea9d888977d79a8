#pragma once

#include "engine/connection/ConnectionStatusDelegate.h"
#include "engine/connection/ReachabilityManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "FakeWebSocketClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/MemoryKeychain.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TextPrinting.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace tessaly::testing {

// Remembers every state the connection reports, in order.
class StatusRecorder final : public ConnectionStatusDelegate {
public:
    void connectionStatusDidChange(ConnectionStatus status) override { seen.push_back(status); }
    std::vector<ConnectionStatus> seen;
};

// A fresh engine with its own settings file and keychain, a record of the
// log lines and bus posts, and the network reported as there.
class ConnectionFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(settingsDir_.isValid());
        engine().provide<Keychain>(std::make_unique<MemoryKeychain>());
        engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath(QStringLiteral("settings.json"))));
        NotificationCenter::shared().addObserver(Logger::notificationName, [this](const Notification& n) {
            logLines << n.userInfo.value(Logger::lineKey).toString();
        });
        // Made first, as at start-up, so it hears the network monitor.
        Socket::shared();
        for (auto name : {NotificationNames::socketConnecting, NotificationNames::socketConnected,
                          NotificationNames::socketDisconnected, NotificationNames::networkChange,
                          NotificationNames::reconnectFailed}) {
            NotificationCenter::shared().addObserver(name, [this](const Notification& n) { posts << n.name; });
        }
    }

    // Connections go through hand-played clients instead of the network.
    FakeWebSocketClientFactory& useFakeClients()
    {
        Skin::shared().config().sockerURL = QStringLiteral("ws://127.0.0.1:9/poker");
        return FakeWebSocketClientFactory::install(engine());
    }

    // Reports a network and lets the report settle; the connection opens.
    void reportNetwork(NetworkConnection kind = NetworkConnection::wifi)
    {
        ReachabilityManager::shared().reachabilityChanged(kind);
        clock().advance(ReachabilityManager::settleDelayMs);
    }

    // The scripted server plays the scenario and the skin points at it; the
    // waits between attempts are the longest, so a test knows when each comes.
    void useScriptedServer(ScriptedServer& server, const char* scenario)
    {
        engine().provide<RandomSource>(std::make_unique<FixedRandom>(1.0));
        ASSERT_NE(server.start(scenario), 0);
        Skin::shared().config().sockerURL = server.url().toString();
    }
    // The network reported: the connection opens, and its check-in is sent
    // and answered.
    void connectAndCheckIn(ScriptedServer& server)
    {
        reportNetwork();
        ASSERT_TRUE(server.waitForReceived(1));
        ASSERT_TRUE(waitForStatus(ConnectionStatus::checkedIn));
    }
    static bool waitForStatus(ConnectionStatus status, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([status] { return Socket::shared().status() == status; }, timeoutMs);
    }

    bool logged(const QString& fragment) const
    {
        return std::any_of(logLines.cbegin(), logLines.cend(), [&](const QString& l) { return l.contains(fragment); });
    }
    int loggedCount(const QString& fragment) const
    {
        return int(std::count_if(logLines.cbegin(), logLines.cend(), [&](const QString& l) { return l.contains(fragment); }));
    }

    QTemporaryDir settingsDir_;
    QStringList logLines;
    QStringList posts;
};

} // namespace tessaly::testing
