// Pushed account, cashier and operator messages: what reaches the cashier
// screen, the bus and the message boxes.
#include "DispatchFixture.h"

#include "engine/connection/CashierListenerDelegate.h"
#include "engine/dispatch/BusObjects.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"

namespace tessaly::testing {
namespace {

// Writes each call down as one line of text, so that a test can compare the calls, their arguments
// and their order in a single check. A bool is printed as 1 or 0.
class RecordingCashier final : public CashierListenerDelegate {
public:
    void depositInitiated(const QString& url, bool openInBrowser) override
    {
        calls << QStringLiteral("deposit %1 %2").arg(url).arg(openInBrowser);
    }
    void phoneCodeResponseReceived(const JsonReader& message) override
    {
        calls << QStringLiteral("phone %1").arg(message["Value"].toInt());
    }
    void withdrawalResponseReceived(const JsonReader&) override { calls << QStringLiteral("withdrawal"); }
    QStringList calls;
};

class AccountMessages : public DispatchFixture {
protected:
    // Hands the message straight to the handler, with no socket in between, so its effects can be
    // checked on the next line.
    static void push(const char* message) { ServerMessageHandler::shared().handleServerMessage(json(message)); }
    // Gives an empty text when no box was shown; calling back() on an empty list would be
    // undefined.
    QString lastTitle() const { return alerts->alerts.empty() ? QString() : alerts->alerts.back().title; }
    QString lastMessage() const { return alerts->alerts.empty() ? QString() : alerts->alerts.back().message; }
};

TEST_F(AccountMessages, CashierResultsReachOnlyAnOpenCashierAndOnlyWebAddresses)
{
    // With no cashier registered, these results must be dropped without trouble.
    push(R"({"MsgType": 321, "Text": "https://pay.example/x"})");
    push(R"({"MsgType": 1211, "Value": 1})");
    {
        // The block ends the cashier's life before the checks after it, which need the handler to
        // have let go of the pointer by then.
        RecordingCashier cashier;
        ServerMessageHandler::shared().setCashierListener(&cashier);
        push(R"({"MsgType": 321, "Text": "https://pay.example/x"})");
        // A deposit result without an address, and one whose address is a file, must not get
        // through: the list below holds only the https one.
        push(R"({"MsgType": 321})");
        push(R"({"MsgType": 321, "Text": "file:///home/u/.ssh/id_rsa"})");
        push(R"({"MsgType": 1211, "Value": 3})");
        EXPECT_EQ(cashier.calls, (QStringList{"deposit https://pay.example/x 1", "phone 3"}));
    }
    EXPECT_EQ(ServerMessageHandler::shared().cashierListener(), nullptr) << "a closed cashier is forgotten";
    // Delivered to nobody; a pointer still held here would lead to a destroyed object.
    push(R"({"MsgType": 321, "Text": "https://pay.example/x"})");
}

TEST_F(AccountMessages, PlainNotifications)
{
    push(R"({"MsgType": 900, "Text": "tok", "Text2": "op7"})");
    // Without the second text there is no notification, so the count stays at one.
    push(R"({"MsgType": 900, "Text": "tok"})");
    ASSERT_EQ(bus.count(N(authToken)), 1);
    EXPECT_EQ(objectOf(N(authToken)).value<AuthTokenResponse>(), (AuthTokenResponse{"tok", "op7"}));

    push(R"({"MsgType": 1100, "Value": 12})");
    // The id must be a JSON number. The same digits as a text post nothing.
    push(R"({"MsgType": 1100, "Value": "12"})");
    EXPECT_EQ(bus.count(N(registerSuccess)), 1);
    EXPECT_EQ(objectOf(N(registerSuccess)).toLongLong(), 12);

    bus.clear();
    // Both lists are emptied together because the checks below pair them by position:
    // busObjects[2] belongs to the third name in bus.
    busObjects.clear();
    push(R"({"MsgType": 1101, "Value": 1})");
    push(R"({"MsgType": 1102, "Value": 0})");
    push(R"({"MsgType": 1106, "Value": 2})");
    push(R"({"MsgType": 1109})");
    push(R"({"MsgType": 1107})");
    push(R"({"MsgType": 2001})");
    push(R"({"MsgType": 1226})");
    EXPECT_EQ(bus, (QStringList{N(validationResponseUsername), N(validationResponseEmail), N(validationResponsePromo),
                                N(validationResponseReferal), N(requestSecurityCodeResponse), N(connectResponse),
                                N(serverExlusionResponse)}));
    EXPECT_EQ(busObjects[2].toLongLong(), 2);
    // The referral answer came without a Value, which reads as 0. For the self-exclusion answer,
    // the last one, an absent Value means that it was accepted.
    EXPECT_EQ(busObjects[3].toLongLong(), 0);
    EXPECT_TRUE(busObjects[6].toBool());
    EXPECT_TRUE(alerts->alerts.empty());

    // The server's refusal of a self-exclusion keeps the session.
    busObjects.clear();
    push(R"({"MsgType": 1226, "Value": -1, "Text": "Wrong password"})");
    // A refusal posts the same notification with false and also shows the server's text, whereas
    // the acceptance above showed no box.
    ASSERT_EQ(busObjects.size(), 1);
    EXPECT_FALSE(busObjects[0].toBool());
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts.back().message, "Wrong password");
}

TEST_F(AccountMessages, MessageBoxes)
{
    struct Case {
        const char* message;
        QString title;
        QString text;
    };
    // What Value means depends on the message type. For 1250 and 1125, 0 is success and the
    // failures show the server's own text. For 1215, 1 is success, 2 is no change and 0 an error,
    // and a success naming "Organic" is worded as leaving a club. For 1260, Value is the
    // transaction id, and an ErrorCode, even a fractional one, marks the failure.
    const std::vector<Case> cases{
        {R"({"MsgType": 1250, "Value": 0})", clean("LABEL.SUCCESS"), clean("TEXT.TRANSFEREDSUCCESSFUL")},
        {R"({"MsgType": 1250, "Value": 3, "Text": "no such player"})", clean("TEXT.ERROR"), "no such player"},
        {R"({"MsgType": 1125, "Value": 0})", clean("LABEL.SUCCESS"), clean("LABEL.UPLOADEDVERIFICATION")},
        {R"({"MsgType": 1125, "Value": -1, "Text": "too big"})", clean("TEXT.ERROR"), "too big"},
        {R"({"MsgType": 1401, "Text": "bye"})", clean("LABEL.SERVERSHUTDOWN"), "bye"},
        {R"({"MsgType": 1403, "Text": "hi"})", clean("LABEL.ADMINMESSAGE"), "hi"},
        {R"({"MsgType": 1215, "Value": 1, "Text": "Organic"})", "Success", "You left the club"},
        {R"({"MsgType": 1215, "Value": 1, "Text": "Aces"})", "Success", "You joined Aces"},
        {R"({"MsgType": 1215, "Value": 2, "Text": "same"})", "No change", "same"},
        {R"({"MsgType": 1215, "Value": 0, "Text": "bad"})", "Error", "bad"},
        {R"({"MsgType": 1260, "Value": 4711})", "Success", "Withdraw in process with transaction id: 4711"},
        {R"({"MsgType": 1260, "ErrorCode": 1.5, "Text": "limit"})", "Error", "limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Emptied for each case so that the count below proves this message showed exactly one
        // box.
        alerts->alerts.clear();
        push(c.message);
        ASSERT_EQ(alerts->alerts.size(), 1u);
        EXPECT_EQ(lastTitle(), c.title);
        EXPECT_EQ(lastMessage(), c.text);
    }
}

TEST_F(AccountMessages, WithdrawalResultIsPostedAfterTheBox)
{
    push(R"({"MsgType": 1260, "Value": 4711})");
    // The notification waits until the player presses OK, and then carries the whole message as a
    // JSON object, from which Value is read.
    EXPECT_FALSE(bus.contains(N(withdrawResponse)));
    alerts->pressOk();
    EXPECT_EQ(objectOf(N(withdrawResponse)).toJsonObject().value("Value").toInt(), 4711);
}

TEST_F(AccountMessages, PasswordChangeKeepsTheNewPasswordInTheKeychainAndForgetsTheTemporaryOne)
{
    Settings& settings = Settings::shared();
    settings.saveCredentials(Credentials{"ann", "old"});
    // The new password waits here until the server answers. Success moves it into the saved
    // credentials under the same user name.
    settings.setTempPassword("new");
    push(R"({"MsgType": 1104, "Value": 1})");
    EXPECT_EQ(lastMessage(), "Password changed successfully");
    EXPECT_EQ(settings.credentials(), (Credentials{"ann", "new"}));
    EXPECT_FALSE(settings.tempPassword().has_value());

    // On a refusal the saved credentials keep the last accepted password, "new", and the waiting
    // one is forgotten as well, so it cannot be taken up by a later answer.
    settings.setTempPassword("newer");
    push(R"({"MsgType": 1104, "Value": 0})");
    EXPECT_EQ(lastTitle(), clean("TEXT.ERROR"));
    EXPECT_EQ(lastMessage(), "There seems to be an issue.");
    EXPECT_EQ(settings.credentials(), (Credentials{"ann", "new"}));
    EXPECT_FALSE(settings.tempPassword().has_value());
}

TEST_F(AccountMessages, ErrorMessagesCarryTheirCodeInValue)
{
    push(R"({"MsgType": 1300, "Value": 22})");
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(lastMessage(), clean("LABEL.NOFUNDS"));
    // A code sent as a text is not looked up: no second box appears, so the count stays at one,
    // and the message goes to the log instead.
    push(R"({"MsgType": 1300, "Value": "22"})");
    EXPECT_EQ(alerts->alerts.size(), 1u);
    EXPECT_TRUE(logged("ServerError: "));
}

} // namespace
} // namespace tessaly::testing
