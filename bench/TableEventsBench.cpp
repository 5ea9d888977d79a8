// Table events: a session of whole hands at 8 tables through the real path
// (frame text, reply routing, dispatcher, table manager, the tables' models,
// one registered listener) against parsing the same frames alone; and what
// an open table's model holds after a hand. Each iteration plays hands never
// seen before, at new tables with new players, as a session brings them:
// hands replayed again would find every cache warm.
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

void TableEvents(benchmark::State& state)
{
    benchWire();
    testing::CountingGameListener listener;
    ServerMessageHandler::shared().addGameListener(&listener);
    Comparison comparison(state, 1.3);
    simdjson::dom::parser parser;
    int generation = 0;
    int messages = 0;
    qsizetype frameCount = 0;
    for (auto _ : state) {
        // Untimed: the iteration's hands, at tables of their own.
        const TableSession session = tableSession(tableCount, 32, me, 5, ++generation);
        if (!openTables(session)) {
            state.SkipWithError("the table summaries did not open the tables");
            break;
        }
        const QStringList frames = asReceived(session.handFrames);
        const long long heard = listener.calls;
        // The second baseline: simdjson's bare parse of the same frames, what
        // the path could pay for parsing at best.
        comparison.beside("simdjson", [&] {
            for (const QByteArray& frame : session.handFrames) {
                simdjson::dom::element root;
                benchmark::DoNotOptimize(parser.parse(frame.constData(), std::size_t(frame.size())).get(root));
            }
        });
        comparison.baseline([&] {
            for (const QByteArray& frame : session.handFrames)
                benchmark::DoNotOptimize(QJsonDocument::fromJson(frame));
        });
        comparison.path([&] {
            for (const QString& frame : frames)
                receive(frame);
        });
        if (listener.calls == heard || !handsReachedTables(session, session.firstHandNumber + 31)) {
            state.SkipWithError("the table events did not reach the tables and their listener");
            break;
        }
        messages = session.handMessages;
        frameCount = frames.size();
    }
    state.counters["messages"] = messages;
    state.counters["frames"] = double(frameCount);
    ServerMessageHandler::shared().removeGameListener(&listener);
    closeTables();
}
BENCHMARK(TableEvents)->Name("Tables/8 tables, fresh whole hands -> models and listener vs parse")->UseManualTime()->Unit(benchmark::kMillisecond);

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
        if (!handsReachedTables(session, session.firstHandNumber)) {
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
