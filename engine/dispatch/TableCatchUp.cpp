#include "engine/dispatch/TableCatchUp.h"

#include "engine/connection/ServerMessage.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/RawValue.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/TableManager.h"

#include <QVarLengthArray>

#include <optional>

namespace tessaly {

namespace {

void log(const QString& message)
{
    static const QString className = runtimeClassName(typeid(TableCatchUp));
    debugPrintPretty(className, message);
}

// The tables a batch of server messages names, and those it brings a
// snapshot of. A message without a table counts as another table.
struct Concerns {
    QVarLengthArray<qint64, 4> tables;
    QVarLengthArray<qint64, 2> snapshots;
    int messages = 0;
    bool otherThanTables = false;

    bool single() const { return tables.size() == 1 && !otherThanTables; }
    bool names(qint64 table) const { return tables.contains(table); }
    bool snapshotOf(qint64 table) const { return snapshots.contains(table); }
};

std::optional<Concerns> concernsOf(const JsonReader& frame)
{
    if (frame["Response"].toOptionalText() != QLatin1String("ServerMsg"))
        return std::nullopt;
    const JsonReader messages = frame["ServerMsg"];
    if (!isObjectArray(messages))
        return std::nullopt;
    Concerns concerns;
    forEachElement(messages, [&concerns](const JsonReader& message) {
        ++concerns.messages;
        // A snapshot goes to the table it names itself.
        const JsonReader info = message["Info"];
        const bool snapshot = message["MsgType"].toWholeNumber() == rawValue(ServerMessage::Info) && info.isObject();
        const qint64 table =
            (snapshot ? info["Id"].toWholeNumber() : std::nullopt).value_or(message["IdTable"].toWholeNumber().value_or(0));
        if (table == 0) {
            concerns.otherThanTables = true;
            return;
        }
        if (!concerns.tables.contains(table))
            concerns.tables.append(table);
        if (snapshot && !concerns.snapshots.contains(table))
            concerns.snapshots.append(table);
    });
    if (concerns.messages == 0)
        return std::nullopt;
    return concerns;
}

} // namespace

TableCatchUp::TableCatchUp(Engine& engine) : engine_(engine) {}

TableCatchUp::~TableCatchUp() = default;

bool TableCatchUp::awaitingSnapshot(qint64 tableId) const
{
    const auto found = tables_.find(tableId);
    return found != tables_.end() && found->second.awaiting;
}

bool TableCatchUp::take(const JsonReader& frame)
{
    const std::optional<Concerns> concerns = concernsOf(frame);
    if (!concerns)
        return false;
    const FrameInbox& inbox = Socket::shared().inbox();
    const qint64 waited = inbox.currentWaitedMs();

    bool touchesAWait = false;
    for (qint64 table : concerns->tables) {
        const auto found = tables_.find(table);
        if (found == tables_.end())
            continue;
        Behind& behind = found->second;
        if (!behind.awaiting) {
            // Given up: it asks again once it has caught up.
            if (waited < behindMs)
                tables_.erase(found);
            continue;
        }
        if (concerns->snapshotOf(table)) {
            skip(table, behind);
            tables_.erase(found);
            continue;
        }
        touchesAWait = true;
    }

    if (touchesAWait) {
        if (concerns->single()) {
            hold(concerns->tables.front(), concerns->messages);
            return true;
        }
        // This batch must come after the events set aside of every table it
        // names: it goes back behind them.
        FrameBacklog batch;
        batch.pushUtf8(inbox.current(), inbox.currentReadAt());
        Socket::shared().putBack(batch);
        for (qint64 table : concerns->tables) {
            const auto found = tables_.find(table);
            if (found != tables_.end() && found->second.awaiting)
                giveBack(table, found->second, QStringLiteral("a batch names it with other tables"));
        }
        return true;
    }

    if (!concerns->single() || waited < behindMs)
        return false;
    const qint64 table = concerns->tables.front();
    if (tables_.contains(table) || concerns->snapshotOf(table) || table == TableManager::currentReplayerTableID)
        return false;
    // Asked only over a connection that carries the request now: frames of a
    // lost one go on as they are, the next login rebuilds the tables.
    if (Socket::shared().status() != ConnectionStatus::loggedin || !TableManager::shared().activeTableWithId(table))
        return false;
    ask(table, waited);
    hold(table, concerns->messages);
    return true;
}

void TableCatchUp::ask(qint64 tableId, qint64 waitedMs)
{
    log(QStringLiteral("Table ") + QString::number(tableId) + QStringLiteral(" is ") + QString::number(waitedMs) +
        QStringLiteral(" ms behind: asking for its snapshot."));
    Behind& behind = tables_[tableId];
    behind.wait = engine_.scheduler().createTimer();
    behind.wait->start(snapshotWaitMs, false, [this, tableId] {
        const auto found = tables_.find(tableId);
        if (found != tables_.end() && found->second.awaiting)
            giveBack(tableId, found->second,
                     QStringLiteral("no snapshot came within ") + QString::number(snapshotWaitMs / 1000) +
                         QStringLiteral(" s"));
    });
    Socket::shared().getTableDetails(tableId);
}

void TableCatchUp::hold(qint64 tableId, int events)
{
    Behind& behind = tables_.at(tableId);
    const FrameInbox& inbox = Socket::shared().inbox();
    behind.held.pushUtf8(inbox.current(), inbox.currentReadAt());
    behind.events += events;
    if (behind.held.bytes() >= heldBound)
        giveBack(tableId, behind, QString::number(heldBound / (1024 * 1024)) + QStringLiteral(" MiB of its events wait"));
}

void TableCatchUp::skip(qint64 tableId, Behind& behind)
{
    log(QStringLiteral("Skipped ") + QString::number(behind.events) + QStringLiteral(" events of table ") +
        QString::number(tableId) + QStringLiteral(": its snapshot replaces them."));
    behind.held.clear();
}

void TableCatchUp::giveBack(qint64 tableId, Behind& behind, const QString& why)
{
    log(QStringLiteral("Table ") + QString::number(tableId) + QStringLiteral(" stops waiting for its snapshot (") + why +
        QStringLiteral("): its ") + QString::number(behind.events) + QStringLiteral(" events are handled in order."));
    behind.awaiting = false;
    // Stopped, not destroyed: this may run inside its callback.
    behind.wait->stop();
    behind.events = 0;
    Socket::shared().putBack(behind.held);
}

void TableCatchUp::clear()
{
    for (auto& [table, behind] : tables_) {
        if (behind.events > 0) {
            log(QString::number(behind.events) + QStringLiteral(" events of table ") + QString::number(table) +
                QStringLiteral(" set aside were not handled: their connection was closed."));
        }
    }
    tables_.clear();
}

} // namespace tessaly
