// The buy-in popup's limits, buttons and typed amounts. Amounts in server
// units of a currency of 100 units: a range of 40.00 to 100.00 is 4000 to
// 10000, one big blind 2.00 is 200.
#include "HandFlowFixture.h"

#include "engine/table/BuyChipsManager.h"

namespace tessaly::testing {
namespace {

// Opens a table in the shared managers and builds the popup's manager from it, so a case is
// described by the user's stack, the balance and the currency. The limits are set in big blinds:
// 20 x 200 is 4000 and 50 x 200 is 10000.
class BuyChipsManagerTest : public HandFlowFixture {
protected:
    // stack: the user's chips at the table, none when not seated.
    std::shared_ptr<ActiveTableModel> table(std::optional<qint64> stack, qint64 availableHundredths,
                                            bool withSnapshot = true, qint64 currency = 2)
    {
        // The managers are shared and the cases in a loop reuse one table id, so the earlier
        // case's table must go before the next is opened.
        TableManager::shared().removeActiveTableWithID(tableId);
        auto open = openTable(tableId, {{"Blind", 100}, {"TakeSeatMin", 20}, {"TakeSeatMax", 50}, {"Currency", currency}});
        if (withSnapshot) {
            QJsonArray seats{seat(8, "Bob", 5000)};
            if (stack)
                seats.append(seat(me, "Me", *stack));
            TableManager::shared().handleInfo(snapshot(tableId, seats));
        }
        // The balance goes under currency 2 whatever currency the table has, so a table opened
        // with 99 gets no balance here.
        UserManager::shared().setAvailableHundredths(2, availableHundredths);
        return open;
    }
};

TEST_F(BuyChipsManagerTest, LimitsFollowRangeStackAndBalance)
{
    struct Case {
        const char* name;
        std::optional<qint64> stack;
        qint64 available;
        std::pair<qint64, qint64> limits;
        bool minimumIsBlind, maxLowerThanBlind, canBuy;
        qint64 minButton, maxButton;
    };
    // The upper limit is the smaller of the balance and the room left below 10000. With a stack of
    // 6000 that is 4000, and the minimum drops to one big blind, 200. A stack of 12000 gives
    // limits of 0 and 0, while the maximum button still returns the raw 10000 - 12000 = -2000.
    const Case cases[] = {
        {"not seated", std::nullopt, 50000, {4000, 10000}, false, false, true, 4000, 10000},
        {"short balance", std::nullopt, 3000, {4000, 3000}, false, false, false, 4000, 3000},
        {"seated between min and max", 6000, 50000, {200, 4000}, true, false, true, 200, 4000},
        {"seated at the maximum", 10000, 50000, {0, 0}, false, true, true, 0, 0},
        {"seated above the maximum", 12000, 50000, {0, 0}, false, true, true, 0, -2000},
        {"balance below one big blind", std::nullopt, 100, {4000, 100}, false, true, false, 4000, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuyChipsManager buy(table(c.stack, c.available));
        EXPECT_EQ(buy.canBuy, c.canBuy);
        EXPECT_EQ(buy.getMinimumAndMaximum(), c.limits);
        EXPECT_EQ(buy.minimumIsBlind, c.minimumIsBlind);
        EXPECT_EQ(buy.maxLowerThanBlind, c.maxLowerThanBlind);
        EXPECT_EQ(buy.handleMinOrMax(0), c.minButton);
        EXPECT_EQ(buy.handleMinOrMax(1), c.maxButton);
    }
}

TEST_F(BuyChipsManagerTest, TypedAmounts)
{
    struct Case {
        const char* name;
        std::optional<qint64> stack;
        qint64 available;
        QString text;
        bool before, after;
    };
    // Text is in whole currency units, so "45.5" is 4550 and "39.99" is 3999, one unit short of
    // 4000. Empty text refuses, but unreadable text leaves canBuy as it was. When seated, "0.01"
    // passes although the lower limit is 200.
    const Case cases[] = {
        {"within range and balance", std::nullopt, 50000, QStringLiteral("45.5"), false, true},
        {"grouped thousands", std::nullopt, 500000, QStringLiteral("1,000"), true, false},
        {"above the balance", std::nullopt, 4500, QStringLiteral("50"), true, false},
        {"below the range", std::nullopt, 50000, QStringLiteral("39.99"), true, false},
        {"empty", std::nullopt, 50000, QString(), true, false},
        {"not a number keeps the answer", std::nullopt, 50000, QStringLiteral("abc"), true, true},
        {"not a number keeps a refusal", std::nullopt, 50000, QStringLiteral("1e"), false, false},
        {"seated: any amount up to the maximum", 6000, 50000, QStringLiteral("0.01"), false, true},
        {"zero is never bought", 6000, 50000, QStringLiteral("0"), true, false},
        {"negative is never bought", 6000, 50000, QStringLiteral("-5"), true, false},
        {"huge", std::nullopt, 50000, QStringLiteral("1e300"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuyChipsManager buy(table(c.stack, c.available));
        // Starting from the opposite of the expected answer proves that the handler wrote the
        // flag; the two unreadable texts start from the value they must keep.
        buy.canBuy = c.before;
        buy.handleTextInput(c.text);
        EXPECT_EQ(buy.canBuy, c.after);
    }
}

TEST_F(BuyChipsManagerTest, NoSnapshotOrUnknownCurrencyBuysNothing)
{
    BuyChipsManager early(table(std::nullopt, 50000, false));
    EXPECT_EQ(early.getMinimumAndMaximum(), (std::pair<qint64, qint64>{0, 0}));

    // The snapshot is present here, so the currency 99 alone brings the limits to zero, and typing
    // 50 must not turn buying on.
    BuyChipsManager foreign(table(std::nullopt, 50000, true, 99));
    EXPECT_FALSE(foreign.canBuy);
    EXPECT_EQ(foreign.getMinimumAndMaximum(), (std::pair<qint64, qint64>{0, 0}));
    EXPECT_EQ(foreign.handleMinOrMax(1), 0);
    foreign.handleTextInput(QStringLiteral("50"));
    EXPECT_FALSE(foreign.canBuy);
}

} // namespace
} // namespace tessaly::testing
