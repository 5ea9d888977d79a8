#pragma once

#include "engine/connection/FrameBacklog.h"
#include "engine/connection/FrameInbox.h"
#include "engine/foundation/FrameParser.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/LoginScoped.h"

#include <QByteArray>
#include <QtGlobal>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class Engine;
class Timer;

// The filter of the connection's inbox that lets a table far behind skip to
// its snapshot. A table whose event reaches the router long after it was
// read, or with more queued behind it than the inbox hands on within
// queuedBehindMs, is too far behind to be worth drawing event by event: it
// asks for its snapshot, which the server sends behind everything it sent before. From
// then on, what the snapshot will replace (BeforeSnapshot: the hand's flow,
// other players' seats) is dropped as it comes, as it is read and, for what
// was read before the request, as it comes up to be handed on; what the
// snapshot does not hold is handed on in its order, ahead of the snapshot,
// so that what it writes of a seat is then the snapshot's. Of turns, draw
// turns, the turn's clock and the game status only the latest still open is
// kept, with a running hand's questions, to go right behind the snapshot
// (with the time their frames waited counted off their clocks); the latest
// hand end and the player's own latest bid go right ahead of it, where no
// turn applied since would be ended by them. A frame that asks the player
// (his turn, draw turn, show cards, rebuy, add-on, re-entry, deal, rabbit
// hunt) and a reply to his own request are handed on at once. The snapshot
// ends a turn the table holds whose end was dropped, unless a turn after it
// is still open. Once a snapshot is read, the table's events still waiting
// ahead of it are the snapshot's whatever the table was doing.
//
// A snapshot that does not come within its wait: the kept events are
// handed on, the table goes on in order, and the snapshot is asked again
// with a wait twice as long (one request at a time per table), up to
// lastWaitMs.
//
// The table's frames already queued when it asks, and when its snapshot is
// read, each nothing but events the snapshot replaces or a later queued one
// of their kind outdoes, are dropped then, not as they come up: the snapshot
// is read and handled as soon as the frames of other tables ahead of it are,
// not after the queue's slices worked through the table's.
//
// Nothing is put back into the inbox's queue: the filter answers whether it
// takes a frame, and what it releases the inbox hands on before its queue,
// one frame (one kept message, or what is left of a frame) at a time.
class TableCatchUp final : public FrameInbox::Filter, public LoginScoped {
public:
    // How long an event may have waited to be handed on before its table
    // asks for its snapshot.
    static constexpr int behindMs = 2000;
    // How long the frames queued behind an event may take to be handed on,
    // at the inbox's pace, before its table asks: a table whose frames will
    // have waited long asks before they have, so that its snapshot (some
    // hundreds of milliseconds away, behind what the server sent before)
    // comes while the frames it replaces still wait, and a queue worked
    // through in order takes no longer than this.
    static constexpr int queuedBehindMs = behindMs / 2;
    // The wait for the first request; each one after waits twice as long,
    // the last one lastWaitMs.
    static constexpr int firstWaitMs = 3000;
    static constexpr int lastWaitMs = 48'000;
    // A running hand's questions kept for behind its snapshot, at most.
    static constexpr int mostHandQuestions = 32;

    explicit TableCatchUp(Engine& engine);
    ~TableCatchUp() override;

    // The frame being handed on: whether it is taken (dropped, kept, or
    // released again as what is left of it): the router must not get it now.
    bool take(const JsonReader& frame);
    bool takes(QByteArrayView text, qint64 serial, qint64 readAt) override;
    FrameBacklog& released() override { return released_; }
    qsizetype keptBytes() const override;
    bool skips(qint64 serial) override;

    // Its connection's frames are dropped: so is everything kept.
    void clear();
    // The login's tables are no longer followed: none waits for its
    // snapshot, nothing of theirs is kept, no wait of theirs runs on. What
    // the inbox still holds of them is handed on as it comes (and dropped
    // there, their tables being closed).
    void endLogin() override;
    QStringList loginState() const override;
    // Whether the table asked for its snapshot and is still waiting for it.
    bool awaitingSnapshot(qint64 tableId) const;
    // Whether its events the snapshot replaces are dropped as they come.
    bool dropping(qint64 tableId) const;

    enum class Fate : qint8;
    struct Message;
    struct Slot;
    struct Behind;
    struct Queued;

private:
    void ask(qint64 tableId, Behind& behind);
    // Notes the frames of the queue read before serial and not noted yet:
    // while no table waits and the queue is short they go unread, and a
    // table about to ask needs them.
    void noteQueued(qint64 serial);
    void enqueue(Queued queued);
    // The queue's oldest frame went.
    void dequeue();
    // It asks, or its snapshot is read: the table's queued frames the
    // snapshot replaces go unread.
    void skipQueued(qint64 tableId, Behind& behind);
    void waitOver(qint64 tableId);
    // A wait over with no snapshot: the table's frames still waiting in the
    // queue that were read before serial (that of the newest kept event)
    // join into, to be handed on in their order with what was kept, as the
    // queue would hand them on after it.
    void takeQueuedBefore(qint64 tableId, Behind& behind, qint64 serial, std::vector<Slot>& into);
    // Kept events in the order they go: ahead of the snapshot and behind it;
    // ends the table's turns no later event keeps open.
    struct Around {
        std::vector<Slot> ahead;
        std::vector<Slot> behind;
    };
    Around around(qint64 tableId, Behind& behind);
    void release(const Slot& slot);

    Engine& engine_;
    FrameParser parser_;
    std::map<qint64, std::unique_ptr<Behind>> tables_;
    // Tables whose wait ended for good, kept until no timer of theirs runs.
    std::vector<std::unique_ptr<Behind>> retired_;
    FrameBacklog released_;
    // The frames waiting in the inbox's queue that hold nothing but events
    // of one table the catch-up drops or keeps the latest of, in the queue's
    // order, with what they hold: when the table asks or its snapshot is
    // read, they are dropped without being read again, however many wait.
    // What it notes counts in the inbox's bound as what the filter keeps.
    std::deque<Queued> queued_;
    // The place of queued_'s first among every frame it held.
    qint64 queuedFrom_ = 0;
    // Of each table with frames in it, the places of those not skipped yet,
    // oldest first: a table that asks looks at its own frames alone.
    std::map<qint64, std::deque<qint64>> queuedOf_;
    // What the record of the queue takes in memory.
    qsizetype queuedBytes_ = 0;
    // The newest frame the record of the queue has seen (noted or not).
    qint64 noted_ = 0;
    // Of each table, the newest frame left waiting in the inbox with an
    // event the catch-up neither drops nor keeps the latest of (a bounty
    // ring, the player's turn, a batch of two tables): no later event of
    // that table is taken out of the queue ahead of it, or a wait that ends
    // with no snapshot would hand that event on before it.
    std::map<qint64, qint64> waitingInQueue_;
};

} // namespace tessaly
