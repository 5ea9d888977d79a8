/*
 * Keeps one engine and one session for the whole process and plays frames into them. Both are made
 * on first use, and state carries over between benchmarks, so openTables() starts by closing what
 * an earlier one left.
 */
#include "bench/BenchSession.h"

#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

#include <malloc.h>

namespace tessaly::bench {

testing::StandaloneEngine& benchEngine()
{
    static testing::StandaloneEngine engine;
    return engine;
}

testing::FakeWebSocketClientFactory& benchWire()
{
    static testing::FakeWebSocketClientFactory& wire = benchEngine().openSession();
    return wire;
}

void receive(const QString& frame)
{
    benchWire().textNow(frame);
    benchEngine().clock().advance(0);
}

QStringList asReceived(const QList<QByteArray>& frames)
{
    QStringList texts;
    for (const QByteArray& frame : frames)
        texts << QString::fromUtf8(frame);
    return texts;
}

void closeTables()
{
    // Ends only because leaving a table takes it out of activeTables; the front is read afresh
    // each time.
    while (!TableManager::shared().activeTables.empty())
        TableManager::shared().leaveTableWithID(TableManager::shared().activeTables.front()->tableID);
    benchEngine().clock().advance(0);
}

bool openTables(const testing::TableSession& session)
{
    closeTables();
    for (const QByteArray& frame : session.openingFrames)
        receive(QString::fromUtf8(frame));
    return TableManager::shared().activeTables.size() == std::size_t(session.tableIds.size());
}

bool handsReachedTables(const testing::TableSession& session, qint64 handNumberAtLeast)
{
    for (qint64 id : session.tableIds) {
        const auto table = TableManager::shared().activeTableWithId(id);
        // A table that is gone or has no info yet counts as not reached.
        if (!table || !table->info || table->info->handNumber() < handNumberAtLeast)
            return false;
    }
    return true;
}

std::size_t heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks, so both are
    // needed.
    return info.uordblks + info.hblkhd;
}

} // namespace tessaly::bench
