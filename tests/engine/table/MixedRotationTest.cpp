/*
 * Sends mixed-game rotations and hand counters through TableManager and checks which game the
 * table then plays. The rotation record is stored first, on the lobby entry and on the open
 * table's summary; a counter message then picks a game from it and copies that game's blind, ante,
 * limit and variant. Counters that come without a rotation are kept but change no stakes. The
 * remaining cases cover an index outside the rotation, a listed table that is not open, and the
 * rotation arriving as a server reply.
 */
#include "engine/dispatch/ResponseHandler.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/MixTablesDetails.h"
#include "tests/engine/table/HandFlowFixture.h"

#include <limits>

namespace tessaly::testing {
namespace {

// Hold'em no limit, Omaha pot limit, triple draw fixed limit.
QJsonObject rotationJson(qint64 table)
{
    // Blind, ante, limit and variant differ in all three games, so picking the wrong entry of
    // Tables shows up in each of them.
    return QJsonObject{
        {"IdTable", table},
        {"RotateEvery", 8},
        {"RotateIndex", 0},
        {"Type", 1},
        {"CurrentVariant", 1},
        {"Tables", QJsonArray{
                       QJsonObject{{"Variant", 1}, {"Limit", 1}, {"Ante", 0}, {"Blind", 50}, {"BringIn", 0}},
                       QJsonObject{{"Variant", 10}, {"Limit", 2}, {"Ante", 5}, {"Blind", 100}, {"BringIn", 0}},
                       QJsonObject{{"Variant", 17}, {"Limit", 4}, {"Ante", 10}, {"Blind", 200}, {"BringIn", 20}},
                   }},
    };
}

MixTablesDetails rotation(qint64 table)
{
    // The result of fromJson is dereferenced unchecked, so the JSON above has to stay parseable.
    return *MixTablesDetails::fromJson(JsonReader(rotationJson(table)));
}

class MixedRotationTest : public HandFlowFixture {
protected:
    // Value is the game's position in the rotation, Value2 the total of hands and Value3 the
    // current hand. The last two are doubles so that a test can send fractions and infinity.
    static ServerMsg handIndex(qint64 game, double hands, double hand, qint64 table = tableId)
    {
        return msg({{"IdTable", table}, {"Value", game}, {"Value2", hands}, {"Value3", hand}});
    }
};

TEST_F(MixedRotationTest, TheTableFollowsTheRotationAcrossVariants)
{
    TableManager& tables = TableManager::shared();
    tables.setTables({entry(tableId)});
    const auto table = openTable();
    tables.handleMixTablesDetails(rotation(tableId));
    LobbyTable& summary = *table->summary;
    // The lobby entry and the open table share the record.
    EXPECT_EQ(LobbyList::shared().find(tableId)->mixTablesDetails, summary.mixTablesDetails);

    struct Step {
        qint64 game;
        qint64 blind, ante, limit, variant;
    };
    // Index 1 picks the second entry: blind 100, ante 5, limit 2, variant 10. Index 0 comes last,
    // so the return to the first game is checked against values that have really changed.
    for (const Step& s : {Step{1, 100, 5, 2, 10}, Step{2, 200, 10, 4, 17}, Step{0, 50, 0, 1, 1}}) {
        tables.handleMixTableHandIndex(handIndex(s.game, 8.0, 3.0));
        EXPECT_EQ(summary.mixTableVariantIndex(), s.game);
        EXPECT_EQ(summary.mixTableTotalHands, 8);
        EXPECT_EQ(summary.mixTableCurrentHandIndex(), 3);
        EXPECT_EQ(summary.blind, s.blind) << s.game;
        EXPECT_EQ(summary.ante, s.ante) << s.game;
        EXPECT_EQ(summary.limit, s.limit) << s.game;
        EXPECT_EQ(summary.mixTablesDetails->currentVariant, s.variant) << s.game;
        // rotateIndex follows the hand counter, 3, not the game's index. It is read through the
        // lobby entry to show that the update reaches the shared record.
        EXPECT_EQ(LobbyList::shared().find(tableId)->mixTablesDetails->rotateIndex, 3);
    }
}

TEST_F(MixedRotationTest, CountersWithoutARotationLeaveTheGameAlone)
{
    const auto table = openTable();
    const qint64 blind = table->summary->blind;
    // Fractions are cut off, not rounded: 8.7 becomes 8 and 3.2 becomes 3.
    TableManager::shared().handleMixTableHandIndex(handIndex(1, 8.7, 3.2));
    EXPECT_EQ(table->summary->mixTableVariantIndex(), 1);
    EXPECT_EQ(table->summary->mixTableTotalHands, 8);
    EXPECT_EQ(table->summary->mixTableCurrentHandIndex(), 3);
    EXPECT_EQ(table->summary->blind, blind);
}

TEST_F(MixedRotationTest, AGameOutsideTheRotationOrJunkCountersKeepTheCurrentGame)
{
    TableManager& tables = TableManager::shared();
    const auto table = openTable();
    tables.handleMixTablesDetails(rotation(tableId));
    // Game 1 is chosen first so that the blind to be kept is 100, different from the first game's
    // 50.
    tables.handleMixTableHandIndex(handIndex(1, 8, 3));
    // Index 7 lies outside the three games, so the stakes stay. Infinity and 1e300 fit no integer,
    // and both counters become 0.
    tables.handleMixTableHandIndex(handIndex(7, std::numeric_limits<double>::infinity(), 1e300));
    EXPECT_EQ(table->summary->blind, 100);
    EXPECT_EQ(table->summary->mixTableTotalHands, 0);
    EXPECT_EQ(table->summary->mixTableCurrentHandIndex(), 0);
}

TEST_F(MixedRotationTest, DetailsForAListedTableThatIsNotOpenStayOnTheLobbyEntry)
{
    TableManager& tables = TableManager::shared();
    // A blind of 25 occurs in no game of the rotation, so any copy of its stakes onto the entry
    // would be noticed.
    tables.setTables({entry(tableId, {{"Blind", 25}})});
    tables.handleMixTablesDetails(rotation(tableId));
    LobbyTable* listed = LobbyList::shared().find(tableId);
    ASSERT_NE(listed->mixTablesDetails, nullptr);
    EXPECT_EQ(listed->blind, 25);
    // Counters for a table that is not open change nothing.
    tables.handleMixTableHandIndex(handIndex(2, 8, 3));
    EXPECT_FALSE(listed->mixTableVariantIndex().has_value());
}

TEST_F(MixedRotationTest, TheRotationReplyIsAppliedAndAnnounced)
{
    int posted = 0;
    NotificationCenter::shared().addObserver(NotificationNames::recievedMixTableDetails,
                                             [&posted](const Notification&) { ++posted; });
    const auto table = openTable();
    QJsonObject reply{{"MixTablesDetails", rotationJson(tableId)}};
    ResponseHandler::shared().handleMixTablesDetails(reply);
    ASSERT_NE(table->summary->mixTablesDetails, nullptr);
    EXPECT_EQ(table->summary->mixTablesDetails->tables.size(), 3u);
    // The post is counted with no flush in between, so it has to go out while the reply is being
    // handled.
    EXPECT_EQ(posted, 1);
}

} // namespace
} // namespace tessaly::testing
