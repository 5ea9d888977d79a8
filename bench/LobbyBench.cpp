// The lobby: a list reply of 20,000 entries built into LobbyTables against
// parsing it alone, every sort order and every filter choice against the
// parse time, and one live update on a long list against the same on a short
// one.
#include "bench/BenchSession.h"
#include "bench/Comparison.h"
#include "bench/LobbyReply.h"
#include "engine/foundation/Variant2.h"
#include "engine/lobby/Filters.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/LobbySorter.h"
#include "engine/lobby/PokerFilters.h"

#include <QJsonDocument>
#include <QStringList>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace tessaly::bench {

namespace {

constexpr int lobbySize = 20000;
constexpr int shortLobbySize = 2000;

testing::FakeWebSocketClientFactory& wire()
{
    return benchWire();
}

const QByteArray& reply()
{
    static const QByteArray text = lobbyReply(QStringLiteral("TableSummaries"), lobbySize);
    return text;
}

// The lobby list as the lobby holds it after the reply.
LobbyTableList receivedLobby(const QByteArray& text)
{
    wire().textNow(QString::fromUtf8(text));
    LobbyTableList tables = LobbyList::shared().tables();
    LobbyList::shared().clear();
    return tables;
}

const LobbyTableList& builtLobby()
{
    static const LobbyTableList tables = receivedLobby(reply());
    return tables;
}

void parseAlone(const QByteArray& text)
{
    benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
}

void LobbyListReply(benchmark::State& state)
{
    auto& server = wire();
    const QString text = QString::fromUtf8(reply());
    Comparison comparison(state, 1.5);
    for (auto _ : state) {
        comparison.baseline([] { parseAlone(reply()); });
        // The list of the previous iteration goes as the new one comes, as
        // it does when the lobby asks again.
        comparison.path([&] { server.textNow(text); });
        if (LobbyList::shared().size() != lobbySize)
            state.SkipWithError("the reply did not reach the lobby list");
    }
    LobbyList::shared().clear();
}
BENCHMARK(LobbyListReply)->Name("Lobby/list reply of 20000 -> LobbyTable vs parse")->UseManualTime()->Unit(benchmark::kMillisecond);

// A path many times shorter than the parse: the parse is timed every few
// iterations only (its mean is what the path is held against), so that a
// run spends its time on the path. prepare runs untimed before each path.
constexpr int pathRunsPerParse = 8;

void versusParse(benchmark::State& state, double maxRatio, const std::function<void()>& prepare,
                 const std::function<void()>& path)
{
    Comparison comparison(state, maxRatio);
    long runs = 0;
    for (auto _ : state) {
        if (runs++ % pathRunsPerParse == 0)
            comparison.baseline([] { parseAlone(reply()); });
        prepare();
        comparison.path(path);
    }
}

void sortBenchmark(benchmark::State& state, const std::function<LobbyTableList(const LobbySorter&, const LobbyTableList&)>& sort)
{
    const LobbyTableList& tables = builtLobby();
    const LobbySorter sorter;
    versusParse(state, 0.25, [] {}, [&] { benchmark::DoNotOptimize(sort(sorter, tables)); });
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

// Every filter the lobby offers, by the name its choice is pushed under and
// the section of Filters::allFilters() whose options' values it takes; the variant
// filter takes the variants' shown names.
struct LobbyFilter {
    const char* name;
    const char* section;
};
const LobbyFilter lobbyFilters[] = {
    {"Currency", "Currency"},        {"Stakes", "LABEL.STAKES"}, {"Limits", "LABEL.LIMIT"},
    {"Speeds", "LABEL.SPEED"},       {"Privacy", "LABEL.TABLEOPTIONS"}, {"Variants", nullptr},
};

QStringList optionsOf(const LobbyFilter& filter)
{
    QStringList options;
    if (!filter.section) {
        for (Variant2 variant : allVariant2s())
            options.append(getStringName(variant));
        return options;
    }
    for (const auto& [section, sectionOptions] : Filters::shared().allFilters()) {
        if (section != QLatin1String(filter.section))
            continue;
        for (const Filters::Option& option : sectionOptions)
            options.append(option.value);
    }
    return options;
}

// One filter choice on a lobby holding the long list: the choice stored,
// the list emptied and the list asked for again with the new filters. The
// choices cycle through the filter's options.
void FilterChoice(benchmark::State& state, const LobbyFilter& filter)
{
    auto& sent = wire().record->sent;
    const QString name = QString::fromLatin1(filter.name);
    const QStringList options = optionsOf(filter);
    if (options.isEmpty()) {
        state.SkipWithError("the lobby offers no options for this filter");
        return;
    }
    qsizetype next = 0;
    qsizetype requests = 0;
    QString option;
    versusParse(
        state, 0.25,
        [&] {
            LobbyList::shared().setTables(builtLobby());
            sent.clear();
            option = options[next++ % options.size()];
        },
        [&] { PokerFilters::shared().pushFilter(name, option); });
    // The last choice's request is still on the wire.
    for (const QString& text : sent)
        requests += text.contains(QLatin1String("type : 100")) ? 1 : 0;
    const bool emptied = LobbyList::shared().isEmpty();
    PokerFilters::shared().clearFilters();
    LobbyList::shared().clear();
    sent.clear();
    if (requests != 1 || !emptied)
        state.SkipWithError("the choice did not empty the lobby and ask for the list again");
}

[[maybe_unused]] const bool filtersRegistered = [] {
    for (const LobbyFilter& filter : lobbyFilters) {
        benchmark::RegisterBenchmark((std::string("Lobby/filter 20000 ") + filter.name + " vs parse").c_str(),
                                     [&filter](benchmark::State& state) { FilterChoice(state, filter); })
            // Refilling the lobby between choices takes far longer than a
            // choice: a shorter run keeps it to a few dozen choices.
            ->UseManualTime()->MinTime(0.02)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// One live update: its frame through the connection and reply routing to
// its entry. Timed over a batch of frames for cash tables all over the list.
void LiveLobbyUpdate(benchmark::State& state)
{
    auto& server = wire();
    const LobbyTableList longList = builtLobby();
    const LobbyTableList shortList = receivedLobby(lobbyReply(QStringLiteral("TableSummaries"), shortLobbySize));
    const auto framesFor = [](int size) {
        std::mt19937 random(11);
        QStringList frames;
        for (unsigned i = 0; i < 512; ++i) {
            // Cash tables are every fourth entry.
            const int index = 4 * std::uniform_int_distribution<int>(0, size / 4 - 1)(random);
            frames.append(QString::fromUtf8(liveLobbyRingFrame(100000 + index, i)));
        }
        return frames;
    };
    const QStringList longFrames = framesFor(lobbySize);
    const QStringList shortFrames = framesFor(shortLobbySize);
    const auto apply = [&server](const QStringList& frames) {
        for (const QString& text : frames)
            server.textNow(text);
    };
    Comparison comparison(state, 2.0);
    for (auto _ : state) {
        LobbyList::shared().setTables(shortList);
        comparison.baseline([&] { apply(shortFrames); });
        LobbyList::shared().setTables(longList);
        comparison.path([&] { apply(longFrames); });
    }
    LobbyList::shared().clear();
}
BENCHMARK(LiveLobbyUpdate)->Name("Lobby/live update on 20000 vs on 2000 (512 frames)")->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the lobby keeps per entry once the reply itself is gone (the text of
// the frame is the server's, made before).
void LobbyTableMemory(benchmark::State& state)
{
    auto& server = wire();
    const QString text = QString::fromUtf8(reply());
    for (auto _ : state) {
        LobbyList::shared().clear();
        const std::size_t before = heapInUse();
        server.textNow(text);
        const std::size_t after = heapInUse();
        state.counters["bytes_per_LobbyTable"] = double(after - before) / double(LobbyList::shared().size());
        LobbyList::shared().clear();
    }
}
BENCHMARK(LobbyTableMemory)->Name("Memory/LobbyTable (20000 held by the lobby list)")->Iterations(1);

} // namespace

} // namespace tessaly::bench
