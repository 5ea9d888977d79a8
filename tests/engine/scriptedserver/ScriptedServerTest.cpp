/*
 * Plays JSON scenarios on a ScriptedServer and watches the result from a real WebSocket client. A
 * request is recorded, matched against the scenario's steps by its fields, its exact text and the
 * state variables, and answered by the actions of the chosen step. Tests usually send texts, wait
 * until enough requests or frames have arrived, and then compare the client's frames with the
 * server's record of received and unmatched texts. The waits matter because both ends run on the
 * same event loop and nothing arrives until it turns. The last tests load scenarios without a
 * client, to check which ones are refused and how several files join.
 */
#include "tests/support/ScriptedServer.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QTest>
#include <QRegularExpression>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>

namespace tessaly::testing {
namespace {

// A plain WebSocket client that keeps every frame it receives.
class Client {
public:
    // The handlers capture this without a context object. That holds because the socket is a
    // member and its connections end with it.
    Client()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& t) { frames.append(t); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { disconnected = true; });
        // QWebSocket has a getter called error as well as the signal, so QOverload has to pick the
        // one that takes a SocketError.
        QObject::connect(&socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                         [this](QAbstractSocket::SocketError e) { errors.append(e); });
    }

    // Returns true once connected and false after five seconds. qWaitFor keeps the event loop
    // turning meanwhile, which the handshake needs.
    bool open(const QUrl& url)
    {
        socket.open(url);
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // Returns as soon as count frames are there, so it does not show that no more will follow.
    // Tests that must rule out an extra frame wait a little longer before they compare.
    bool waitForFrames(int count) { return QTest::qWaitFor([&] { return frames.size() >= count; }, 5000); }
    bool waitForDisconnect() { return QTest::qWaitFor([&] { return disconnected; }, 5000); }

    QWebSocket socket;
    QStringList frames;
    bool disconnected = false;
    // Stays empty after a proper close; an abrupt end leaves an entry here.
    QList<QAbstractSocket::SocketError> errors;
};

// Comparing parsed frames leaves key order and number format out of the comparison. A frame that
// is not a JSON object gives an empty object.
QJsonObject parsed(const QString& frame)
{
    return QJsonDocument::fromJson(frame.toUtf8()).object();
}

// The server is declared before the client and therefore outlives it when the fixture is
// destroyed.
class ScriptedServerTest : public ::testing::Test {
protected:
    // start() returns 0 for a scenario it refuses. The server has to be started first because the
    // client connects to the address it reports.
    void startWith(const char* scenario)
    {
        ASSERT_NE(server.start(scenario), 0) << scenario;
        ASSERT_TRUE(client.open(server.url()));
    }

    ScriptedServer server;
    Client client;
};

TEST_F(ScriptedServerTest, RecordsEveryTextInOrderAndAnswersTheMatchingStep)
{
    startWith(R"({"steps": [
        {"expect": {"type": 3}, "actions": [{"response": "Settings", "payload": {"Site": "x"}}]},
        {"expect": {"type": 1, "Str1": "bob"}, "actions": [{"response": "MemberProfile", "payload": {"Id": 9}}]}
    ]})");
    // The type alone does not make a match: alice fails the second step's Str1, while bob fits it.
    // Str2 and Value2 are not named by a step and do not hinder the match.
    client.socket.sendTextMessage("{type : 1, Str1 : 'alice', Str2 : 'pw'}");
    client.socket.sendTextMessage("{type: 3, Str1: 'macOS', Value2: 7}");
    client.socket.sendTextMessage("not a request");
    client.socket.sendTextMessage("{type : 1, Str1 : 'bob', Str2 : 'pw'}");
    // Four texts are received but only two are answered, so requests and frames are waited for
    // separately.
    ASSERT_TRUE(server.waitForReceived(4));
    ASSERT_TRUE(client.waitForFrames(2));

    EXPECT_EQ(server.received(), (QStringList{"{type : 1, Str1 : 'alice', Str2 : 'pw'}", "{type: 3, Str1: 'macOS', Value2: 7}",
                                              "not a request", "{type : 1, Str1 : 'bob', Str2 : 'pw'}"}));
    // A text that cannot be parsed still takes its place in the lists, with type -1, so that
    // positions agree between received(), receivedTypes() and receivedRequests().
    EXPECT_EQ(server.receivedTypes(), (QList<qint64>{1, 3, -1, 1}));
    EXPECT_FALSE(server.receivedRequests().at(2).ok);
    EXPECT_EQ(server.unmatched(), (QStringList{"{type : 1, Str1 : 'alice', Str2 : 'pw'}", "not a request"}));
    // A response action wraps its payload under the response's own name, beside the Response field
    // that repeats this name.
    EXPECT_EQ(parsed(client.frames.at(0)), (QJsonObject{{"Response", "Settings"}, {"Settings", QJsonObject{{"Site", "x"}}}}));
    EXPECT_EQ(parsed(client.frames.at(1)), (QJsonObject{{"Response", "MemberProfile"}, {"MemberProfile", QJsonObject{{"Id", 9}}}}));
}

TEST_F(ScriptedServerTest, PlaysConnectFramesOfEveryForm)
{
    // These actions play on connecting, before the client has sent anything. sendText goes out as
    // it stands, send takes an object or an array, serverMsg wraps a batch, and response may come
    // without a payload.
    startWith(R"({"onConnect": [
        {"sendText": "this is not JSON"},
        {"serverMsg": [{"MsgType": 10, "IdTable": 4}, {"MsgType": 11, "IdTable": 4}]},
        {"send": {"Response": "Foo"}},
        {"send": [1, 2]},
        {"response": "Tickets"}
    ]})");
    ASSERT_TRUE(client.waitForFrames(5));
    EXPECT_EQ(client.frames.at(0), "this is not JSON");
    const QJsonObject batch = parsed(client.frames.at(1));
    EXPECT_EQ(batch.value("Response"), "ServerMsg");
    // Both messages travel in one frame; a frame for each would also upset the positions checked
    // below.
    EXPECT_EQ(batch.value("ServerMsg").toArray().size(), 2);
    EXPECT_EQ(batch.value("ServerMsg")[1]["MsgType"], 11);
    EXPECT_EQ(client.frames.at(2), R"({"Response":"Foo"})");
    EXPECT_EQ(client.frames.at(3), "[1,2]");
    // Without a payload there is no Tickets field at all, not an empty one.
    EXPECT_EQ(client.frames.at(4), R"({"Response":"Tickets"})");
}

TEST_F(ScriptedServerTest, AStepAnswersOnceUnlessItRepeats)
{
    startWith(R"({"steps": [
        {"expect": {"type": 3}, "actions": [{"send": {"n": "once"}}]},
        {"expect": {"type": 125}, "repeat": true, "actions": [{"send": {"n": "always"}}]}
    ]})");
    for (const char* text : {"{type: 3}", "{type: 3}", "{type : 125, Value: 1}", "{type : 125, Value: 0}"})
        client.socket.sendTextMessage(text);
    ASSERT_TRUE(server.waitForReceived(4));
    ASSERT_TRUE(client.waitForFrames(3));
    // waitForFrames() returns at the third frame. The extra time would let a wrong second "once"
    // arrive before the lists are compared.
    QTest::qWait(50);
    EXPECT_EQ(client.frames, (QStringList{R"({"n":"once"})", R"({"n":"always"})", R"({"n":"always"})"}));
    // The second {type: 3} finds its step used up and counts as unmatched, whereas the repeating
    // step answers both requests of type 125.
    EXPECT_EQ(server.unmatched(), QStringList{"{type: 3}"});
}

TEST_F(ScriptedServerTest, StepsOfOneTypeAnswerInScriptOrder)
{
    // Both steps expect the same, so only their place in the script and the fact that the first is
    // used up decide which one answers.
    startWith(R"({"steps": [
        {"expect": {"type": 1}, "actions": [{"send": {"n": 1}}]},
        {"expect": {"type": 1}, "actions": [{"send": {"n": 2}}]}
    ]})");
    client.socket.sendTextMessage("{type : 1, Str1 : 'a', Str2 : 'b'}");
    client.socket.sendTextMessage("{type : 1, Str1 : 'a', Str2 : 'b'}");
    ASSERT_TRUE(client.waitForFrames(2));
    EXPECT_EQ(client.frames, (QStringList{R"({"n":1})", R"({"n":2})"}));
}

// A hand played street by street: the same request gets the answer of the
// state the earlier answers left, and a step can start the loop over.
TEST_F(ScriptedServerTest, StateVariablesChooseTheStepAndStepsSetThem)
{
    // An empty text in "when" fits a variable that was never set, as with hand at the start and
    // other throughout. The step for Value2 -1 must stand before the general one for type 13,
    // since the first fitting step wins.
    startWith(R"({"steps": [
        {"expect": {"type": 12}, "when": {"hand": ""}, "set": {"hand": "flop"}, "actions": [{"send": {"n": "dealt"}}]},
        {"expect": {"type": 13, "Value2": -1}, "when": {"hand": "flop"}, "repeat": true, "set": {"hand": "flop"},
         "actions": [{"send": {"n": "folded, dealt again"}}]},
        {"expect": {"type": 13}, "when": {"hand": "flop"}, "repeat": true, "set": {"hand": "turn"},
         "actions": [{"send": {"n": "turn"}}]},
        {"expect": {"type": 13}, "when": {"hand": "turn", "other": ""}, "repeat": true, "set": {"hand": "flop"},
         "actions": [{"send": {"n": "showdown, dealt again"}}]}
    ]})");
    // The first 13 comes before a deal and fits nothing. The 12 sets flop, -1 folds and stays on
    // flop, 40 moves to turn, and 0 goes back to flop. The second 12 finds its step used and hand
    // no longer empty, and the last 40 gives turn again.
    for (const char* text : {"{type : 13, Value2 : '40'}", "{type : 12}", "{type : 13, Value2 : '-1'}",
                             "{type : 13, Value2 : '40'}", "{type : 13, Value2 : '0'}", "{type : 12}",
                             "{type : 13, Value2 : '40'}"})
        client.socket.sendTextMessage(text);
    ASSERT_TRUE(server.waitForReceived(7));
    ASSERT_TRUE(client.waitForFrames(5));
    // Leaves time for an answer to one of the two unmatched requests to show up, if there were
    // one.
    QTest::qWait(50);
    EXPECT_EQ(client.frames, (QStringList{R"({"n":"dealt"})", R"({"n":"folded, dealt again"})", R"({"n":"turn"})",
                                          R"({"n":"showdown, dealt again"})", R"({"n":"turn"})"}));
    EXPECT_EQ(server.unmatched(), (QStringList{"{type : 13, Value2 : '40'}", "{type : 12}"}));
}

TEST_F(ScriptedServerTest, ABoundChoosesTheStepWhileAVariableIsBelowIt)
{
    // A stack too short for a hand asks for chips instead of dealing.
    startWith(R"({"steps": [
        {"expect": {"type": 12}, "repeat": true, "keep": {"stack": "Value2"}},
        {"expect": {"type": 3}, "when": {"stack": {"below": 140}, "seated": "1"}, "repeat": true,
         "actions": [{"send": {"n": "short"}}]},
        {"expect": {"type": 3}, "repeat": true, "set": {"seated": "1"}, "actions": [{"send": {"n": "dealt"}}]}
    ]})");
    // The first 3 is dealt because seated is not yet "1". After that the unset stack counts 0,
    // which is below 140, so the answer is short. A stack of exactly 140 is not below the bound
    // and is dealt; 139.5 is short again, and so is 'x', which counts 0.
    for (const char* text : {"{type : 3}", "{type : 3}", "{type : 12, Value2: 140}", "{type : 3}",
                             "{type : 12, Value2: 139.5}", "{type : 3}", "{type : 12, Value2: 'x'}", "{type : 3}"})
        client.socket.sendTextMessage(text);
    // The three requests of type 12 only store the stack and send nothing, so eight requests lead
    // to five frames.
    ASSERT_TRUE(server.waitForReceived(8));
    ASSERT_TRUE(client.waitForFrames(5));
    EXPECT_EQ(client.frames, (QStringList{R"({"n":"dealt"})", R"({"n":"short"})", R"({"n":"dealt"})",
                                          R"({"n":"short"})", R"({"n":"short"})"}))
        << "unset, then seated; a text that is no number counts 0";
}

TEST_F(ScriptedServerTest, AnExpectedSumFollowsTheVariablesItNames)
{
    // The next sit-and-go of a kind has an id of its own once the last ended.
    startWith(R"({"steps": [
        {"expect": {"type": 121, "IdTournament": {"$": [202, ["round", 1000]]}}, "repeat": true,
         "actions": [{"send": {"n": {"$": [202, ["round", 1000]]}}}]},
        {"expect": {"type": 2}, "repeat": true, "set": {"round": {"$": ["round", 1]}}}
    ]})");
    // With round unset the expected id is 202 + 0 * 1000 = 202, so 1202 is not matched yet. The
    // request of type 2 raises round to 1 and the id becomes 1202; now 202 is the one that fails.
    // The id matches whether it is quoted or bare.
    for (const char* text : {"{type : 121, IdTournament : '202'}", "{type : 121, IdTournament : '1202'}", "{type : 2}",
                             "{type : 121, IdTournament : '202'}", "{type : 121, IdTournament: 1202}"})
        client.socket.sendTextMessage(text);
    // The request of type 2 sends no frame, so the wait for frames alone would not cover it.
    ASSERT_TRUE(server.waitForReceived(5));
    ASSERT_TRUE(client.waitForFrames(2));
    EXPECT_EQ(client.frames, (QStringList{R"({"n":202})", R"({"n":1202})"}));
    EXPECT_EQ(server.unmatched(), (QStringList{"{type : 121, IdTournament : '1202'}", "{type : 121, IdTournament : '202'}"}));
}

TEST_F(ScriptedServerTest, AnswersWithTheAmountsTheRequestsCarried)
{
    // The buy-in and a raise are kept; the answers are sums of them.
    startWith(R"({"steps": [
        {"expect": {"type": 12}, "keep": {"stack": "Value2"},
         "actions": [{"serverMsg": [{"MsgType": 42, "Value": {"$": ["stack"]}}]}]},
        {"expect": {"type": 13}, "repeat": true, "keep": {"raise": "Value2"},
         "actions": [{"send": {"bid": {"$": ["raise"]}, "left": {"$": ["stack", ["raise", -1]]},
                               "pot": {"$": [30, ["raise", 2]]}, "seen": {"$": ["request.HandNumber"]},
                               "unset": {"$": ["nothing", 5]}, "half": {"$": [["raise", 0.5], 0.25]}}}]},
        {"expect": {"type": 14}, "keep": {"stack": {"$": ["stack", "request.Value2"]}},
         "actions": [{"send": {"stack": {"$": ["stack"]}}}]}
    ]})");
    // In a sum a number counts as itself, a name as its variable's value, and a pair as value
    // times factor. With stack 35000 and raise 90, left is 35000 - 90 = 34910, pot is 30 + 2 * 90
    // = 210 and half is 0.5 * 90 + 0.25 = 45.25. "keep" works before the answer is written, so the
    // answer already sees the new raise.
    client.socket.sendTextMessage("{type : 12, IdTable: 101, Value2: 35000}");
    client.socket.sendTextMessage("{type : 13, IdTable : '101', Value2 : '90', HandNumber : '4712'}");
    // Overwrites the raise with a text. HandNumber is quoted as well but reads as a number, so
    // seen is still 4712.
    client.socket.sendTextMessage("{type : 13, IdTable : '101', Value2 : 'x', HandNumber : '4712'}");
    client.socket.sendTextMessage("{type : 14, Value2: 500}");
    ASSERT_TRUE(client.waitForFrames(4));
    EXPECT_EQ(client.frames.at(0), R"({"Response":"ServerMsg","ServerMsg":[{"MsgType":42,"Value":35000}]})");
    EXPECT_EQ(parsed(client.frames.at(1)),
              parsed(R"({"bid":90,"left":34910,"pot":210,"seen":4712,"unset":5,"half":45.25})"));
    EXPECT_EQ(parsed(client.frames.at(2)), parsed(R"({"bid":0,"left":35000,"pot":30,"seen":4712,"unset":5,"half":0.25})"))
        << "a text that is no number counts 0";
    // Here "keep" is itself a sum, of the old stack and a field of the request: 35000 + 500.
    EXPECT_EQ(client.frames.at(3), R"({"stack":35500})");
}

TEST_F(ScriptedServerTest, SetsItsVariablesOnceTheAnswerIsWrittenAllFromTheSameState)
{
    // A counter, and two stacks swapped by one set: each new value is worked
    // out from the state as the answer left it, not from the other new one.
    startWith(R"({"steps": [
        {"expect": {"type": 1}, "keep": {"me": "Value2"}, "set": {"hands": {"$": ["hands", 1]}, "him": "50"},
         "actions": [{"send": {"hand": {"$": [4711, "hands", 1]}, "me": {"$": ["me"]}, "him": {"$": ["him"]}}}]},
        {"expect": {"type": 2}, "repeat": true,
         "set": {"me": {"$": ["him"]}, "him": {"$": ["me"]}, "hands": {"$": ["hands", 1]}, "name": {"$text": "request.Str1"}},
         "actions": [{"send": {"hand": {"$": [4711, "hands", 1]}, "me": {"$": ["me"]}, "him": {"$": ["him"]}}}]},
        {"expect": {"type": 3}, "actions": [{"send": {"hand": {"$": [4711, "hands"]}, "me": {"$": ["me"]},
                                                       "him": {"$": ["him"]}, "name": {"$text": "name"}}}]}
    ]})");
    // The first answer is written with hands unset: 4711 + 0 + 1 = 4712, and him is still 0.
    // Afterwards hands becomes 1 and him 50. The second answer gives 4711 + 1 + 1 = 4713 with 30
    // and 50, and then the stacks swap and hands becomes 2. The third leaves out the extra 1: 4711
    // + 2 = 4713.
    client.socket.sendTextMessage("{type : 1, Value2 : 30}");
    client.socket.sendTextMessage("{type : 2, Str1 : 'ann'}");
    client.socket.sendTextMessage("{type : 3}");
    ASSERT_TRUE(client.waitForFrames(3));
    EXPECT_EQ(parsed(client.frames.at(0)), parsed(R"({"hand": 4712, "me": 30, "him": 0})")) << "set comes after";
    EXPECT_EQ(parsed(client.frames.at(1)), parsed(R"({"hand": 4713, "me": 30, "him": 50})"));
    // Had the new values been worked out one after another, both stacks would now hold the same
    // amount.
    EXPECT_EQ(parsed(client.frames.at(2)), parsed(R"({"hand": 4713, "me": 50, "him": 30, "name": "ann"})"));
}

TEST_F(ScriptedServerTest, WritesTextsAndTheTimeIn)
{
    startWith(R"({"steps": [
        {"expect": {"type": 1}, "keep": {"login": "Str1"},
         "actions": [{"response": "MemberProfile", "payload": {"Username": {"$text": "login"}}}]},
        {"expect": {"type": 20}, "repeat": true,
         "actions": [{"serverMsg": [{"Text": {"$text": "request.Str1"}, "IdTable": {"$text": "request.IdTable"},
                                     "Unset": {"$text": "nothing"}, "Date": {"$now": true}}]}]}
    ]})");
    client.socket.sendTextMessage("{type : 1, Str1 : 'erin', Str2 : 'pw'}");
    // IdTable comes bare and must still be written as the text "101". Str1 looks like the
    // scenario's own notation, which has meaning only in the script and not in what a request
    // carries.
    client.socket.sendTextMessage("{type : 20, IdTable : 101, Str1 : 'hi {$text}'}");
    ASSERT_TRUE(client.waitForFrames(2));
    // Compared as raw text: the keys stand in sorted order, so MemberProfile precedes Response
    // although the script names the response first.
    EXPECT_EQ(client.frames.at(0), R"({"MemberProfile":{"Username":"erin"},"Response":"MemberProfile"})");
    const QJsonObject chat = parsed(client.frames.at(1))["ServerMsg"][0].toObject();
    EXPECT_EQ(chat["Text"], QStringLiteral("hi {$text}")) << "a player's text stays as typed";
    EXPECT_EQ(chat["IdTable"], QStringLiteral("101"));
    // An unset variable is written as an empty text, where a sum would count it as 0.
    EXPECT_EQ(chat["Unset"], QString());
    // The form the client reads dates in: UTC, to the second.
    const QString written = chat["Date"].toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$")).match(written).hasMatch())
        << written.toStdString();
    // The pattern shows only the form. This compares with the present time, with a minute to spare
    // for a slow run.
    EXPECT_LE(std::abs(QDateTime::fromString(written, Qt::ISODate).secsTo(QDateTime::currentDateTimeUtc())), 60);
}

TEST_F(ScriptedServerTest, RecordsWhatItSendsAndAnswersWithTheLists)
{
    // A hand's events are recorded under its number as they go out; its end
    // records a row and the replay; the lists are read latest first, by
    // number, or with a stand-in when nothing was recorded. A list the
    // scenario starts with is written when it is read.
    startWith(R"({
        "records": {"hands": [{"HandNumber": 9, "Name": {"$text": "login"}}]},
        "steps": [
        {"expect": {"type": 1}, "keep": {"login": "Str1"}},
        {"expect": {"type": 3}, "repeat": true, "keep": {"hand": "Value"},
         "actions": [{"record": "events", "at": {"$": ["hand"]}, "values": [{"MsgTypeLog": "InfoCurrency"}]},
                     {"serverMsg": [{"MsgType": 3, "Value": {"$": ["hand"]}}, {"MsgType": 20}],
                      "record": "events", "at": {"$": ["hand"]}},
                     {"serverMsg": [{"MsgType": 21}]},
                     {"record": "hands", "values": [{"HandNumber": {"$": ["hand"]}}]},
                     {"record": "replays", "at": {"$": ["hand"]},
                      "values": [{"HandNumber": {"$": ["hand"]}, "Events": {"$recorded": "events", "at": {"$": ["hand"]}}}]}]},
        {"expect": {"type": 402}, "repeat": true,
         "actions": [{"send": {"Hands": {"$recorded": "hands", "latestFirst": true}}}]},
        {"expect": {"type": 401}, "repeat": true,
         "actions": [{"send": {"$recorded": "replays", "at": {"$": ["request.Value"]}, "last": true,
                               "else": {"HandNumber": {"$": ["request.Value"]}, "Error": 401}}}]},
        {"expect": {"type": 104}, "repeat": true,
         "actions": [{"send": {"Live": {"$recorded": "events", "at": {"$": ["request.Value"]}, "from": 1}}}]}
    ]})");
    // The login is kept first because the scenario's initial hands row refers to it and is written
    // only when it is read.
    client.socket.sendTextMessage("{type : 1, Str1 : 'erin'}");
    client.socket.sendTextMessage("{type : 3, Value : 12}");
    client.socket.sendTextMessage("{type : 3, Value : 13}");
    client.socket.sendTextMessage("{type : 402}");
    client.socket.sendTextMessage("{type : 401, Value: 12}");
    client.socket.sendTextMessage("{type : 401, Value: 14}");
    client.socket.sendTextMessage("{type : 104, Value: 13}");
    // The login sends nothing, and each of the two hands sends two frames, which take positions 0
    // to 3. The four requests for lists follow at 4 to 7.
    ASSERT_TRUE(client.waitForFrames(8));
    // The row from the scenario was there first and therefore comes last when the list is read
    // latest first.
    EXPECT_EQ(parsed(client.frames.at(4)),
              parsed(R"({"Hands": [{"HandNumber": 13}, {"HandNumber": 12}, {"HandNumber": 9, "Name": "erin"}]})"));
    // InfoCurrency was recorded without being sent, whereas MsgType 21 was sent by an action that
    // records nothing and so is missing here. The events are kept per hand number, so hand 13 does
    // not mix with hand 12.
    EXPECT_EQ(parsed(client.frames.at(5)), parsed(R"({"HandNumber": 12, "Events": [{"MsgTypeLog": "InfoCurrency"},
                                                      {"MsgType": 3, "Value": 12}, {"MsgType": 20}]})"));
    // Nothing is recorded under 14, so "else" is written instead, with its own sums worked out.
    EXPECT_EQ(parsed(client.frames.at(6)), parsed(R"({"HandNumber": 14, "Error": 401})"));
    // "from" leaves out what leads the list (what only a replay reads).
    EXPECT_EQ(parsed(client.frames.at(7)), parsed(R"({"Live": [{"MsgType": 3, "Value": 13}, {"MsgType": 20}]})"));
}

TEST_F(ScriptedServerTest, AStartWrittenAgainstTheServersClockComesNearer)
{
    startWith(R"({"steps": [{"expect": {"type": 100}, "repeat": true,
        "actions": [{"send": {"StartIn": {"$": [3600, ["clock.seconds", -1]]}}}]}]})");
    // clock.seconds enters with factor -1, so the start time shrinks as the server's clock goes
    // on. At this point it still contributes 0.
    client.socket.sendTextMessage("{type : 100}");
    ASSERT_TRUE(client.waitForFrames(1));
    EXPECT_EQ(parsed(client.frames.at(0))["StartIn"].toInteger(), 3600);
    // A minute and a half later: nearer by as much.
    server.advanceClock(90);
    client.socket.sendTextMessage("{type : 100}");
    ASSERT_TRUE(client.waitForFrames(2));
    // 3600 - 90 = 3510. The clock is moved by hand, so the test does not have to wait.
    EXPECT_EQ(parsed(client.frames.at(1))["StartIn"].toInteger(), 3510);
}

TEST_F(ScriptedServerTest, AnAsIfActionAnswersInItsPlace)
{
    // The fold's answer is shared by the fold and by leaving, and the deal
    // by every hand's end: each cue plays in place, its set taking effect
    // before the actions after it are written, the outer step's set last.
    startWith(R"({"steps": [
        {"expect": {"cue": "folded"}, "when": {"hand": "flop"}, "repeat": true, "set": {"stack": {"$": ["stack", -20]}},
         "actions": [{"send": {"n": "folded", "stack": {"$": ["stack"]}}}]},
        {"expect": {"cue": "deal"}, "repeat": true, "set": {"hand": "flop"},
         "actions": [{"send": {"n": "dealt", "stack": {"$": ["stack"]}}, "delayMs": 30}]},
        {"expect": {"cue": "loop"}, "repeat": true, "actions": [{"asIf": "{cue : 'loop'}"}]},
        {"expect": {"type": 12}, "keep": {"stack": "Value2"}, "actions": [{"asIf": "{cue : 'deal'}"}]},
        {"expect": {"type": 13}, "when": {"hand": "flop"}, "repeat": true,
         "actions": [{"send": {"n": "fold"}}, {"asIf": "{cue : 'folded'}"}, {"asIf": "{cue : 'deal'}", "delayMs": 20}]},
        {"expect": {"type": 11}, "when": {"hand": "flop"}, "set": {"hand": ""},
         "actions": [{"asIf": "{cue : 'folded'}"}, {"asIf": "{cue : 'unknown'}"}, {"asIf": "{cue : 'loop'}"},
                     {"send": {"n": "left"}}]},
        {"expect": {"type": 13}, "repeat": true, "actions": [{"send": {"n": "no hand"}}]}
    ]})");
    // The 12 stores 100 and deals at 100. The fold answers "folded" with 100, takes 20 off, and
    // deals at 80. Leaving fits because hand is still flop; it answers "folded" with 80, since its
    // own set, which empties hand, comes only after its actions. The last 13 therefore finds no
    // flop and falls through to the final step.
    client.socket.sendTextMessage("{type : 12, Value2 : 100}");
    client.socket.sendTextMessage("{type : 13}");
    client.socket.sendTextMessage("{type : 11}");
    client.socket.sendTextMessage("{type : 13}");
    // The unknown cue and the one that calls itself add no frame and do not keep "left" from being
    // sent, so the count stays at seven.
    ASSERT_TRUE(client.waitForFrames(7));
    // The frames are parsed and written again in compact form, so the comparison does not depend
    // on how the server spaced them.
    QStringList seen;
    for (const QString& frame : client.frames)
        seen << QString::fromUtf8(QJsonDocument(parsed(frame)).toJson(QJsonDocument::Compact));
    EXPECT_EQ(seen, (QStringList{R"({"n":"dealt","stack":100})", R"({"n":"fold"})", R"({"n":"folded","stack":100})",
                                 R"({"n":"dealt","stack":80})", R"({"n":"folded","stack":80})", R"({"n":"left"})",
                                 R"({"n":"no hand"})"}));
    EXPECT_EQ(server.receivedTypes(), (QList<qint64>{12, 13, 11, 13})) << "a cue is not received";
    // A cue without a fitting step is not reported as unmatched, unlike a request from the client.
    EXPECT_TRUE(server.unmatched().isEmpty());
}

TEST_F(ScriptedServerTest, AnIdlePlayerIsFoldedWhenTheClockRunsOut)
{
    // The turn arms the clock; acting in time disarms it. Not acting gets
    // the fold's own answer, as if the player had folded, and that request
    // is not recorded: the client never sent it.
    startWith(R"({"steps": [
        {"expect": {"type": 3}, "repeat": true, "set": {"hand": "turn"},
         "actions": [{"send": {"n": "your turn"}}, {"idleMs": 150, "asIf": "{type : 13, Value2 : '-1'}"}]},
        {"expect": {"type": 13, "Value2": -1}, "when": {"hand": "turn"}, "repeat": true, "set": {"hand": "next"},
         "actions": [{"send": {"n": "folded"}}]},
        {"expect": {"type": 13}, "when": {"hand": "turn"}, "repeat": true, "set": {"hand": "acted"},
         "actions": [{"send": {"n": "called"}}]},
        {"expect": {"type": 20}, "repeat": true, "actions": [{"send": {"n": "chat"}}]},
        {"expect": {"type": 5}, "when": {"hand": "next"}, "actions": [{"send": {"n": "next hand"}}]}
    ]})");
    // The answer to this request also starts a clock of 150 ms. If it runs out, the server acts as
    // if the quoted request for Value2 -1 had come in.
    client.socket.sendTextMessage("{type : 3}");
    ASSERT_TRUE(client.waitForFrames(1));
    client.socket.sendTextMessage("{type : 13, Value2 : '40'}");
    ASSERT_TRUE(client.waitForFrames(2));
    // Twice the idle time: a clock that was still running would have added "folded" by now.
    QTest::qWait(300);
    EXPECT_EQ(client.frames, (QStringList{R"({"n":"your turn"})", R"({"n":"called"})"}));

    // A chat message is no decision: the clock runs on.
    client.socket.sendTextMessage("{type : 3}");
    client.socket.sendTextMessage("{type : 20}");
    // The fifth frame is the fold, which comes only when the clock runs out, so this wait lasts at
    // least as long as the clock needs.
    ASSERT_TRUE(client.waitForFrames(5));
    EXPECT_EQ(client.frames.mid(2), (QStringList{R"({"n":"your turn"})", R"({"n":"chat"})", R"({"n":"folded"})"}));
    // Its step requires hand to be "next", which only the fold's set leaves behind. The answer
    // thus shows that the fold changed the state as a real request would.
    client.socket.sendTextMessage("{type : 5}");
    ASSERT_TRUE(client.waitForFrames(6));
    EXPECT_EQ(client.frames.last(), R"({"n":"next hand"})");
    // The single 13 is the call sent above; the fold played by the clock is absent.
    EXPECT_EQ(server.receivedTypes(), (QList<qint64>{3, 13, 3, 20, 5}));
    EXPECT_TRUE(server.unmatched().isEmpty());

    // Off, as a test on a busy machine has it: the player may take his time.
    server.setIdleTimeouts(false);
    client.socket.sendTextMessage("{type : 3}");
    ASSERT_TRUE(client.waitForFrames(7));
    // Again twice the idle time, now to show that the clock does not fire at all. The seventh
    // frame is "your turn", and nothing may follow it.
    QTest::qWait(300);
    EXPECT_EQ(client.frames.size(), 7);
}

// Four tables at once: a decision at one table stopped every other table's
// clock, and a player who let his time run out there waited for ever.
TEST_F(ScriptedServerTest, ADecisionAtOneTableStopsOnlyThatTablesClock)
{
    // Each table keeps its state in a variable of its own, t8 and t9. The idle action's request
    // names table 8, as does the request that armed it.
    startWith(R"({"steps": [
        {"expect": {"type": 3, "IdTable": 8}, "repeat": true, "set": {"t8": "turn"},
         "actions": [{"send": {"turn": 8}}, {"idleMs": 300, "asIf": "{type : 13, IdTable : '8', Value2 : '-1'}"}]},
        {"expect": {"type": 13, "IdTable": 8, "Value2": -1}, "when": {"t8": "turn"}, "set": {"t8": "folded"},
         "actions": [{"send": {"folded": 8}}]},
        {"expect": {"type": 13, "IdTable": 9}, "repeat": true, "keep": {"t9": "Value2"},
         "actions": [{"send": {"acted": 9}}]}
    ]})");
    client.socket.sendTextMessage("{type : 3, IdTable : '8'}");
    ASSERT_TRUE(client.waitForFrames(1));
    // Sent while table 8's clock is running. It is the same type of request that would stop the
    // clock at table 8, and only IdTable sets it apart.
    client.socket.sendTextMessage("{type : 13, IdTable : '9', Value2 : '40'}");
    ASSERT_TRUE(client.waitForFrames(3)) << client.frames.join(u' ').toStdString();
    // "folded" arriving last shows that the clock at table 8 ran on after table 9 had acted.
    EXPECT_EQ(client.frames, (QStringList{R"({"turn":8})", R"({"acted":9})", R"({"folded":8})"}));
}

TEST_F(ScriptedServerTest, MatchesFieldsQuotedOrNotAndExactTexts)
{
    startWith(R"({"steps": [
        {"expect": {"type": 103, "IdTable": 7}, "actions": [{"send": {"m": "table"}}]},
        {"text": "{type : 211 }", "actions": [{"send": {"m": "exact"}}]},
        {"expect": {"type": 100, "Filters": {"TableType": 0}}, "actions": [{"send": {"m": "filters"}}]}
    ]})");
    // A quoted '8' is compared with the number 7 by value and fails; the quoted '7' that follows
    // fits.
    client.socket.sendTextMessage("{type : 103, IdTable : '8'}");
    client.socket.sendTextMessage("{type : 103, IdTable : '7'}");
    // Has the same fields as the step's text but lacks the blank before the brace. A step given by
    // "text" compares the whole text, so this one is unmatched.
    client.socket.sendTextMessage("{type : 211}");
    client.socket.sendTextMessage("{type : 211 }");
    // The nested Filters object is compared as well, while Currency is not named by the step and
    // is ignored.
    client.socket.sendTextMessage("{type : 100, Currency: '1', Filters:  {TableType: 0} }");
    ASSERT_TRUE(client.waitForFrames(3));
    EXPECT_EQ(client.frames, (QStringList{R"({"m":"table"})", R"({"m":"exact"})", R"({"m":"filters"})"}));
    EXPECT_EQ(server.unmatched(), (QStringList{"{type : 103, IdTable : '8'}", "{type : 211}"}));
}

TEST_F(ScriptedServerTest, DelaysKeepTheOrderOfEveryAnswer)
{
    // A delay runs before its own action, and an action that holds nothing but a delay simply adds
    // a pause. The first answer is due after 60 ms, the second 20 ms later.
    startWith(R"({"steps": [
        {"expect": {"type": 3}, "actions": [{"send": {"n": 1}, "delayMs": 60}, {"delayMs": 20}, {"send": {"n": 2}}]},
        {"expect": {"type": 1}, "actions": [{"send": {"n": 3}}]}
    ]})");
    client.socket.sendTextMessage("{type: 3}");
    client.socket.sendTextMessage("{type : 1}");
    ASSERT_TRUE(server.waitForReceived(2));
    // Both requests are in, yet nothing has been sent: the answer to type 1 has no delay of its
    // own but waits behind the earlier one.
    EXPECT_TRUE(client.frames.isEmpty());
    ASSERT_TRUE(client.waitForFrames(3));
    EXPECT_EQ(client.frames, (QStringList{R"({"n":1})", R"({"n":2})", R"({"n":3})"}));
    // Idle means that no action is left waiting, which must be so once the three frames are out.
    EXPECT_TRUE(server.waitForIdle());
}

// A paced hand at one table held every other table's answers (and the
// lobby's) behind its delays: the demo's second table answered seconds late.
TEST_F(ScriptedServerTest, OneTablesDelaysHoldNoOtherTablesAnswers)
{
    // The delay of 600000 ms is ten minutes, far beyond the waits here, so the test passes only if
    // the other answers do not queue behind it.
    startWith(R"({"steps": [
        {"expect": {"type": 13, "IdTable": 8}, "repeat": true,
         "actions": [{"send": {"t": 8}, "delayMs": 600000}]},
        {"expect": {"type": 13, "IdTable": 9}, "repeat": true, "actions": [{"send": {"t": 9}}]},
        {"expect": {"type": 1}, "actions": [{"send": {"lobby": 1}}]}
    ]})");
    client.socket.sendTextMessage("{type : 13, IdTable : '8', Value2 : '100'}");
    client.socket.sendTextMessage("{type : 13, IdTable : '9', Value2 : '1'}");
    // Carries no IdTable, so it belongs to no table and must not be held up by table 8 either.
    client.socket.sendTextMessage("{type : 1}");
    client.socket.sendTextMessage("{type : 13, IdTable : '9', Value2 : '2'}");
    ASSERT_TRUE(client.waitForFrames(3));
    ASSERT_TRUE(server.waitForReceived(4));
    EXPECT_EQ(client.frames, (QStringList{R"({"t":9})", R"({"lobby":1})", R"({"t":9})"}));
    // A wait of 0 ms only asks for the present state; a longer one would hold the test up for
    // nothing.
    EXPECT_FALSE(server.waitForIdle(0)) << "table 8's answer still waits";
}

TEST_F(ScriptedServerTest, ClosesWithACodeWhenTheScriptSaysSo)
{
    // The last send stands after the close on purpose: actions that follow a close must not reach
    // the client.
    startWith(R"({"steps": [{"expect": {"type": 2},
        "actions": [{"send": {"bye": true}}, {"close": 4001, "reason": "done"}, {"send": {"never": true}}]}]})");
    client.socket.sendTextMessage("{type : 2}");
    ASSERT_TRUE(client.waitForDisconnect());
    EXPECT_EQ(client.frames, QStringList{R"({"bye":true})"});
    // Application close codes lie outside the enum's declared range: compare
    // them as integers so the sanitizer sees no out-of-range enum load.
    EXPECT_EQ(static_cast<int>(client.socket.closeCode()), 4001);
    EXPECT_EQ(client.socket.closeReason(), "done");
    // A close with a handshake is not an error to the client, in contrast to the abort tested
    // below.
    EXPECT_TRUE(client.errors.isEmpty());
    EXPECT_TRUE(server.waitForClientCount(0));
}

TEST_F(ScriptedServerTest, DropsTheConnectionAbruptly)
{
    // "abort" ends the connection without a close code or reason, as a lost network would.
    startWith(R"({"steps": [{"expect": {"type": 3}, "actions": [{"abort": true}]}]})");
    client.socket.sendTextMessage("{type: 3}");
    ASSERT_TRUE(client.waitForDisconnect());
    // No close handshake: the client sees the connection vanish.
    EXPECT_EQ(client.errors, QList{QAbstractSocket::RemoteHostClosedError});
    EXPECT_TRUE(server.waitForClientCount(0));

    // The next connection is played the scenario again; used steps stay used.
    Client second;
    ASSERT_TRUE(second.open(server.url()));
    // Counts connections made since the start, so the dropped one is included, whereas
    // waitForClientCount() follows those that are open.
    EXPECT_TRUE(server.waitForConnections(2));
    // The same text that ended the first connection. Its step is used up, so this time there is no
    // abort.
    second.socket.sendTextMessage("{type: 3}");
    ASSERT_TRUE(server.waitForReceived(2));
    // Time in which a wrong second abort would reach the client; there is no frame to wait for
    // instead.
    QTest::qWait(50);
    EXPECT_FALSE(second.disconnected);
}

TEST_F(ScriptedServerTest, TestsPushFramesAndActionsAtAnyMoment)
{
    // An empty object is a valid scenario without steps, so whatever arrives below was pushed by
    // the test.
    startWith("{}");
    // The client can reach its connected state before the server has counted it, so the test waits
    // before it pushes anything.
    ASSERT_TRUE(server.waitForClientCount(1));
    server.sendServerMsg(QJsonArray{QJsonObject{{"MsgType", 1001}}});
    server.sendResponse("Gifts", QJsonArray{});
    // Goes out unchanged although it is broken JSON, which lets a test show a client a damaged
    // frame.
    server.sendText("{half");
    // play() checks the actions and returns at once; the delayed frame follows while the test
    // waits below.
    ASSERT_TRUE(server.play(QJsonArray{QJsonObject{{"sendText", "later"}, {"delayMs", 10}}}));
    // A misspelt key makes play() refuse the actions, so the typo shows up in the test instead of
    // silently sending nothing.
    EXPECT_FALSE(server.play(QJsonArray{QJsonObject{{"sned", "typo"}}}));
    ASSERT_TRUE(client.waitForFrames(4));
    EXPECT_EQ(client.frames, (QStringList{R"({"Response":"ServerMsg","ServerMsg":[{"MsgType":1001}]})",
                                          R"({"Gifts":[],"Response":"Gifts"})", "{half", "later"}));
    server.abortClients();
    EXPECT_TRUE(client.waitForDisconnect());
}

TEST(ScriptedServerScenario, RefusesMalformedScenarios)
{
    // Among the rules covered: a step needs something to match, an action has exactly one kind,
    // unknown keys are refused, and a close code must be in range. A sum is an array in which a
    // pair has both a name and a factor. A bound is a number and stands alone, and is allowed in
    // "when" but not in "set". The asIf text must itself parse as a request. The records are an
    // object of arrays.
    const char* scenarios[] = {
        "[]",
        "{\"steps\": [{\"actions\": []}]}",
        R"({"stepz": []})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {}, "close": 1000}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"close": 5}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": "text"}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"delayMs": -1, "send": {}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{}]}]})",
        R"({"onConnect": [{"send": {}, "payload": 1}]})",
        R"({"onConnect": [{"sendText": "x", "wait": 3}]})",
        R"({"steps": [{"expect": {"type": 1}, "when": "flop"}]})",
        R"({"steps": [{"expect": {"type": 1}, "when": {"stack": {"below": "140"}}}]})",
        R"({"steps": [{"expect": {"type": 1}, "when": {"stack": {"below": 140, "above": 0}}}]})",
        R"({"steps": [{"expect": {"type": 1}, "set": {"stack": {"below": 140}}}]})",
        R"({"steps": [{"expect": {"type": 1}, "set": {"hand": 3}}]})",
        R"({"steps": [{"expect": {"type": 1}, "keep": {"raise": 3}}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$": "raise"}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$": [["raise"]]}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$": [1], "w": 2}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"idleMs": 0, "asIf": "{type : 13}"}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"idleMs": 10, "asIf": "type 13"}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {}, "asIf": "{type : 13}"}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"asIf": "cue"}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "set": {"hand": 3}}]})",
        R"({"steps": [{"expect": {"type": 1}, "set": {"hand": {"$now": true}}}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$text": ["a"]}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$text": "a", "b": 1}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$now": 1}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$recorded": "a", "first": true}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$recorded": "a", "at": "x"}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {"v": {"$recorded": "a", "else": {"$": 1}}}}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"send": {}, "record": "a"}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"serverMsg": [], "at": 1}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"values": [1]}]}]})",
        R"({"steps": [{"expect": {"type": 1}, "actions": [{"record": "a", "values": 1}]}]})",
        R"({"steps": [{"expect": {"type": 1, "IdTournament": {"$": "round"}}}]})",
        R"({"records": {"hands": {}}})",
        R"({"records": []})",
    };
    // The loop uses EXPECT so that one wrongly accepted scenario does not hide others, and prints
    // the JSON to tell which it was.
    for (const char* json : scenarios) {
        QString error;
        EXPECT_FALSE(ScriptedServerScenario::fromJson(json, &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
    ScriptedServer server;
    // The same check guards start(), which then returns 0 instead of starting with part of a
    // scenario.
    EXPECT_EQ(server.start("{\"stepz\": []}"), 0);
}

TEST(ScriptedServerScenario, SeveralFilesPlayTheirStepsInTheOrderGiven)
{
    QString error;
    // The order of the list matters: where steps of two files fit the same request, the one from
    // the earlier file is tried first.
    const auto both = ScriptedServerScenario::fromFiles(
        {QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/cash-table.json"),
         QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json")},
        &error);
    ASSERT_TRUE(both) << error.toStdString();
    // Each file is loaded alone as well, so that the joined scenario can be compared with its
    // parts without fixed counts that would change with the files.
    const auto cash = ScriptedServerScenario::fromFile(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/cash-table.json"));
    const auto demo = ScriptedServerScenario::fromFile(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
    ASSERT_EQ(both->steps().size(), cash->steps().size() + demo->steps().size());
    // The first step has to come from the first file and the last from the second; the total alone
    // would not show files joined in the wrong order.
    EXPECT_EQ(both->steps().first().expect, cash->steps().first().expect);
    EXPECT_EQ(both->steps().last().expect, demo->steps().last().expect);
    // The lists each file starts with, value by value.
    ASSERT_FALSE(demo->records().value(QStringLiteral("hands")).isEmpty());
    EXPECT_EQ(both->records().value(QStringLiteral("hands")), demo->records().value(QStringLiteral("hands")));
    // The sizes add up only as long as the two files share no list name. A name added to both
    // would count once here.
    EXPECT_EQ(both->records().size(), cash->records().size() + demo->records().size());
    // A file that cannot be read makes the whole load fail, and the error must contain its path,
    // since several may be given.
    EXPECT_FALSE(ScriptedServerScenario::fromFiles({QStringLiteral("/nonexistent.json")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent.json")));
}

TEST(ScriptedServerScenario, EveryBundledScenarioLoads)
{
    const QDir dir(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios"));
    // Lists the directory at run time, so a scenario added there is checked without a change here.
    // entryList() gives bare names, hence the filePath() below.
    for (const QString& name : dir.entryList({"*.json"}, QDir::Files)) {
        QString error;
        EXPECT_TRUE(ScriptedServerScenario::fromFile(dir.filePath(name), &error)) << name.toStdString() << ": "
                                                                                   << error.toStdString();
    }
}

} // namespace
} // namespace tessaly::testing
