/*
 * Checks the records behind a tournament's table assignment and its result, then the hand history
 * rows and the replayer's error codes. The result popup needs more than its own JSON: the amount
 * shows only if a table of that tournament is open in the shared TableManager and the Skin knows
 * its currency, so both are set up before a result is built. The other record tests decode literal
 * JSON and check what missing or malformed values turn into.
 */
#include "LobbyJson.h"

#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/HandHistory.h"
#include "engine/lobby/HandReplayerError.h"
#include "engine/lobby/MTTTableAssigned.h"
#include "engine/lobby/SpinValue.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "engine/table/TournamentEndResult.h"
#include "tests/support/EngineFixture.h"

#include <QJsonDocument>
#include <QTimeZone>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class TournamentRoadTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Currencies 1 and 3 differ in decimals, as the popup rows show: 2500 reads as 25.00 in
        // the first, 5000 as 5,000 in the second.
        Skin::shared().updateCurrencies({testCurrency(1, "USD"), testCurrency(3, "UNO", 1, 0), Currency::tournamentCurrency()});
    }

    // Sets just what a result is matched by: the tournament id in the table's info and the
    // currency in its lobby summary.
    void openTournamentTable(qint64 tournament, qint64 currency)
    {
        auto summary = entry(QByteArray("{\"Currency\": ").append(QByteArray::number(currency)).append("}").constData());
        auto table = std::make_shared<ActiveTableModel>(summary);
        table->info = std::make_shared<TableInfo>(JsonReader());
        table->info->IdTournament = tournament;
        TableManager::shared().activeTables.push_back(table);
    }
};

TEST_F(TournamentRoadTest, ResultPopupTexts)
{
    openTournamentTable(4, 1);
    openTournamentTable(5, 3);
    openTournamentTable(6, 99);
    struct Case {
        const char* json;
        const char* titleKey;
        QString description;
    };
    // Value is the place and Value2 the amount won. With 1 or 0 in Value2 the text names the place
    // only, under the won or the lost title. The larger amounts get congratulations, and first
    // place has a text of its own without the place number.
    const Case cases[] = {
        {R"({"IdTournament": 4, "Value": 1, "Value2": 1})", "LABEL.YOUWON",
         clean("LABEL.TOURNAMENTPOSITION").replace("#value", "1st")},
        {R"({"IdTournament": 4, "Value": 5, "Value2": 0})", "LABEL.YOULOST",
         clean("LABEL.TOURNAMENTPOSITION").replace("#value", "5th")},
        {R"({"IdTournament": 5, "Value": 1, "Value2": 5000})", "TEXT.CONGRATULATIONS",
         clean("LABEL.YOUWONTHETOURNAMENT").replace("#won", QStringLiteral(u"5,000\u00a0$"))},
        {R"({"IdTournament": 4, "Value": 2, "Value2": 2500})", "TEXT.CONGRATULATIONS",
         clean("LABEL.TOURNAMENTPLACE").replace("#won", QStringLiteral(u"25.00\u00a0$")).replace("#value", "2nd")},
        // No open table of the tournament, or a currency the skin does not
        // know: the place without an amount.
        {R"({"IdTournament": 9, "Value": 3, "Value2": 700})", "TEXT.CONGRATULATIONS",
         clean("LABEL.TOURNAMENTPOSITION").replace("#value", "3rd")},
        {R"({"IdTournament": 6, "Value": 1, "Value2": 700})", "TEXT.CONGRATULATIONS",
         clean("LABEL.TOURNAMENTPOSITION").replace("#value", "1st")},
    };
    for (const Case& c : cases) {
        const TournamentEndResult result(json(c.json));
        EXPECT_EQ(result.popupTitle(), clean(c.titleKey)) << c.json;
        EXPECT_EQ(result.popupDescription(), c.description) << c.json;
    }
    // Guards the expected texts above: were the placeholder missing from the label, replace()
    // would change nothing and a row could match without its amount.
    EXPECT_TRUE(clean("LABEL.TOURNAMENTPLACE").contains("#won"));
}

TEST_F(TournamentRoadTest, ResultRecordDefaults)
{
    // The top-level IdPlayer does not fill the nested player, which is read from PlayerData and
    // stays at 0 and empty without it.
    const TournamentEndResult result(json(R"({"IdPlayer": 7, "Value3": 9})"));
    EXPECT_EQ(result.IdPlayer, 7);
    EXPECT_EQ(result.Value3, 9);
    EXPECT_EQ(result.Player.id, 0);
    EXPECT_EQ(result.Player.Name, "");
    EXPECT_EQ(TournamentEndResult(json(R"({"PlayerData": {"Id": 3, "Name": "ann"}})")).Player.Name, "ann");
}

TEST_F(TournamentRoadTest, TableAssignmentLenientAndStrict)
{
    // Assignments are read two ways: decode() refuses a record short of its keys, while the
    // constructor fills the gaps with defaults.
    const char* complete = R"({"IdPlayer": 7, "IdTournament": 4, "IdTable": 11, "MsgType": 1210,
        "playerData": {"Avatar": "", "Bounty": 0, "City": "", "Country": "", "id": 7, "Money": 0, "Name": "ann",
                       "RunItTwice": false, "Status": 1, "TimeBank": 0, "EndingPosition": 0, "Rank": 0,
                       "amountWon": 0},
        "Value": 12})";
    const auto decoded = MTTTableAssigned::decode(QJsonDocument::fromJson(complete).object());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->IdTable, 11);
    EXPECT_EQ(decoded->Value, 12);
    EXPECT_EQ(decoded->MsgType, 1210);
    EXPECT_EQ(decoded->playerData.id, 7);
    EXPECT_EQ(decoded->playerData.Name, "ann");
    EXPECT_EQ(MTTTableAssigned(json(complete)).playerData.Name, "ann");

    const char* withoutType = R"({"IdPlayer": 7, "IdTournament": 4, "IdTable": 11, "playerData": {}, "Value": 12})";
    // A player record short of its keys fails the assignment as well.
    EXPECT_FALSE(MTTTableAssigned::decode(QJsonDocument::fromJson(R"({"IdPlayer": 7, "IdTournament": 4,
        "IdTable": 11, "MsgType": 1, "playerData": {"id": 7}, "Value": 12})").object()));
    // The playerData here is empty too, yet the error must name MsgType.
    QString error;
    EXPECT_FALSE(MTTTableAssigned::decode(QJsonDocument::fromJson(withoutType).object(), &error));
    EXPECT_TRUE(error.contains("MsgType"));
    EXPECT_EQ(MTTTableAssigned(json(withoutType)).MsgType, 0);

    // Key case matters: PlayerData is not taken for playerData, so decode() fails and the lenient
    // id is 0, not 7.
    const char* upperKey = R"({"IdPlayer": 7, "IdTournament": 4, "IdTable": 0, "MsgType": 1, "PlayerData": {"Id": 7},
        "Value": 12})";
    EXPECT_FALSE(MTTTableAssigned::decode(QJsonDocument::fromJson(upperKey).object()));
    EXPECT_EQ(MTTTableAssigned(json(upperKey)).playerData.id, 0);
    EXPECT_FALSE(MTTTableAssigned::decode(QJsonDocument::fromJson(R"({"IdPlayer": "7"})").object()));

    const SpinValue spin{"x10", 10};
    EXPECT_EQ(spin.value, 10);
}

TEST_F(TournamentRoadTest, HandHistoryRows)
{
    // The card numbered 99 is dropped and the row kept, leaving 2 of 3 cards.
    const HandHistory row(json(R"({"HandNumber": 991, "Variant": 10, "Date": "2021-03-04T05:06:07Z",
        "Cards": [{"Number": 14, "Suit": 3}, {"Number": 99, "Suit": 0}, {"Number": 2, "Suit": 1}]})"));
    EXPECT_EQ(row.handNumber, 991);
    EXPECT_EQ(row.variant, Variant2::Omaha);
    ASSERT_TRUE(row.date);
    EXPECT_EQ(*row.date, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone::utc()));
    EXPECT_EQ(row.cards.size(), 2u);

    // The shown date depends on the process's time zone and default locale, so both are fixed
    // here: 05:06 UTC becomes 06:06. The check is an EXPECT, which goes on after a failure, so the
    // resets below still run.
    qputenv("TZ", "Europe/Paris"); // UTC+1 in March
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(row.dateToShow(), "03/04/2021, 06:06");
    QLocale::setDefault(QLocale::c());
    qunsetenv("TZ");
    tzset();

    // Fractions of a second, a missing Z, a number and no date at all each leave the date unset,
    // while the row still reads with its defaults.
    for (const char* text : {R"({"Date": "2021-03-04T05:06:07.123Z"})", R"({"Date": "2021-03-04T05:06:07"})",
                             R"({"Date": 5})", R"({})"}) {
        const HandHistory broken(json(text));
        EXPECT_FALSE(broken.date) << text;
        EXPECT_EQ(broken.dateToShow(), "Invalid date") << text;
        EXPECT_EQ(broken.variant, Variant2::TexasHoldEm) << text;
        EXPECT_TRUE(broken.cards.empty()) << text;
    }
    EXPECT_EQ(HandHistory(json(R"({"Variant": 7, "Cards": {}})")).variant, Variant2::TexasHoldEm);
}

class HandReplayerErrorTest : public EngineFixture {};

TEST_F(HandReplayerErrorTest, CodesAndTexts)
{
    // Codes without a known error give an empty result, so a caller must check it before
    // dereferencing.
    EXPECT_FALSE(handReplayerErrorFrom(399));
    EXPECT_FALSE(handReplayerErrorFrom(404));
    EXPECT_EQ(message(*handReplayerErrorFrom(401)), "Hand not found.");
    EXPECT_EQ(message(HandReplayerError::accessDenied), "You dont have permission to view this hand.");
}

} // namespace
