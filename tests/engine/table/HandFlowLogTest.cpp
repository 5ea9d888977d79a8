#include "engine/table/TableConsole.h"
#include "tests/engine/table/HandFlowFixture.h"
#include "tests/support/LogRecorder.h"

#include <QLoggingCategory>

namespace tessaly::testing {
namespace {

class HandFlowLogTest : public HandFlowFixture {
protected:
    void TearDown() override
    {
        QLoggingCategory::setFilterRules(QString());
        HandFlowFixture::TearDown();
    }

    static void handFlowCategory(bool on)
    {
        QLoggingCategory::setFilterRules(on ? QStringLiteral("tessaly.table.debug=true") : QString());
    }

    // A hand start and a seat the table does not have, at an open table.
    void playHandStartAndStraySeat(qint64 handNumber)
    {
        TableManager& tables = TableManager::shared();
        tables.handleHandStart(msg({{"MsgType", 3}, {"IdTable", tableId}, {"Value", handNumber}, {"Values", QJsonArray{0, 2}}}));
        tables.handlePlayerSatDown(
            JsonReader(QJsonObject{{"IdTable", tableId}, {"Value", 9}, {"PlayerData", seat(10, "Dee", 5000)}}));
    }
};

// The hand flow's lines come with every table event: they are made only
// while their category is on, even though the crash reporter keeps every
// line of the log. What the log says of a server's stray input stays.
TEST_F(HandFlowLogTest, RulingTheHandFlowsLinesAreMadeOnlyWhileTheirCategoryIsOn)
{
    auto table = openTable();
    TableManager::shared().handleInfo(snapshot(tableId, QJsonArray{seat(me, "Me", 10000), seat(8, "Bob", 10000)}));
    ASSERT_TRUE(table->info);
    int made = 0;
    const auto line = [&made] {
        ++made;
        return QStringLiteral("CurrentBetValue to: 100");
    };
    const LogRecorder log;

    printHandFlow(line);
    playHandStartAndStraySeat(1234);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(log.lines, QStringList{"Seat 9 is not at table 5"});

    handFlowCategory(true);
    printHandFlow(line);
    playHandStartAndStraySeat(1235);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log.lines, (QStringList{"Seat 9 is not at table 5", "CurrentBetValue to: 100",
                                      "Setting hand number: 1235", "Seat 9 is not at table 5"}));
}

TEST_F(HandFlowLogTest, TheHandFlowsLinesAreNotMadeWhenNobodyKeepsTheLog)
{
    handFlowCategory(true);
    int made = 0;
    printHandFlow(QStringLiteral("tessaly.Table"), [&made] {
        ++made;
        return QStringLiteral("Game status changed to: flop");
    });
    EXPECT_EQ(made, 0);
}

} // namespace
} // namespace tessaly::testing
