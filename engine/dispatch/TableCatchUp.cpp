#include "engine/dispatch/TableCatchUp.h"

#include "engine/account/UserManager.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/RawValue.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BeforeSnapshot.h"
#include "engine/table/PlayerQuestions.h"
#include "engine/table/BidType.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/PlayerTurnCardsReturnChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

void log(const QString& message)
{
    static const QString className = runtimeClassName(typeid(TableCatchUp));
    debugPrintPretty(className, message);
}

// The messages of a frame are ordered within it: a frame's serial, then the
// message's place.
constexpr qint64 messagesPerFrame = 1024;

qint64 orderOf(qint64 serial, qsizetype index)
{
    return serial * messagesPerFrame + std::min<qint64>(index, messagesPerFrame - 1);
}

bool isThePlayer(std::optional<qint64> player)
{
    return player && UserManager::shared().isMyid(*player);
}

// A reply to the player's own request (a refusal, a table's error, an
// answered password or tip): no table's event, it is handed on as it comes.
// What it does (a message to the player) reads nothing the events dropped or
// kept change, and holding it would keep the answer from the player.
bool isReply(const JsonReader& message, qint64 kind)
{
    if (message["ErrorCode"].toWholeNumber())
        return true;
    return kind == rawValue(ServerMessage::Error) || kind == rawValue(ServerMessage::PrivateTablePasswordResponse) ||
           kind == rawValue(ServerMessage::TipUpgradeResponse) || kind == rawValue(ServerMessage::TipChangeResponse);
}

QByteArray frameOf(const QJsonArray& messages)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Response"), QStringLiteral("ServerMsg")},
                                     {QStringLiteral("ServerMsg"), messages}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// What the catch-up does with an event of its table while the table drops:
// drop it (of the hand's end and the player's own bid, the latest is kept
// for ahead of the snapshot), keep the latest of its kind, or keep the
// hand's latest questions, for behind the snapshot.
enum class TableCatchUp::Fate : qint8 { dropped, handEnd, ownBid, latest, hand };

namespace {

// An event its table's snapshot replaces.
bool replaced(TableCatchUp::Fate fate)
{
    using Fate = TableCatchUp::Fate;
    return fate == Fate::dropped || fate == Fate::handEnd || fate == Fate::ownBid;
}

} // namespace

struct TableCatchUp::Message {
    JsonReader json;
    qint64 kind = -1;
    // The table it names (a snapshot: the table it is of); 0 for none.
    qint64 table = 0;
    std::optional<qint64> player;
    bool reply = false;
    bool snapshot = false;

    bool asks() const { return asksThePlayer(kind, player); }
    // What becomes of it while its table drops; none for what is handed on
    // whatever the table does.
    std::optional<Fate> fate() const
    {
        if (table == 0 || reply || snapshot || asks())
            return std::nullopt;
        switch (beforeSnapshot(json)) {
        case BeforeSnapshot::replaced:
            if (kind == rawValue(ServerMessage::EndOfHand))
                return Fate::handEnd;
            if (bidTypeFrom(kind) && isThePlayer(player))
                return Fate::ownBid;
            return Fate::dropped;
        case BeforeSnapshot::latestBehind:
            return Fate::latest;
        case BeforeSnapshot::handBehind:
            return Fate::hand;
        case BeforeSnapshot::ahead:
            break;
        }
        return std::nullopt;
    }
};

namespace {

using Message = TableCatchUp::Message;

// The messages of a batch, and the tables they name. A message without a
// table counts as another table; a reply counts as none.
struct Batch {
    std::vector<Message> messages;
    QVarLengthArray<qint64, 4> tables;
    QVarLengthArray<qint64, 2> snapshots;
    bool otherThanTables = false;

    bool single() const { return tables.size() == 1 && !otherThanTables; }
    bool snapshotOf(qint64 table) const { return snapshots.contains(table); }
};

std::optional<Batch> batchOf(const JsonReader& frame)
{
    if (frame["Response"].toOptionalText() != QLatin1String("ServerMsg"))
        return std::nullopt;
    const JsonReader messages = frame["ServerMsg"];
    if (!isObjectArray(messages))
        return std::nullopt;
    Batch batch;
    forEachElement(messages, [&batch](const JsonReader& json) {
        Message& message = batch.messages.emplace_back();
        message.json = json;
        message.kind = json["MsgType"].toWholeNumber().value_or(-1);
        message.player = json["IdPlayer"].toWholeNumber();
        if (message.kind == rawValue(ServerMessage::PlayerTakeSeat))
            message.player = json["PlayerData"]["Id"].toWholeNumber();
        message.reply = isReply(json, message.kind);
        if (message.reply)
            return;
        // A snapshot goes to the table it names itself.
        const JsonReader info = json["Info"];
        message.snapshot = message.kind == rawValue(ServerMessage::Info) && info.isObject();
        message.table = (message.snapshot ? info["Id"].toWholeNumber() : std::nullopt)
                            .value_or(json["IdTable"].toWholeNumber().value_or(0));
        if (message.table == 0) {
            batch.otherThanTables = true;
            return;
        }
        if (!batch.tables.contains(message.table))
            batch.tables.append(message.table);
        if (message.snapshot && !batch.snapshots.contains(message.table))
            batch.snapshots.append(message.table);
    });
    if (batch.messages.empty())
        return std::nullopt;
    return batch;
}

// The batch of a frame as it was read, followed by FrameParser::padding
// readable bytes.
std::optional<Batch> batchOf(FrameParser& parser, QByteArrayView text)
{
    const std::optional<JsonReader> frame = parser.parsePadded(text);
    if (!frame || !frame->isObject())
        return std::nullopt;
    return batchOf(*frame);
}

} // namespace

// A message kept to be handed on later: a frame of its own, with the read
// time and serial of the frame it came in.
struct TableCatchUp::Slot {
    qint64 order = 0;
    qint64 serial = 0;
    qint64 readAt = 0;
    qint64 kind = -1;
    std::optional<qint64> player;
    QByteArray frame;
};

namespace {

using Slot = TableCatchUp::Slot;

// The order the table's events were read in.
bool readEarlier(const Slot& a, const Slot& b)
{
    return a.order < b.order;
}

// A message as a slot: the frame it came in when it was alone there and
// small (what else a frame carries is not kept).
Slot slotOf(const Message& message, const Batch& batch, QByteArrayView text, qint64 serial, qint64 readAt, qint64 order)
{
    constexpr qsizetype keptWhole = 4096;
    Slot slot{order, serial, readAt, message.kind, message.player, {}};
    slot.frame = batch.messages.size() == 1 && text.size() <= keptWhole ? text.toByteArray()
                                                                          : frameOf(QJsonArray{message.json.raw()});
    return slot;
}

} // namespace

struct TableCatchUp::Behind {
    // Asked, and what the snapshot replaces is dropped as it comes: until
    // its wait is over or it is read.
    bool dropping = true;
    // The serial of the table's snapshot read last: the events read before
    // it are the snapshot's.
    std::optional<qint64> snapshotSerial;
    int attempts = 0;
    std::unique_ptr<Timer> wait;
    int dropped = 0;

    // What goes around the snapshot. Of the latest ones, by kind.
    std::map<qint64, Slot> latest;
    std::vector<Slot> hand;
    std::optional<Slot> handEnd;
    std::optional<Slot> ownBid;
    qsizetype bytes = 0;

    // Where (in the order of the table's events) turns, hands and draws
    // last ended, and bids were last made, among every event of the table
    // seen since it asked, dropped or handed on; -1 for never.
    qint64 turnsEnded = -1;
    qint64 handEnded = -1;
    qint64 drawEnded = -1;
    qint64 anyBid = -1;
    std::map<qint64, qint64> bidBy;
    qint64 lastTurn = -1;
    qint64 lastDraw = -1;
    // Where the turn and the draw turn the table holds came: 0 when they
    // came before it asked.
    qint64 appliedTurn = 0;
    qint64 appliedDraw = 0;

    bool dropsAt(qint64 serial) const { return dropping || (snapshotSerial && serial < *snapshotSerial); }

    // Events are noted out of their order too (those of the queue skipped
    // when the snapshot is read, before older ones handed on): the latest
    // place stands.
    void note(qint64 kind, std::optional<qint64> player, qint64 order)
    {
        using M = ServerMessage;
        const auto at = [order](qint64& place) { place = std::max(place, order); };
        if (endsTheHand(kind))
            at(handEnded);
        if (endsTheTurns(kind))
            at(turnsEnded);
        if (bidTypeFrom(kind)) {
            at(anyBid);
            if (player)
                at(bidBy.try_emplace(*player, -1).first->second);
        }
        if (kind == rawValue(M::ReplaceCardsPeriodOver))
            at(drawEnded);
        if (kind == rawValue(M::PlayerTurnChange))
            at(lastTurn);
        if (kind == rawValue(M::PlayerTurnCardsReturnChange))
            at(lastDraw);
    }
    void note(const Message& message, qint64 order) { note(message.kind, message.player, order); }
    // A turn (of the player, or of whoever when unknown) is open when no
    // turn came after it, no round or hand ended and its player did not bid.
    bool turnOpen(qint64 order, std::optional<qint64> player) const
    {
        qint64 bid = anyBid;
        if (player) {
            const auto found = bidBy.find(*player);
            bid = found == bidBy.end() ? -1 : found->second;
        }
        return order >= lastTurn && order > turnsEnded && order > bid;
    }
    bool clockOpen(qint64 order) const { return order > lastTurn && order > turnsEnded && order > anyBid; }
    bool drawOpen(qint64 order) const { return order >= lastDraw && order > drawEnded && order > handEnded; }

    void keep(Slot slot, qint64 kind, Fate fate)
    {
        bytes += slot.frame.size();
        if (fate == Fate::hand) {
            hand.push_back(std::move(slot));
            if (qsizetype(hand.size()) > mostHandQuestions) {
                bytes -= hand.front().frame.size();
                hand.erase(hand.begin());
            }
            return;
        }
        if (const auto found = latest.find(kind); found != latest.end())
            bytes -= found->second.frame.size();
        latest[kind] = std::move(slot);
    }
    void keepAhead(std::optional<Slot>& kept, Slot slot)
    {
        if (kept && kept->order > slot.order)
            return;
        bytes += slot.frame.size() - (kept ? kept->frame.size() : 0);
        kept = std::move(slot);
    }
    void forgetKept()
    {
        latest.clear();
        hand = decltype(hand)();
        handEnd.reset();
        ownBid.reset();
        bytes = 0;
    }
    // A replaced event that closes what the table keeps of its hand outside
    // the snapshot (its turn, its draw, run it twice): the latest of each
    // kind goes ahead of the snapshot.
    void drop(const Message& message, Fate fate, const Batch& batch, QByteArrayView text, qint64 serial,
              qint64 readAt, qint64 order)
    {
        ++dropped;
        if (fate == Fate::handEnd)
            keepAhead(handEnd, slotOf(message, batch, text, serial, readAt, order));
        else if (fate == Fate::ownBid)
            keepAhead(ownBid, slotOf(message, batch, text, serial, readAt, order));
    }
};

// A frame of the inbox's queue that holds nothing but events of one table its
// snapshot replaces, and what the catch-up notes of them when they are
// dropped. None is the hand's end or the player's own bid: those are kept
// for ahead of the snapshot, out of the frame as it comes up.
struct TableCatchUp::Queued {
    struct Event {
        // Of the player it names, when it names one.
        qint64 player = 0;
        // Only a kind the catch-up knows has a fate.
        qint32 kind = -1;
        Fate fate = Fate::dropped;
        bool named = false;

        std::optional<qint64> whose() const { return named ? std::optional<qint64>(player) : std::nullopt; }
    };
    static constexpr qsizetype eventsWithin = 1;
    qint64 serial = 0;
    qint64 table = 0;
    bool skipped = false;
    QVarLengthArray<Event, eventsWithin> events;

    // The memory it takes: itself, its place in its table's list until it
    // is skipped, and its events when they do not fit within it.
    qsizetype bytes() const
    {
        return qsizetype(sizeof(Queued)) + (skipped ? 0 : qsizetype(sizeof(qint64))) +
               (events.capacity() > eventsWithin ? events.capacity() * qsizetype(sizeof(Event)) : 0);
    }
};

namespace {

using Fates = QVarLengthArray<std::optional<TableCatchUp::Fate>, 4>;

Fates fatesOf(const Batch& batch)
{
    Fates fates;
    fates.reserve(qsizetype(batch.messages.size()));
    for (const Message& message : batch.messages)
        fates.append(message.fate());
    return fates;
}

// The record of a queued frame: none unless it holds nothing but events of
// one table a table dropping drops or keeps the latest of.
std::optional<TableCatchUp::Queued> queuedOf(const Batch& batch, const Fates& fates, qint64 serial)
{
    if (!batch.single())
        return std::nullopt;
    TableCatchUp::Queued queued{serial, batch.tables.front(), false, {}};
    queued.events.reserve(qsizetype(batch.messages.size()));
    for (std::size_t i = 0; i < batch.messages.size(); ++i) {
        const Message& message = batch.messages[i];
        if (!fates[qsizetype(i)])
            return std::nullopt;
        queued.events.append(
            {message.player.value_or(0), qint32(message.kind), *fates[qsizetype(i)], message.player.has_value()});
    }
    return queued;
}

// A frame of a table of the batch, newer than oldest, waits in the queue.
bool waitsAhead(const std::map<qint64, qint64>& waiting, const Batch& batch, qint64 oldest)
{
    return std::any_of(batch.tables.begin(), batch.tables.end(), [&waiting, oldest](qint64 table) {
        const auto found = waiting.find(table);
        return found != waiting.end() && found->second >= oldest;
    });
}

void noteWaiting(std::map<qint64, qint64>& waiting, const Batch& batch, qint64 serial)
{
    for (const qint64 table : batch.tables) {
        qint64& newest = waiting[table];
        newest = std::max(newest, serial);
    }
}

} // namespace

TableCatchUp::TableCatchUp(Engine& engine)
    : engine_(engine), released_(FrameBlockSize::of(engine))
{
}

TableCatchUp::~TableCatchUp() = default;

bool TableCatchUp::awaitingSnapshot(qint64 tableId) const
{
    return tables_.contains(tableId);
}

bool TableCatchUp::dropping(qint64 tableId) const
{
    const auto found = tables_.find(tableId);
    return found != tables_.end() && found->second->dropping;
}

qsizetype TableCatchUp::keptBytes() const
{
    qsizetype bytes = released_.bytes() + queuedBytes_;
    for (const auto& [_, behind] : tables_)
        bytes += behind->bytes;
    return bytes;
}

bool TableCatchUp::takes(QByteArrayView text, qint64 serial, qint64 readAt)
{
    const FrameInbox& inbox = Socket::shared().inbox();
    // Those older than the queue's oldest frame are gone (handed on, or
    // their connection closed).
    const qint64 oldest = inbox.backlog().empty() ? serial : inbox.backlog().frontSerial();
    while (!queued_.empty() && queued_.front().serial < oldest)
        dequeue();
    // Only a table waiting needs the frame read now, and the record of the
    // queue only once a table would ask for the time it takes: a frame
    // handed on soon is read once.
    if (tables_.empty() && (inbox.waiting() <= 1 || inbox.queuedForMs() < queuedBehindMs))
        return false;
    noteQueued(serial);
    noted_ = serial;
    const std::optional<Batch> batch = batchOf(parser_, text);
    if (!batch)
        return false;
    for (const qint64 table : batch->snapshots) {
        const auto found = tables_.find(table);
        if (found == tables_.end())
            continue;
        // It will come: what was read before it is its own, what comes after
        // it is newer.
        Behind& behind = *found->second;
        behind.wait->stop();
        behind.dropping = false;
        behind.snapshotSerial = serial;
        log(QStringLiteral("The snapshot of table ") + QString::number(table) +
            QStringLiteral(" was read: its events still waiting ahead of it are skipped."));
        skipQueued(table, behind);
    }
    // Dropped as it comes: every message an event a table dropping now
    // drops.
    const Fates fates = fatesOf(*batch);
    std::vector<Behind*> of;
    of.reserve(batch->messages.size());
    // Not ahead of a frame of its table still waiting in the queue.
    const std::size_t candidates = waitsAhead(waitingInQueue_, *batch, oldest) ? 0 : batch->messages.size();
    for (std::size_t i = 0; i < candidates; ++i) {
        const auto found = tables_.find(batch->messages[i].table);
        const std::optional<Fate> fate = fates[qsizetype(i)];
        if (!fate || !replaced(*fate) || found == tables_.end() || !found->second->dropping) {
            of.clear();
            break;
        }
        of.push_back(found->second.get());
    }
    if (of.empty()) {
        // It waits: a snapshot of its table read meanwhile replaces it, or
        // what of it the catch-up would keep is outdone by a later one.
        if (std::optional<Queued> queued = queuedOf(*batch, fates, serial))
            enqueue(std::move(*queued));
        else
            noteWaiting(waitingInQueue_, *batch, serial);
        return false;
    }
    for (std::size_t i = 0; i < of.size(); ++i) {
        const qint64 order = orderOf(serial, qsizetype(i));
        of[i]->note(batch->messages[i], order);
        of[i]->drop(batch->messages[i], *fates[qsizetype(i)], *batch, text, serial, readAt, order);
    }
    return true;
}

void TableCatchUp::noteQueued(qint64 serial)
{
    const FrameBacklog& backlog = Socket::shared().inbox().backlog();
    if (noted_ + 1 < serial && !backlog.empty() && backlog.frontSerial() < serial) {
        backlog.forEach([this, serial](QByteArrayView text, qint64 queued, qint64) {
            if (queued >= serial)
                return false;
            if (queued <= noted_)
                return true;
            if (const std::optional<Batch> batch = batchOf(parser_, text)) {
                if (std::optional<Queued> record = queuedOf(*batch, fatesOf(*batch), queued))
                    enqueue(std::move(*record));
                else
                    noteWaiting(waitingInQueue_, *batch, queued);
            }
            return true;
        });
    }
    noted_ = std::max(noted_, serial - 1);
}

bool TableCatchUp::take(const JsonReader& frame)
{
    retired_.clear();
    const FrameInbox& inbox = Socket::shared().inbox();
    // Released: already seen.
    if (inbox.currentReleased())
        return false;
    const qint64 waited = inbox.currentWaitedMs();
    const qint64 queued = inbox.queuedForMs();
    const bool late = waited >= behindMs || queued >= queuedBehindMs;
    // No table asks or waits: most frames.
    if (!late && tables_.empty())
        return false;
    const std::optional<Batch> batch = batchOf(frame);
    if (!batch)
        return false;
    const qint64 serial = inbox.currentSerial();
    const qint64 readAt = inbox.currentReadAt();

    if (batch->single() && late) {
        const qint64 table = batch->tables.front();
        // Asked only over a connection that carries the request now: frames
        // of a lost one go on as they are, the next login rebuilds the
        // tables. A table whose request is in flight asks nothing more.
        if (!tables_.contains(table) && !batch->snapshotOf(table) && table != TableManager::currentReplayerTableID &&
            Socket::shared().status() == ConnectionStatus::loggedin && TableManager::shared().activeTableWithId(table)) {
            log(QStringLiteral("Table ") + QString::number(table) + QStringLiteral(" is ") + QString::number(waited) +
                QStringLiteral(" ms behind") +
                (waited < behindMs ? QStringLiteral(", and what waits behind it would take ") + QString::number(queued) +
                                         QStringLiteral(" ms to hand on")
                                   : QString()) +
                QStringLiteral(": asking for its snapshot."));
            auto& behind = tables_[table];
            behind = std::make_unique<Behind>();
            behind->wait = engine_.scheduler().createTimer();
            ask(table, *behind);
            noteQueued(inbox.nextSerial());
            // What of it waits in the queue and the snapshot replaces would
            // be dropped as it comes up: it goes now, and the bound with it,
            // so that the snapshot is read and handed on as soon as it comes.
            skipQueued(table, *behind);
        }
    }
    if (tables_.empty())
        return false;

    enum class Act { pass, drop, keep, snapshot };
    std::vector<Act> acts(batch->messages.size(), Act::pass);
    bool changed = false;
    for (std::size_t i = 0; i < batch->messages.size(); ++i) {
        const Message& message = batch->messages[i];
        const auto found = tables_.find(message.table);
        if (found == tables_.end() || message.reply)
            continue;
        Behind& behind = *found->second;
        if (message.snapshot) {
            acts[i] = Act::snapshot;
            changed = true;
            continue;
        }
        const qint64 order = orderOf(serial, qsizetype(i));
        behind.note(message, order);
        const std::optional<Fate> fate = message.fate();
        if (!fate || !behind.dropsAt(serial)) {
            // Handed on now: the table holds what it brings.
            if (message.kind == rawValue(ServerMessage::PlayerTurnChange))
                behind.appliedTurn = order;
            else if (message.kind == rawValue(ServerMessage::PlayerTurnCardsReturnChange))
                behind.appliedDraw = order;
            continue;
        }
        changed = true;
        if (replaced(*fate)) {
            acts[i] = Act::drop;
            behind.drop(message, *fate, *batch, inbox.current(), serial, readAt, order);
        } else {
            acts[i] = Act::keep;
            behind.keep(slotOf(message, *batch, inbox.current(), serial, readAt, order), message.kind, *fate);
        }
    }
    if (!changed)
        return false;

    // What is left of the frame, and what goes around a snapshot in it, in
    // their order: messages handed on now go together in a frame of the
    // frame's own time and serial.
    QJsonArray passing;
    const auto flush = [&] {
        if (passing.isEmpty())
            return;
        released_.pushUtf8(frameOf(passing), readAt, serial);
        passing = QJsonArray();
    };
    for (std::size_t i = 0; i < batch->messages.size(); ++i) {
        const Message& message = batch->messages[i];
        switch (acts[i]) {
        case Act::pass:
            passing.append(message.json.raw());
            break;
        case Act::drop:
        case Act::keep:
            break;
        case Act::snapshot: {
            const auto found = tables_.find(message.table);
            if (found == tables_.end()) {
                // A second snapshot of the table in one batch.
                passing.append(message.json.raw());
                break;
            }
            const Around kept = around(message.table, *found->second);
            const int skipped = found->second->dropped;
            log(QStringLiteral("Skipped ") + QString::number(skipped) + QStringLiteral(" events of table ") +
                QString::number(message.table) + QStringLiteral(": its snapshot replaces them; ") +
                QString::number(kept.ahead.size() + kept.behind.size()) + QStringLiteral(" kept around it."));
            // The lines those events would have written are told as one.
            if (skipped > 0)
                TableManager::shared().handleDealerChatItem(message.table, DealerChatItem::replacedBySnapshot(skipped));
            flush();
            for (const Slot& slot : kept.ahead)
                release(slot);
            passing.append(message.json.raw());
            flush();
            for (const Slot& slot : kept.behind)
                release(slot);
            tables_.erase(found);
            break;
        }
        }
    }
    flush();
    Socket::shared().framesReleased();
    return true;
}

TableCatchUp::Around TableCatchUp::around(qint64 tableId, Behind& behind)
{
    Around kept;
    const auto table = TableManager::shared().activeTableWithId(tableId);
    const PlayerTurnChange* turn = table ? table->playerTurn.get() : nullptr;
    const PlayerTurnCardsReturnChange* draw = table ? table->playerReturnCardsTurn.get() : nullptr;
    const bool turnOpen = turn && behind.turnOpen(behind.appliedTurn, turn->playerID);
    const bool drawOpen = draw && behind.drawOpen(behind.appliedDraw);

    // The hand end and the player's bid close the hand's state, unless a
    // turn or draw the table holds came after them.
    for (const std::optional<Slot>* closing : {&behind.handEnd, &behind.ownBid}) {
        if (*closing && !(turnOpen && (*closing)->order < behind.appliedTurn) &&
            !(drawOpen && (*closing)->order < behind.appliedDraw))
            kept.ahead.push_back(**closing);
    }
    using M = ServerMessage;
    const auto latest = [&behind](M kind) -> const Slot* {
        const auto found = behind.latest.find(rawValue(kind));
        return found == behind.latest.end() ? nullptr : &found->second;
    };
    if (const Slot* status = latest(M::GameStatusChanged); status && status->order > behind.handEnded)
        kept.behind.push_back(*status);
    for (const Slot& question : behind.hand) {
        if (question.order > behind.handEnded)
            kept.behind.push_back(question);
    }
    const Slot* keptTurn = latest(M::PlayerTurnChange);
    if (keptTurn && !behind.turnOpen(keptTurn->order, keptTurn->player))
        keptTurn = nullptr;
    if (keptTurn)
        kept.behind.push_back(*keptTurn);
    if (const Slot* clock = latest(M::TimeBankUsing); clock && behind.clockOpen(clock->order) && (keptTurn || turnOpen))
        kept.behind.push_back(*clock);
    if (const Slot* keptDraw = latest(M::PlayerTurnCardsReturnChange); keptDraw && behind.drawOpen(keptDraw->order))
        kept.behind.push_back(*keptDraw);
    for (std::vector<Slot>* list : {&kept.ahead, &kept.behind})
        std::sort(list->begin(), list->end(), readEarlier);

    // A turn whose end was dropped does not outlive the snapshot.
    if ((turn && !turnOpen) || (draw && !drawOpen))
        TableManager::shared().endSkippedTurns(tableId, turn && !turnOpen, draw && !drawOpen);
    // The hand end and the bid handed on are no longer skipped.
    behind.dropped -= int(kept.ahead.size());
    behind.forgetKept();
    return kept;
}

bool TableCatchUp::skips(qint64 serial)
{
    while (!queued_.empty() && queued_.front().serial < serial)
        dequeue();
    if (queued_.empty() || queued_.front().serial != serial)
        return false;
    const bool skipped = queued_.front().skipped;
    dequeue();
    return skipped;
}

void TableCatchUp::enqueue(Queued queued)
{
    queuedOf_[queued.table].push_back(queuedFrom_ + qint64(queued_.size()));
    queued_.push_back(std::move(queued));
    queuedBytes_ += queued_.back().bytes();
}

void TableCatchUp::dequeue()
{
    const Queued& oldest = queued_.front();
    // Not skipped, it is the oldest of its table's.
    if (const auto places = queuedOf_.find(oldest.table);
        !oldest.skipped && places != queuedOf_.end() && places->second.front() == queuedFrom_) {
        places->second.pop_front();
        if (places->second.empty())
            queuedOf_.erase(places);
    }
    queuedBytes_ -= oldest.bytes();
    queued_.pop_front();
    ++queuedFrom_;
}

void TableCatchUp::skipQueued(qint64 tableId, Behind& behind)
{
    // From the newest back: a frame holding what the catch-up would keep
    // (the latest of a kind, the hand's latest questions, the latest hand
    // end or own bid) comes up as it is, to be kept; the others go unread.
    const auto places = queuedOf_.find(tableId);
    if (places == queuedOf_.end())
        return;
    std::vector<Queued*> skipped;
    std::deque<qint64> kept;
    std::map<qint64, bool> latestSeen;
    int questions = 0;
    bool handEndSeen = false;
    bool ownBidSeen = false;
    for (auto place = places->second.rbegin(); place != places->second.rend(); ++place) {
        Queued* const queued = &queued_[std::size_t(*place - queuedFrom_)];
        bool keeps = false;
        for (const Queued::Event& event : queued->events) {
            switch (event.fate) {
            case Fate::dropped:
                break;
            case Fate::latest:
                keeps = !std::exchange(latestSeen[event.kind], true) || keeps;
                break;
            case Fate::hand:
                keeps = questions++ < mostHandQuestions || keeps;
                break;
            case Fate::handEnd:
                keeps = !std::exchange(handEndSeen, true) || keeps;
                break;
            case Fate::ownBid:
                keeps = !std::exchange(ownBidSeen, true) || keeps;
                break;
            }
        }
        if (keeps)
            kept.push_front(*place);
        else
            skipped.push_back(queued);
    }
    if (kept.empty())
        queuedOf_.erase(places);
    else
        places->second = std::move(kept);
    for (auto queued = skipped.rbegin(); queued != skipped.rend(); ++queued) {
        Queued& frame = **queued;
        queuedBytes_ -= frame.bytes();
        frame.skipped = true;
        for (qsizetype i = 0; i < frame.events.size(); ++i) {
            const Queued::Event& event = frame.events[i];
            behind.note(event.kind, event.whose(), orderOf(frame.serial, i));
            // Those kept would be replaced by a later one, not dropped.
            if (event.fate != Fate::latest && event.fate != Fate::hand)
                ++behind.dropped;
        }
        frame.events.clear();
        frame.events.squeeze();
        queuedBytes_ += frame.bytes();
    }
}

void TableCatchUp::takeQueuedBefore(qint64 tableId, Behind& behind, qint64 serial, std::vector<Slot>& into)
{
    const auto places = queuedOf_.find(tableId);
    if (places == queuedOf_.end())
        return;
    std::map<qint64, Queued*> taken;
    while (!places->second.empty() && queued_[std::size_t(places->second.front() - queuedFrom_)].serial < serial) {
        Queued& queued = queued_[std::size_t(places->second.front() - queuedFrom_)];
        taken[queued.serial] = &queued;
        places->second.pop_front();
    }
    if (places->second.empty())
        queuedOf_.erase(places);
    if (taken.empty())
        return;
    Socket::shared().inbox().backlog().forEach([&](QByteArrayView text, qint64 at, qint64 readAt) {
        if (at >= serial)
            return false;
        const auto found = taken.find(at);
        if (found == taken.end())
            return true;
        // Skipped where it waits, handed on from here.
        Queued& queued = *found->second;
        queuedBytes_ -= queued.bytes();
        queued.skipped = true;
        into.push_back(Slot{orderOf(at, 0), at, readAt, -1, std::nullopt, text.toByteArray()});
        for (qsizetype i = 0; i < queued.events.size(); ++i) {
            const Queued::Event& event = queued.events[i];
            const qint64 order = orderOf(at, i);
            behind.note(event.kind, event.whose(), order);
            if (event.kind == rawValue(ServerMessage::PlayerTurnChange))
                behind.appliedTurn = std::max(behind.appliedTurn, order);
            else if (event.kind == rawValue(ServerMessage::PlayerTurnCardsReturnChange))
                behind.appliedDraw = std::max(behind.appliedDraw, order);
        }
        queued.events.clear();
        queued.events.squeeze();
        queuedBytes_ += queued.bytes();
        return true;
    });
}

void TableCatchUp::release(const Slot& slot)
{
    released_.pushUtf8(slot.frame, slot.readAt, slot.serial);
}

void TableCatchUp::ask(qint64 tableId, Behind& behind)
{
    ++behind.attempts;
    const int waitMs = std::min(lastWaitMs, firstWaitMs << std::min(behind.attempts - 1, 16));
    behind.wait->start(waitMs, false, [this, tableId] { waitOver(tableId); });
    Socket::shared().getTableDetails(tableId);
}

void TableCatchUp::waitOver(qint64 tableId)
{
    const auto found = tables_.find(tableId);
    if (found == tables_.end())
        return;
    Behind& behind = *found->second;
    const int waitedS = std::min(lastWaitMs, firstWaitMs << std::min(behind.attempts - 1, 16)) / 1000;
    if (behind.dropping) {
        behind.dropping = false;
        // No snapshot between them: what was kept goes in its order. What
        // was dropped is still missing: the snapshot is asked again.
        Around kept = around(tableId, behind);
        std::vector<Slot> all = std::move(kept.ahead);
        all.insert(all.end(), kept.behind.begin(), kept.behind.end());
        if (!all.empty()) {
            takeQueuedBefore(tableId, behind, std::max_element(all.begin(), all.end(), readEarlier)->serial, all);
        }
        std::sort(all.begin(), all.end(), readEarlier);
        for (const Slot& slot : all) {
            release(slot);
            // The table will hold what it brings.
            if (slot.kind == rawValue(ServerMessage::PlayerTurnChange))
                behind.appliedTurn = std::max(behind.appliedTurn, slot.order);
            else if (slot.kind == rawValue(ServerMessage::PlayerTurnCardsReturnChange))
                behind.appliedDraw = std::max(behind.appliedDraw, slot.order);
        }
    }
    const bool askAgain = behind.dropped > 0 && (firstWaitMs << std::min(behind.attempts - 1, 16)) < lastWaitMs &&
                          Socket::shared().status() == ConnectionStatus::loggedin &&
                          TableManager::shared().activeTableWithId(tableId);
    log(QStringLiteral("Table ") + QString::number(tableId) + QStringLiteral(" stops waiting for its snapshot (none came within ") +
        QString::number(waitedS) + QStringLiteral(" s): ") + QString::number(behind.dropped) +
        QStringLiteral(" events skipped so far; its events are handled in order") +
        (askAgain ? QStringLiteral(", and the snapshot is asked again.") : QStringLiteral(".")));
    if (askAgain) {
        ask(tableId, behind);
    } else {
        // This runs inside its timer's callback: the timer goes later.
        retired_.push_back(std::move(found->second));
        tables_.erase(found);
    }
    Socket::shared().framesReleased();
}

void TableCatchUp::endLogin()
{
    for (auto& [table, behind] : tables_) {
        log(QStringLiteral("Table ") + QString::number(table) +
            QStringLiteral(" stops waiting for its snapshot: the login ended."));
        // It may be its own timer that runs now: the record goes later.
        if (behind->wait)
            behind->wait->stop();
        retired_.push_back(std::move(behind));
    }
    tables_.clear();
    Socket::shared().framesReleased();
}

QStringList TableCatchUp::loginState() const
{
    QStringList kept;
    for (const auto& [table, behind] : tables_)
        kept << QStringLiteral("catching up table %1").arg(table);
    return kept;
}

void TableCatchUp::clear()
{
    for (auto& [table, behind] : tables_) {
        if (behind->dropped > 0) {
            log(QString::number(behind->dropped) + QStringLiteral(" events of table ") + QString::number(table) +
                QStringLiteral(" were skipped for a snapshot that did not come: their connection was closed."));
        }
    }
    tables_.clear();
    retired_.clear();
    released_.clear();
    queued_.clear();
    queuedOf_.clear();
    waitingInQueue_.clear();
    queuedFrom_ = 0;
    queuedBytes_ = 0;
}

} // namespace tessaly
