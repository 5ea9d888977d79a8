#pragma once

#include "engine/connection/FrameBacklog.h"
#include "engine/connection/FrameInbox.h"
#include "engine/foundation/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringView>
#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class Engine;
class Timer;

// Between the connection and the reply router. A table whose events reach
// the router long after they were read is too far behind to be worth drawing
// event by event: its snapshot is asked for again instead, and its events
// handed on meanwhile are set aside. They are all older than the snapshot,
// which comes behind them on the same connection. When it comes, of the
// events set aside only those it replaces are skipped: the hand's flow (hand
// starts, bids and folds, cards dealt, shown and mucked, the board, pot moves,
// results and winners, other players' seats, the dealer and rock buttons).
// Their dealer lines are told as one line. Every other event is applied right
// behind the snapshot, in its order: of a turn, a draw turn, the turn's clock
// and the game status only the latest still open counts, and questions of a
// hand that ended since are over. The latest hand end and the player's own
// latest bid go right ahead of it: they close what the table kept of its
// hand outside the snapshot (the player's turn, the draw, run it twice).
//
// A snapshot that does not come within snapshotWaitMs, or events set aside
// past heldBudget for all tables together, give the events back to the
// connection ahead of everything read after them: they are handled in order,
// as without a catch-up. The request stays in flight until its snapshot is
// read: then the table's events still waiting ahead of it are set aside
// again, to be replaced when it comes, and a table still behind after it
// asks again. One request at a time per table.
//
// The frame that starts a catch-up is applied at once when it brings the
// player a turn or a question. A frame is a table's event when every message
// of its batch names that one table; a batch naming several tables is never
// set aside and starts no catch-up, and one that touches a table waiting for
// its snapshot ends the wait (the events set aside go back first, then the
// batch), so that no table's events are ever handled out of their order. A
// reply to the player's own request is no table's event: it is handed on as
// it comes, or, sent in one batch with the table's events, follows the
// snapshot.
class TableCatchUp {
public:
    // How long an event may have waited to be handed on before its table
    // asks for its snapshot.
    static constexpr int behindMs = 2000;
    static constexpr int snapshotWaitMs = 10'000;
    // What all tables may set aside at once; it counts in the inbox's bound,
    // well below the mark where the socket stops being read.
    static constexpr qsizetype heldBudget = FrameInbox::pauseBytes / 4;

    explicit TableCatchUp(Engine& engine);
    ~TableCatchUp();

    // Whether the frame is taken (set aside, or given back to the connection
    // to come later): the router must not get it now.
    bool take(const JsonReader& frame);
    // A frame as it is read: a snapshot a table asked for is on its way.
    void read(QStringView text);
    // Its connection's frames are dropped: so are the events set aside.
    void clear();
    bool awaitingSnapshot(qint64 tableId) const;
    // The bytes of every table's events set aside now.
    qsizetype heldBytes() const { return heldBytes_; }

private:
    struct Behind;

    void ask(qint64 tableId, qint64 waitedMs);
    void hold(qint64 tableId, const JsonReader& frame, int events);
    // What goes ahead of and behind a snapshot, for each table it replaces
    // events of.
    struct AroundSnapshot {
        QJsonArray ahead;
        QJsonArray behind;
    };
    static QByteArray withSnapshotsReplacing(const JsonReader& frame, const std::map<qint64, AroundSnapshot>& around);
    AroundSnapshot skip(qint64 tableId, Behind& behind, qint64 snapshotReadAt);
    // The events set aside go back to the connection, ahead of what waits.
    void giveBack(qint64 tableId, Behind& behind, const QString& why);
    void countHeld();

    Engine& engine_;
    std::map<qint64, std::unique_ptr<Behind>> tables_;
    qsizetype heldBytes_ = 0;
};

} // namespace tessaly
