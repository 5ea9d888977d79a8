#include "engine/dispatch/TableCatchUp.h"

#include "engine/account/UserManager.h"
#include "engine/connection/ServerMessage.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonElements.h"
#include "engine/foundation/Logger.h"
#include "engine/foundation/RawValue.h"
#include "engine/foundation/Scheduler.h"
#include "engine/table/BidType.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/TableManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <algorithm>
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

bool endsTheHand(qint64 kind)
{
    return kind == rawValue(ServerMessage::HandStart) || kind == rawValue(ServerMessage::EndOfHand);
}

bool isThePlayer(const JsonReader& id)
{
    const std::optional<qint64> player = id.toWholeNumber();
    return player && UserManager::shared().isMyid(*player);
}

// What an event set aside becomes when the snapshot comes.
enum class Fate {
    // The snapshot holds what it changed at the table; what it wrote
    // elsewhere is the hand's (dealer lines, sounds, the hand's own flags),
    // closed by the hand end or the player's bid that go ahead of it.
    replaced,
    // Only the latest of its kind still open counts.
    latest,
    // Kept, unless its hand ended before the snapshot.
    ofTheHand,
    // Kept behind the snapshot, in its order.
    kept,
};

Fate fateOf(const JsonReader& message, qint64 kind)
{
    using M = ServerMessage;
    if (bidTypeFrom(kind))
        return Fate::replaced;
    const std::optional<M> known = serverMessageFrom(kind);
    if (!known)
        return Fate::kept;
    switch (*known) {
    case M::HandStart:
    case M::HandStartWithPlayers:
    case M::EndOfHand:
    case M::Rock:
    case M::Dealer:
    case M::SendCardHidden:
    case M::RevealCard:
    case M::MuckCard:
    case M::CardDiscard:
    case M::ReplaceCardsPeriodOver:
    case M::CommunityCards:
    case M::HandType:
    case M::MoveToPot:
    case M::PotSplitted:
    case M::ReturnBackMoney:
    case M::PotDonation:
    case M::PotResult:
    case M::WinnerByFold:
    case M::WinnerByStrongestHand:
    case M::WinnerSplit:
        return Fate::replaced;
    // Other players' seats are the snapshot's; the player's own seat also
    // moves the player to the table and keeps what the server says of them.
    case M::PlayerTakeSeat:
        return isThePlayer(message["PlayerData"]["Id"]) ? Fate::kept : Fate::replaced;
    case M::PlayerLeave:
    case M::PlayerStatus:
        return isThePlayer(message["IdPlayer"]) ? Fate::kept : Fate::replaced;
    case M::PlayerTurnChange:
    case M::TimeBankUsing:
    case M::PlayerTurnCardsReturnChange:
    case M::GameStatusChanged:
        return Fate::latest;
    case M::AskShowCard:
    case M::OfferRabbitHunting:
    case M::StartedRabbitHunting:
    case M::RunningTwice:
    case M::PlayerSetRunItTwice:
        return Fate::ofTheHand;
    default:
        return Fate::kept;
    }
}

// A turn or a question the player answers: the frame bringing it is not held
// to start a catch-up.
bool asksThePlayer(const JsonReader& message)
{
    using M = ServerMessage;
    const qint64 kind = kindOf(message);
    if (kind == rawValue(M::PlayerTurnChange) || kind == rawValue(M::PlayerTurnCardsReturnChange) ||
        kind == rawValue(M::AskShowCard))
        return isThePlayer(message["IdPlayer"]);
    return kind == rawValue(M::AskPlayerRebuy) || kind == rawValue(M::AskPlayerAddOn) ||
           kind == rawValue(M::AskPlayerReEntry) || kind == rawValue(M::AskMakeDeal) ||
           kind == rawValue(M::OfferRabbitHunting);
}

// A turn applied later than it was read: its time to act ("Values"[5], in
// seconds) is what the server's clock leaves of it.
QJsonObject withTimeSpent(QJsonObject turn, qint64 spentMs)
{
    QJsonArray values = turn.value(QStringLiteral("Values")).toArray();
    if (spentMs <= 0 || values.size() <= 5 || !values.at(5).isDouble())
        return turn;
    values[5] = std::max(0.0, values.at(5).toDouble() - double(spentMs) / 1000.0);
    turn.insert(QStringLiteral("Values"), values);
    return turn;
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

struct TableCatchUp::Behind {
    // Waiting for the snapshot: the table's events are set aside. False once
    // the wait was given up, until the snapshot is read.
    bool awaiting = true;
    FrameBacklog held;
    int events = 0;
    std::unique_ptr<Timer> wait;

    // Of the messages set aside, what goes behind the snapshot in their
    // order: a slot is emptied when a later message makes it moot.
    struct Slot {
        QJsonObject message;
        bool reply = false;
        qint64 readAt = 0;
    };
    std::vector<std::optional<Slot>> kept;
    // The slot of the latest of each kind that only counts as the latest.
    std::map<qint64, std::size_t> latest;
    std::vector<std::size_t> ofTheHand;
    std::optional<qint64> turnPlayer;
    // Replaced events that go ahead of the snapshot, with their place in
    // the order the events came.
    struct Ahead {
        int order = 0;
        QJsonObject message;
    };
    std::optional<Ahead> handEnd;
    std::optional<Ahead> ownBid;

    void note(const JsonReader& message, qint64 readAt);
    void forget(qint64 kind);
    void reset();
};

void TableCatchUp::Behind::forget(qint64 kind)
{
    if (const auto found = latest.find(kind); found != latest.end()) {
        kept[found->second].reset();
        latest.erase(found);
    }
}

void TableCatchUp::Behind::reset()
{
    events = 0;
    // Let go of, not only emptied: a table that gave up its wait stays
    // listed until its snapshot comes, which a server may never send, and a
    // flood leaves room for tens of thousands of slots.
    kept = decltype(kept)();
    latest.clear();
    ofTheHand = decltype(ofTheHand)();
    turnPlayer.reset();
    handEnd.reset();
    ownBid.reset();
}

void TableCatchUp::Behind::note(const JsonReader& message, qint64 readAt)
{
    using M = ServerMessage;
    // A reply in one batch with the table's events waits with them, in order.
    if (isReply(message)) {
        kept.push_back(Slot{message.raw().toObject(), true, readAt});
        return;
    }
    const qint64 kind = kindOf(message);
    const std::optional<qint64> player = message["IdPlayer"].toWholeNumber();
    if (endsTheHand(kind)) {
        // What was open in the hand is over with it.
        for (const auto& [_, slot] : latest)
            kept[slot].reset();
        latest.clear();
        for (const std::size_t slot : ofTheHand)
            kept[slot].reset();
        ofTheHand.clear();
        turnPlayer.reset();
    } else if (endsTheTurns(kind) || (bidTypeFrom(kind) && (!turnPlayer || player == turnPlayer))) {
        // The turn was played (or the round ended): its clock with it.
        forget(rawValue(M::PlayerTurnChange));
        forget(rawValue(M::TimeBankUsing));
        turnPlayer.reset();
    } else if (kind == rawValue(M::ReplaceCardsPeriodOver)) {
        forget(rawValue(M::PlayerTurnCardsReturnChange));
    }

    switch (fateOf(message, kind)) {
    case Fate::replaced:
        if (kind == rawValue(M::EndOfHand))
            handEnd = Ahead{events, message.raw().toObject()};
        else if (bidTypeFrom(kind) && player && UserManager::shared().isMyid(*player))
            ownBid = Ahead{events, message.raw().toObject()};
        return;
    case Fate::latest:
        forget(kind);
        if (kind == rawValue(M::PlayerTurnChange)) {
            // A new turn: the clock of the one before is no longer running.
            forget(rawValue(M::TimeBankUsing));
            turnPlayer = player;
        }
        latest[kind] = kept.size();
        break;
    case Fate::ofTheHand:
        ofTheHand.push_back(kept.size());
        break;
    case Fate::kept:
        break;
    }
    kept.push_back(Slot{message.raw().toObject(), false, readAt});
}

TableCatchUp::TableCatchUp(Engine& engine) : engine_(engine) {}

TableCatchUp::~TableCatchUp() = default;

bool TableCatchUp::awaitingSnapshot(qint64 tableId) const
{
    const auto found = tables_.find(tableId);
    return found != tables_.end() && found->second->awaiting;
}

void TableCatchUp::read(QStringView text)
{
    if (tables_.empty() || !text.contains(u"\"Info\""))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    const std::optional<Concerns> concerns = concernsOf(JsonReader(document.object()));
    if (!concerns)
        return;
    for (const qint64 table : concerns->snapshots) {
        const auto found = tables_.find(table);
        if (found == tables_.end())
            continue;
        Behind& behind = *found->second;
        // It will come: the wait is not given up meanwhile.
        behind.wait->stop();
        if (!behind.awaiting) {
            log(QStringLiteral("The snapshot of table ") + QString::number(table) +
                QStringLiteral(" was read: its events still waiting ahead of it are set aside for it again."));
            behind.awaiting = true;
        }
    }
}

bool TableCatchUp::take(const JsonReader& frame)
{
    const std::optional<Concerns> concerns = concernsOf(frame);
    if (!concerns)
        return false;
    const FrameInbox& inbox = Socket::shared().inbox();
    const qint64 waited = inbox.currentWaitedMs();

    bool touchesAWait = false;
    std::map<qint64, AroundSnapshot> around;
    for (qint64 table : concerns->tables) {
        const auto found = tables_.find(table);
        if (found == tables_.end())
            continue;
        Behind& behind = *found->second;
        if (concerns->snapshotOf(table)) {
            // The request is answered, whether the wait was given up or not.
            if (behind.awaiting) {
                AroundSnapshot kept = skip(table, behind, inbox.currentReadAt());
                if (!kept.ahead.isEmpty() || !kept.behind.isEmpty())
                    around.emplace(table, std::move(kept));
            }
            tables_.erase(found);
            continue;
        }
        if (behind.awaiting)
            touchesAWait = true;
    }
    countHeld();
    if (!around.empty()) {
        // What the snapshot does not carry is applied right behind it, ahead
        // of the events after it: the frame goes back with it in place.
        FrameBacklog batch;
        batch.pushUtf8(withSnapshotsReplacing(frame, around), inbox.currentReadAt());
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
            if (found != tables_.end() && found->second->awaiting)
                giveBack(table, *found->second, QStringLiteral("a batch names it with other tables"));
        }
        return true;
    }

    if (!concerns->single() || waited < behindMs)
        return false;
    const qint64 table = concerns->tables.front();
    // A table whose request is still in flight asks nothing more.
    if (tables_.contains(table) || concerns->snapshotOf(table) || table == TableManager::currentReplayerTableID)
        return false;
    // Asked only over a connection that carries the request now: frames of a
    // lost one go on as they are, the next login rebuilds the tables.
    if (Socket::shared().status() != ConnectionStatus::loggedin || !TableManager::shared().activeTableWithId(table))
        return false;
    ask(table, waited);
    bool forThePlayer = false;
    forEachElement(frame["ServerMsg"], [&forThePlayer](const JsonReader& message) {
        forThePlayer = forThePlayer || asksThePlayer(message);
    });
    if (forThePlayer) {
        // Nothing of the table is set aside yet: applied now, it keeps its
        // order, and the player decides on the server's time.
        log(QStringLiteral("The late frame of table ") + QString::number(table) +
            QStringLiteral(" asks the player: applied at once."));
        return false;
    }
    hold(table, frame, concerns->messages);
    return true;
}

void TableCatchUp::ask(qint64 tableId, qint64 waitedMs)
{
    log(QStringLiteral("Table ") + QString::number(tableId) + QStringLiteral(" is ") + QString::number(waitedMs) +
        QStringLiteral(" ms behind: asking for its snapshot."));
    auto& behind = tables_[tableId];
    behind = std::make_unique<Behind>();
    behind->wait = engine_.scheduler().createTimer();
    behind->wait->start(snapshotWaitMs, false, [this, tableId] {
        const auto found = tables_.find(tableId);
        if (found != tables_.end() && found->second->awaiting)
            giveBack(tableId, *found->second,
                     QStringLiteral("no snapshot came within ") + QString::number(snapshotWaitMs / 1000) +
                         QStringLiteral(" s"));
    });
    Socket::shared().getTableDetails(tableId);
}

void TableCatchUp::hold(qint64 tableId, const JsonReader& frame, int events)
{
    Behind& behind = *tables_.at(tableId);
    const FrameInbox& inbox = Socket::shared().inbox();
    behind.held.pushUtf8(inbox.current(), inbox.currentReadAt());
    behind.events += events;
    forEachElement(frame["ServerMsg"],
                   [&behind, &inbox](const JsonReader& message) { behind.note(message, inbox.currentReadAt()); });
    countHeld();
    if (heldBytes_ >= heldBudget)
        giveBack(tableId, behind, QString::number(heldBytes_ / (1024 * 1024)) + QStringLiteral(" MiB of events wait"));
}

void TableCatchUp::countHeld()
{
    qsizetype bytes = 0;
    for (const auto& [_, behind] : tables_)
        bytes += behind->held.bytes();
    if (bytes == heldBytes_)
        return;
    heldBytes_ = bytes;
    Socket::shared().setAsideBytes(heldBytes_);
}

TableCatchUp::AroundSnapshot TableCatchUp::skip(qint64 tableId, Behind& behind, qint64 snapshotReadAt)
{
    AroundSnapshot around;
    std::optional<Behind::Ahead>* aheadInOrder[2] = {&behind.handEnd, &behind.ownBid};
    if (behind.handEnd && behind.ownBid && behind.ownBid->order < behind.handEnd->order)
        std::swap(aheadInOrder[0], aheadInOrder[1]);
    for (std::optional<Behind::Ahead>* ahead : aheadInOrder) {
        if (*ahead)
            around.ahead.append((*ahead)->message);
    }
    const auto turn = behind.latest.find(rawValue(ServerMessage::PlayerTurnChange));
    int keptEvents = 0;
    for (std::size_t slot = 0; slot < behind.kept.size(); ++slot) {
        const std::optional<Behind::Slot>& kept = behind.kept[slot];
        if (!kept)
            continue;
        keptEvents += kept->reply ? 0 : 1;
        // The turn's clock ran from when it was read.
        around.behind.append(turn != behind.latest.end() && turn->second == slot
                                 ? withTimeSpent(kept->message, snapshotReadAt - kept->readAt)
                                 : kept->message);
    }
    const int skipped = behind.events - keptEvents - int(around.ahead.size());
    log(QStringLiteral("Skipped ") + QString::number(skipped) + QStringLiteral(" events of table ") +
        QString::number(tableId) + QStringLiteral(": its snapshot replaces them."));
    // The lines those events would have written are told as one.
    if (skipped > 0)
        TableManager::shared().handleDealerChatItem(tableId, DealerChatItem::replacedBySnapshot(skipped));
    behind.held.clear();
    behind.reset();
    return around;
}

QByteArray TableCatchUp::withSnapshotsReplacing(const JsonReader& frame, const std::map<qint64, AroundSnapshot>& around)
{
    QJsonArray messages;
    forEachElement(frame["ServerMsg"], [&](const JsonReader& message) {
        const JsonReader info = message["Info"];
        const auto found = kindOf(message) == rawValue(ServerMessage::Info) && info.isObject()
                               ? around.find(info["Id"].toWholeNumber().value_or(0))
                               : around.end();
        if (found != around.end()) {
            for (const QJsonValue& ahead : found->second.ahead)
                messages.append(ahead);
        }
        messages.append(message.raw());
        if (found != around.end()) {
            for (const QJsonValue& kept : found->second.behind)
                messages.append(kept);
        }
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
    behind.reset();
    // Out of the count first: going back, they are counted with the frames
    // waiting, never twice.
    heldBytes_ -= behind.held.bytes();
    Socket::shared().setAsideBytes(heldBytes_);
    Socket::shared().putBack(behind.held);
}

void TableCatchUp::clear()
{
    for (auto& [table, behind] : tables_) {
        if (behind->events > 0) {
            log(QString::number(behind->events) + QStringLiteral(" events of table ") + QString::number(table) +
                QStringLiteral(" set aside were not handled: their connection was closed."));
        }
    }
    tables_.clear();
    heldBytes_ = 0;
    Socket::shared().setAsideBytes(0);
}

} // namespace tessaly
