// The web-service client against a real HTTP server on 127.0.0.1.
#include "engine/connection/ApiManager.h"
#include "engine/connection/NetworkManager.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RecordingAlertPresenter.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

namespace tessaly::testing {
namespace {

// Each test gets its own server, client and alert recorder from this fixture. The client starts
// with an empty base address, so a test must point it at the server before its first call. The
// server is declared before the client and so outlives it, because members are destroyed in
// reverse order.
class WebServiceClient : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, before engine() is used below.
        EngineFixture::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test waits on a
        // server that never started.
        ASSERT_TRUE(server.start());
        auto presenter = std::make_unique<RecordingAlertPresenter>();
        // The raw pointer has to be taken before the move, since the unique_ptr is empty
        // afterwards.
        alerts = presenter.get();
        engine().provide<AlertPresenter>(std::move(presenter));
    }

    // Calls and waits for the completion; nothing when none came.
    std::optional<ServerResponse> call(RequestMethod method, const QString& path,
                                       const NetworkManager::Parameters& params = std::nullopt)
    {
        std::optional<ServerResponse> result;
        // Counted apart from the result, because a second completion would just overwrite the
        // optional and go unnoticed.
        int calls = 0;
        manager.send(method, path, params, [&](const ServerResponse& r) {
            result = r;
            ++calls;
        });
        // No reply is a result some tests expect: the caller reads it.
        static_cast<void>(QTest::qWaitFor([&] { return calls > 0; }, 5000));
        // Keeps the event loop turning for another 20 ms, so that a second completion has a chance
        // to arrive and be caught by the check on calls. Zero calls passes that check and comes
        // back as nullopt.
        QTest::qWait(20);
        EXPECT_LE(calls, 1);
        return result;
    }

    LocalHttpServer server;
    NetworkManager manager{QString()};
    // Does not own the recorder: ownership went to the engine in SetUp, so this is valid only
    // while the engine keeps it.
    RecordingAlertPresenter* alerts = nullptr;
};

// Text that is not a JSON object, such as an array or a broken document, gives an empty object
// here instead of an error.
QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// The outcome hangs on status and body together. An "error" key means failure only when its value
// is text, so 5 still succeeds. An unreadable body is a success at 200 and 400, yet at 403, 404
// and 500 it becomes a generated error carrying the status. An array of objects is passed on as it
// is, while an array of numbers ends as the "unknown" message.
TEST_F(WebServiceClient, ClassifiesStatusAndBody)
{
    manager.baseUrl = server.baseUrl();
    struct Case {
        int status;
        QByteArray body;
        bool success;
        // A QJsonValue because a successful answer can be an object or an array.
        QJsonValue expected;
    };
    const std::vector<Case> cases{
        {200, R"({"a": 1})", true, object(R"({"a": 1})")},
        {200, R"({"error": "nope"})", false, object(R"({"error": "nope"})")},
        {200, R"({"error": 5})", true, object(R"({"error": 5})")},
        {200, "", true, object(R"({"success": true})")},
        {500, "", false, object(R"({"error": "Failed to parse json", "statusCode": 500})")},
        {200, R"([{"a": 1}])", true, QJsonDocument::fromJson(R"([{"a": 1}])").array()},
        {200, "[1, 2]", false, object(R"({"message": "unknown"})")},
        {200, "5", true, object(R"({"success": true})")},
        {200, "not json", true, object(R"({"success": true})")},
        {400, "not json", true, object(R"({"success": true})")},
        {404, "<html>", false, object(R"({"error": "Failed to parse json", "statusCode": 404})")},
        {404, R"({"detail": "x"})", false, object(R"({"detail": "x"})")},
        {403, "", false, object(R"({"error": "Failed to parse json", "statusCode": 403})")},
        {403, R"({"detail": "x"})", false, object(R"({"detail": "x"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.body.toStdString());
        server.respond(c.status, c.body);
        const auto result = call(RequestMethod::get, "x");
        // Has to be fatal: the lines below dereference the result.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->isSuccess(), c.success);
        if (c.success)
            EXPECT_EQ(result->successValue(), c.expected);
        else
            EXPECT_EQ(QJsonValue(result->errorValue()), c.expected);
    }
}

TEST_F(WebServiceClient, ParametersGoIntoTheQueryButForTheReceiptPath)
{
    // Base and path are simply strung together, so the base must bring its own closing slash:
    // "api/" and "things" make /api/things.
    manager.baseUrl = server.baseUrl() + "api/";
    server.respond(200, "{}");
    const QMap<QString, QString> params{{"a", "1"}, {"b", "x y"}};
    for (RequestMethod m : {RequestMethod::get, RequestMethod::post, RequestMethod::put, RequestMethod::delete_})
        call(m, "things", params);
    // Exactly one request for each method, which also guards the indexes below.
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_EQ(server.requests[0].method, "GET");
    EXPECT_EQ(server.requests[1].method, "POST");
    EXPECT_EQ(server.requests[2].method, "PUT");
    EXPECT_EQ(server.requests[3].method, "DELETE");
    for (const auto& r : server.requests) {
        EXPECT_TRUE(r.body.isEmpty());
        const QUrl url(r.target);
        EXPECT_EQ(url.path(), "/api/things");
        // The space travels in encoded form, so the query is decoded fully before it is compared.
        EXPECT_EQ(QUrlQuery(url).queryItemValue("b", QUrl::FullyDecoded), "x y");
        EXPECT_EQ(QUrlQuery(url).queryItemValue("a"), "1");
    }

    // The same parameters now leave the query and become the JSON body, so the exact target
    // compared below has no question mark.
    call(RequestMethod::post, NetworkManager::receiptPath, params);
    const auto& receipt = server.requests.last();
    EXPECT_EQ(receipt.target, "/api/gateway/ApplePay/") << "joined without a separator";
    // Comparing parsed objects leaves key order and spacing out of it. The value "1" stays text
    // and does not turn into a number.
    EXPECT_EQ(QJsonDocument::fromJson(receipt.body).object(), object(R"({"a": "1", "b": "x y"})"));
    EXPECT_EQ(receipt.contentType, "application/json") << "the body is JSON and says so";
}

TEST_F(WebServiceClient, ARefusedLoginAddressVoidsTheSavedSession)
{
    manager.baseUrl = server.baseUrl();
    Settings::shared().setValue("username", "ann");
    server.respond(403, R"({"detail": "no"})");
    // A 403 with a body on an ordinary address is an error for the caller but leaves the saved
    // name alone.
    auto result = call(RequestMethod::post, "players/profile");
    ASSERT_TRUE(result.has_value()) << "the caller always hears";
    EXPECT_FALSE(result->isSuccess());
    EXPECT_TRUE(Settings::shared().contains("username"));

    // Any address that holds the login marker, for 401 to 403 alike.
    for (int status : {401, 402, 403}) {
        // The marker counts as the whole path, in the middle of one, or inside the query.
        for (const char* path : {"api_login", "v2/api_login/token", "auth?next=api_login"}) {
            // Put back on every round, since the round before erased it and the check would
            // otherwise pass without proving anything.
            Settings::shared().setValue("username", "ann");
            server.respond(status, R"({"detail": "no"})");
            result = call(RequestMethod::post, path);
            ASSERT_TRUE(result.has_value());
            EXPECT_FALSE(result->isSuccess());
            EXPECT_FALSE(Settings::shared().contains("username")) << status << " " << path;
        }
    }
    // An empty body erases nothing.
    Settings::shared().setValue("username", "ann");
    server.respond(403, "");
    call(RequestMethod::post, "api_login");
    EXPECT_TRUE(Settings::shared().contains("username"));
}

TEST_F(WebServiceClient, ErrorDetailIsShownEvenOnSuccess)
{
    manager.baseUrl = server.baseUrl();
    server.respond(200, R"({"ErrorDetail": "card DECLINED by bank"})");
    const auto result = call(RequestMethod::get, "x");
    ASSERT_TRUE(result.has_value());
    // ErrorDetail is not the "error" key, so the call still counts as a success although an alert
    // is raised.
    EXPECT_TRUE(result->isSuccess());
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].title, "Error");
    // Each word gets a capital and the rest goes to lower case, so DECLINED becomes Declined.
    EXPECT_EQ(alerts->alerts[0].message, "Card Declined By Bank");
}

TEST_F(WebServiceClient, TransportFailuresAndBadAddressesCompleteWithAnError)
{
    // Nothing is expected to listen on port 1, so the connection fails before any HTTP status
    // exists and -1 is reported in its place.
    manager.baseUrl = "http://127.0.0.1:1/";
    auto result = call(RequestMethod::get, "x");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(QJsonValue(result->errorValue()), object(R"({"error": "Failed to parse json", "statusCode": -1})"));

    // An address that cannot be used must still complete, or the caller would wait for ever.
    manager.baseUrl = "::not an address";
    result = call(RequestMethod::get, "x");
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isSuccess());
}

TEST_F(WebServiceClient, ReceiptSubmissionReadsTheSuccessFlag)
{
    // Set before the ApiManager is built, whose base address is then compared with it.
    Skin::shared().config().assetURL = server.baseUrl();
    ApiManager api(engine());
    EXPECT_EQ(api.baseUrl(), server.baseUrl());
    struct Case {
        int status;
        QByteArray body;
        bool expected;
    };
    // Only the number 0 turns a 200 reply into a refusal. A missing flag and the text "0" both
    // count as accepted, and a 500 is refused even when the flag is 1.
    for (const Case& c : std::vector<Case>{{200, "{}", true},
                                           {200, R"({"Success": 0})", false},
                                           {200, R"({"Success": 1})", true},
                                           {200, R"({"Success": "0"})", true},
                                           {500, R"({"Success": 1})", false}}) {
        server.respond(c.status, c.body);
        // Empty until the callback runs, which keeps "no answer yet" apart from an answer of
        // false.
        std::optional<bool> answer;
        api.submitReceiptData({{"username", "ann"}, {"receiptBase64Data", "QUJD"}}, [&](bool ok) { answer = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000)) << c.body.toStdString();
        EXPECT_EQ(*answer, c.expected) << c.body.toStdString();
    }
    EXPECT_EQ(server.requests.last().target, "/gateway/ApplePay/");
    EXPECT_EQ(QJsonDocument::fromJson(server.requests.last().body).object().value("username"), "ann");
}

TEST_F(WebServiceClient, ReceiptReplyIsLoggedBySizeNeverByContent)
{
    Skin::shared().config().assetURL = server.baseUrl();
    ApiManager api(engine());
    // Listening has to start before the request goes out, so that the line written for the reply
    // is captured.
    LogRecorder log;
    server.respond(200, R"({"Success": 1, "Email": "ann@example.org", "Balance": 91234})");
    std::optional<bool> answer;
    api.submitReceiptData({{"username", "ann"}, {"receiptBase64Data", "QUJD"}}, [&](bool ok) { answer = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(log.lines, QStringList{"[Gateway Response]: 55 bytes, receipt accepted"});
    EXPECT_FALSE(log.lines.join('\n').contains("ann@example.org"));
}

} // namespace
} // namespace tessaly::testing
