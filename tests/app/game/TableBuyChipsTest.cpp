// A table window's add-chips flow driven through its own interface: what
// the remaining funds come to, the buy-in popup or why not, and the buy
// request.
#include "app/controls/LabelText.h"
#include "app/controls/CanvasMessagePopup.h"
#include "app/controls/TextItem.h"
#include "app/game/TableBuyChips.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/LocalizationKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/app/game/TableWindowFixture.h"

#include <limits>

namespace varnel::testing {
namespace {

using tessaly::LocalizationKeys;

TEST(RemainingFundsTest, WholeSmallestUnitsOrNothing)
{
    // 12.345 kept as 1235 hundredths; 0.29 never becomes 28.
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(1234, 100), 1234);
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(29, 100), 29);
    // The balance comes in as hundredths and the second argument is the number of smallest units
    // in one currency unit, so 1234 * 1000 / 100 = 12340.
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(1234, 1000), 12340);
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(1234, 1), 12);
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(0, 100), std::nullopt);
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(-5, 100), std::nullopt);
    // Half a unit holds no whole unit, so the result is empty rather than zero, just as for an
    // empty or negative balance.
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(50, 1), std::nullopt);
    // Ten times the largest qint64 can't be represented, so the result must be empty instead of a
    // wrapped amount.
    EXPECT_EQ(TableBuyChips::remainingFundsAmount(std::numeric_limits<qint64>::max(), 1000), std::nullopt);
}

class TableBuyChipsTest : public TableWindowFixture {
protected:
    // Clears the received messages once the snapshot is in, so later request checks see only what
    // the test itself triggers. The checks are EXPECTs because ASSERT macros need a function
    // returning void.
    GameViewController* openTable()
    {
        GameViewController* controller = open(publicTable, false, {{"TakeSeatMin", 20}, {"TakeSeatMax", 100}});
        EXPECT_NE(controller, nullptr);
        EXPECT_TRUE(waitForSnapshot(controller));
        server.clearReceived();
        return controller;
    }
    // Points the table at the skin's currency first, so the balance is stored under the same
    // currency id the table carries.
    static void setBalance(qint64 hundredths)
    {
        const auto model = tessaly::TableManager::shared().activeTableWithId(publicTable);
        const auto& currency = tessaly::Skin::shared().currency();
        ASSERT_TRUE(currency.has_value());
        model->summary->currency = currency->id;
        tessaly::UserManager::shared().setAvailableHundredths(currency->id, hundredths);
    }
    // Gives null both when there is no notice and when one exists but isn't showing.
    static CanvasMessagePopup* messagePopup(GameViewController* controller)
    {
        CanvasMessagePopup* notice = controller->notice();
        return notice && notice->isShowing() ? notice : nullptr;
    }
};

TEST_F(TableBuyChipsTest, TheBuyInPopupTakesTheCountdownOnlyWithTheFundsForTheMinimum)
{
    GameViewController* controller = openTable();
    TableBuyChips* buyChips = controller->buyChips();
    QList<int> buyIns;
    // Records the countdown in place of opening a popup; buyIns is captured by reference.
    buyChips->presentBuyInPopup = [&](int seconds) { buyIns << seconds; };

    setBalance(0);
    buyChips->show(12);
    EXPECT_TRUE(buyIns.isEmpty());
    CanvasMessagePopup* popup = messagePopup(controller);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel()->text(), LocalizationKeys::error());

    setBalance(100000000);
    buyChips->show(12);
    // Exactly one entry also proves that the unfunded call added none.
    EXPECT_EQ(buyIns, QList<int>{12});
}

TEST_F(TableBuyChipsTest, SendBuysAtTheWindowsTableOutsideATournament)
{
    GameViewController* controller = openTable();
    controller->buyChips()->send(2);
    sync();
    // Must stop here on failure, since first() below needs a non-empty list.
    ASSERT_EQ(requestFields(12).size(), 1);
    EXPECT_EQ(number(requestFields(12).first().value("IdTable")), publicTable);
    EXPECT_EQ(number(requestFields(12).first().value("Value2")), 2);
    EXPECT_FALSE(requestFields(12).first().contains("IdTournament"));
}

} // namespace
} // namespace varnel::testing
