/*
 * Checks how a player's turn is read from server JSON, how its countdown ticks, warns and stops,
 * and which waiting table the client jumps to. TurnsTest replaces the engine's audio with
 * CountingAudio, so a time warning shows up as a path in the fixture's list, and countdowns move
 * when a test advances the fixture's clock. The expected report counts rest on a tick of 150 ms.
 * JumpTest builds on that fixture and collects the table ids the jump handler posts.
 */
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/AudioOutput.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/table/JumpToTableHandler.h"
#include "tests/engine/table/TableFixture.h"

namespace tessaly::testing {
namespace {

// Counts the sounds the engine opens.
class CountingAudio : public AudioOutput {
public:
    explicit CountingAudio(QStringList& opened) : opened_(opened) {}
    std::unique_ptr<Playback> open(const QString& path) override
    {
        opened_.append(path);
        return nullptr;
    }

private:
    // A reference to the fixture's list, because the engine takes ownership of this object and the
    // tests still have to read the paths.
    QStringList& opened_;
};

class TurnsTest : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // Comes after the base SetUp, which prepares the engine that receives the replacement.
        engine().provide<AudioOutput>(std::make_unique<CountingAudio>(sounds));
    }

    static std::unique_ptr<PlayerTurnChange> turn(const char* text)
    {
        return std::make_unique<PlayerTurnChange>(json(text));
    }

    QStringList sounds;
};

TEST_F(TurnsTest, ReadsTheTurnLeniently)
{
    // Without Values the amounts fall back to 0, and the time to play to the built-in fallback, as
    // no server setting has been stored yet.
    const auto bare = turn(R"({"IdTable": 4, "IdPlayer": 7, "Value": -1})");
    EXPECT_EQ(bare->playerBalance, 0);
    EXPECT_EQ(bare->potValue, 0);
    EXPECT_FALSE(bare->isBringIn);
    EXPECT_EQ(bare->timeToPlay, PlayerTurnChange::fallbackTurnSeconds);
    EXPECT_TRUE(bare->isAllinOrFold());
    EXPECT_EQ(bare->getPreActionStatus(), PreAction::none);

    // From here on the stored 12 seconds take the place of the built-in fallback, so the order of
    // these checks matters.
    UserManager::shared().setting = Setting(JsonReader(QJsonObject{{QStringLiteral("TimeToPlayNormal"), 12}}));
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so a balance read through
    // a float would fail here. The seventh value is 2, and a bring-in needs exactly 1.
    const auto sent = turn(R"({"Values": [16777217, 50, 0, 7, 200, 20, 2, 9]})");
    EXPECT_EQ(sent->playerBalance, 16777217);
    EXPECT_EQ(sent->timeToPlay, 20.0);
    EXPECT_EQ(sent->timeLeft, 12.0);
    EXPECT_FALSE(sent->isBringIn);
    EXPECT_EQ(sent->studRaiseValue, 9);
    // The time does pass through a float, so 0.1 comes back as the nearest float and not as the
    // double 0.1.
    EXPECT_EQ(turn(R"({"Values": [0, 0, 0, 0, 0, 0.1]})")->timeToPlay, double(0.1f));
    EXPECT_TRUE(turn(R"({"Values": [0, 0, 0, 0, 0, 0, 1]})")->isBringIn);
    EXPECT_EQ(turn(R"({})")->timeToPlay, 12.0);

    // Pot 7: half is 3, three quarters 5.
    const auto pot = turn(R"({"Value2": 3, "Values": [4, 0, 0, 7]})");
    EXPECT_FALSE(pot->isHigherThanOneHalf());
    EXPECT_TRUE(pot->isHigherThanThreeFourth());
    EXPECT_TRUE(turn(R"({"Value": 30, "Values": [100, 30]})")->isCheck());
    // The largest 64-bit balance plus 5 would overflow, so the sum stays at the maximum.
    EXPECT_EQ(turn(R"({"Values": [9223372036854775807, 5]})")->allInValue(), std::numeric_limits<qint64>::max());

    // The fifth value is 200 and 50 is already in, which leaves 150 to call: "1.50" in a currency
    // of 100 parts, "150" in tournament chips.
    const auto call = turn(R"({"Values": [0, 0, 0, 0, 200]})");
    EXPECT_EQ(call->getCallValueString(makeCurrency(1, 100, 2), 50), "1.50");
    EXPECT_EQ(call->getCallValueString(Currency::tournamentCurrency(), 50), "150");
}

TEST_F(TurnsTest, CountdownWarnsOnceAndStopsItself)
{
    login(7);
    const auto mine = turn(R"({"IdTable": 12, "IdPlayer": 7, "Values": [0, 0, 0, 0, 0, 15]})");
    int reports = 0;
    mine->onTimeChange = [&] { ++reports; };
    mine->runTimer();
    EXPECT_FALSE(mine->timeBank);
    EXPECT_EQ(mine->timeLeft, 15.0);
    // Sixty ticks of 0.15 s take 9 s from 15. The strict comparison with 6.0 below holds because
    // the repeated subtraction ends a rounding error under it.
    clock().advance(150 * 60);
    EXPECT_EQ(sounds.size(), 1);
    EXPECT_TRUE(mine->countdown.playedTimeRunningOut);
    EXPECT_LT(mine->timeLeft, 6.0);
    clock().advance(150 * 39);
    EXPECT_TRUE(mine->isTimerRunning());
    EXPECT_EQ(reports, 99);
    clock().advance(150);
    EXPECT_FALSE(mine->isTimerRunning());
    EXPECT_EQ(mine->timeLeft, 0.0);
    // The hundredth tick reports twice, once for the tick and once for the end, so 99 becomes 101.
    EXPECT_EQ(reports, 101);
    clock().advance(10000);
    EXPECT_EQ(reports, 101);
    EXPECT_EQ(sounds.size(), 1);

    // An explicit duration marks the countdown as time bank and replaces the turn's own 15
    // seconds.
    mine->runTimer(30);
    EXPECT_TRUE(mine->timeBank);
    EXPECT_EQ(mine->timeLeft, 30.0);
}

TEST_F(TurnsTest, NoWarningForOthersOrTheReplayTable)
{
    login(7);
    const auto other = turn(R"({"IdTable": 12, "IdPlayer": 8, "Values": [0, 0, 0, 0, 0, 7]})");
    const auto replay = turn(R"({"IdTable": -11, "IdPlayer": 7, "Values": [0, 0, 0, 0, 0, 7]})");
    other->runTimer();
    replay->runTimer();
    // Well past both 7-second turns, so a warning would have been due on either table.
    clock().advance(20000);
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(TurnsTest, ReplacedOrDroppedTurnStopsItsCountdown)
{
    const auto table = openTable(3, "{}");
    table->playerTurn = turn(R"({"IdTable": 3, "Values": [0, 0, 0, 0, 0, 15]})");
    int reports = 0;
    table->playerTurn->onTimeChange = [&] { ++reports; };
    table->playerTurn->runTimer();
    clock().advance(300);
    EXPECT_EQ(reports, 2);
    // Assigning the new turn destroys the old one, which has to take its timer along: the count
    // stays at the 2 ticks of the first 300 ms.
    table->playerTurn = turn(R"({"IdTable": 3})");
    clock().advance(3000);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(clock().pendingCount(), 0);
    table->playerTurn->runTimer();
    table->playerTurn.reset();
    EXPECT_EQ(clock().pendingCount(), 0);

    // A listener that drops the turn when it runs out is safe.
    table->playerTurn = turn(R"({"IdTable": 3, "Values": [0, 0, 0, 0, 0, 0.1]})");
    // The turn lasts 0.1 s, less than one tick, so the first tick ends it and the listener
    // destroys the turn while that turn is still calling it.
    table->playerTurn->onTimeChange = [&] { table->playerTurn.reset(); };
    table->playerTurn->runTimer();
    clock().advance(150);
    EXPECT_FALSE(table->playerTurn);
}

TEST_F(TurnsTest, CardReturnTurnCountsItsOwnTime)
{
    login(7);
    ServerMsg msg(json(R"({"IdTable": 12, "IdPlayer": 7, "Value": 88, "Values": [25.0]})"));
    PlayerTurnCardsReturnChange draw(msg);
    EXPECT_EQ(draw.handNumber, 88);
    EXPECT_EQ(draw.timeToPlay, 25.0);
    draw.runTimer();
    // Ten ticks take 1.5 s from 25. This type counts down timeToPlay itself, not a separate
    // timeLeft.
    clock().advance(1500);
    EXPECT_NEAR(draw.timeToPlay, 23.5, 1e-9);
    // Restarted at 6 s, the first tick brings it to 5.85 s and sets off the warning.
    draw.runTimer(6.0);
    clock().advance(150);
    EXPECT_EQ(sounds.size(), 1);
    int reports = 0;
    draw.onTimeChange = [&] { ++reports; };
    // Stops the running countdown without a last report, so both the time and the report count
    // stand still afterwards.
    draw.deinitSelf();
    const double left = draw.timeToPlay;
    clock().advance(1500);
    EXPECT_EQ(draw.timeToPlay, left);
    EXPECT_EQ(reports, 0);

    // Without Values the time is 0, and the first tick ends the countdown.
    PlayerTurnCardsReturnChange empty(ServerMsg(json(R"({"IdTable": 12, "IdPlayer": 7})")));
    EXPECT_EQ(empty.timeToPlay, 0);
    empty.runTimer();
    clock().advance(150);
    EXPECT_FALSE(empty.isTimerRunning());
}

class JumpTest : public TurnsTest {
protected:
    void SetUp() override
    {
        TurnsTest::SetUp();
        NotificationCenter::shared().addObserver(NotificationNames::handleJumpToTable,
                                                 [this](const Notification& n) { jumps.append(n.object.toLongLong()); });
        Settings::shared().setValue(SettingsKeys::jumpToTable, true);
    }

    // Opens a table and lists it as waiting for the player. Without a timeLeft the table gets no
    // turn at all, which the handler has to rank as well.
    void waiting(qint64 id, std::optional<double> timeLeft)
    {
        const auto table = openTable(id, "{}");
        if (timeLeft) {
            table->playerTurn = turn("{}");
            table->playerTurn->timeLeft = *timeLeft;
        }
        TableManager::shared().myTurnTableIds.append(id);
    }

    QList<qint64> jumps;
};

TEST_F(JumpTest, JumpsToTheMostUrgentTable)
{
    waiting(40, 12.0);
    waiting(12, 4.5);
    JumpToTableHandler::shared().handleTurn();
    EXPECT_EQ(jumps, QList<qint64>{12});

    jumps.clear();
    waiting(50, 4.5);
    // A table with no turn ranks ahead of the 4.5 seconds left at tables 12 and 50.
    waiting(51, std::nullopt);
    JumpToTableHandler::shared().handleTurn();
    EXPECT_EQ(jumps, QList<qint64>{51});
}

TEST_F(JumpTest, TiesGoToTheEarlierTable)
{
    waiting(7, 3.0);
    waiting(5, 3.0);
    // Table 7 was opened first but is listed second, so the expected 7 shows that the list's order
    // does not break the tie. No table 99 is open, and it is passed over.
    TableManager::shared().myTurnTableIds = {5, 7, 99};
    JumpToTableHandler::shared().handleTurn();
    EXPECT_EQ(jumps, QList<qint64>{7});
}

TEST_F(JumpTest, NothingWithoutWaitingTablesOrTheSetting)
{
    JumpToTableHandler::shared().handleTurn();
    TableManager::shared().myTurnTableIds = {99};
    JumpToTableHandler::shared().handleTurn();
    EXPECT_TRUE(jumps.isEmpty());
    // Asked for directly, the jump is posted even though the test opened no table 99.
    JumpToTableHandler::shared().jumpToTable(99);
    EXPECT_EQ(jumps, QList<qint64>{99});

    // With the setting off neither call posts anything, although table 3 is open and waiting, so
    // the list keeps its single 99.
    Settings::shared().setValue(SettingsKeys::jumpToTable, false);
    waiting(3, 1.0);
    JumpToTableHandler::shared().handleTurn();
    JumpToTableHandler::shared().jumpToTable(3);
    EXPECT_EQ(jumps, QList<qint64>{99});
}

} // namespace
} // namespace tessaly::testing
