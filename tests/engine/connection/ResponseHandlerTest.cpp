/*
 * Checks how a server frame travels from handleResponse to the handler named by its "Response"
 * string, and what is logged on the way. Tests of the routing itself use a
 * RecordingResponseHandler, whose overrides only note the call. Tests of batches and masking go
 * through the shared router with its real handlers, which pass pushed messages on to the
 * RecordingMessageHandler registered with the engine. The ResponseRouting fixture collects the
 * router's log lines from the Logger's notification and switches the frames' log category on
 * before each test and off after it.
 */
#include "engine/connection/ServerResponseType.h"
#include "engine/dispatch/ResponseHandler.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/table/Debug.h"
#include "tests/support/EngineFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly::testing {
namespace {

// The router with every handler replaced by a note of its name.
class RecordingResponseHandler final : public ResponseHandler {
public:
    // Both lists grow by one entry per call, so the same index in each belongs to the same call.
    QStringList calls;
    QList<QJsonObject> frames;

// The noted name is made from the method's own name, so the two cannot drift apart, and override
// stops the build if a handler is renamed in the base class. The frame is kept so that a test can
// compare it after the call has returned.
#define RECORD(name)                                                                                                   \
    void name(const JsonReader& frame) override                                                                        \
    {                                                                                                                  \
        calls << QStringLiteral(#name);                                                                                \
        frames << frame.raw().toObject();                                                                              \
    }
    // A handler missing from this list would run the base class's code and leave calls empty.
    RECORD(handleServerMsg)
    RECORD(handleGatewaysInfo)
    RECORD(handleCasinosInfo)
    RECORD(handleMixTablesDetails)
    RECORD(handleBlindInformation)
    RECORD(handleMemberPreference)
    RECORD(handleHandHistory)
    RECORD(handleTickets)
    RECORD(handleMemberProfile)
    RECORD(handleTransactionsHistory)
    RECORD(handleSettings)
    RECORD(handleTableSummary)
    RECORD(handleTournamentSummary)
    RECORD(handleTableSummaries)
    RECORD(handleTournamentsSummaries)
    RECORD(handleSitNGoSummaries)
    RECORD(handleSpinNGoSummaries)
    RECORD(handleTournamentInformation)
    RECORD(handleLiveLobbyRingSelected)
    RECORD(handleLiveLobbyRing)
    RECORD(handleLiveLobbyTournament)
    RECORD(handleGifts)
    RECORD(handleHandReplayData)
    RECORD(handleAvatarUploadResponse)
    RECORD(handleGiftUnlocked)
    RECORD(handleExchangeRate)
    RECORD(handlePlayerLevelStatus)
    RECORD(handleCurrenciesInfo)
#undef RECORD
};

// Notes each pushed message it is handed, and whether the previous one had
// returned when the next one came.
class RecordingMessageHandler final : public ServerMessageHandler {
public:
    void handleServerMessage(const JsonReader& message) override
    {
        // The flag is sticky: once a call has found inside still set, later calls leave it true.
        overlapped = overlapped || inside;
        inside = true;
        messages << message.raw().toObject();
        inside = false;
    }
    QList<QJsonObject> messages;
    bool inside = false;
    bool overlapped = false;
};

// Bad JSON parses to a null document whose object() is empty, so a typo in a test's literal acts
// like the frame {}.
QJsonObject frame(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// The line that precedes the dump of a frame, compared character for character. Each end is a down
// arrow followed by the emoji variation selector.
const QString receivedLine = QStringLiteral("\u2B07\uFE0F Received data \u2B07\uFE0F");

class ResponseRouting : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        NotificationCenter::shared().addObserver(Logger::notificationName, [this](const Notification& n) {
            const QString line = n.userInfo.value(Logger::lineKey).toString();
            // Only the router's lines, and only the message: the time stamp and
            // class name are the logger's.
            if (!line.contains(QStringLiteral(" - [tessaly.ResponseHandler]: ")))
                return;
            // Takes everything after the first "]: ", so a line ending in
            // "[tessaly.ResponseHandler]: Response with type: Foo not handled!" leaves the text
            // from "Response" on. A message that itself contains "]: " is kept whole.
            log << line.section(QStringLiteral("]: "), 1);
        });
        auto recorder = std::make_unique<RecordingMessageHandler>();
        // The raw pointer has to be taken before the move, which leaves recorder null. The fixture
        // only borrows the object from then on.
        messages = recorder.get();
        engine().provide<ServerMessageHandler>(std::move(recorder));
        setFramesLogged(true);
    }
    void TearDown() override
    {
        // The category outlives the fixture, so leaving it on would make frames show up in the
        // logs of later tests.
        setFramesLogged(false);
        EngineFixture::TearDown();
    }
    static void setFramesLogged(bool on)
    {
        // receivedFramesLog() returns a const reference while setEnabled is not a const method,
        // hence the cast. Only the debug level is switched.
        const_cast<QLoggingCategory&>(ResponseHandler::receivedFramesLog()).setEnabled(QtDebugMsg, on);
    }

    QStringList log;
    RecordingMessageHandler* messages = nullptr;
};

TEST_F(ResponseRouting, EveryKindReachesItsOwnHandlerWithTheWholeFrame)
{
    const QList<std::pair<const char*, const char*>> table{
        {"GatewaysInfo", "handleGatewaysInfo"},
        {"CasinosInfo", "handleCasinosInfo"},
        {"MixTablesDetails", "handleMixTablesDetails"},
        {"BlindInformation", "handleBlindInformation"},
        {"MemberPreference", "handleMemberPreference"},
        {"HandHistory", "handleHandHistory"},
        {"ServerMsg", "handleServerMsg"},
        {"Tickets", "handleTickets"},
        {"MemberProfile", "handleMemberProfile"},
        {"TransactionsHistory", "handleTransactionsHistory"},
        {"Settings", "handleSettings"},
        {"TableSummary", "handleTableSummary"},
        {"TournamentSummary", "handleTournamentSummary"},
        {"TableSummaries", "handleTableSummaries"},
        {"TournamentsSummaries", "handleTournamentsSummaries"},
        {"SitNGoSummaries", "handleSitNGoSummaries"},
        {"SpinNGoSummaries", "handleSpinNGoSummaries"},
        {"TournamentInformation", "handleTournamentInformation"},
        {"LiveLobbyRingSelected", "handleLiveLobbyRingSelected"},
        {"LiveLobbyRing", "handleLiveLobbyRing"},
        {"LiveLobbyTournament", "handleLiveLobbyTournament"},
        {"Gifts", "handleGifts"},
        {"HandReplayData", "handleHandReplayData"},
        {"AvatarUploadResponse", "handleAvatarUploadResponse"},
        {"GiftUnlocked", "handleGiftUnlocked"},
        {"ExchangeRate", "handleExchangeRate"},
        {"PlayerLevelStatus", "handlePlayerLevelStatus"},
        {"CurrenciesInfo", "handleCurrenciesInfo"},
    };
    // The 28 rows and "unknown" make 29 types. A type added without a row here stops the test
    // before the loop.
    ASSERT_EQ(table.size() + 1, serverResponseTypeCount); // and "unknown"
    for (const auto& [kind, handler] : table) {
        // A fresh router for each row means calls must hold exactly one name, so a frame that
        // reached two handlers would fail too.
        RecordingResponseHandler router;
        // The router reads only "Response"; a payload under another kind's
        // key does not change the route.
        const QJsonObject f{{"Response", kind}, {"Settings", QJsonObject{{"x", 1}}}, {"Extra", 2}};
        router.handleResponse(f);
        EXPECT_EQ(router.calls, QStringList{handler}) << kind;
        // value(0) gives an empty object when no handler was called, so the comparison fails
        // instead of reading past the end.
        EXPECT_EQ(router.frames.value(0), f) << kind;
    }
}

TEST_F(ResponseRouting, LogsEachFrameThenRoutesIt)
{
    RecordingResponseHandler router;
    const QJsonObject f = frame(R"({"Response": "Settings", "Settings": {"Name": "site"}})");
    router.handleResponse(f);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], receivedLine);
    // The dump is parsed back rather than compared as text, so spacing and key order do not
    // matter. The line break checked next is what tells the indented form from the compact one.
    EXPECT_EQ(QJsonDocument::fromJson(log[1].toUtf8()).object(), f);
    EXPECT_TRUE(log[1].contains(u'\n')) << "pretty-printed";
}

TEST_F(ResponseRouting, CasinoTokensStayOutOfTheLog)
{
    const QJsonObject f = frame(R"({"Response": "ServerMsg", "ServerMsg": [{"MsgType": 900, "Text": "tok-123",
        "Text2": "op"}, {"MsgType": 1001, "Text": "hello"}]})");
    // The shared router is needed here because its real handleServerMsg unpacks the batch. The
    // Text of type 900 is masked and that of type 1001 is not, and the masking must touch only
    // what is logged, not the frame that is dispatched.
    ResponseHandler::shared().handleResponse(f);
    ASSERT_EQ(log.size(), 2);
    EXPECT_FALSE(log[1].contains("tok-123"));
    EXPECT_TRUE(log[1].contains("hello"));
    ASSERT_EQ(messages->messages.size(), 2);
    EXPECT_EQ(messages->messages[0].value("Text"), "tok-123") << "the dispatcher gets the real token";
}

TEST_F(ResponseRouting, DropsOrReportsFramesItCannotRoute)
{
    struct Case {
        const char* frame;
        QStringList expectedLog; // after the received-data lines, when any
        bool receivedLines;
    };
    // The first five have no string under "Response" and vanish without a log line. The other five
    // have a string that names no routable kind, so they are logged and then reported. Matching is
    // exact: a lower-case letter or a trailing space is enough to miss, and "unknown" has no
    // handler although it is a listed type.
    const QList<Case> cases{
        {R"({})", {}, false},
        {R"({"Response": 5})", {}, false},
        {R"({"Response": null, "Settings": {}})", {}, false},
        {R"({"Response": ["Settings"]})", {}, false},
        {R"({"Settings": {}})", {}, false},
        {R"({"Response": "Foo"})", {"Response with type: Foo not handled!"}, true},
        {R"({"Response": "unknown"})", {"Response with type: unknown not handled!"}, true},
        {R"({"Response": "settings", "settings": {}})", {"Response with type: settings not handled!"}, true},
        {R"({"Response": "Settings "})", {"Response with type: Settings  not handled!"}, true},
        {R"({"Response": ""})", {"Response with type:  not handled!"}, true},
    };
    for (const Case& c : cases) {
        RecordingResponseHandler router;
        log.clear();
        router.handleResponse(frame(c.frame));
        EXPECT_TRUE(router.calls.isEmpty()) << c.frame;
        // The "?" stands for the dump, whose text is not compared. The Foo frame thus expects
        // three lines: the received-data line, the dump and the report.
        const QStringList expected = c.receivedLines ? QStringList{receivedLine, "?"} + c.expectedLog : c.expectedLog;
        ASSERT_EQ(log.size(), expected.size()) << c.frame;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (expected[i] != "?")
                EXPECT_EQ(log[i], expected[i]) << c.frame;
        }
    }
}

TEST_F(ResponseRouting, LiveLobbyStatisticsAreNeverLoggedWhole)
{
    RecordingResponseHandler router;
    // The frames' category is on from SetUp, so the empty log shows that the router leaves this
    // kind out by itself.
    router.handleResponse(frame(R"({"Response": "LiveLobbyRing", "LiveLobbyRing": []})"));
    EXPECT_EQ(router.calls, QStringList{"handleLiveLobbyRing"});
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ResponseRouting, WithLoggingOffOnlyTheNotHandledLineIsWritten)
{
    // This switch is separate from the category, which stays on. It silences the received-data
    // line and the dump, but not the report of an unhandled type.
    Debug::shared().loggingEnabled = false;
    RecordingResponseHandler router;
    router.handleResponse(frame(R"({"Response": "Settings", "Settings": {}})"));
    router.handleResponse(frame(R"({"Response": "Foo"})"));
    EXPECT_EQ(router.calls, QStringList{"handleSettings"});
    EXPECT_EQ(log, QStringList{"Response with type: Foo not handled!"});
}

TEST_F(ResponseRouting, ABatchIsDispatchedInOrderOneMessageAtATime)
{
    // The last message has no MsgType and is still delivered, so the batch check does not ask for
    // that key. The n values show the order of arrival.
    ResponseHandler::shared().handleResponse(
        frame(R"({"Response": "ServerMsg", "ServerMsg": [{"MsgType": 3, "n": 1}, {"MsgType": 10, "n": 2}, {"n": 3}]})"));
    ASSERT_EQ(messages->messages.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(messages->messages[i].value("n").toInt(), i + 1);
    EXPECT_FALSE(messages->overlapped);
}

TEST_F(ResponseRouting, AnEmptyBatchDispatchesNothing)
{
    ResponseHandler::shared().handleResponse(frame(R"({"Response": "ServerMsg", "ServerMsg": []})"));
    EXPECT_TRUE(messages->messages.isEmpty());
    // An empty list is a valid batch: the frame is logged as usual and no line about a dropped
    // batch follows.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], receivedLine);
}

TEST_F(ResponseRouting, AMalformedBatchIsDroppedWhole)
{
    // Two of these batches begin with a valid message that must not be dispatched either, so the
    // whole list has to be checked before its first entry is handed on. The last payload is text
    // that merely looks like a list.
    for (const char* f : {R"({"Response": "ServerMsg"})", R"({"Response": "ServerMsg", "ServerMsg": {"MsgType": 1}})",
                          R"({"Response": "ServerMsg", "ServerMsg": [{"MsgType": 1}, 5]})",
                          R"({"Response": "ServerMsg", "ServerMsg": [{"MsgType": 1}, null]})",
                          R"({"Response": "ServerMsg", "ServerMsg": "[]"})"}) {
        log.clear();
        ResponseHandler::shared().handleResponse(frame(f));
        EXPECT_TRUE(messages->messages.isEmpty()) << f;
        // The frame is logged before its batch is checked, so the drop message is the third line.
        ASSERT_EQ(log.size(), 3) << f;
        EXPECT_EQ(log[2], "ServerMsg frame dropped: the batch is not a list of messages") << f;
    }
}

TEST_F(ResponseRouting, FramesStayOutOfTheLogUnlessTheirCategoryIsOn)
{
    setFramesLogged(false);
    ResponseHandler::shared().handleResponse(frame(R"({"Response": "Tickets", "Tickets": []})"));
    // The report of an unhandled type does not depend on the category, so this frame still leaves
    // one line while the Tickets frame leaves none.
    ResponseHandler::shared().handleResponse(frame(R"({"Response": "Foo"})"));
    EXPECT_EQ(log, QStringList{"Response with type: Foo not handled!"});
}

TEST_F(ResponseRouting, PasswordsAreMaskedAtAnyDepth)
{
    // One password sits directly in an object and the other in an object within an array, so
    // masking has to descend through both. The y entry shows that other values survive.
    ResponseHandler::shared().handleResponse(frame(
        R"({"Response": "HandHistory", "HandHistory": {"Password": "s3cret", "x": [{"NewPassword": "p4ss"}], "y": 1}})"));
    ASSERT_EQ(log.size(), 2);
    EXPECT_FALSE(log[1].contains("s3cret"));
    EXPECT_FALSE(log[1].contains("p4ss"));
    EXPECT_TRUE(log[1].contains("\"y\": 1"));
}

TEST_F(ResponseRouting, TheDefaultHandlersAcceptAnyFrame)
{
    setFramesLogged(false);
    // Each kind is sent once without its payload and once with the number 7 in its place. For
    // ServerMsg both are malformed batches, so no message may come through.
    for (ServerResponseType kind : allServerResponseTypes()) {
        ResponseHandler::shared().handleResponse(QJsonObject{{"Response", rawValue(kind)}});
        ResponseHandler::shared().handleResponse(QJsonObject{{"Response", rawValue(kind)}, {rawValue(kind), 7}});
    }
    EXPECT_TRUE(messages->messages.isEmpty());
}

TEST(ServerResponseType, RawValuesAreTheWireSpellings)
{
    // The enumerator names differ from the wire spellings, and reading goes by the spelling alone:
    // "MemberProfile" belongs to login, while "login" itself gives nothing.
    EXPECT_EQ(rawValue(ServerResponseType::login), "MemberProfile");
    EXPECT_EQ(rawValue(ServerResponseType::memberPreferences), "MemberPreference");
    EXPECT_EQ(rawValue(ServerResponseType::serverMessage), "ServerMsg");
    EXPECT_EQ(rawValue(ServerResponseType::replayer), "HandReplayData");
    EXPECT_EQ(fromRawValue<ServerResponseType>(u"TransactionsHistory"), ServerResponseType::transactionHistory);
    // "unknown" is a spelling of its own and gives a value, unlike text that matches no type,
    // which gives nullopt.
    EXPECT_EQ(fromRawValue<ServerResponseType>(u"unknown"), ServerResponseType::unknown);
    EXPECT_EQ(fromRawValue<ServerResponseType>(u"settings"), std::nullopt);
    EXPECT_EQ(fromRawValue<ServerResponseType>(u"login"), std::nullopt);
    QSet<QString> seen;
    for (ServerResponseType kind : allServerResponseTypes()) {
        EXPECT_EQ(fromRawValue<ServerResponseType>(rawValue(kind)), kind);
        seen.insert(rawValue(kind));
    }
    // The set drops duplicates, so equal sizes mean that no two types share a spelling.
    EXPECT_EQ(seen.size(), serverResponseTypeCount);
}

} // namespace
} // namespace tessaly::testing
