// Server error codes: what each does to the connection state, the bus, the
// alert and the tournament registration.
#include "DispatchFixture.h"

#include "engine/connection/ServerErrorCode.h"
#include "engine/dispatch/ErrorHandler.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Localization.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbyTable.h"

namespace tessaly::testing {
namespace {

using S = ConnectionStatus;

// Feeds hand-built server errors to the message handler and checks what each leaves behind: the
// connection status, the posts on the bus, the alert, the links opened and a tournament's
// registered mark. error() builds the message, and the tests read the effects from the recorders
// the base fixture holds and from states. Those recorders pile up within a test, so a test either
// clears them between two errors or looks at the last entry. Each test starts in loggingin, so a
// fall back to checkedIn shows as a change.
class ServerErrors : public DispatchFixture {
protected:
    void SetUp() override
    {
        DispatchFixture::SetUp();
        // Set before the recorder is added, so this first change is not among the states it has
        // seen.
        Socket::shared().setStatus(S::loggingin);
        Socket::shared().addConnectionListener(&states);
    }
    void TearDown() override
    {
        // The shared socket was given the address of a member that dies with the test, so it has
        // to let go of it first.
        Socket::shared().removeConnectionListener(&states);
        DispatchFixture::TearDown();
    }
    // The code and type are written over whatever the message holds under those keys; error(20)
    // sends just ErrorCode 20 and MsgType 21. The message is a copy, so the caller's object stays
    // as it was.
    void error(qint64 code, QJsonObject message = {})
    {
        message.insert("ErrorCode", code);
        message.insert("MsgType", 21);
        ServerMessageHandler::shared().handleServerMessage(message);
    }
    StatusRecorder states;
};

TEST_F(ServerErrors, EachCodeHasItsStatePostsAndAlert)
{
    struct Case {
        qint64 code;
        // False means the status stays loggingin and no change at all is told.
        bool backToCheckedIn;
        QStringList postsBefore; // after hideLoader, before OK
        QString title;           // localisation key, or the text shown
        QString message;
        QStringList postsAfterOk;
    };
    const QString err = QStringLiteral("TEXT.ERROR");
    // Every case is sent with the text "server says". Rows that expect it show the server's own
    // words; the others have a fixed wording that wins over it. 12345 ends just as the catch-all
    // 9999 does.
    const std::vector<Case> cases{
        {7, true, {}, err, "TEXT.LOGGEDFROMANOTHERDEVICE", {N(loginDetectedInAnotherDevice)}},
        {8, false, {N(goToLogin)}, "LABEL.DISCONNECTED", "LABLE.ANOTHERDEVICEERROR", {}},
        {9, true, {}, err, "TEXT.BLACKLISTEDADDRESS", {}},
        {10, true, {N(wrongPassword)}, err, "LABEL.USERNOTFOUND", {}},
        {11, true, {N(wrongPassword)}, err, "TEXT.WRONGPASSWORD", {}},
        {16, false, {}, err, "Skin error.", {}},
        {20, false, {}, err, "LABEL.MINIMUMAMOUNT", {}},
        {22, false, {}, err, "LABEL.NOFUNDS", {}},
        {29, true, {}, err, "server says", {}},
        {34, true, {}, err, "server says", {}},
        {65, false, {}, err, "TEXT.RESTRICTEDTABLEFORLISTOFPLAYERS", {}},
        {66, false, {}, "", "TEXT.DEPOSITINGPLAYERSTOURNAMENT", {}},
        {68, false, {}, err, "LABEL.SAMECOMPUTERERROR", {}},
        {80, false, {}, err, "server says", {}},
        {161, false, {}, "", "TEXT.DONTHAVETICKETSTOREGISTER", {}},
        {206, true, {}, "Your email is not verified!", "Please check your email for verification link!*", {}},
        {300, false, {}, err, "TEXT.DEPOSITAMOUNTTOOSMALL", {}},
        {302, false, {}, "", "TEXT.PENDINGDEPOSITWAITFORAPPROVAL", {}},
        {303, false, {}, "", "TEXT.AMOUNTTOBIG", {}},
        {1, false, {}, err, "server says", {}},
        {9999, false, {}, err, "server says", {}},
        {12345, false, {}, err, "server says", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The reset comes before the clearing: after a row that ended in checkedIn it is itself a
        // state change, which must not count for this row.
        Socket::shared().setStatus(S::loggingin);
        states.seen.clear();
        bus.clear();
        alerts->alerts.clear();
        error(c.code, QJsonObject{{"Text", "server says"}});
        EXPECT_EQ(Socket::shared().status(), c.backToCheckedIn ? S::checkedIn : S::loggingin);
        EXPECT_EQ(states.seen, c.backToCheckedIn ? std::vector<S>{S::checkedIn} : std::vector<S>{});
        EXPECT_EQ(bus, QStringList{N(hideLoader)} + c.postsBefore);
        ASSERT_EQ(alerts->alerts.size(), 1u);
        // An empty title is compared as it is, not looked up as a key.
        EXPECT_EQ(alerts->alerts[0].title, c.title.isEmpty() ? QString() : clean(c.title));
        EXPECT_EQ(alerts->alerts[0].message, clean(c.message));
        // Emptied so that the last check sees only what pressing OK posts; an empty list there
        // proves that OK posts nothing.
        bus.clear();
        alerts->pressOk();
        EXPECT_EQ(bus, c.postsAfterOk);
    }
}

TEST_F(ServerErrors, MessagesWithoutAnIntegerCodeOrMarkedObsoleteAreNotErrors)
{
    // Code 10 would otherwise post wrongPassword, raise an alert and go back to checkedIn, so the
    // silence here comes from Text2 alone.
    ServerMessageHandler::shared().handleServerMessage(
        json(R"({"MsgType": 21, "ErrorCode": 10, "Text2": "OBSOLETE, USE PREVIOUS MESSAGE"})"));
    EXPECT_TRUE(bus.isEmpty());
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_EQ(Socket::shared().status(), S::loggingin);

    // As an integer, 7 would raise an alert; as a string it does not make the message an error.
    ServerMessageHandler::shared().handleServerMessage(json(R"({"MsgType": 21, "ErrorCode": "7"})"));
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_FALSE(bus.contains(N(hideLoader)));
}

TEST_F(ServerErrors, PasswordMismatchNamesTheTableWithoutAnAlert)
{
    // The same code 1 with another text raises an alert, as the table of cases shows: here the
    // text decides.
    error(1, json(R"({"Text": "Password mismatch", "IdTable": 42})"));
    // The outer parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(bus, (QStringList{N(hideLoader), N(wrongTablePassword)}));
    EXPECT_EQ(busObjects.last().toLongLong(), 42);
    EXPECT_TRUE(alerts->alerts.empty());
    error(1, json(R"({"Text": "Password mismatch"})"));
    // Without a table in the message the post carries -1.
    EXPECT_EQ(busObjects.last().toLongLong(), -1);
}

TEST_F(ServerErrors, WithoutTextTheUnknownLabelIsShown)
{
    error(9999);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, clean("LABEL.UNKNOWN"));
}

TEST_F(ServerErrors, WrongPrivatePasswordPostsTheTournamentFirstAfterOk)
{
    // With both ids given the tournament wins: 5 is posted, not 9, and only once OK is pressed.
    error(70, json(R"({"IdTournament": 5, "IdTable": 9})"));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, clean("LABEL.PASSWORDMISSMATCH"));
    EXPECT_EQ(bus, QStringList{N(hideLoader)});
    alerts->pressOk();
    EXPECT_EQ(bus.last(), N(wrongTournamentPassword));
    EXPECT_EQ(busObjects.last().toLongLong(), 5);
    EXPECT_FALSE(bus.contains(N(wrongTablePassword)));

    error(70, json(R"({"IdTable": 9})"));
    alerts->pressOk();
    EXPECT_EQ(bus.last(), N(wrongTablePassword));
    bus.clear();
    // With neither id there is nothing to name, so OK adds no post to the hideLoader already
    // there.
    error(70);
    alerts->pressOk();
    EXPECT_EQ(bus, QStringList{N(hideLoader)});
}

TEST_F(ServerErrors, AnOutdatedVersionOpensOnlyAWebAddress)
{
    error(15, json(R"({"Text": "https://example.org/download"})"));
    EXPECT_TRUE(links->opened.empty()) << "only after OK";
    alerts->pressOk();
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0], QUrl("https://example.org/download"));

    // Other schemes and plain text open nothing, nor does a missing text: the count taken at the
    // end is still the one link from above.
    for (const char* text : {"file:///etc/passwd", "javascript:alert(1)", "not an address", "ftp://h/x"}) {
        error(15, QJsonObject{{"Text", text}});
        alerts->pressOk();
    }
    error(15);
    alerts->pressOk();
    EXPECT_EQ(links->opened.size(), 1u);
}

TEST_F(ServerErrors, RefusedRegistrationsUnmarkTheTournamentAndNameTheAmounts)
{
    auto entry = std::make_shared<LobbyTable>(JsonReader(json(R"({"Id": 5, "TournamentStartupChips": 1000})")));
    entry->setRegistered(true);
    // The list holds the same object as the test, so a mark the handler takes off shows in entry.
    LobbyList::shared().setTables({entry});
    useCurrencies({testCurrency(1)});

    error(64, json(R"({"IdTournament": 5})"));
    EXPECT_FALSE(entry->registered());
    // Marked again because code 64 just took the mark off; otherwise the next check could not tell
    // whether code 66 left it alone.
    entry->setRegistered(true);
    error(66, json(R"({"IdTournament": "5"})"));
    EXPECT_TRUE(entry->registered()) << "only an integer names the tournament";
    EXPECT_EQ(alerts->alerts.size(), 2u) << "the alert comes all the same";

    alerts->alerts.clear();
    // Value3 and Value2 are in hundredths: 5000 reads 50.00 $ and 1250 reads 12.50 $.
    error(160, json(R"({"IdTournament": 5, "Value3": 5000, "Value2": 1250})"));
    EXPECT_FALSE(entry->registered());
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_TRUE(alerts->alerts[0].message.contains("50.00 $")) << alerts->alerts[0].message.toStdString();
    EXPECT_TRUE(alerts->alerts[0].message.contains("12.50 $"));
    // An amount that is no number is shown as a bare 0, without decimals.
    error(160, json(R"({"Value3": 5000, "Value2": "x"})"));
    EXPECT_TRUE(alerts->alerts[1].message.contains("paid 0 $")) << alerts->alerts[1].message.toStdString();
}

TEST(ServerErrorCodes, SixtySevenCodesAndTheCatchAll)
{
    EXPECT_EQ(allServerErrorCodes().size(), 67u);
    EXPECT_EQ(serverErrorCodeFrom(160), ServerErrorCode::code160);
    // 3 is not a listed code: the strict lookup returns nothing, while the other falls back to
    // codeOther, whose raw value is 9999.
    EXPECT_EQ(serverErrorCodeFrom(3), std::nullopt);
    EXPECT_EQ(serverErrorCodeOrOther(3), ServerErrorCode::codeOther);
    EXPECT_EQ(rawValue(ServerErrorCode::codeOther), 9999);
}

} // namespace
} // namespace tessaly::testing
