// The dealer bounty badge under the pot, driven by the table's bounty ring as
// the server's bounty events and snapshots move it.
#include "app/controls/TextItem.h"
#include "app/controls/PictureItem.h"
#include "app/game/MacGameContainerView.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/table/TableInfo.h"
#include "tests/app/game/TableWindowFixture.h"

#include <QJsonArray>
#include <QTest>

namespace varnel::testing {
namespace {

class TableBountyTest : public TableWindowFixture {
protected:
    static std::shared_ptr<tessaly::ActiveTableModel> model()
    {
        return tessaly::TableManager::shared().activeTableWithId(publicTable);
    }
    // A bounty event as the server pushes it; the window reads the ring once
    // the engine has moved it.
    void push(qint64 type, qint64 ring)
    {
        server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", type},
                                                    {"IdTable", publicTable},
                                                    {"IdPlayer", 11},
                                                    {"Value", 500},
                                                    {"Value2", 249500},
                                                    {"Value3", ring}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return model()->info->bountyPotRing == ring; }, 5000));
        clock().advance(0);
    }
};

TEST_F(TableBountyTest, TheBadgeFollowsTheBountyRing)
{
    GameViewController* controller = open(publicTable);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(waitForSnapshot(controller));
    const PaintedItem* badge = controller->gameContainerView()->dealerBounty();
    EXPECT_FALSE(badge->isVisible()) << "no bounty on the table yet";

    // An award moves the ring: the badge shows it in the table's currency.
    constexpr qint64 awarded = 69;
    push(awarded, 2500);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->accessibleName(), tessaly::LocalizationKeys::bounty() + QStringLiteral(": 25.00 $"));
    EXPECT_GE(badge->rect().top(), controller->gameContainerView()->potAmountLabel()->rect().bottom());

    // Collected down to nothing: the badge goes.
    constexpr qint64 collected = 68;
    push(collected, 0);
    EXPECT_FALSE(badge->isVisible());

    // A snapshot carrying a ring shows it again.
    model()->info->bountyPotRing = 12000;
    controller->reloadTableControls();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->accessibleName(), tessaly::LocalizationKeys::bounty() + QStringLiteral(": 120.00 $"));
}

} // namespace
} // namespace varnel::testing
