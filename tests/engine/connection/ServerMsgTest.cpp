/*
 * Checks how a message pushed by the server is read from JSON into a ServerMsg, and how its
 * numeric code maps to MessageType and ServerMessage. Tests pass a literal to read(), while the
 * fixture collects the log, which separates a silent default from a reported one. Plain fields
 * fall back to zero or empty text and optional ones to nullopt, and whole amounts must survive
 * without rounding. Free functions such as tableId read the common keys straight from a
 * JsonReader, without building a ServerMsg.
 */
#include "engine/connection/ServerMessage.h"
#include "engine/connection/ServerMsg.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"
#include "tests/support/EngineFixture.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace tessaly::testing {
namespace {

class ServerMsgReading : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Lines are kept whatever class wrote them, so a check for an empty log covers the JSON
        // reading beneath ServerMsg as well.
        NotificationCenter::shared().addObserver(Logger::notificationName, [this](const Notification& n) {
            log << n.userInfo.value(Logger::lineKey).toString();
        });
    }

    ServerMsg read(const char* json)
    {
        const auto parsed = JsonReader::parse(json);
        EXPECT_TRUE(parsed) << json;
        // If the literal does not parse, the expectation above records the failure and an empty
        // reader stands in, so the optional is not dereferenced while empty.
        return ServerMsg(parsed.value_or(JsonReader()));
    }

    QStringList log;
};

TEST_F(ServerMsgReading, AnEmptyMessageGivesTheDefaults)
{
    const ServerMsg m = read("{}");
    EXPECT_EQ(m.MsgTypeValue, 0);
    EXPECT_EQ(m.Id, 0);
    EXPECT_EQ(m.Value, 0);
    EXPECT_EQ(m.Value2, 0);
    EXPECT_EQ(m.Value3, 0);
    EXPECT_EQ(m.MsgTypeLog, "");
    EXPECT_EQ(m.text, "");
    EXPECT_EQ(m.IdTable, 0);
    EXPECT_EQ(m.IdPlayer, 0);
    EXPECT_EQ(m.IdTournament, std::nullopt);
    EXPECT_EQ(m.text2, std::nullopt);
    EXPECT_EQ(m.values, std::nullopt);
    EXPECT_EQ(m.date, std::nullopt);
    EXPECT_TRUE(m.cards.isEmpty());
    EXPECT_EQ(m.MsgType(), MessageType::unknown);
    // Absent keys are normal and leave no log line; only unreadable values do.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ServerMsgReading, ReadsEveryFieldOfAFullMessage)
{
    // Value3 and IdPlayer arrive as text and are still read as numbers. The unexpected key "Other"
    // is passed over without a log line.
    const ServerMsg m = read(R"({"Id": 77, "MsgType": 1001, "MsgTypeLog": "Chat", "Value": -5, "Value2": 2.5,
        "Value3": "4", "Text": "hi", "Text2": "there", "IdTable": 12, "IdTournament": 9, "IdPlayer": "31",
        "Values": [1, 2.5], "Cards": [{"Number": 14, "Suit": 3, "IsPublic": true}, {"Number": 2, "Suit": 0,
        "IsRabbitHunting": true}], "Other": {"ignored": true}})");
    EXPECT_EQ(m.Id, 77);
    EXPECT_EQ(m.MsgTypeValue, 1001);
    EXPECT_EQ(m.MsgTypeLog, "Chat");
    EXPECT_EQ(m.Value, -5);
    EXPECT_EQ(m.Value2, 2.5);
    EXPECT_EQ(m.Value3, 4);
    EXPECT_EQ(m.text, "hi");
    EXPECT_EQ(m.text2, "there");
    EXPECT_EQ(m.IdTable, 12);
    EXPECT_EQ(m.IdTournament, 9);
    EXPECT_EQ(m.IdPlayer, 31);
    EXPECT_EQ(m.values, (QList<ExactNumber>{1, 2.5}));
    ASSERT_EQ(m.cards.size(), 2);
    EXPECT_EQ(m.cards[0]->name, CardNumberType::Ace);
    EXPECT_EQ(m.cards[0]->type, CardType::spades);
    EXPECT_TRUE(m.cards[0]->isPublic);
    EXPECT_FALSE(m.cards[0]->isRabbitHunting);
    EXPECT_TRUE(m.cards[1]->isRabbitHunting);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(ServerMsgReading, OptionalFieldsArePresentOnlyForTheRightKind)
{
    // Text2 must be a string. IdTournament takes numbers and booleans but not text, whereas
    // IdTable reads "12" as 12.
    EXPECT_EQ(read(R"({"MsgType": 1001, "Text2": 5})").text2, std::nullopt);
    EXPECT_EQ(read(R"({"IdTournament": "12"})").IdTournament, std::nullopt);
    EXPECT_EQ(read(R"({"IdTable": "12"})").IdTable, 12);
    EXPECT_EQ(read(R"({"IdTournament": true})").IdTournament, 1);
    EXPECT_EQ(read(R"({"IdTournament": false})").IdTournament, 0);
    EXPECT_EQ(read(R"({"IdTournament": 0})").IdTournament, 0);
    // One entry of the wrong kind voids the whole list. An empty list counts as present and is
    // distinct from nullopt.
    EXPECT_EQ(read(R"({"Values": [1, "x"]})").values, std::nullopt);
    EXPECT_EQ(read(R"({"Values": "1,2"})").values, std::nullopt);
    EXPECT_EQ(read(R"({"Values": []})").values, QList<ExactNumber>{});
}

TEST_F(ServerMsgReading, Value2AndValue3KeepEveryUnit)
{
    // Amounts above 2^24 and 2^53: a float or a double would round them.
    EXPECT_EQ(read(R"({"Value2": 16777217})").Value2.toInt(), 16777217);
    // This is 2^53 + 1, which a double would turn into 9007199254740992. The text form below must
    // therefore be read as an integer too, not by way of a double.
    EXPECT_EQ(read(R"({"Value3": 9007199254740993})").Value3.toInt(), 9007199254740993);
    EXPECT_EQ(read(R"({"Value2": "9007199254740993"})").Value2.toInt(), 9007199254740993);
    EXPECT_TRUE(read(R"({"Value2": 16777217})").Value2.isWhole());
    EXPECT_EQ(read(R"({"Value3": 0.1})").Value3.toDouble(), 0.1);
    EXPECT_FALSE(read(R"({"Value3": 0.1})").Value3.isWhole());
    // toInt() cuts the fraction off towards zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(read(R"({"Value2": -2.75})").Value2.toInt(), -2);
    EXPECT_EQ(read(R"({"Value2": 40.0})").Value2, 40);
    EXPECT_TRUE(read(R"({"Value2": true})").Value2 == 1);
    EXPECT_EQ(read(R"({"Value2": null})").Value2, 0);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(ServerMsgReading, ValuesKeepEveryUnitOfAWholeNumber)
{
    // Player ids of a hand's start above 2^24 and 2^53: a float or a double
    // would round them to another player's id.
    EXPECT_EQ(read(R"({"Values": [16777217, 16777219, 9007199254740993]})").values,
              (QList<ExactNumber>{qint64(16777217), qint64(16777219), qint64(9007199254740993)}));
    EXPECT_EQ(read(R"({"Values": [0.1]})").values, QList<ExactNumber>{0.1}) << "a fraction as a double";
    // Value2 reads true as 1, but a list entry gets no such leniency.
    EXPECT_EQ(read(R"({"Values": [true]})").values, std::nullopt) << "numbers only";
    // The out-of-range entry takes the valid 1 down with it, and without a log line, unlike an
    // out-of-range Value2.
    EXPECT_EQ(read(R"({"Values": [1, 1e30]})").values, std::nullopt) << "beyond the 64-bit range";
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(ServerMsgReading, CardsWithoutARankOrOutOfRangeAreSkipped)
{
    // Only the first and last of the eight entries survive, in their order. The others lack a
    // number, go past the ace at 14 or the last suit at 3, give the number as text or a boolean,
    // or are not objects. A bad card drops only itself, unlike a bad entry in Values.
    const ServerMsg m = read(R"({"Cards": [{"Number": 14, "Suit": 0}, {"Suit": 2}, {"Number": 15, "Suit": 1},
        {"Number": 5, "Suit": 4}, {"Number": "9", "Suit": 1}, {"Number": true, "Suit": 1}, 7, {"Number": 3, "Suit": 2}]})");
    ASSERT_EQ(m.cards.size(), 2);
    EXPECT_EQ(m.cards[0]->name, CardNumberType::Ace);
    EXPECT_EQ(m.cards[1]->name, CardNumberType::three);
    EXPECT_TRUE(read(R"({"Cards": {"Number": 14}})").cards.isEmpty());
}

TEST_F(ServerMsgReading, JunkFromTheServerGivesDefaultsAndALogLine)
{
    struct Case {
        const char* json;
        const char* key;
    };
    // Each message breaks a single field, and key is the name its log line must carry.
    // 9223372036854775808 is one more than a signed 64-bit integer can hold.
    const Case cases[] = {
        {R"({"MsgType": {"a": 1}})", "MsgType"},
        {R"({"MsgType": 1e30})", "MsgType"},
        {R"({"Value": "abc"})", "Value"},
        {R"({"Value": "1e30"})", "Value"},
        {R"({"Id": [1]})", "Id"},
        {R"({"IdTable": 99999999999999999999})", "IdTable"},
        {R"({"IdPlayer": {}})", "IdPlayer"},
        {R"({"Value2": 1e300})", "Value2"},
        {R"({"Value2": 9223372036854775808})", "Value2"},
        {R"({"Value3": [1]})", "Value3"},
        {R"({"Value3": "lots"})", "Value3"},
        {R"({"Text": [1, 2]})", "Text"},
        {R"({"MsgTypeLog": {}})", "MsgTypeLog"},
        {R"({"IdTournament": -1e40})", "IdTournament"},
    };
    for (const Case& c : cases) {
        log.clear();
        const ServerMsg m = read(c.json);
        // The other fields are absent from the message, so every one must hold its default
        // whichever field was broken.
        EXPECT_EQ(m.MsgTypeValue, 0) << c.json;
        EXPECT_EQ(m.Value, 0) << c.json;
        EXPECT_EQ(m.Id, 0) << c.json;
        EXPECT_EQ(m.IdTable, 0) << c.json;
        EXPECT_EQ(m.IdPlayer, 0) << c.json;
        EXPECT_EQ(m.Value2, 0) << c.json;
        EXPECT_EQ(m.Value3, 0) << c.json;
        EXPECT_EQ(m.text, "") << c.json;
        EXPECT_EQ(m.MsgTypeLog, "") << c.json;
        EXPECT_EQ(m.IdTournament, std::nullopt) << c.json;
        ASSERT_EQ(log.size(), 1) << c.json;
        EXPECT_TRUE(log[0].contains(QStringLiteral("[tessaly.ServerMsg]: Unreadable \"%1\"").arg(c.key)))
            << log[0].toStdString();
    }
    // Lenient readings that are not junk stay quiet.
    log.clear();
    // A wrong kind in an optional field, such as IdTournament given as "7", is read as absent
    // without a line, while the out-of-range -1e40 above is logged.
    read(R"({"Value": "0.5", "IdTable": true, "Text": 12, "Value2": "3.5", "Text2": 4, "IdTournament": "7"})");
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(ServerMsgReading, MsgTypeNamesARequestType)
{
    EXPECT_EQ(read(R"({"MsgType": 1})").MsgType(), MessageType::login);
    EXPECT_EQ(read(R"({"MsgType": 403})").MsgType(), MessageType::HandStrength);
    EXPECT_EQ(read(R"({"MsgType": 1001})").MsgType(), MessageType::unknown);
    // This is 2^32 + 1. Cut to 32 bits it would become 1 and pass for login, so the range must be
    // checked before narrowing.
    EXPECT_EQ(read(R"({"MsgType": 4294967297})").MsgType(), MessageType::unknown);
}

TEST_F(ServerMsgReading, TableCodeReadsTheCommonKeys)
{
    // Text "4" reads as 4, and 2.9 is cut to 2. cardsArr returns the entries unfiltered, so two
    // empty objects count as two, though ServerMsg would skip both for having no Number.
    const auto json = JsonReader::parse(R"({"IdTable": "4", "IdPlayer": 8, "IdTournament": 2.9, "Cards": [{}, {}]})");
    ASSERT_TRUE(json);
    EXPECT_EQ(tableId(*json), 4);
    EXPECT_EQ(playerID(*json), 8);
    EXPECT_EQ(tournamentID(*json), 2);
    EXPECT_EQ(cardsArr(*json).size(), 2);
    EXPECT_EQ(tableId(JsonReader()), 0);
    EXPECT_TRUE(cardsArr(JsonReader()).isEmpty());
}

TEST(ServerMessage, CodesAreTheServersOwn)
{
    // The numbering has gaps, and a code in one gives nullopt rather than Unknown, which has the
    // code 9999999 of its own.
    EXPECT_EQ(serverMessageFrom(6), std::nullopt);
    EXPECT_EQ(serverMessageFrom(7), std::nullopt);
    EXPECT_EQ(serverMessageFrom(36), std::nullopt);
    EXPECT_EQ(serverMessageFrom(-1), std::nullopt);
    // The low 32 bits of 2^40 are all zero, so the lookup has to compare the full 64-bit number.
    EXPECT_EQ(serverMessageFrom(qint64(1) << 40), std::nullopt);
    EXPECT_EQ(serverMessageFrom(1502), ServerMessage::Pong);
    EXPECT_EQ(serverMessageFrom(1501), ServerMessage::TournamentAddChipsResult);
    EXPECT_EQ(serverMessageFrom(9999999), ServerMessage::Unknown);
    EXPECT_EQ(serverMessageFrom(19), ServerMessage::BidRock);
    EXPECT_EQ(serverMessageFrom(1000), ServerMessage::PRIORITY_MESSAGE);
    EXPECT_EQ(serverMessageFrom(1123), ServerMessage::SetMTTAutoRebuyReponse);
    QSet<int> codes;
    for (ServerMessage m : allServerMessages()) {
        EXPECT_EQ(serverMessageFrom(rawValue(m)), m);
        codes.insert(rawValue(m));
    }
    // The set drops duplicates, so this counts distinct codes. Adding or removing a message means
    // changing the number.
    EXPECT_EQ(codes.size(), 114);
}

} // namespace
} // namespace tessaly::testing
