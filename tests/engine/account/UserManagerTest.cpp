/*
 * Drives the shared UserManager through balances, gifts, tickets, club membership, player levels,
 * watched tournaments and logout. Its calls go straight to the manager with JSON parsed from
 * literals, so no server takes part. Each test then reads back both the manager's state and
 * posted_, the names of the notifications posted so far, in order. Amounts go in as raw units and
 * come out scaled by the currencies that SetUp installs, so those must be in place before a
 * balance is fed in. Tests that need a player call logIn first.
 */
#include "engine/account/CurrencyManager.h"
#include "engine/account/UserManager.h"
#include "engine/connection/AddonRebuyManager.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "AccountFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::testing::makeCurrency;

namespace {

// The result is dereferenced without a check, so pass only text that is valid JSON.
JsonReader parse(const char* text)
{
    return *JsonReader::parse(QByteArray(text));
}

class UserManagerTest : public tessaly::testing::AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // Currency 1 counts 100 units to the whole and shows two decimals; currency 2 counts 1000
        // and shows three. The expected figures in the tests follow from these two scales, so
        // changing them changes nearly every amount below.
        useCurrencies({makeCurrency(1, 100, 2, "$"), makeCurrency(2, 1000, 3, "€")});
    }

    // Sets the user directly instead of going through a login exchange. Pass another id to become
    // a different player.
    void logIn(qint64 id = 7)
    {
        UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{"Id", id}, {"Username", "neo"}})));
    }
};

TEST_F(UserManagerTest, BalanceMessagesByAccountType)
{
    UserManager& manager = UserManager::shared();
    // With 1000 units to the whole, 12345 is 12.345. The manager keeps hundredths, hence 1235, and
    // the text is built from that rounded figure: 12.350 rather than 12.345. The negative amount
    // below rounds away from zero too, to -1235.
    manager.updateBalance(AccountType::cash, 2, 12345);
    EXPECT_EQ(manager.availableHundredths().value(2), 1235) << "12.345 rounds half away to 12.35";
    EXPECT_EQ(manager.getAvailableStringFor(makeCurrency(2, 1000, 3, "€")), "12.350 €");
    manager.updateBalance(AccountType::cash, 2, -12345);
    EXPECT_EQ(manager.availableHundredths().value(2), -1235);

    // Each kind of balance is kept at its own precision. On hold drops to whole units (12345 / 100
    // gives 123), while on table keeps the raw units, so 250075 still reads 2,500.75.
    manager.updateBalance(AccountType::CashOnHold, 1, 12345);
    EXPECT_EQ(manager.onHoldWhole().value(1), 123);
    manager.updateBalance(AccountType::CashOnTable, 1, 250075);
    EXPECT_EQ(manager.onTableUnits().value(1), 250075);
    EXPECT_EQ(manager.getOnTablesString(), "2,500.75");
    manager.updateBalance(AccountType::PointsToUnlock, 2, 500);
    EXPECT_EQ(manager.pointsForCurrency().value(2), 500);
    // These three updates must leave no trace: two account types that post nothing, and a currency
    // that SetUp did not install.
    manager.updateBalance(AccountType::CashIncome, 1, 9);
    manager.updateBalance(AccountType::CashToken, 1, 9);
    manager.updateBalance(AccountType::cash, 99, 100);
    EXPECT_FALSE(manager.availableHundredths().contains(99));

    // Five entries for eight updates: two for cash, one for on hold, one for on table and one for
    // points. The last three updates add none.
    EXPECT_EQ(posted_, (QStringList{"availableChanged", "availableChanged", "availableChanged", "onTablesChanged",
                                    "availableChanged"}));
}

TEST_F(UserManagerTest, HugeBalancesStayExact)
{
    UserManager& manager = UserManager::shared();
    // The whole part, 16777217, is 2^24 + 1, the first integer a 32-bit float cannot hold, so a
    // float anywhere on the way would show a different figure.
    manager.updateBalance(AccountType::cash, 1, 1677721701);
    EXPECT_EQ(manager.availableString(), "16,777,217.01 $");
    // The largest qint64 is beyond what a double holds exactly, and scaling it up before dividing
    // would overflow. The last digits, 58.07, come out right only if the arithmetic stays in
    // integers.
    manager.updateBalance(AccountType::cash, 1, std::numeric_limits<qint64>::max());
    EXPECT_EQ(manager.availableString(), "92,233,720,368,547,758.07 $");
}

TEST_F(UserManagerTest, AvailableTexts)
{
    UserManager& manager = UserManager::shared();
    const Currency dollars = makeCurrency(1, 100, 2, "$");
    EXPECT_EQ(manager.getAvailableStringFor(dollars), "") << "no balance yet";
    EXPECT_EQ(manager.getOnTablesString(), "");

    // The first balance of any currency ends the empty state: dollars still have no entry, yet now
    // read as zero instead of an empty text.
    manager.updateBalance(AccountType::cash, 2, 5000);
    EXPECT_EQ(manager.getAvailableStringFor(dollars), "0 $") << "a currency without an entry shows zero";
    manager.updateBalance(AccountType::cash, 1, 123450);
    EXPECT_EQ(manager.availableString(), "1,234.50 $");
    // Each currency shows its own balance, not the lobby's.
    EXPECT_TRUE(manager.getAvailable(dollars).endsWith(": 1,234.50 $"));
    EXPECT_TRUE(manager.getAvailable(makeCurrency(2, 1000, 3, "€")).endsWith(": 5.000 €"));
    // Currency 3 was not installed by SetUp; its text is still built from the Currency passed in,
    // with a zero amount.
    EXPECT_TRUE(manager.getAvailable(makeCurrency(3, 100, 2, "£")).endsWith(": 0 £"));
    EXPECT_EQ(manager.selectedCurrencyAvailable(), 123450);

    // Hiding the currency removes the sign together with the space before it.
    Skin::shared().config().hideCurrency = true;
    EXPECT_EQ(manager.availableString(), "1,234.50");
}

// The clearing list in its order, then the end of the login takes the rest
// of the account's: balances and watched tournaments do not outlive it.
TEST_F(UserManagerTest, LogoutClearsTheSessionInOrderThenEndsTheLogin)
{
    UserManager& manager = UserManager::shared();
    QStringList order;
    // The callbacks below also fire while the session is being built up. This flag keeps their
    // checks to the logout, where the state at each callback shows what has been cleared by then
    // and what has not.
    bool loggingOut = false;
    manager.onUserStateChanged = [&](bool loggedIn) {
        order << (loggedIn ? "user set" : "user cleared");
        if (loggingOut) {
            EXPECT_TRUE(manager.giftsForCurrency().isEmpty());
            EXPECT_TRUE(manager.pointsForCurrency().isEmpty());
            EXPECT_TRUE(manager.tickets.isEmpty());
            // The rebuy offers must still be there: the user goes first, the offers after. The
            // next callback expects them gone while the lobby list is still filled.
            EXPECT_FALSE(AddonRebuyManager::shared().addonObjects().isEmpty());
        }
    };
    NotificationCenter::shared().addObserver(NotificationNames::reloadFilters, [&](const Notification&) {
        if (!loggingOut)
            return;
        order << "filters";
        EXPECT_TRUE(AddonRebuyManager::shared().addonObjects().isEmpty());
        EXPECT_TRUE(PokerFilters::shared().getFilters().isEmpty());
        EXPECT_FALSE(LobbyList::shared().isEmpty());
    });
    NotificationCenter::shared().addObserver(NotificationNames::currentTableChange, [&](const Notification&) {
        if (!loggingOut)
            return;
        order << "current table";
        EXPECT_TRUE(LobbyList::shared().isEmpty());
        EXPECT_TRUE(TableManager::shared().activeTables.empty());
        EXPECT_EQ(Settings::shared().boolValue("auto-muck"), true) << "settings are reset last";
    });

    // Fills every store that the callbacks inspect. An empty one would let the checks for
    // emptiness pass without the logout having done anything.
    logIn();
    manager.updateBalance(AccountType::cash, 1, 500);
    manager.updateBalance(AccountType::PointsToUnlock, 1, 30);
    manager.handleGifts({Gift(parse(R"({"Currency": 1, "Id": 3})"))});
    manager.handleTickets({Ticket(parse(R"({"Currency": 1, "Id": 4})"))});
    manager.addSpectatingTournamentObject({5, 6});
    AddonRebuyManager::shared().addAddonObject(ServerMsg(parse(R"({"IdTable": 3})")));
    PokerFilters::shared().pushFilter("Currency", "1");
    LobbyList::shared().setTables({std::make_shared<LobbyTable>(parse(R"({"Id": 3})"))});
    auto open = std::make_shared<ActiveTableModel>(nullptr);
    open->tableID = 3;
    TableManager::shared().activeTables.push_back(open);
    TableManager::shared().setCurrentTableId(3);
    Settings::shared().setAutoMuck(true);
    // The login has already added "user set" and the gifts have posted; both records start afresh
    // so that they hold the logout alone.
    order.clear();
    posted_.clear();

    loggingOut = true;
    manager.logout();

    EXPECT_EQ(order, (QStringList{"user cleared", "filters", "current table"}));
    // The change of balance comes after the current table's: the balances go with the end of the
    // login, once the session has been cleared.
    EXPECT_EQ(posted_, (QStringList{"reloadFilters", "currentTableChange", "availableChanged"}));
    EXPECT_EQ(TableManager::shared().currentTableId(), -1);
    EXPECT_FALSE(manager.isLoggedIn());
    EXPECT_FALSE(manager.isMyid(7));
    EXPECT_TRUE(manager.availableHundredths().isEmpty());
    EXPECT_FALSE(manager.isSpectatingTournamentObject({5, 6}));
    EXPECT_EQ(Settings::shared().boolValue("auto-muck"), true) << "the player's settings outlive the logout";
}

TEST_F(UserManagerTest, GiftsAreGroupedByCurrencyInReplyOrder)
{
    UserManager& manager = UserManager::shared();
    manager.handleGifts({Gift(parse(R"({"Currency": 9, "Id": 99})"))});
    posted_.clear();
    // Gifts 10 and 30 share currency 1 with gift 20 of currency 2 between them, so the grouping
    // has to keep the order of the reply within each currency.
    manager.handleGifts({Gift(parse(R"({"Currency": 1, "Id": 10, "Type": 2, "AmountTotal": 500})")),
                         Gift(parse(R"({"Currency": 2, "Id": 20, "Type": 7})")),
                         Gift(parse(R"({"Currency": 1, "Id": 30})"))});
    const auto& gifts = manager.giftsForCurrency();
    EXPECT_EQ(gifts.size(), 2) << "the earlier reply's gifts are gone";
    ASSERT_EQ(gifts.value(1).size(), 2);
    EXPECT_EQ(gifts.value(1)[0].id, 10);
    EXPECT_EQ(gifts.value(1)[0].type, GiftType::deposit);
    EXPECT_EQ(gifts.value(1)[1].id, 30);
    ASSERT_EQ(gifts.value(2).size(), 1);
    EXPECT_FALSE(gifts.value(2)[0].type) << "an unknown kind";
    EXPECT_EQ(manager.selectedCurrencyGifts().size(), 2);
    EXPECT_EQ(Settings::shared().boolValue("success_gift"), true);
    EXPECT_EQ(posted_, QStringList{"giftsReload"});
    EXPECT_EQ(textLabel(GiftType::referFriendReferrer), "RAF bonus");
}

TEST_F(UserManagerTest, TicketsOfUnknownCurrenciesAreDropped)
{
    UserManager& manager = UserManager::shared();
    // Currency 8 is kept although SetUp installs only 1 and 2, so being installed is not what
    // decides here. Ticket 2, of currency 77, is dropped and the order of the others stays.
    manager.handleTickets({Ticket(parse(R"({"Id": 1, "Currency": 1})")), Ticket(parse(R"({"Id": 2, "Currency": 77})")),
                           Ticket(parse(R"({"Id": 3, "Currency": 8})"))});
    ASSERT_EQ(manager.tickets.size(), 2);
    EXPECT_EQ(manager.tickets[0].id, 1);
    EXPECT_EQ(manager.tickets[1].id, 3);
    EXPECT_TRUE(manager.containsTicketWithID(3));
    EXPECT_FALSE(manager.containsTicketWithID(2));
}

TEST_F(UserManagerTest, ClubFollowsTheSiteSettingsSkin)
{
    UserManager& manager = UserManager::shared();
    EXPECT_FALSE(manager.hasClub()) << "no site settings yet";
    // No club means that the skin is absent or spelled exactly "Organic". The comparison is case
    // sensitive, and an empty name counts as a club.
    const struct {
        const char* json;
        bool club;
    } cases[] = {
        {R"({})", false},
        {R"({"Skin": "Organic"})", false},
        {R"({"Skin": "GoldClub"})", true},
        {R"({"Skin": ""})", true},
        {R"({"Skin": "organic"})", true},
    };
    for (const auto& c : cases) {
        manager.setting = Setting(parse(c.json));
        EXPECT_EQ(manager.hasClub(), c.club) << c.json;
    }
}

TEST_F(UserManagerTest, LevelStatusOnlyForTheLoggedInPlayer)
{
    UserManager& manager = UserManager::shared();
    // One status for player 7 is offered three times: with nobody logged in, to player 8 and to
    // player 7. Only the last may store it and post.
    const PlayerLevelStatus status(parse(R"({"Currency": 2, "Level": 3, "IdPlayer": 7, "IsPromotion": true})"));
    manager.handlePlayerLevelStatus(status);
    EXPECT_TRUE(manager.playerLevels().isEmpty()) << "nobody logged in";
    logIn(8);
    manager.handlePlayerLevelStatus(status);
    EXPECT_TRUE(manager.playerLevels().isEmpty()) << "another player's status";
    EXPECT_TRUE(posted_.isEmpty());
    logIn(7);
    manager.handlePlayerLevelStatus(status);
    ASSERT_TRUE(manager.playerLevels().contains(2));
    EXPECT_EQ(manager.playerLevels().find(2)->level, PlayerLevel::Gold);
    EXPECT_EQ(posted_, QStringList{"playerLevelChange"});
}

TEST_F(UserManagerTest, WatchedTournamentsAndUserChanges)
{
    UserManager& manager = UserManager::shared();
    manager.addSpectatingTournamentObject({1, 10});
    // Adding the same pair twice keeps one entry, so the size is 2 after three additions and a
    // single removal is enough to forget it.
    manager.addSpectatingTournamentObject({1, 10});
    manager.addSpectatingTournamentObject({2, 20});
    EXPECT_EQ(manager.spectatingTournaments().size(), 2);
    EXPECT_TRUE(manager.containsSpectatingForTournamentID(2));
    manager.removeSpectatingTournamentObject({1, 10});
    EXPECT_FALSE(manager.isSpectatingTournamentObject({1, 10}));
    EXPECT_FALSE(manager.containsSpectatingForTournamentID(1));

    QList<bool> calls;
    manager.onUserStateChanged = [&](bool loggedIn) { calls << loggedIn; };
    manager.updateCurrentUser([](User& user) { user.avatar = "x"; });
    EXPECT_TRUE(calls.isEmpty()) << "nobody to change";
    logIn();
    manager.updateCurrentUser([](User& user) { user.avatar = "x"; });
    EXPECT_EQ(manager.currentUser()->avatar, "x");
    EXPECT_TRUE(manager.isMyid(7));
    // One call comes from logIn and one from the change made after it. The change tried before the
    // login had no user to work on and made no call.
    EXPECT_EQ(calls, (QList<bool>{true, true}));
}

} // namespace
