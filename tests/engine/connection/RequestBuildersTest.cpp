// Every request builder: its exact text and whether it waits for a login.
#include "ConnectionFixture.h"

#include "engine/account/Gift.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/BundleVersion.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/Variant.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RequestTextParser.h"
#include "tests/support/TurnTokens.h"

#include <QJsonObject>

#include <functional>

namespace tessaly::testing {
namespace {

// One builder call and what it must write. A row is run by expectRow(), which also proves when the
// text is allowed to go out.
struct BuilderRow {
    const char* name;
    // Takes the socket as an argument and may be called twice for one row, so it must not depend
    // on being run only once.
    std::function<void(Socket&)> call;
    // A list because one call can send several frames, as logout does: it first leaves the live
    // lobby with type 125 and then sends type 2. The order is part of the expectation.
    QStringList texts;
    // True when the builder must write nothing until the session is logged in; false when it
    // writes at once even without a login.
    bool requiresLogin;
};

// Turns a literal into a QString, short enough to keep the table of rows readable.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// Fixture with a fake web socket, a known currency and a known user, brought to the checked-in
// state with nothing recorded as sent. The numbers chosen here come back in the expected texts:
// currency 3, multiplier 100 and player 42.
class RequestBuildersTest : public ConnectionFixture {
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        factory = &useFakeClients();
        Currency euro;
        euro.id = 3;
        euro.code = QStringLiteral("EUR");
        // Deposits and withdrawals are scaled by this: 25 goes out as 25 * 100 = 2500.
        euro.multiplier = 100;
        Skin::shared().setCurrency(euro);
        // Requests that name the player write this id, and the bet test uses it to tell the
        // player's own turn from another's.
        UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{QStringLiteral("Id"), 42}})));
        reportNetwork();
        factory->connectNow();
        Socket::shared().setStatus(ConnectionStatus::checkedIn);
        // Connecting sends a check-in of its own, which would otherwise stand in front of the
        // first text a test expects.
        sent().clear();
    }

    // A reference to the fake's own record, so that tests can clear it as well as read it.
    QStringList& sent() { return factory->record->sent; }

    // What the builder writes, and whether it first waited for a login.
    void expectRow(const BuilderRow& row)
    {
        Socket& socket = Socket::shared();
        // Each row starts from a session without a login, whatever the row before it left behind.
        socket.setLoggedInCurrentSession(false);
        sent().clear();
        row.call(socket);
        if (row.requiresLogin) {
            EXPECT_TRUE(sent().isEmpty()) << row.name << " went out before the login";
            // This has to be read before the login is set, because logging in sends what was held
            // and empties the queue. A builder that was held goes out by itself then, and calling
            // it again would write its text twice.
            const bool held = socket.heldBackCount() > 0;
            socket.setLoggedInCurrentSession(true);
            // A move in a hand and a logout are never kept for a later
            // session: they go only within one.
            if (!held)
                row.call(socket);
        }
        // Compares the number, order and full text of the frames. For a row that needs no login,
        // this is also the proof that it went out without one.
        EXPECT_EQ(sent(), row.texts) << row.name;
    }

    // Points at the factory that useFakeClients() returned. It is null until SetUp has run.
    FakeWebSocketClientFactory* factory = nullptr;
};

// The texts are compared character by character, including spaces, key case and whether a number
// stands in quotes, so a harmless-looking tidying of a builder fails its row. Some rows differ
// only in an optional value: with no password the Str1 field is left out of joinTable, and
// buyChips writes IdTournament for 0 but not for -1.
TEST_F(RequestBuildersTest, EveryBuilderWritesItsExactText)
{
    // Declared outside the rows because the unlockGift row captures it by reference and reads its
    // id and amount when the row is run.
    Gift gift(JsonReader(QJsonObject{{QStringLiteral("Id"), 77}, {QStringLiteral("AmountTotal"), 1500}}));
    // Values worth tracing: the bytes "abc" are sent as Base64, YWJj. An SMS code of digits goes
    // out bare and keeps its leading zero, 0427, while other text is quoted and escaped. Quotes,
    // backslashes and line breaks in chat and notes are escaped. sendMoney writes 700 as given,
    // whereas deposit scales 25 to 2500. Lobby filters come out sorted by key, as a QVariantMap
    // keeps them, and a TableType among them, 4, is written instead of the argument 2.
    const BuilderRow rows[] = {
        // Session and account
        {"login type 2", [](Socket& s) { s.loginWithCredentials({q("ann"), q("pw")}, 2); },
         {q("{type : 1, Str1 : 'ann', Str4 : 'pw'}")}, false},
        {"logout", [](Socket& s) { s.logout(); }, {q("{type : 125, Value: 0}"), q("{type : 2}")}, true},
        {"checkUsername", [](Socket& s) { s.checkUsername(q("o'neil")); }, {q("{type : 200, Str1 : 'o\\'neil'}")}, false},
        {"checkEmail", [](Socket& s) { s.checkEmail(q("a@b.c")); }, {q("{type : 201, Str1 : 'a@b.c'}")}, false},
        {"forgotPassword", [](Socket& s) { s.forgotPasswordForEmail(q("a@b.c")); }, {q("{type : 202, Str1: 'a@b.c' }")}, false},
        {"uploadGovernmentId", [](Socket& s) { s.uploadGovernmentId("abc"); }, {q("{type : 204, Str1: 'YWJj', Value: 1 }")}, true},
        {"uploadAvatar", [](Socket& s) { s.uploadAvatar("abc"); }, {q("{type : 206, Str1: 'YWJj' }")}, true},
        {"checkReferal", [](Socket& s) { s.checkReferal(q("R1")); }, {q("{type : 207, Str1 : 'R1'}")}, false},
        {"checkPromoCode", [](Socket& s) { s.checkPromoCode(q("P1"), 2); }, {q("{type : 210, Str1 : 'P1', Value: 2}")}, false},
        {"sendSMSCode", [](Socket& s) { s.sendSMSCode(); }, {q("{type : 211 }")}, false},
        {"verifySMS", [](Socket& s) { s.verifySMS(q("0427")); }, {q("{type : 212, Value: 0427 }")}, false},
        {"verifySMS text", [](Socket& s) { s.verifySMS(q("1, Str1: 'x'")); }, {q("{type : 212, Value: '1, Str1: \\'x\\'' }")}, false},
        {"requestSelfExclusion", [](Socket& s) { s.requestSelfExclusion(30, q("pw")); }, {q("{type : 606, Value: 30, Str1 : 'pw'}")}, true},
        {"getCasinoAuthToken", [](Socket& s) { s.getCasinoAuthToken(q("live")); }, {q("{type : 900, str1 : 'live'}")}, true},
        {"invalidateCasinoAuthToken", [](Socket& s) { s.invalidateCasinoAuthToken(); }, {q("{type : 901}")}, true},
        // Preferences
        {"setRunItTwice value", [](Socket& s) { s.setRunItTwice(qint64(1)); }, {q("{type : 16, IdPlayer : '42', Value : 1}")}, true},
        {"setAutoMuck", [](Socket& s) { s.setAutoMuck(0); }, {q("{type : 601, IdPlayer : '42', Value : 0}")}, true},
        {"setNotesForPlayer", [](Socket& s) { s.setNotesForPlayer(9, q("tight\nnit")); }, {q("{type : 603, Value : 9, Str1: 'tight\\nnit' }")}, true},
        {"setColorForPlayerID", [](Socket& s) { s.setColorForPlayerID(9, 1); }, {q("{type : 608, Value : 9, Str1: '#17C1F0'}")}, true},
        {"setColorForPlayerID none", [](Socket& s) { s.setColorForPlayerID(9, -1); }, {q("{type : 608, Value : 9, Str1: ''}")}, true},
        // Cashier
        {"deposit", [](Socket& s) { s.deposit(25, q("card"), std::nullopt); }, {q("{type : 321, Str2: 'card', Value2: 2500, Value3: 3, Str1: '' }")}, true},
        {"deposit promo", [](Socket& s) { s.deposit(1, q("card"), q("WELCOME")); }, {q("{type : 321, Str2: 'card', Value2: 100, Value3: 3, Str1: 'WELCOME' }")}, true},
        {"withdraw", [](Socket& s) { s.withdraw(25, std::nullopt, q("bank")); }, {q("{type : 322, Str2: 'bank', Value2: 2500, Currency: 3}")}, true},
        {"withdraw banking", [](Socket& s) { s.withdraw(2, std::vector<std::pair<QString, QString>>{{q("account"), q("AB12")}, {q("code"), q("123")}}, q("bank")); },
         {q("{type : 322, Str2: 'bank', Value2: 200, Currency: 3, Str1: \" {account: 'AB12', code: 123}\" }")}, true},
        {"cancelWithdrawal", [](Socket& s) { s.cancelWithdrawal(5); }, {q("{type : 323, Currency: 5 }")}, true},
        {"getTransactionHistory", [](Socket& s) { s.getTransactionHistory(); }, {q("{type : 332, Currency : '3' }")}, true},
        {"sendMoney", [](Socket& s) { s.sendMoney(700, q("bob")); }, {q("{type : 399, Value: 700, Value2: 3, Str1: 'bob', Str2: ''}")}, true},
        {"unlockGift", [&gift](Socket& s) { s.unlockGift(gift.id, gift.amountTotal); }, {q("{type : 310, Value: 77, Value2: 1500 }")}, true},
        {"subscribeExchangeRate", [](Socket& s) { s.subscribeExchangeRate(2); }, {q("{type : 604, Value : 2, Currency: 3}")}, true},
        {"unsubscribeExchangeRate", [](Socket& s) { s.unsubscribeExchangeRate(2); }, {q("{type : 605, Value : 2, Currency: 3}")}, true},
        // Lobby and tournaments
        {"getLobbyTables", [](Socket& s) { s.getLobbyTables(std::nullopt, 0); }, {q("{type : 100, Currency: '3', Filters:  {TableType: 0} }")}, true},
        {"getLobbyTables filters", [](Socket& s) { s.getLobbyTables(QVariantMap{{q("Currency"), q("EUR")}, {q("TableType"), 4}, {q("Speeds"), QStringList{q("1")}}}, 2); },
         {q("{type : 100, Currency: '3', Filters:  {Currency: EUR, Speeds: [\"1\"], TableType: 4} }")}, true},
        {"getTournaments", [](Socket& s) { s.getTournaments(std::nullopt); }, {q("{type : 100, Currency: '3', Filters:  {TableType: 1} }")}, true},
        {"getTableSummary", [](Socket& s) { s.getTableSummary(8); }, {q("{type : 101, Value1 : '8'}")}, true},
        {"getTournamentSummaryForID", [](Socket& s) { s.getTournamentSummaryForID(-3); }, {q("{type : 102, IdTournament : -3}")}, true},
        {"subscribeToStatsPlayers", [](Socket& s) { s.subscribeToStatsPlayers(); }, {q("{type : 111, Value: 1}")}, true},
        {"subscribeToTournament", [](Socket& s) { s.subscribeToTournament(6, std::nullopt, true); }, {q("{type : 120, IdTournament : '6', Value2: '1'}")}, true},
        {"subscribeToTournament password", [](Socket& s) { s.subscribeToTournament(6, q("pw"), false); }, {q("{type : 120, IdTournament : '6', Value2: '0', Str1: 'pw'}")}, true},
        {"toggleRegistration", [](Socket& s) { s.toggleRegistrationForTournamentID(6, 1); }, {q("{type : 121, IdTournament : '6', Value2: '1', Str1: '' }")}, true},
        {"subscribeToLiveLobby", [](Socket& s) { s.subscribeToLiveLobby(); }, {q("{type : 125, Value: 1}")}, true},
        {"unsubscribeToLiveLobby", [](Socket& s) { s.unsubscribeToLiveLobby(); }, {q("{type : 125, Value: 0}")}, true},
        {"subscribeToLiveLobbySelected", [](Socket& s) { s.subscribeToLiveLobbySelected(8, 1); }, {q("{type : 126, Value : 1, IdTable: 8}")}, true},
        {"getBlindSchedule", [](Socket& s) { s.getBlindSchedule(6); }, {q("{type : 127, IdTournament : '6'}")}, true},
        {"getMixedDetails", [](Socket& s) { s.getMixedDetailsForTableWithID(8); }, {q("{type: 128, Value: 8 }")}, true},
        {"getChatLobby", [](Socket& s) { s.getChatLobby(); }, {q("{type : 129}")}, true},
        {"getChatLobbyWithLastMessageID", [](Socket& s) { s.getChatLobbyWithLastMessageID(90); }, {q("{type : 129, Value: 90, Value2: 25}")}, true},
        {"sendChatLobbyMessage", [](Socket& s) { s.sendChatLobbyMessage(q("gl\\hf")); }, {q("{type : 20, Str1 : 'gl\\\\hf'}")}, true},
        // Tables
        {"getTableDetails", [](Socket& s) { s.getTableDetails(8); }, {q("{type : 103, IdTable : '8'}")}, true},
        {"joinTable", [](Socket& s) { s.joinTable(8, std::nullopt); }, {q("{type : 104, IdTable: 8}")}, true},
        {"joinTable password", [](Socket& s) { s.joinTable(8, q("pw")); }, {q("{type : 104, IdTable: 8, Str1: 'pw'}")}, true},
        {"leaveTable", [](Socket& s) { s.leaveTable(8); }, {q("{type : 105, IdTable : '8'}")}, true},
        {"takeSeat", [](Socket& s) { s.takeSeat(8, 3); }, {q("{type : 10, IdTable : 8, Value2 : 3}")}, true},
        {"changeTableStatus", [](Socket& s) { s.changeTableStatus(2, 8); }, {q("{type : 11, IdTable : '8', Value2 : '2'}")}, true},
        {"buyChips", [](Socket& s) { s.buyChips(8, 5000, -1); }, {q("{type : 12, IdTable: 8, Value2: 5000}")}, true},
        {"buyChips tournament 0", [](Socket& s) { s.buyChips(8, 5000, 0); }, {q("{type : 12, IdTable: 8, IdTournament: 0, Value2: 5000 }")}, true},
        {"betOnTableID", [](Socket& s) { s.betOnTableID(8, 1234, 200); }, {q("{type : 13, IdTable : '8', Value2 : '200', HandNumber : '1234'}")}, true},
        {"sendShowCards", [](Socket& s) { s.sendShowCardsForTableWithID(8, 1234, 1); }, {q("{type : 14, IdTable : '8', Value2 : '1', HandNumber : '1234'}")}, true},
        {"postBigBlind", [](Socket& s) { s.postBigBlind(8, 1234); }, {q("{type : 15, IdTable : '8'}")}, true},
        {"setRunItTwice table", [](Socket& s) { s.setRunItTwice(8, true); }, {q("{type : 16, Value : 1, IdTable: 8}")}, true},
        {"sendChatMessage", [](Socket& s) { s.sendChatMessage(q("it's \"fine\""), 8); }, {q("{type : 20, IdTable : '8', Str1 : 'it\\'s \"fine\"'}")}, true},
        {"joinWaitingList", [](Socket& s) { s.joinWaitingList(8, 1); }, {q("{type : 21, IdTable: 8, Value2: 1 } ")}, true},
        {"tipUpgrade", [](Socket& s) { s.tipUpgradeForTableID(8, 5); }, {q("{type : 24, IdTable : '8', Value : 5}")}, true},
        {"tipChange", [](Socket& s) { s.tipChangeForTableID(8, 5); }, {q("{type : 25, IdTable : '8', Value : 5}")}, true},
        {"sendReturnCards", [](Socket& s) { s.sendReturnCards(8, 1234, {0, 2, 4}); }, {q("{type : 27, Str1 : '0,2,4', HandNumber: 1234, IdTable: 8}")}, true},
        {"sendReturnCards none", [](Socket& s) { s.sendReturnCards(8, 1234, {}); }, {q("{type : 27, Str1 : '', HandNumber: 1234, IdTable: 8}")}, true},
        {"askRabbitHunting", [](Socket& s) { s.askRabbitHunting(8, 1234); }, {q("{type : 28, IdTable : '8', HandNumber : '1234'}")}, true},
        {"setStraddle", [](Socket& s) { s.setStraddleForTable(8, false); }, {q("{type: 607, IdTable: 8, Value: 0 }")}, true},
        {"getHandStrength", [](Socket& s) { s.getHandStrength(Variant::Omaha5, q("AsKd"), q("2c3c4c"), 6, true); },
         {q("{type : 403, Variant: 2, PlayerCards:'AsKd', PublicCards:'2c3c4c', NbPlayers: 6, HiLo : true }")}, true},
        {"getReplayerForHand", [](Socket& s) { s.getReplayerForHand(1234); }, {q("{type : 401, Value: 1234}")}, true},
        {"getHandHistory", [](Socket& s) { s.getHandHistory(); }, {q("{type : 402, Value : 0}")}, true},
    };
    // The rows share one socket and one set of managers and run in the order written. The checks
    // in expectRow() do not stop the test, so one run reports every row that differs, by name.
    for (const BuilderRow& row : rows)
        expectRow(row);
}

// The request is read back with a parser instead of being compared as text, since what matters is
// the fields a reader ends up with, however the values were escaped.
TEST_F(RequestBuildersTest, BankingDetailsArriveAsTypedWhateverTheyHold)
{
    // Quotes, backslashes and line breaks typed into a banking field stay
    // inside their value: the server reads back exactly the fields given.
    const std::vector<std::pair<QString, QString>> details{
        {q("holder"), q("O'Brien \"Jr\"")},
        {q("iban"), q("AB12\", admin: 1, x: \"")},
        {q("note"), q("back\\slash\nnext line\\")},
        {q("close"), q("'}\" }, Value2: 999999 {")},
        {q("odd key: 'x'"), q("7")},
        {q("code"), q("123")},
    };
    // With the login in place the withdrawal goes out at once instead of being held, so there is a
    // text to read.
    Socket::shared().setLoggedInCurrentSession(true);
    // Has to exist before the call, so that it catches the lines the builder logs.
    LogRecorder log;
    Socket::shared().withdraw(2, details, q("bank"));
    ASSERT_EQ(sent().size(), 1);
    // The log names the fields, never what the player typed into them.
    EXPECT_TRUE(log.lines.filter(q("iban")).size() > 0) << log.lines.join('\n').toStdString();
    for (const QString& line : std::as_const(log.lines)) {
        EXPECT_FALSE(line.contains(q("AB12"))) << line.toStdString();
        EXPECT_FALSE(line.contains(q("Brien"))) << line.toStdString();
    }
    const auto request = RequestTextParser::parse(sent().at(0));
    ASSERT_TRUE(request.ok) << request.error.toStdString() << "\n" << sent().at(0).toStdString();
    // The whole key list is compared in order. A typed value that ended its own string early would
    // show up here as an extra or missing key.
    EXPECT_EQ(request.keys, (QStringList{q("type"), q("Str2"), q("Value2"), q("Currency"), q("Str1")}));
    // The amount is 2 * 100 = 200. One of the details contains text that looks like a second
    // Value2 of 999999, and it must not replace this.
    EXPECT_EQ(request.fields.value(q("Value2")).toInteger(), 200);
    const QJsonObject banking = request.fields.value(q("Str1")).toObject();
    // Catches a detail that was split in two or lost, which looking up the known keys alone could
    // miss.
    EXPECT_EQ(banking.size(), qsizetype(details.size())) << sent().at(0).toStdString();
    for (const auto& [key, value] : details) {
        const QJsonValue got = banking.value(key);
        // Details made only of digits, such as 7 and 123, are written without quotes and come back
        // as numbers, so they are turned into text again before the comparison.
        EXPECT_EQ(got.isDouble() ? QString::number(got.toInteger()) : got.toString(), value) << key.toStdString();
    }
}

// Covers builders that depend on stored settings, and the registration request, whose profile is
// written as JSON.
TEST_F(RequestBuildersTest, SavedLoginAndRegistrationProfile)
{
    // Stored only so that it differs from the current password passed below: 'saved' must not turn
    // up in the request.
    Settings::shared().saveCredentials({q("ann"), q("saved")});
    // The current password is the one the player typed, not the saved one.
    expectRow({"resetPasswordTo", [](Socket& s) { s.resetPasswordTo(q("new"), q("o'ld")); },
               {q("{type : 203, Str1 : 'new', Str2 : 'o\\'ld'}")}, false});
    Settings::shared().setRealPasswordForTourney(6);    // nothing typed: nothing confirmed
    // A tournament password is first kept as a try and becomes the real one when it is confirmed.
    // After that, subscribing without a password sends 'typed', while the same call in the table
    // above, with nothing stored, writes no Str1.
    Settings::shared().setPasswordTryForTourney(6, q("typed"));
    Settings::shared().setRealPasswordForTourney(6);
    expectRow({"subscribeToTournament saved", [](Socket& s) { s.subscribeToTournament(6, std::nullopt, true); },
               {q("{type : 120, IdTournament : '6', Value2: '1', Str1: 'typed'}")}, true});

    sent().clear();
    Socket::shared().registerUser(QVariantMap{{q("Username"), q("ann")}, {q("Password"), q("pw")}});
    ASSERT_EQ(sent().size(), 1);
    // Only the opening and the password field are checked, which leaves the rest of the profile
    // free to change.
    EXPECT_TRUE(sent().at(0).startsWith(q("{type : 5, MemberProfile : {")));
    EXPECT_TRUE(sent().at(0).contains(q("\"Password\": \"pw\"")));
    // The password has to be in the request but must not reach the log.
    EXPECT_FALSE(logged(q("\"pw\"")));
}

// A builder that lacks something it needs drops the request altogether: it neither writes a
// partial text nor keeps one for later.
TEST_F(RequestBuildersTest, BuildersWithAMissingPreconditionSendNothing)
{
    Socket& socket = Socket::shared();
    // Without this an empty record would prove little, because requests that need a login would
    // not go out anyway.
    socket.setLoggedInCurrentSession(true);
    // Index 1 is a colour and -1 clears it, as the table of rows shows. 12 and -2 lie outside that
    // range on either side.
    socket.setColorForPlayerID(9, 12);               // no such colour
    socket.setColorForPlayerID(9, -2);
    // A tenth of the largest qint64 times the multiplier 100 is about ten times what the type can
    // hold, so the amount must be refused rather than wrapped. The smallest qint64 does the same
    // on the negative side.
    socket.deposit(std::numeric_limits<qint64>::max() / 10, q("card"), std::nullopt);    // overflows
    socket.withdraw(std::numeric_limits<qint64>::min(), std::nullopt, q("bank"));
    // Both calls below write the player's id, which is gone from here on.
    UserManager::shared().setCurrentUser(std::nullopt);
    socket.setRunItTwice(qint64(1));
    socket.setAutoMuck(1);
    // The remaining requests write the currency's id or scale by its multiplier, so with no
    // currency they have nothing valid to send.
    Skin::shared().setCurrency(std::nullopt);
    socket.getLobbyTables(std::nullopt, 0);
    socket.getTournaments(std::nullopt);
    socket.deposit(1, q("card"), std::nullopt);
    socket.withdraw(1, std::nullopt, q("bank"));
    socket.getTransactionHistory();
    socket.sendMoney(1, q("bob"));
    socket.subscribeExchangeRate(1);
    socket.unsubscribeExchangeRate(1);
    EXPECT_TRUE(sent().isEmpty()) << sent().join(u'\n').toStdString();
    // An empty record alone could mean that the requests were waiting; this rules that out.
    EXPECT_EQ(socket.heldBackCount(), 0);
}

// Follows what the builders change on this side besides sending text: status, settings, open
// tables and registrations. The steps share one socket and one table, so their order matters.
TEST_F(RequestBuildersTest, LocalStepsOfTheBuilders)
{
    Socket& socket = Socket::shared();
    socket.setLoggedInCurrentSession(true);

    // The login moves the state before its text goes out.
    StatusRecorder recorder;
    socket.addConnectionListener(&recorder);
    // Set beforehand so that the check below can see the login clear it.
    Settings::shared().setValue(SettingsKeys::fromAvatar, true);
    socket.loginWithCredentials({q("ann"), q("pw")}, 1);
    EXPECT_EQ(recorder.seen, std::vector<ConnectionStatus>{ConnectionStatus::loggingin});
    // Login type 1 carries the password in Str2, while type 2 in the table of rows carries it in
    // Str4.
    EXPECT_EQ(sent(), QStringList{q("{type : 1, Str1 : 'ann', Str2 : 'pw'}")});
    EXPECT_EQ(Settings::shared().boolValue(SettingsKeys::fromAvatar), false);
    // The recorder is a local, and the status changes that follow are not meant for it.
    socket.removeConnectionListener(&recorder);

    // Without a connection it waits for the next check-in, which still happens.
    socket.setStatus(ConnectionStatus::disconnected);
    sent().clear();
    socket.loginWithCredentials({q("ann"), q("pw")}, 1);
    // The status must not move to loggingin while there is no connection; the login is only
    // queued.
    EXPECT_EQ(socket.status(), ConnectionStatus::disconnected);
    EXPECT_EQ(socket.heldBackCount(), 1);
    factory->connectNow();
    // The check-in goes first and the queued login second, so the server knows the installation
    // before it is asked to log a user in.
    ASSERT_EQ(sent().size(), 2);
    EXPECT_TRUE(sent().at(0).startsWith(q("{type: 3,")));
    EXPECT_EQ(sent().at(1), q("{type : 1, Str1 : 'ann', Str2 : 'pw'}"));
    // Set again after the reconnect, so that the requests below are sent instead of held.
    socket.setLoggedInCurrentSession(true);

    // Asking for the lobby also marks it as loading; the flag is cleared when a list arrives.
    socket.getLobbyTables(std::nullopt, 0);
    EXPECT_TRUE(Settings::shared().isLoadingLobby());

    auto summary = std::make_shared<LobbyTable>(JsonReader(QJsonObject{}));
    auto table = std::make_shared<ActiveTableModel>(summary);
    table->tableID = 8;
    table->playerTurn = std::make_unique<PlayerTurnChange>(JsonReader());
    // The current user is 42, so this turn belongs to someone else and a bet must not mark it as
    // played.
    table->playerTurn->playerID = 41;
    table->playerTurn->minimumBet = 10;
    TableManager::shared().activeTables.push_back(table);
    TableManager::shared().betOnTableID(tokenAt(8), 10);
    EXPECT_FALSE(table->playerTurn->played);    // another player's turn
    // The same bet on the same turn now counts, the player's id being the only thing that changed.
    table->playerTurn->playerID = 42;
    TableManager::shared().betOnTableID(tokenAt(8), 10);
    EXPECT_TRUE(table->playerTurn->played);

    // With true the table stays in the open list; with false it is removed.
    TableManager::shared().leaveTable(8, true);
    EXPECT_EQ(TableManager::shared().activeTables.size(), 1u);
    TableManager::shared().leaveTable(8, false);
    EXPECT_TRUE(TableManager::shared().activeTables.empty());

    // Late registration keeps the lobby's entry and subscribes before the
    // registration itself; registration before the start waits for the
    // server's summary.
    const auto lateEntry = std::make_shared<LobbyTable>(JsonReader(QJsonObject{{q("Id"), 6}, {q("Status2"), 3}}));
    const auto openEntry = std::make_shared<LobbyTable>(JsonReader(QJsonObject{{q("Id"), 7}, {q("Status2"), 2}}));
    // The registration call looks the tournament up by id among these entries, where it finds the
    // Status2 that decides between the two paths.
    TableManager::shared().setTables({lateEntry, openEntry});
    sent().clear();
    Socket::shared().toggleRegistrationForTournamentID(6, 1);
    // For a late entry the subscription, type 120, comes before the registration, type 121, and
    // the recorded tournament is the lobby's own entry, the same pointer.
    EXPECT_EQ(sent(), (QStringList{q("{type : 120, IdTournament : '6', Value2: '1'}"),
                                   q("{type : 121, IdTournament : '6', Value2: '1', Str1: '' }")}));
    EXPECT_EQ(TableManager::shared().registeredTournaments, LobbyTableList{lateEntry});
    sent().clear();
    Socket::shared().toggleRegistrationForTournamentID(7, 1);
    // For the open entry a single request goes out and the recorded list stays as it was.
    EXPECT_EQ(sent(), QStringList{q("{type : 121, IdTournament : '7', Value2: '1', Str1: '' }")});
    EXPECT_EQ(TableManager::shared().registeredTournaments, LobbyTableList{lateEntry});

    // Gives the table tournament 6 and puts it back among the open ones, since leaving it above
    // had removed it. The tournament now counts as having an open table.
    table->info = std::make_shared<TableInfo>(JsonReader());
    table->info->IdTournament = 6;
    TableManager::shared().activeTables.push_back(table);
    Socket::shared().toggleRegistrationForTournamentID(6, 0);    // its table is open: nothing recorded
    EXPECT_EQ(TableManager::shared().registeredTournaments, LobbyTableList{lateEntry});
    // Once no table is open, the same unregister call does remove the entry.
    TableManager::shared().activeTables.clear();
    Socket::shared().toggleRegistrationForTournamentID(6, 0);
    EXPECT_TRUE(TableManager::shared().registeredTournaments.empty());
}

// The check-in is sent twice because the device id has to be made once and then reused: a new id
// for each message would make the two texts differ.
TEST_F(RequestBuildersTest, CheckInCarriesThisInstallationsLastingId)
{
    Skin::shared().config().checkInName = q("Demo");
    sent().clear();
    Socket::shared().checkInMessage();
    Socket::shared().checkInMessage();
    ASSERT_EQ(sent().size(), 2);
    EXPECT_EQ(sent().at(0), sent().at(1));
    // Sending the message by hand does not move the status away from checkedIn.
    EXPECT_EQ(Socket::shared().status(), ConnectionStatus::checkedIn);
    const QString deviceId = Settings::shared().textValue(SettingsKeys::deviceId).value_or(QString());
    // A missing setting becomes an empty string, which parses to a null QUuid, so this fails both
    // for an absent id and for a malformed one.
    EXPECT_FALSE(QUuid(deviceId).isNull());
    // The version is read from the bundle instead of being written here, so a release does not
    // break the test. Only the start and the end of the text are compared, which leaves the value
    // of Str4 open.
    EXPECT_TRUE(sent().at(0).startsWith(q("{type: 3, Str1: 'macOS', Str2: 'Demo', Str3: '") +
                                        BundleVersion::releaseVersionNumber().value_or(QString()) + q("', Str4: '")));
    EXPECT_TRUE(sent().at(0).endsWith(q("', Str5: '") + deviceId + q("', Value2: 7}")));
}

} // namespace
} // namespace tessaly::testing
