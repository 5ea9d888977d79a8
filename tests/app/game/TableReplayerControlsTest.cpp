// A table window's replayer driven through its own interface: the request
// for the previous hand's replay.
#include "app/game/BottomReplayerView.h"
#include "app/game/TableReplayerControls.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "tests/app/game/TableWindowFixture.h"

namespace varnel::testing {
namespace {

// Adds nothing to the fixture; the name just groups the test under its own suite.
class TableReplayerControlsTest : public TableWindowFixture {};

TEST_F(TableReplayerControlsTest, TheLastHandIsAskedForOnlyWhenTheTableHasOne)
{
    GameViewController* controller = open(publicTable);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    TableReplayerControls* replayer = controller->replayer();
    ASSERT_NE(replayer->bar(), nullptr);
    // The bar exists in a table window too but stays hidden, so the test starts the replay through
    // the controls and not by a click.
    EXPECT_FALSE(replayer->bar()->isVisible()) << "only the replay window has the bar";
    const auto model = tessaly::TableManager::shared().activeTableWithId(publicTable);

    // Both an absent ID and an ID of 0 mean the table has no previous hand, and neither may send a
    // request of type 401.
    for (const std::optional<qint64> none : {std::optional<qint64>{}, std::optional<qint64>{0}}) {
        server.clearReceived();
        model->info->previousHandID = none;
        replayer->startLastHand();
        sync();
        EXPECT_TRUE(requestFields(401).isEmpty());
    }

    server.clearReceived();
    // Set on the shared table model, the ID must come back unchanged as the request's "Value", and
    // in one request only.
    model->info->previousHandID = 4321;
    replayer->startLastHand();
    sync();
    ASSERT_EQ(requestFields(401).size(), 1);
    EXPECT_EQ(number(requestFields(401).first().value("Value")), 4321);
}

} // namespace
} // namespace varnel::testing
