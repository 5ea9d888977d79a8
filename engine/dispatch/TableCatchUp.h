#pragma once

#include "engine/connection/FrameBacklog.h"
#include "engine/connection/FrameInbox.h"
#include "engine/foundation/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>

#include <map>
#include <memory>
#include <optional>

namespace tessaly {

class Engine;
class Timer;

// Between the connection and the reply router. A table whose events reach
// the router long after they were read is too far behind to be worth drawing
// event by event: its snapshot is asked for again instead, and its events
// handed on meanwhile are set aside. They are all older than the snapshot,
// which comes behind them on the same connection, so when it comes they are
// skipped (logged) and the events after it are applied in their order. A
// snapshot that does not come within snapshotWaitMs (or events set aside
// past heldBound) gives them back to the connection ahead of everything read
// after them: they are handled in order, as without a catch-up, and the table
// asks again only once it has caught up. One request at a time per table.
// A frame is a table's event when every message of its batch names that one
// table; a batch naming several tables is never set aside and starts no
// catch-up, and one that touches a table waiting for its snapshot ends the
// wait (the events set aside go back first, then the batch), so that no
// table's events are ever handled out of their order. The snapshot does not
// say who is on turn: the latest turn set aside (unless played or ended
// since) and its clock are applied right behind it. A reply to the player's
// own request is no table's event: it is handed on as it comes, or, sent in
// one batch with the table's events, follows the snapshot.
class TableCatchUp {
public:
    // How long an event may have waited to be handed on before its table
    // asks for its snapshot.
    static constexpr int behindMs = 2000;
    static constexpr int snapshotWaitMs = 10'000;
    static constexpr qsizetype heldBound = 2 * FrameInbox::pauseBytes;

    explicit TableCatchUp(Engine& engine);
    ~TableCatchUp();

    // Whether the frame is taken (set aside, or given back to the connection
    // to come later): the router must not get it now.
    bool take(const JsonReader& frame);
    // Its connection's frames are dropped: so are the events set aside.
    void clear();
    bool awaitingSnapshot(qint64 tableId) const;

private:
    struct Behind {
        // Waiting for the snapshot; false once the wait was given up, until
        // the table's events come on time again.
        bool awaiting = true;
        FrameBacklog held;
        int events = 0;
        std::unique_ptr<Timer> wait;
        // Among the events set aside, what the snapshot does not carry.
        std::optional<QJsonObject> turn;
        std::optional<qint64> turnPlayer;
        std::optional<QJsonObject> clock;
        QJsonArray replies;
        // What goes behind the snapshot once it came.
        QJsonArray kept;

        void note(const JsonReader& message);
    };

    void ask(qint64 tableId, qint64 waitedMs);
    void hold(qint64 tableId, const JsonReader& frame, int events);
    static QByteArray withKeptBehindTheSnapshots(const JsonReader& frame, const std::map<qint64, QJsonArray>& kept);
    void skip(qint64 tableId, Behind& behind);
    // The events set aside go back to the connection, ahead of what waits.
    void giveBack(qint64 tableId, Behind& behind, const QString& why);

    Engine& engine_;
    std::map<qint64, Behind> tables_;
};

} // namespace tessaly
