/*
 * Checks how LobbySorter orders lobby tables, how a column click picks the next order, and how
 * LobbyList routes live updates to its entries. Sort cases build small lists, sort them and
 * compare only the ids or player counts, so a failure prints a readable sequence. The rules that
 * recur are that ties keep the incoming order and that no entry is lost or doubled. Cases that
 * read the shared skin, user settings or lobby list run on the engine fixture, while the others
 * pass their context straight to the sorter.
 */
#include "LobbyJson.h"

#include "engine/account/UserManager.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LiveLobbyRingSelected.h"
#include "engine/lobby/LiveLobbyTournament.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbySorter.h"
#include "tests/support/EngineFixture.h"

#include <QJsonObject>

#include <algorithm>
#include <random>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

LobbyTablePtr table(qint64 id, qint64 players, qint64 max, bool limited = false)
{
    // Both player fields get the same number because the sorts do not all read the same one.
    QJsonObject object{{"Id", id}, {"PlayerCount", players}, {"MaxPlayers", max}, {"NbPlayersActive", players},
                       {"IsAccessLimited", limited}};
    return std::make_shared<LobbyTable>(JsonReader(object));
}

std::vector<qint64> ids(const LobbyTableList& list)
{
    std::vector<qint64> result;
    for (const auto& entry : list)
        result.push_back(entry->id);
    return result;
}

std::vector<qint64> counts(const LobbyTableList& list)
{
    std::vector<qint64> result;
    for (const auto& entry : list)
        result.push_back(entry->playerCount);
    return result;
}

// Removes the order but keeps duplicates, so comparing two results shows whether a sort lost or
// repeated an entry.
std::vector<qint64> sortedIds(const LobbyTableList& list)
{
    auto result = ids(list);
    std::sort(result.begin(), result.end());
    return result;
}

TEST(FilterTypeTest, ClicksCycleThroughAColumn)
{
    // Valid raw values run from 0 to 22, and anything outside gives an empty optional.
    EXPECT_FALSE(filterTypeFrom(23));
    EXPECT_FALSE(filterTypeFrom(-1));
    EXPECT_EQ(filterTypeFrom(20), FilterType::SchedluerReversed);
    EXPECT_EQ(reversed(FilterType::Status), FilterType::StatusReversed);
    EXPECT_EQ(reversed(FilterType::GtdReversed), FilterType::Gtd);
    // None has no opposite, so reversing it changes nothing.
    EXPECT_EQ(reversed(FilterType::None), FilterType::None);
    // The first argument is the current order and the second the clicked column. Clicking the same
    // column flips the direction, and clicking another one starts with its forward order.
    EXPECT_EQ(toggledBy(FilterType::Name, FilterType::Name), FilterType::NameReversed);
    EXPECT_EQ(toggledBy(FilterType::NameReversed, FilterType::Name), FilterType::Name);
    EXPECT_EQ(toggledBy(FilterType::Name, FilterType::Wait), FilterType::Wait);
    EXPECT_FALSE(isReversed(FilterType::None));
    EXPECT_FALSE(isReversed(FilterType::Gtd));
    EXPECT_TRUE(isReversed(FilterType::NameReversed));
}

TEST(LobbySorterTest, MagicOrderOfCashTables)
{
    const LobbyTableList list{table(1, 0, 6), table(2, 6, 6), table(3, 3, 6), table(4, 1, 6), table(5, 5, 6)};
    // Tables with at least two players and a free seat come first, fullest first (5, 3). Then come
    // full tables (6), those with a single player (1) and empty ones (0).
    EXPECT_EQ(counts(LobbySorter().magicSortPoker(list)), (std::vector<qint64>{5, 3, 6, 1, 0}));
    // With fullTablesFirst the full group moves ahead of the open one, and the rest stays as it
    // was.
    EXPECT_EQ(counts(LobbySorter({true}).magicSortPoker(list)), (std::vector<qint64>{6, 5, 3, 1, 0}));
    EXPECT_TRUE(LobbySorter().magicSortPoker({}).empty());
}

TEST(LobbySorterTest, MagicOrderKeepsEveryEntryOnce)
{
    // One player at a one-seat table and nobody at a no-seat table fit two
    // groups; more players than seats fit none.
    const LobbyTableList list{table(1, 1, 1), table(2, 0, 0), table(3, 9, 6), table(4, 2, 6), table(5, -1, 6)};
    const auto sorted = LobbySorter().magicSortPoker(list);
    // Table 4, with 2 of 6 seats taken, leads. Tables 1 and 2 must appear once although two groups
    // would accept them, and 3 and 5, which fit no group, close the list instead of being dropped.
    EXPECT_EQ(ids(sorted), (std::vector<qint64>{4, 1, 2, 3, 5}));
    EXPECT_EQ(ids(LobbySorter().magicSortPokerSNG(list)), (std::vector<qint64>{4, 1, 2, 3, 5}));
}

TEST(LobbySorterTest, MagicOrdersKeepTheServersOrderWithinAGroup)
{
    // Ids in descending order: a tie broken by id would turn each group round.
    const LobbyTableList list{table(9, 0, 6), table(8, 3, 6), table(7, 6, 6), table(6, 0, 6),
                              table(5, 3, 6), table(4, 1, 6), table(3, 6, 6), table(2, 1, 6)};
    // Read in pairs: 8 and 5 have three players, 7 and 3 are full, 4 and 2 have one player, 9 and
    // 6 are empty. Inside each pair the incoming order stays.
    const std::vector<qint64> expected{8, 5, 7, 3, 4, 2, 9, 6};
    EXPECT_EQ(ids(LobbySorter().magicSortPoker(list)), expected);
    EXPECT_EQ(ids(LobbySorter().magicSortPokerSNG(list)), expected);
    EXPECT_EQ(ids(LobbySorter().sortForRing(list)), expected);
    EXPECT_EQ(ids(LobbySorter().sortedByPoker(list)), expected);
    EXPECT_EQ(ids(LobbySorter({.fullTablesFirst = true}).magicSortPoker(list)), (std::vector<qint64>{7, 3, 8, 5, 4, 2, 9, 6}));
}

TEST(LobbySorterTest, AccessLimitedTablesWithPlayersLead)
{
    const LobbyTableList list{table(1, 6, 6), table(2, 2, 6, true), table(3, 0, 6, true), table(4, 3, 6)};
    // Table 2 is limited and has players, so it goes ahead of table 4, which has more. Table 3 is
    // limited but empty and gets no such lead.
    EXPECT_EQ(ids(LobbySorter().sortForRing(list)), (std::vector<qint64>{2, 4, 1, 3}));
    EXPECT_EQ(ids(LobbySorter().sortedByPoker(list)), (std::vector<qint64>{2, 4, 1, 3}));
}

TEST(LobbySorterTest, DefaultOrderFollowsTheFirstMatchingModel)
{
    auto sng = entry(R"({"Id": 1, "Type": 2, "NbPlayersActive": 0, "MaxPlayers": 9})");
    auto busySng = entry(R"({"Id": 2, "Type": 2, "NbPlayersActive": 4, "MaxPlayers": 9})");
    auto early = entry(R"({"Id": 3, "Type": 4, "StartIn": 10, "PlayerCount": 0, "MaxPlayers": 9})");
    auto late = entry(R"({"Id": 4, "Type": 4, "StartIn": 500, "PlayerCount": 3, "MaxPlayers": 9})");
    auto spin = entry(R"({"Id": 5, "Type": 16, "PlayerCount": 2, "MaxPlayers": 3})");
    auto spinEmpty = entry(R"({"Id": 6, "Type": 16, "PlayerCount": 0, "MaxPlayers": 3})");

    // One sit-and-go anywhere in the list puts the whole list in that order, even though a
    // tournament comes first. It ranks by NbPlayersActive, so table 2 leads, and the others, which
    // do not name that field, keep their order 4, 1, 3.
    EXPECT_EQ(ids(LobbySorter().sortedByPoker({late, sng, early, busySng})), (std::vector<qint64>{2, 4, 1, 3}));
    // Without a sit-and-go, a tournament decides and the earliest start leads: 10 before 500, with
    // table 5, which names no start, ahead of both.
    EXPECT_EQ(ids(LobbySorter().sortedByPoker({late, spin, early})), (std::vector<qint64>{5, 3, 4}));
    // Only a list of spins alone is ranked by players here. Start times would tie and leave 6 in
    // front.
    EXPECT_EQ(ids(LobbySorter().sortedByPoker({spinEmpty, spin})), (std::vector<qint64>{5, 6}));
}

TEST(LobbySorterTest, ColumnOrders)
{
    auto a = entry(R"({"Id": 1, "Name": "b", "WaitingList": 3, "Blind": 10, "AveragePot": 5, "EntryFee": 7,
        "Limit": 4, "StartIn": 30, "PrizeGuaranteed": 100, "PlayerCount": 0, "MaxPlayers": 9, "IsFast": true})");
    auto b = entry(R"({"Id": 2, "Name": "a", "WaitingList": 1, "Blind": 20, "AveragePot": 9, "EntryFee": 1,
        "Limit": 1, "StartIn": 10, "PrizeGuaranteed": 300, "PlayerCount": 2, "MaxPlayers": 6})");
    auto c = entry(R"({"Id": 3, "Name": "c", "WaitingList": 2, "Blind": 5, "AveragePot": 1, "EntryFee": 3,
        "Limit": 2, "StartIn": 20, "PrizeGuaranteed": 200, "PlayerCount": 0, "MaxPlayers": 2})");
    const LobbyTableList list{a, b, c};
    const LobbySorter sorter;
    struct Case {
        FilterType filter;
        std::vector<qint64> order;
    };
    // Forward orders put the largest value first, so Name runs c, b, a. Players is not a plain
    // mirror: table 2, the only one with players, leads in both directions, and just the empty
    // tables 1 (9 seats) and 3 (2 seats) swap. The tables do not differ in status, so both Status
    // rows keep the incoming order, as None does.
    const Case cases[] = {
        {FilterType::Name, {3, 1, 2}},       {FilterType::NameReversed, {2, 1, 3}},
        {FilterType::Players, {2, 1, 3}},    {FilterType::PlayersReversed, {2, 3, 1}},
        {FilterType::Wait, {1, 3, 2}},       {FilterType::WaitReversed, {2, 3, 1}},
        {FilterType::Stakes, {2, 1, 3}},     {FilterType::StakesReversed, {3, 1, 2}},
        {FilterType::AvgPot, {2, 1, 3}},     {FilterType::AvgPotReversed, {3, 1, 2}},
        {FilterType::Speed, {2, 3, 1}},      {FilterType::SpeedReversed, {1, 2, 3}},
        {FilterType::BuyIn, {1, 3, 2}},      {FilterType::BuyInReversed, {2, 3, 1}},
        {FilterType::Status, {1, 2, 3}},     {FilterType::StatusReversed, {1, 2, 3}},
        {FilterType::Limit, {1, 3, 2}},      {FilterType::LimitReversed, {2, 3, 1}},
        {FilterType::Scheduler, {1, 3, 2}},  {FilterType::SchedluerReversed, {2, 3, 1}},
        {FilterType::Gtd, {2, 3, 1}},        {FilterType::GtdReversed, {1, 3, 2}},
        {FilterType::None, {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(sorter.sortByFilter(list, c.filter)), c.order) << rawValue(c.filter);

    // Turn times from the site settings rank the speeds.
    const LobbySorter timed({0, 10, 20});
    EXPECT_EQ(ids(timed.sortByFilter(list, FilterType::Speed)), (std::vector<qint64>{1, 2, 3}));
}

class LobbySortContextTest : public EngineFixture {};

TEST_F(LobbySortContextTest, ReadsTheSkinAndTheSiteSettings)
{
    Skin::shared().config().skinName = 113;
    // The flag follows from the skin number set above, and the turn time stays unset until the
    // user settings are assigned.
    EXPECT_TRUE(LobbySortContext::current().fullTablesFirst);
    EXPECT_FALSE(LobbySortContext::current().timeToPlayFast);
    UserManager::shared().setting = Setting(json(R"({"TimeToPlayNormal": 20, "TimeToPlayFast": 8})"));
    // Read again after the settings changed, since the sorter works from the context it is given.
    const LobbySortContext context = LobbySortContext::current();
    EXPECT_EQ(context.timeToPlayNormal, 20);
    EXPECT_EQ(context.timeToPlayFast, 8);
    auto fast = entry(R"({"Id": 1, "IsFast": true})");
    EXPECT_EQ(fast->gameSpeedType, GameSpeedType::fast);
    auto normal = entry(R"({"Id": 2})");
    EXPECT_EQ(normal->gameSpeedType, GameSpeedType::medium);
    // A turn of 20 ranks before one of 8, so the normal table leads. Both input lists are in the
    // opposite order to the expected result, so a sort that did nothing would fail.
    EXPECT_EQ(ids(LobbySorter(context).sortByFilter({fast, normal}, FilterType::Speed)), (std::vector<qint64>{2, 1}));
    EXPECT_EQ(ids(LobbySorter(context).sortByFilter({normal, fast}, FilterType::SpeedReversed)),
              (std::vector<qint64>{1, 2}));
}

TEST(LobbySorterTest, ColumnOrdersPutAccessLimitedFirstAndKeepTies)
{
    auto limited = entry(R"({"Id": 1, "Name": "zz", "IsAccessLimited": true, "Blind": 1})");
    auto first = entry(R"({"Id": 2, "Name": "Ab", "Blind": 50})");
    auto second = entry(R"({"Id": 3, "Name": "Ab", "Blind": 50})");
    const LobbySorter sorter;
    // Table 1 has the smallest blind and would come last by stakes, but limited access puts it
    // first. Tables 3 and 2 tie and stay as given.
    EXPECT_EQ(ids(sorter.sortRingByFilter({second, limited, first}, FilterType::Stakes)),
              (std::vector<qint64>{1, 3, 2}));
    EXPECT_EQ(ids(sorter.sortRingByFilter({first, second, limited}, FilterType::Name)),
              (std::vector<qint64>{1, 2, 3}));
    // In ascending order "zz" belongs at the end, so its place at the front again comes from the
    // access flag alone.
    EXPECT_EQ(ids(sorter.sortRingByFilter({first, second, limited}, FilterType::NameReversed)),
              (std::vector<qint64>{1, 2, 3}));
}

TEST(LobbySorterTest, NamesCompareByCodePointsAfterNormalising)
{
    // "é" precomposed and decomposed are one name; upper case sorts before
    // lower; a character beyond the basic plane sorts after U+FF5E.
    auto composed = entry(R"({"Id": 1, "Name": "\u00e9"})");
    auto decomposed = entry(R"({"Id": 2, "Name": "e\u0301"})");
    auto upper = entry(R"({"Id": 3, "Name": "Z"})");
    auto wide = entry(R"({"Id": 4, "Name": "\ud83c\udca1"})");
    auto fullwidth = entry(R"({"Id": 5, "Name": "\uff5e"})");
    // The ascending order is Z, both spellings of é as a tie in input order, U+FF5E, then U+1F0A1.
    // Comparing UTF-16 units would put 4 before 5, because its first surrogate, D83C, is smaller
    // than FF5E.
    EXPECT_EQ(ids(LobbySorter().sortByFilter({wide, composed, fullwidth, decomposed, upper}, FilterType::NameReversed)),
              (std::vector<qint64>{3, 1, 2, 5, 4}));
}

TEST(LobbySorterTest, EverySortKindKeepsTheMultisetOfIds)
{
    // The fixed seed gives the same list on every run, so a failure can be repeated.
    std::mt19937 random(7);
    LobbyTableList list;
    for (int i = 0; i < 400; ++i) {
        // 400 entries share 300 possible ids, so repeats are certain. Player counts from -1 to 10
        // against 0 to 10 seats also produce tables that fit several groups or none.
        QJsonObject object{{"Id", qint64(random() % 300)}, // repeated ids included
                           {"Type", QJsonArray{1, 2, 4, 16}.at(int(random() % 4))},
                           {"PlayerCount", int(random() % 12) - 1},
                           {"NbPlayersActive", int(random() % 12) - 1},
                           {"MaxPlayers", int(random() % 11)},
                           {"IsAccessLimited", random() % 5 == 0},
                           {"Name", QString::number(random() % 20)},
                           {"Blind", int(random() % 5)}};
        list.push_back(std::make_shared<LobbyTable>(JsonReader(object)));
    }
    const auto expected = sortedIds(list);
    for (const bool fullTablesFirst : {false, true}) {
        const LobbySorter sorter({.fullTablesFirst = fullTablesFirst});
        EXPECT_EQ(sortedIds(sorter.sortedByPoker(list)), expected);
        EXPECT_EQ(sortedIds(sorter.magicSortPoker(list)), expected);
        EXPECT_EQ(sortedIds(sorter.magicSortPokerSNG(list)), expected);
        EXPECT_EQ(sortedIds(sorter.sortForRing(list)), expected);
        EXPECT_EQ(sortedIds(sorter.sortForTourney(list)), expected);
        // Covers every raw value that filterTypeFrom() accepts. Going past 22 would dereference an
        // empty optional.
        for (int raw = 0; raw <= 22; ++raw)
            EXPECT_EQ(sortedIds(sorter.sortRingByFilter(list, *filterTypeFrom(raw))), expected) << raw;
    }
}

class LobbyListTest : public EngineFixture {};

TEST_F(LobbyListTest, LiveUpdatesReachTheEntryTheyName)
{
    LobbyList& list = LobbyList::shared();
    LobbyTableList tables;
    // Ids start at 1 and indexes at 0, so id 777 is tables[776].
    for (qint64 id = 1; id <= 1000; ++id)
        tables.push_back(table(id, 0, 6));
    list.setTables(tables);

    LobbyTable* updated = list.applyLiveLobbyRing(LiveLobbyRing(json(R"({"IdTable": 777, "NbPlayers": 4,
        "AveragePot": 80, "WaitingList": 1})")));
    // Comparing addresses shows that the list shares its entries with the caller, so an update is
    // visible through both.
    ASSERT_EQ(updated, tables[776].get());
    EXPECT_EQ(updated->playerCount, 4);
    EXPECT_EQ(tables[0]->playerCount, 0);
    // The neighbour with id 778 stays at zero, as does the first entry.
    EXPECT_EQ(tables[777]->playerCount, 0);

    auto selected = std::make_shared<LiveLobbyRingSelected>(json(R"({"IdTable": 5, "Players": [{"Id": 42}]})"));
    // The second argument is the user's own id. Player 42 is among the seated players, so the
    // entry is marked as one the user sits at.
    EXPECT_EQ(list.applyLiveLobbyRingSelected(selected, 42), tables[4].get());
    EXPECT_TRUE(tables[4]->isImSitOnTheTable);

    // A tournament record is matched against the same entry ids as a ring record, so 9 finds
    // tables[8].
    EXPECT_EQ(list.applyLiveLobbyTournament(LiveLobbyTournament(json(R"({"IdTournament": 9, "StartIn": 60})"))),
              tables[8].get());
    EXPECT_EQ(tables[8]->startIn, 60);

    // An entry renumbered in place is no longer found under its old id.
    tables[9]->id = -11;
    // A lookup must respect the id an entry has now. An index filled once by setTables() would
    // still lead from 10 to this entry.
    EXPECT_EQ(list.applyLiveLobbyRing(LiveLobbyRing(json(R"({"IdTable": 10, "NbPlayers": 4})"))), nullptr);
    EXPECT_EQ(tables[9]->playerCount, 0);
    EXPECT_EQ(list.find(-11), tables[9].get());

    // A record for an unknown table changes nothing.
    EXPECT_EQ(list.applyLiveLobbyRing(LiveLobbyRing(json(R"({"IdTable": 5000, "NbPlayers": 4})"))), nullptr);
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.applyLiveLobbyRing(LiveLobbyRing(json(R"({"IdTable": 777, "NbPlayers": 1})"))), nullptr);
    // The local vector still owns the entry after clear(), so it can be checked that the late
    // record did not reach it: the count is still 4 and not 1.
    EXPECT_EQ(tables[776]->playerCount, 4);
}

} // namespace
