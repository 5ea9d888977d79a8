// Table events: a session of whole hands at 8 tables through the real path
// (frame text, reply routing, dispatcher, table manager, the tables' models,
// one registered listener) against parsing the same frames alone; and what
// an open table's model holds after a hand.
#include "bench/BenchSession.h"
#include "bench/Comparison.h"
#include "engine/dispatch/ServerMessageHandler.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "tests/support/CountingGameListener.h"
#include "tests/support/TableSession.h"

#include <QJsonDocument>
#include <QStringList>

#include <simdjson.h>

namespace tessaly::bench {

namespace {

using testing::TableSession;
using testing::tableSession;

constexpr int tableCount = 8;
constexpr qint64 me = 42;

// Whether the events of the last hand reached every table's model.
bool handsReachedTables(const TableSession& session, qint64 handNumberAtLeast)
{
    for (qint64 id : session.tableIds) {
        const auto table = TableManager::shared().activeTableWithId(id);
        if (!table || !table->info || table->info->handNumber() < handNumberAtLeast)
            return false;
    }
    return true;
}

void TableEvents(benchmark::State& state)
{
    benchWire();
    closeTables();
    const TableSession session = tableSession(tableCount, 32, me);
    for (const QString& frame : asReceived(session.openingFrames))
        receive(frame);
    if (TableManager::shared().activeTables.size() != std::size_t(tableCount)) {
        state.SkipWithError("the table summaries did not open the tables");
        return;
    }
    testing::CountingGameListener listener;
    ServerMessageHandler::shared().addGameListener(&listener);
    const QStringList frames = asReceived(session.handFrames);
    Comparison comparison(state, 1.3);
    // The second baseline: simdjson's bare parse of the same frames, what the
    // path could pay for parsing at best.
    simdjson::dom::parser parser;
    double simdjsonSeconds = 0;
    double pathSeconds = 0;
    long runs = 0;
    for (auto _ : state) {
        simdjsonSeconds += Comparison::time([&] {
            for (const QByteArray& frame : session.handFrames) {
                simdjson::dom::element root;
                benchmark::DoNotOptimize(parser.parse(frame.constData(), std::size_t(frame.size())).get(root));
            }
        });
        ++runs;
        comparison.baseline([&] {
            for (const QByteArray& frame : session.handFrames)
                benchmark::DoNotOptimize(QJsonDocument::fromJson(frame));
        });
        pathSeconds += Comparison::time([&] {
            comparison.path([&] {
                for (const QString& frame : frames)
                    receive(frame);
            });
        });
    }
    if (runs > 0) {
        state.counters["simdjson_ms"] = simdjsonSeconds / double(runs) * 1e3;
        state.counters["ratio_simdjson"] = simdjsonSeconds > 0 ? pathSeconds / simdjsonSeconds : 0;
    }
    if (listener.calls == 0 || !handsReachedTables(session, 500001))
        state.SkipWithError("the table events did not reach the tables and their listener");
    state.counters["messages"] = session.handMessages;
    state.counters["frames"] = double(session.handFrames.size());
    ServerMessageHandler::shared().removeGameListener(&listener);
    closeTables();
}
BENCHMARK(TableEvents)->Name("Tables/8 tables, whole hands -> models and listener vs parse")->UseManualTime()->Unit(benchmark::kMillisecond);

// What an open table keeps once a hand has been played at it.
void ActiveTableModelMemory(benchmark::State& state)
{
    benchWire();
    for (auto _ : state) {
        closeTables();
        const TableSession session = tableSession(tableCount, 1, me);
        const QStringList opening = asReceived(session.openingFrames);
        const QStringList hand = asReceived(session.handFrames);
        const std::size_t before = heapInUse();
        for (const QString& frame : opening)
            receive(frame);
        for (const QString& frame : hand)
            receive(frame);
        const std::size_t after = heapInUse();
        if (!handsReachedTables(session, 500001)) {
            state.SkipWithError("the hand did not reach the tables");
            break;
        }
        state.counters["bytes_per_ActiveTableModel"] = double(after - before) / tableCount;
        closeTables();
    }
}
BENCHMARK(ActiveTableModelMemory)->Name("Memory/ActiveTableModel (8 open tables after a hand)")->Iterations(1);

} // namespace

} // namespace tessaly::bench
