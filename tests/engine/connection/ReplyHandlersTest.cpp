// The session, account and lobby reply handlers on their own: frames handed
// to the router, effects read from the managers and the bus.
#include "DispatchFixture.h"

#include "engine/account/ExchangeManager.h"
#include "engine/account/UserManager.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/lobby/LobbyList.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <QJsonArray>

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

// Fixture for tests that feed one JSON frame at a time through reply() and then compare what was
// posted on the bus, what the shared managers hold and which statuses the socket reported. The
// managers are shared objects, so a test that sends several replies builds on the state the
// earlier ones left.
class ReplyHandlers : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        // The recorder joins after the base set-up, so it sees only the status changes made from
        // here on.
        Socket::shared().addConnectionListener(&states);
    }
    void TearDown() override
    {
        // The shared socket was given the address of a member of this fixture, so the recorder has
        // to leave before the fixture is destroyed.
        Socket::shared().removeConnectionListener(&states);
        DispatchFixture::TearDown();
    }
    // Statuses in the order they were reported. Tests compare the whole vector, so a repeated or
    // extra change fails as well as a missing one.
    StatusRecorder states;
};

// Checks order from inside the notification: both observers copy state at the moment loggedIn is
// posted, because after reply() returns the user and the status are both in place and their order
// can no longer be seen.
TEST_F(ReplyHandlers, MemberProfileStoresTheUserBeforeTellingAnyoneThenLogsIn)
{
    // Stays empty if loggedIn is never posted and also if no user is stored by then, so the
    // comparison with 77 covers both.
    std::optional<qint64> userSeenOnLoggedIn;
    NotificationCenter::shared().addObserver(NotificationNames::loggedIn, [&](const Notification&) {
        const auto& user = UserManager::shared().currentUser();
        userSeenOnLoggedIn = user ? std::optional<qint64>(user->id) : std::nullopt;
    });
    // This vector would also be empty if the observer never ran. The check for 77 and the bus
    // check at the end show that the notification did arrive.
    std::vector<S> statesSeenOnLoggedIn;
    NotificationCenter::shared().addObserver(NotificationNames::loggedIn,
                                             [&](const Notification&) { statesSeenOnLoggedIn = states.seen; });

    reply(R"({"Response": "MemberProfile", "MemberProfile": {"Id": 77, "Username": "ann", "Password": "pw"}})");

    EXPECT_EQ(userSeenOnLoggedIn, 77);
    EXPECT_TRUE(statesSeenOnLoggedIn.empty()) << "loggedIn comes before the state change";
    EXPECT_EQ(states.seen, std::vector<S>{S::loggedin});
    EXPECT_TRUE(Socket::shared().loggedInCurrentSession());
    EXPECT_TRUE(Settings::shared().appStateLoggedIn());
    EXPECT_TRUE(bus.contains(N(loggedIn)));
}

// With mail verification on, a profile marked unverified posts loginNotVerified and nothing else:
// no user is stored and the status does not move. The second half shows that the status change and
// the loggedIn post are separate effects.
TEST_F(ReplyHandlers, AnUnverifiedPlayerIsNotLoggedInWhereTheServerWantsVerifiedMail)
{
    Settings::shared().storeServerIsUsingEmailVerification(true);
    reply(R"({"Response": "MemberProfile", "MemberProfile": {"Id": 77, "Verified": false}})");
    EXPECT_EQ(bus, QStringList{N(loginNotVerified)});
    EXPECT_FALSE(UserManager::shared().currentUser().has_value());
    EXPECT_TRUE(states.seen.empty());

    // After an avatar upload, the next profile logs in without loggedIn.
    Settings::shared().storeServerIsUsingEmailVerification(false);
    // This is the flag that an accepted AvatarUploadResponse sets; here it is set by hand to stand
    // for an earlier upload.
    Settings::shared().setValue(SettingsKeys::fromAvatar, true);
    bus.clear();
    reply(R"({"Response": "MemberProfile", "MemberProfile": {"Id": 77}})");
    EXPECT_FALSE(bus.contains(N(loggedIn)));
    EXPECT_EQ(states.seen, std::vector<S>{S::loggedin});
}

// Three bad payloads come first: an array where an object is needed, a number where the avatar
// address is text, and no payload key at all. None of them may post anything or create a user.
TEST_F(ReplyHandlers, ProfileAvatarAndPreferencesNeedTheirPayloads)
{
    reply(R"({"Response": "MemberProfile", "MemberProfile": [1]})");
    reply(R"({"Response": "AvatarUploadResponse", "AvatarUploadResponse": {"AvatarUrl": 5}})");
    reply(R"({"Response": "MemberPreference"})");
    EXPECT_TRUE(bus.isEmpty());
    EXPECT_FALSE(UserManager::shared().currentUser().has_value());

    // The avatar is written to the current user, so one has to be stored first. The bus is then
    // cleared to keep the login's own posts out of the exact comparison below.
    reply(R"({"Response": "MemberProfile", "MemberProfile": {"Id": 3}})");
    bus.clear();
    reply(R"({"Response": "AvatarUploadResponse", "AvatarUploadResponse": {"AvatarUrl": "https://a/b.png"}})");
    EXPECT_EQ(UserManager::shared().currentUser()->avatar, "https://a/b.png");
    EXPECT_EQ(bus, QStringList{N(reloadAvatar)});
    EXPECT_TRUE(Settings::shared().boolOrFalse(SettingsKeys::fromAvatar));
    // An explicit null is enough here, while the same reply without the key was ignored above:
    // what counts is that the key is there, not what it holds.
    reply(R"({"Response": "MemberPreference", "MemberPreference": null})");
    EXPECT_EQ(bus.last(), N(skinSettingChange));
}

// Tickets are filtered by the skin's currencies, so the currency replies have to come before the
// ticket replies.
TEST_F(ReplyHandlers, CurrenciesTicketsAndGiftsFollowTheSkinsCurrencies)
{
    // An empty list still leaves one entry, the tourney currency, which is added to whatever the
    // server lists. One listed currency therefore gives a size of 2 further down.
    reply(R"({"Response": "CurrenciesInfo", "CurrenciesInfo": []})");
    ASSERT_EQ(Skin::shared().currencies().size(), 1);
    EXPECT_TRUE(Skin::shared().currencies().first().isTourney());
    EXPECT_TRUE(bus.contains(N(currenciesLoaded)));

    reply(R"({"Response": "CurrenciesInfo", "CurrenciesInfo": [{"Id": 1, "Multiplier": 100}]})");
    ASSERT_EQ(Skin::shared().currencies().size(), 2);
    // Ticket 10 uses currency 1, which the skin now has, and is kept. Ticket 11 uses currency 5,
    // which it lacks, and is left out without affecting the rest of the list.
    reply(R"({"Response": "Tickets", "Tickets": [{"Id": 10, "Currency": 1}, {"Id": 11, "Currency": 5}]})");
    ASSERT_EQ(UserManager::shared().tickets.size(), 1);
    EXPECT_EQ(UserManager::shared().tickets.first().currency, 1);
    reply(R"({"Response": "Tickets", "Tickets": {}})");
    EXPECT_EQ(UserManager::shared().tickets.size(), 1) << "a malformed list is dropped";

    bus.clear();
    // Gifts are grouped by currency in the order they arrive: currency 2 gets ids 1 and 3, so
    // index 1 holds id 3, and currency 1 gets id 2.
    reply(R"({"Response": "Gifts", "Gifts": [{"Id": 1, "Currency": 2}, {"Id": 2, "Currency": 1}, {"Id": 3, "Currency": 2}]})");
    const auto& gifts = UserManager::shared().giftsForCurrency();
    ASSERT_EQ(gifts.value(2).size(), 2);
    EXPECT_EQ(gifts.value(2).at(1).id, 3);
    EXPECT_EQ(gifts.value(1).size(), 1);
    EXPECT_EQ(bus, QStringList{N(giftsReload)});
    reply(R"({"Response": "GiftUnlocked"})");
    EXPECT_EQ(bus.last(), N(giftsUpdate));

    // A malformed list still takes the old gifts away, and says nothing.
    for (const char* malformed : {R"({"Response": "Gifts", "Gifts": {}})", R"({"Response": "Gifts"})",
                                  R"({"Response": "Gifts", "Gifts": [{"Id": 1, "Currency": 2}, 7]})"}) {
        // The gifts are filled again on each pass, so that the empty map afterwards is the work of
        // the malformed reply and not of the pass before. In the third case even the valid first
        // gift is not kept, because a number follows it.
        reply(R"({"Response": "Gifts", "Gifts": [{"Id": 1, "Currency": 2}]})");
        ASSERT_FALSE(UserManager::shared().giftsForCurrency().isEmpty());
        bus.clear();
        reply(malformed);
        EXPECT_TRUE(UserManager::shared().giftsForCurrency().isEmpty()) << malformed;
        EXPECT_TRUE(bus.isEmpty()) << malformed;
    }
}

// Replies with little or nothing in them: some are ignored, some still have an effect, and the
// difference is what each step pins down.
TEST_F(ReplyHandlers, LevelsRatesGatewaysHistoryAndTransactions)
{
    reply(R"({"Response": "MemberProfile", "MemberProfile": {"Id": 3}})");
    bus.clear();
    // IdPlayer matches the stored user, so the currency is the only thing that can make this reply
    // be ignored.
    reply(R"({"Response": "PlayerLevelStatus", "PlayerLevelStatus": {"Currency": 4, "IdPlayer": 3}})");
    EXPECT_TRUE(bus.isEmpty()) << "currency 4 is not the skin's";

    // A rate reply without a payload is not dropped: it yields one entry whose rate is 0.
    reply(R"({"Response": "ExchangeRate"})");
    ASSERT_EQ(ExchangeManager::shared().rates().size(), 1);
    EXPECT_EQ(ExchangeManager::shared().rates().first().rate, 0);

    reply(R"({"Response": "GatewaysInfo", "GatewaysInfo": {"DepositResponse": {"DepositGateways": []}}})");
    EXPECT_TRUE(UserManager::shared().withdrawResponse.isEmpty());
    EXPECT_TRUE(UserManager::shared().depositResponse.isEmpty());

    // Without a Hands list the notification is still posted, but its object is an invalid
    // QVariant, which an observer can tell apart from a list. With Hands present the object is the
    // array itself.
    reply(R"({"Response": "HandHistory", "HandHistory": {}})");
    EXPECT_EQ(bus.last(), N(handHistoryReceived));
    EXPECT_FALSE(busObjects.last().isValid());
    reply(R"({"Response": "HandHistory", "HandHistory": {"Hands": [{"Id": 1}]}})");
    EXPECT_EQ(busObjects.last().toJsonArray().size(), 1);

    reply(R"({"Response": "TransactionsHistory", "TransactionsHistory": [{"Id": 1}, {"Id": 2}]})");
    EXPECT_EQ(bus.last(), N(cashierHistory));
    EXPECT_EQ(busObjects.last().value<QList<Transaction>>().size(), 2);
    // The count is taken before the malformed list, since the last name on the bus would be
    // cashierHistory whether or not a second one was posted.
    const qsizetype posts = bus.size();
    reply(R"({"Response": "TransactionsHistory", "TransactionsHistory": [1]})");
    EXPECT_EQ(bus.size(), posts);
}

// The kinds of list are not merged: two tables followed by one sit-and-go list leave only entry 9.
TEST_F(ReplyHandlers, TheLatestLobbyListIsTheWholeLobby)
{
    // Set by hand so that the check below can see an arriving list clear it.
    Settings::shared().setLoadingLobby(true);
    reply(R"({"Response": "TableSummaries", "TableSummaries": [{"Id": 1}, {"Id": 2}]})");
    EXPECT_EQ(LobbyList::shared().size(), 2);
    reply(R"({"Response": "SitNGoSummaries", "SitNGoSummaries": [{"Id": 9}]})");
    ASSERT_EQ(LobbyList::shared().size(), 1);
    EXPECT_EQ(LobbyList::shared().tables().front()->id, 9);
    EXPECT_EQ(bus.count(N(lobbyTablesRecieved)), 2);
    EXPECT_FALSE(Settings::shared().isLoadingLobby());

    reply(R"({"Response": "TournamentsSummaries", "TournamentsSummaries": [{"Id": 9}, 4]})");
    EXPECT_EQ(LobbyList::shared().size(), 1) << "a list with a non-object is dropped";
    // An empty list is a valid answer and clears the lobby, unlike the list above, which was
    // dropped and left the old entries in place.
    reply(R"({"Response": "SpinNGoSummaries", "SpinNGoSummaries": []})");
    EXPECT_TRUE(LobbyList::shared().isEmpty());
}

// The first summary for an id creates a model and asks for a window. A second one for the same id
// must do neither, because whoever received the first model would otherwise hold a different
// object from the manager's.
TEST_F(ReplyHandlers, ATableSummaryOpensTheTableOnce)
{
    reply(R"({"Response": "TableSummary", "TableSummary": {"Id": 31, "Name": "Oak"}})");
    clock().advance(0); // the open-table list redraws once per loop turn
    ASSERT_EQ(TableManager::shared().activeTables.size(), 1u);
    const auto table = TableManager::shared().activeTableWithId(31);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(bus.count(N(openPokerWindow)), 1);
    // The window request carries the very pointer the manager holds, not a copy of the model.
    EXPECT_EQ(objectOf(N(openPokerWindow)).value<std::shared_ptr<ActiveTableModel>>(), table);
    EXPECT_GE(bus.count(N(activeTablesChanged)), 1);

    bus.clear();
    reply(R"({"Response": "TableSummary", "TableSummary": {"Id": 31, "Name": "Other"}})");
    // The change post is deferred to the next loop turn, so without this step the bus would still
    // be empty.
    clock().advance(0);
    EXPECT_EQ(TableManager::shared().activeTables.size(), 1u);
    EXPECT_EQ(TableManager::shared().activeTableWithId(31), table) << "the open table's model stays";
    EXPECT_EQ(bus, QStringList{N(activeTablesChanged)});
}

} // namespace
} // namespace tessaly::testing

namespace tessaly::testing {
namespace {

// A settings reply is always applied when its payload is an object, but it moves the status to
// checkedIn only from checkingIn. In a session that is already logged in, it must not throw the
// status back.
TEST_F(ReplyHandlers, SettingsCompleteTheCheckInOnlyWhileCheckingIn)
{
    Socket::shared().setStatus(ConnectionStatus::checkingIn);
    // Setting the status by hand is itself reported to the recorder, so that entry is removed
    // before the reply.
    states.seen.clear();
    // A copy taken while reloadClubInfo is being posted. Empty means the status had not moved yet;
    // the bus comparison below shows that the post took place.
    std::vector<ConnectionStatus> seenOnReloadClubInfo;
    NotificationCenter::shared().addObserver(NotificationNames::reloadClubInfo,
                                             [&](const Notification&) { seenOnReloadClubInfo = states.seen; });
    reply(R"({"Response": "Settings", "Settings": {"EmailMustBeVerified": true, "PointExchangeRatePoints": 40}})");
    EXPECT_TRUE(seenOnReloadClubInfo.empty());
    EXPECT_EQ(states.seen, std::vector<ConnectionStatus>{ConnectionStatus::checkedIn});
    EXPECT_EQ(bus, (QStringList{N(reloadClubInfo), N(settingsChanged)}));
    ASSERT_TRUE(UserManager::shared().setting.has_value());
    EXPECT_TRUE(Settings::shared().isServerIsUsingEmailVerification());
    EXPECT_EQ(Skin::shared().pointExchangeRatePoints(), 40);

    Socket::shared().setStatus(ConnectionStatus::loggedin);
    states.seen.clear();
    reply(R"({"Response": "Settings", "Settings": {"EmailMustBeVerified": false}})");
    EXPECT_TRUE(states.seen.empty());
    EXPECT_EQ(Socket::shared().status(), ConnectionStatus::loggedin);
    EXPECT_FALSE(Settings::shared().isServerIsUsingEmailVerification());

    // The stored setting stays as the previous reply left it, with EmailMustBeVerified false.
    reply(R"({"Response": "Settings", "Settings": [1]})");
    EXPECT_FALSE(UserManager::shared().setting->EmailMustBeVerified) << "a payload that is no object is dropped";
}

// An object in place of the list leaves the two casinos alone, while an empty list counts as a
// list and removes them.
TEST_F(ReplyHandlers, CasinoListIsReplacedOnlyByAList)
{
    reply(R"({"Response": "CasinosInfo", "CasinosInfo": [{"Name": "a"}, {"Name": "b"}]})");
    EXPECT_EQ(UserManager::shared().casinos.size(), 2);
    reply(R"({"Response": "CasinosInfo", "CasinosInfo": {"Name": "a"}})");
    EXPECT_EQ(UserManager::shared().casinos.size(), 2);
    reply(R"({"Response": "CasinosInfo", "CasinosInfo": []})");
    EXPECT_TRUE(UserManager::shared().casinos.isEmpty());
}

} // namespace
} // namespace tessaly::testing

#include "RecordingGameListener.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/lobby/MixTablesDetails.h"

namespace tessaly::testing {
namespace {

// The open table has id 4 and belongs to tournament 70. Blind schedules are matched by tournament
// id, the mixed-game reply by table id.
TEST_F(ReplyHandlers, BlindScheduleAndMixedGameReplies)
{
    auto table = std::make_shared<ActiveTableModel>(std::make_shared<LobbyTable>(JsonReader(json(R"({"Id": 4})"))));
    table->tableID = 4;
    table->info = std::make_shared<TableInfo>(JsonReader(json(R"({"Id": 4, "IdTournament": 70})")));
    TableManager::shared().addActiveTable(table);
    RecordingGameListener window;
    ServerMessageHandler::shared().addGameListener(&window);

    // No open table plays tournament 71, so no table's blinds change, yet the schedule is still
    // posted for other observers.
    reply(R"({"Response": "BlindInformation", "BlindInformation": {"IdTournament": 71, "Blinds": [{"Blind": 5}]}})");
    EXPECT_TRUE(table->blindInfo.isEmpty());
    EXPECT_EQ(objectOf(N(tournamentBlindSchedule)).value<TournamentBlindSchedule>().tournamentId, 71);
    reply(R"({"Response": "BlindInformation", "BlindInformation": {"IdTournament": 70,
             "Blinds": [{"Blind": 5, "Ante": 1, "PeriodStartMinutes": 0.1, "Period": 3}, {"Blind": 10}]}})");
    ASSERT_EQ(table->blindInfo.size(), 2);
    // The start time passes through single precision. 0.1f widened to double is about
    // 0.10000000149, so an exact comparison with 0.1 would fail.
    EXPECT_EQ(table->blindInfo[0].periodStartMinutes, double(0.1f));
    const qsizetype posts = bus.size();
    reply(R"({"Response": "BlindInformation", "BlindInformation": {"Blinds": []}})");
    EXPECT_EQ(bus.size(), posts) << "no tournament id: dropped";

    // The reply reaches two audiences: bus observers, and the game listeners registered with the
    // message handler.
    reply(R"({"Response": "MixTablesDetails", "MixTablesDetails": {"IdTable": 4, "CurrentVariant": 10}})");
    EXPECT_TRUE(bus.contains(N(recievedMixTableDetails)));
    EXPECT_EQ(window.calls, QStringList{"mixedGameChanged"});
    // The handler is shared and the listener is a local of this test, so it is taken off before it
    // goes out of scope.
    ServerMessageHandler::shared().removeGameListener(&window);
}

} // namespace
} // namespace tessaly::testing
