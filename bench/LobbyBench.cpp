// The lobby: a list reply of 20,000 entries built into LobbyTables against
// parsing it alone, every sort order against the parse time, and one live
// update on a long list against the same on a short one.
#include "bench/Comparison.h"
#include "bench/LobbyReply.h"
#include "engine/foundation/JsonReader.h"
#include "engine/lobby/LiveLobbyRing.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbySorter.h"
#include "tests/support/StandaloneEngine.h"

#include <QJsonDocument>

#include <malloc.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace tessaly::bench {

namespace {

constexpr int lobbySize = 20000;
constexpr int shortLobbySize = 2000;

testing::StandaloneEngine& benchEngine()
{
    static testing::StandaloneEngine engine;
    return engine;
}

const QByteArray& reply()
{
    static const QByteArray text = lobbyReply(QStringLiteral("TableSummaries"), lobbySize);
    return text;
}

// The lobby list reply's path: the frame text read, one entry per element of
// its list, the list kept with its index by id.
void buildLobby(LobbyList& list, const QByteArray& text)
{
    const auto frame = JsonReader::parse(text);
    const JsonReader entries = (*frame)[(*frame)["Response"].toText()];
    LobbyTableList tables;
    const QList<JsonReader> elements = entries.toList();
    tables.reserve(std::size_t(elements.size()));
    for (const JsonReader& element : elements)
        tables.push_back(std::make_shared<LobbyTable>(element));
    list.setTables(std::move(tables));
}

const LobbyTableList& builtLobby()
{
    static LobbyList list = [] {
        LobbyList made;
        buildLobby(made, reply());
        return made;
    }();
    return list.tables();
}

void parseAlone(const QByteArray& text)
{
    benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
}

void LobbyListReply(benchmark::State& state)
{
    benchEngine();
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        comparison.baseline([] { parseAlone(reply()); });
        comparison.path([] {
            LobbyList list;
            buildLobby(list, reply());
            benchmark::DoNotOptimize(list.size());
        });
    }
}
BENCHMARK(LobbyListReply)->Name("Lobby/list reply of 20000 -> LobbyTable vs parse")->UseManualTime()->Unit(benchmark::kMillisecond);

void sortBenchmark(benchmark::State& state, const std::function<LobbyTableList(const LobbySorter&, const LobbyTableList&)>& sort)
{
    benchEngine();
    const LobbyTableList& tables = builtLobby();
    const LobbySorter sorter;
    Comparison comparison(state, 0.25);
    for (auto _ : state) {
        comparison.baseline([] { parseAlone(reply()); });
        comparison.path([&] { benchmark::DoNotOptimize(sort(sorter, tables)); });
    }
}

const char* const filterNames[] = {"None", "Name", "NameReversed", "Players", "PlayersReversed", "Wait",
                                   "WaitReversed", "Stakes", "StakesReversed", "AvgPot", "AvgPotReversed", "Speed",
                                   "SpeedReversed", "BuyIn", "BuyInReversed", "Status", "StatusReversed", "Limit",
                                   "LimitReversed", "Scheduler", "SchedluerReversed", "Gtd", "GtdReversed"};

// Every order the lobby offers, each as its own benchmark.
[[maybe_unused]] const bool sortsRegistered = [] {
    const std::vector<std::pair<const char*, std::function<LobbyTableList(const LobbySorter&, const LobbyTableList&)>>> defaults{
        {"sortedByPoker", [](const LobbySorter& s, const LobbyTableList& t) { return s.sortedByPoker(t); }},
        {"magicSortPokerSNG", [](const LobbySorter& s, const LobbyTableList& t) { return s.magicSortPokerSNG(t); }},
        {"sortForTourney", [](const LobbySorter& s, const LobbyTableList& t) { return s.sortForTourney(t); }},
        {"sortForRing", [](const LobbySorter& s, const LobbyTableList& t) { return s.sortForRing(t); }},
        {"magicSortPoker", [](const LobbySorter& s, const LobbyTableList& t) { return s.magicSortPoker(t); }},
    };
    for (const auto& [name, sort] : defaults) {
        benchmark::RegisterBenchmark((std::string("Lobby/sort 20000 ") + name + " vs parse").c_str(),
                                     [sort = sort](benchmark::State& state) { sortBenchmark(state, sort); })
            ->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);
    }
    for (int raw = 1; raw <= 22; ++raw) {
        const FilterType filter = *filterTypeFrom(raw);
        benchmark::RegisterBenchmark((std::string("Lobby/sort 20000 sortByFilter ") + filterNames[raw] + " vs parse").c_str(),
                                     [filter](benchmark::State& state) {
                                         sortBenchmark(state, [filter](const LobbySorter& s, const LobbyTableList& t) {
                                             return s.sortByFilter(t, filter);
                                         });
                                     })
            ->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Lobby/sort 20000 sortRingByFilter ") + filterNames[raw] + " vs parse").c_str(),
                                     [filter](benchmark::State& state) {
                                         sortBenchmark(state, [filter](const LobbySorter& s, const LobbyTableList& t) {
                                             return s.sortRingByFilter(t, filter);
                                         });
                                     })
            ->UseManualTime()->MinTime(0.2)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// One live update: its frame text read into the record and applied to its
// entry. Timed over a batch of frames for cash tables all over the list.
void LiveLobbyUpdate(benchmark::State& state)
{
    benchEngine();
    LobbyList longList;
    LobbyList shortList;
    buildLobby(longList, reply());
    buildLobby(shortList, lobbyReply(QStringLiteral("TableSummaries"), shortLobbySize));
    const auto framesFor = [](int size) {
        std::mt19937 random(11);
        std::vector<QByteArray> frames;
        for (unsigned i = 0; i < 512; ++i) {
            // Cash tables are every fourth entry.
            const int index = 4 * std::uniform_int_distribution<int>(0, size / 4 - 1)(random);
            frames.push_back(liveLobbyRingFrame(100000 + index, i));
        }
        return frames;
    };
    const std::vector<QByteArray> longFrames = framesFor(lobbySize);
    const std::vector<QByteArray> shortFrames = framesFor(shortLobbySize);
    const auto apply = [](LobbyList& list, const std::vector<QByteArray>& frames) {
        for (const QByteArray& text : frames) {
            const auto frame = JsonReader::parse(text);
            const LiveLobbyRing record((*frame)["LiveLobbyRing"]);
            benchmark::DoNotOptimize(list.applyLiveLobbyRing(record));
        }
    };
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        comparison.baseline([&] { apply(shortList, shortFrames); });
        comparison.path([&] { apply(longList, longFrames); });
    }
}
BENCHMARK(LiveLobbyUpdate)->Name("Lobby/live update on 20000 vs on 2000 (512 frames)")->UseManualTime()->Unit(benchmark::kMicrosecond);

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What the lobby keeps per entry once the reply itself is gone.
void LobbyTableMemory(benchmark::State& state)
{
    benchEngine();
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = heapInUse();
        LobbyList list;
        buildLobby(list, reply());
        const std::size_t after = heapInUse();
        state.counters["bytes_per_LobbyTable"] = double(after - before) / double(list.size());
    }
}
BENCHMARK(LobbyTableMemory)->Name("Memory/LobbyTable (20000 held by the lobby list)")->Iterations(1);

} // namespace

} // namespace tessaly::bench
