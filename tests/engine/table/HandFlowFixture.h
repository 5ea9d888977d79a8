/*
 * Sets up the engine state for the table tests and builds the server messages they feed to
 * TableManager. HandFlowFixture works without a connection: a test opens a table, hands messages
 * to the manager, then reads the table, the recorded posts or the alerts. ConnectedHandFlowFixture
 * adds a real socket to a local scripted server, so a test can compare the exact bid texts that go
 * out. Time comes from the fixture's clock, which a test moves by hand, but traffic with the
 * server takes real time and has to be waited for.
 */
#pragma once

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/connection/ReachabilityManager.h"
#include "engine/connection/ServerMsg.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/AlertPresenter.h"
#include "engine/foundation/Currency.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Keychain.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/support/AllSent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryKeychain.h"
#include "tests/support/RecordingAlertPresenter.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TextPrinting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

#include <memory>

namespace tessaly::testing {

// An engine with one currency (id 2: cents, two decimals, "$"), the user 7
// logged in, a recording alert presenter, and a record of the bus posts the
// hand flow makes.
class HandFlowFixture : public EngineFixture {
protected:
    // SetUp logs this id in, so a seat or message carrying it is the user's own. Seats of other
    // players need a different id.
    static constexpr qint64 me = 7;
    static constexpr qint64 tableId = 5;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine().provide<Keychain>(std::make_unique<MemoryKeychain>());
        auto presenter = std::make_unique<RecordingAlertPresenter>();
        // The plain pointer is taken before the move, because the engine owns the presenter
        // afterwards. It must not be deleted here or used once the engine has let the presenter
        // go.
        alerts = presenter.get();
        engine().provide<AlertPresenter>(std::move(presenter));
        Currency dollars;
        dollars.id = 2;
        dollars.code = QStringLiteral("USD");
        dollars.symbol = QStringLiteral("$");
        // Amounts are in cents: a Blind of 50 is $0.50.
        dollars.multiplier = 100;
        dollars.decimalsVisible = 2;
        Skin::shared().config().currencies = {dollars};
        UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{"Id", me}, {"UserName", "me"}})));
        // Only posts with these names are recorded. For any other name postCount() gives 0 even if
        // it was posted, so a new check may need its name added here.
        for (auto name : {NotificationNames::activeTablesChanged, NotificationNames::currentTableChange,
                          NotificationNames::betValueChange, NotificationNames::handleJumpToTable,
                          NotificationNames::tickSecond, NotificationNames::updateDealer,
                          NotificationNames::reloadActiveTable, NotificationNames::leaveTournamentInfoAndOpenTable,
                          NotificationNames::goToTournamentTable}) {
            NotificationCenter::shared().addObserver(name, [this](const Notification& n) {
                // Both lists grow together, so objects[i] belongs to posts[i]. A test that clears
                // one should clear the other if it goes on to pair them.
                posts << n.name;
                objects << n.object;
            });
        }
    }

    // A lobby entry of the given kind: small blind 50 in dollars, buy-in 20
    // to 100 big blinds.
    static std::shared_ptr<LobbyTable> entry(qint64 id, QJsonObject extra = {})
    {
        QJsonObject json{{"Id", id},          {"Blind", 50},        {"Currency", 2}, {"Limit", 1},
                         {"TakeSeatMin", 20}, {"TakeSeatMax", 100}, {"Name", "Test"}};
        // Extras go in last and replace defaults of the same key, so a test passes only what
        // differs.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            json.insert(it.key(), it.value());
        return std::make_shared<LobbyTable>(JsonReader(json));
    }

    // Registers the table with the manager, so messages with this IdTable reach it. The returned
    // pointer is the same object the manager changes, which lets tests read results from it
    // directly.
    std::shared_ptr<ActiveTableModel> openTable(qint64 id = tableId, QJsonObject extra = {})
    {
        auto table = std::make_shared<ActiveTableModel>(entry(id, extra));
        table->tableID = id;
        TableManager::shared().addActiveTable(table);
        return table;
    }

    static QJsonObject seat(qint64 id, const char* name, qint64 money)
    {
        return QJsonObject{{"Id", id}, {"Name", name}, {"Money", money}, {"Status", 1}};
    }

    // Only builds the state; the caller passes it to handleInfo or assigns it to a table. The hand
    // number is 1233 unless extra holds another, such as the 40 that the pre-action tests expect
    // in their bid texts.
    static std::shared_ptr<TableInfo> snapshot(qint64 id, const QJsonArray& players, QJsonObject extra = {})
    {
        QJsonObject json{{"Id", id}, {"HandNumber", 1233}, {"Players", players}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            json.insert(it.key(), it.value());
        return std::make_shared<TableInfo>(JsonReader(json));
    }

    static ServerMsg msg(const QJsonObject& json) { return ServerMsg(JsonReader(json)); }

    // The kind goes out as MsgType, value as Value and stack as Value2. The table comes last so
    // that most callers can leave it at tableId.
    static ServerMsg bid(int kind, qint64 player, qint64 value, qint64 stack, qint64 table = tableId)
    {
        return msg({{"MsgType", kind}, {"IdTable", table}, {"IdPlayer", player}, {"Value", value}, {"Value2", stack}});
    }

    // A turn: minimumBet, minimumRaise, maximumRaise; Values: balance,
    // already bet, moved to pot, pot, highest bet, seconds to act.
    static std::unique_ptr<PlayerTurnChange> turn(qint64 player, qint64 minimumBet, qint64 minimumRaise,
                                                  qint64 maximumRaise, qint64 balance, qint64 alreadyBet,
                                                  qint64 pot, qint64 highestBet, qint64 table = tableId,
                                                  QJsonArray tail = {})
    {
        // The order matters, since the entries have no keys. Moved to pot is fixed at 0 and the
        // time to act at 15 seconds, so after 3 seconds on the clock less than 13 is left. Entries
        // of tail follow from index 6.
        QJsonArray values{balance, alreadyBet, 0, pot, highestBet, 15};
        for (const auto& v : tail)
            values.append(v);
        return std::make_unique<PlayerTurnChange>(JsonReader(QJsonObject{{"IdTable", table},
                                                                          {"IdPlayer", player},
                                                                          {"Value", minimumBet},
                                                                          {"Value2", minimumRaise},
                                                                          {"Value3", maximumRaise},
                                                                          {"Values", values}}));
    }

    static QJsonObject card(int number, int suit) { return QJsonObject{{"Number", number}, {"Suit", suit}}; }

    // Lets the posts folded into one per event-loop turn go out.
    void flush() { clock().advance(0); }

    // Posts that are folded together are missing from the count until flush() has run.
    int postCount(NotificationNames name) const { return int(posts.count(rawValue(name))); }

    RecordingAlertPresenter* alerts = nullptr;
    QStringList posts;
    QVariantList objects;
};

// The same with the real connection to a scripted server on 127.0.0.1,
// checked in and logged in, so every bid reaches the server as text.
class ConnectedHandFlowFixture : public HandFlowFixture {
protected:
    // The order matters: the server must be started before its URL is read, and the URL stored
    // before the network is reported up, which sets off the connection. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override
    {
        HandFlowFixture::SetUp();
        ASSERT_NE(server.start("{}"), 0);
        Skin::shared().config().sockerURL = server.url().toString();
        Socket& socket = Socket::shared();
        ReachabilityManager::shared().reachabilityChanged(NetworkConnection::wifi);
        // The settle delay runs on the hand-moved clock, so it is stepped over. The connection
        // itself is real, hence the wait of up to 5 real seconds below.
        clock().advance(ReachabilityManager::settleDelayMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.status() >= ConnectionStatus::connected; }, 5000));
        ASSERT_TRUE(server.waitForReceived(1)); // the check-in
        socket.setLoggedInCurrentSession(true);
        // Drops the check-in, so received() starts empty. Otherwise bids(1) would be satisfied by
        // the check-in before any bid arrived.
        server.clearReceived();
    }
    void TearDown() override
    {
        // The base is torn down first, while the server is still running.
        HandFlowFixture::TearDown();
        server.stop();
    }

    // The text is compared character by character, so spaces and quotes count. A fold has the
    // amount -1 and a check 0: bidText(5, -1, 40) gives {type : 13, IdTable : '5', Value2 : '-1',
    // HandNumber : '40'}.
    static QString bidText(qint64 table, qint64 amount, qint64 hand)
    {
        return QStringLiteral("{type : 13, IdTable : '%1', Value2 : '%2', HandNumber : '%3'}")
            .arg(table)
            .arg(amount)
            .arg(hand);
    }

    // The bid texts the server has received so far (waits for count of them).
    QStringList bids(int count)
    {
        // A timeout is not reported here: after 3 seconds the texts that did arrive are returned,
        // and the caller's comparison fails. The count runs from the last clearReceived(), so a
        // second bid is awaited with bids(2).
        server.waitForReceived(count, 3000);
        return server.received();
    }

    // Everything sent so far, arrived: a request that should not go out is
    // not among them.
    QStringList bidsAfterQuietPeriod()
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If it
        // fails, an empty list proves nothing, as a text may still be on its way.
        EXPECT_TRUE(allSentArrived(server));
        return server.received();
    }

    ScriptedServer server;
};

} // namespace tessaly::testing
