#include "engine/dispatch/TableCatchUp.h"

#include "engine/connection/ServerMessage.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/RawValue.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/BidType.h"
#include "engine/table/TableManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <optional>

namespace tessaly {

namespace {

void log(const QString& message)
{
    static const QString className = runtimeClassName(typeid(TableCatchUp));
    debugPrintPretty(className, message);
}

qint64 kindOf(const JsonReader& message)
{
    return message["MsgType"].toWholeNumber().value_or(-1);
}

// A reply to the player's own request (a refusal, a table's error, an
// answered password or tip): no table's event, it is handed on as it comes.
// What it does (a message to the player) reads nothing the events set aside
// change, and holding it would keep the answer from the player for the
// whole wait.
bool isReply(const JsonReader& message)
{
    if (message["ErrorCode"].toWholeNumber())
        return true;
    const qint64 kind = kindOf(message);
    return kind == rawValue(ServerMessage::Error) || kind == rawValue(ServerMessage::PrivateTablePasswordResponse) ||
           kind == rawValue(ServerMessage::TipUpgradeResponse) || kind == rawValue(ServerMessage::TipChangeResponse);
}

// Events after which no one is on turn until the next turn comes.
bool endsTheTurns(qint64 kind)
{
    using M = ServerMessage;
    return kind == rawValue(M::HandStart) || kind == rawValue(M::EndOfHand) || kind == rawValue(M::MoveToPot) ||
           kind == rawValue(M::CommunityCards);
}

// The tables a batch of server messages names, and those it brings a
// snapshot of. A message without a table counts as another table; a reply
// counts as none.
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
    bool any = false;
    forEachElement(messages, [&concerns, &any](const JsonReader& message) {
        any = true;
        if (isReply(message))
            return;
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
    if (!any)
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
    std::map<qint64, QJsonArray> kept;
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
            if (!behind.kept.isEmpty())
                kept.emplace(table, behind.kept);
            tables_.erase(found);
            continue;
        }
        touchesAWait = true;
    }
    if (!kept.empty()) {
        // What the snapshot does not carry is applied right behind it, ahead
        // of the events after it: the frame goes back with it in place.
        FrameBacklog batch;
        batch.pushUtf8(withKeptBehindTheSnapshots(frame, kept), inbox.currentReadAt());
        Socket::shared().putBack(batch);
        return true;
    }

    if (touchesAWait) {
        if (concerns->single()) {
            hold(concerns->tables.front(), frame, concerns->messages);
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
    hold(table, frame, concerns->messages);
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

void TableCatchUp::hold(qint64 tableId, const JsonReader& frame, int events)
{
    Behind& behind = tables_.at(tableId);
    const FrameInbox& inbox = Socket::shared().inbox();
    behind.held.pushUtf8(inbox.current(), inbox.currentReadAt());
    behind.events += events;
    forEachElement(frame["ServerMsg"], [&behind](const JsonReader& message) { behind.note(message); });
    if (behind.held.bytes() >= heldBound)
        giveBack(tableId, behind, QString::number(heldBound / (1024 * 1024)) + QStringLiteral(" MiB of its events wait"));
}

void TableCatchUp::Behind::note(const JsonReader& message)
{
    // A reply in one batch with the table's events waits with them, in order.
    if (isReply(message)) {
        replies.append(message.raw());
        return;
    }
    const qint64 kind = kindOf(message);
    if (kind == rawValue(ServerMessage::PlayerTurnChange)) {
        // Only the latest turn counts: those before it were played.
        turn = message.raw().toObject();
        turnPlayer = message["IdPlayer"].toWholeNumber();
        clock.reset();
    } else if (kind == rawValue(ServerMessage::TimeBankUsing)) {
        clock = message.raw().toObject();
    } else if (endsTheTurns(kind) ||
               (bidTypeFrom(kind) && (!turn || message["IdPlayer"].toWholeNumber() == turnPlayer))) {
        // The turn was played (or the round ended): its clock with it.
        turn.reset();
        clock.reset();
    }
}

void TableCatchUp::skip(qint64 tableId, Behind& behind)
{
    // The snapshot holds the seats, the board and the pots, not who is on
    // turn and with what to decide, nor the turn's clock: those are kept.
    behind.kept = behind.replies;
    if (behind.turn)
        behind.kept.append(*behind.turn);
    if (behind.clock)
        behind.kept.append(*behind.clock);
    const int skipped = behind.events - int(behind.turn.has_value()) - int(behind.clock.has_value());
    log(QStringLiteral("Skipped ") + QString::number(skipped) + QStringLiteral(" events of table ") +
        QString::number(tableId) + QStringLiteral(": its snapshot replaces them."));
    behind.held.clear();
}

QByteArray TableCatchUp::withKeptBehindTheSnapshots(const JsonReader& frame, const std::map<qint64, QJsonArray>& kept)
{
    QJsonArray messages;
    forEachElement(frame["ServerMsg"], [&](const JsonReader& message) {
        messages.append(message.raw());
        const JsonReader info = message["Info"];
        if (kindOf(message) != rawValue(ServerMessage::Info) || !info.isObject())
            return;
        const auto found = kept.find(info["Id"].toWholeNumber().value_or(0));
        if (found == kept.end())
            return;
        for (const QJsonValue& keptMessage : found->second)
            messages.append(keptMessage);
    });
    QJsonObject rebuilt = frame.raw().toObject();
    rebuilt.insert(QStringLiteral("ServerMsg"), messages);
    return QJsonDocument(rebuilt).toJson(QJsonDocument::Compact);
}

void TableCatchUp::giveBack(qint64 tableId, Behind& behind, const QString& why)
{
    log(QStringLiteral("Table ") + QString::number(tableId) + QStringLiteral(" stops waiting for its snapshot (") + why +
        QStringLiteral("): its ") + QString::number(behind.events) + QStringLiteral(" events are handled in order."));
    behind.awaiting = false;
    // Stopped, not destroyed: this may run inside its callback.
    behind.wait->stop();
    behind.events = 0;
    behind.turn.reset();
    behind.clock.reset();
    behind.replies = {};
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
