#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtGlobal>

namespace tessaly::testing {

// A session of whole cash hands at several tables as the server pushes it:
// the frames that open the tables (their summaries and snapshots), then the
// hands' "ServerMsg" batches, the tables' batches interleaved. The user (id
// me) sits in seat 0 of every table; six players, blinds 50/100, and each
// hand goes to a showdown with calls, folds and checks on every street.
struct TableSession {
    QList<QByteArray> openingFrames;
    QList<QByteArray> handFrames;
    int handMessages = 0;
    QList<qint64> tableIds;
    // Each table's snapshot as its hands end: the first after its first
    // hand. What a server answers a table's request for its state with.
    QHash<qint64, QList<QByteArray>> snapshotsAfterHand;
    // The number of every table's first hand.
    qint64 firstHandNumber = 0;
};

// Each generation plays at other tables with other players: its own table
// and player ids, names, blinds, stacks, hand numbers and cards, so that
// nothing of an earlier generation's hands is seen again (and the dealer's
// lines differ too). Generation 0 is tables 7001 on, blinds 50/100.
TableSession tableSession(int tables, int handsPerTable, qint64 me, unsigned seed = 5, int generation = 0);

} // namespace tessaly::testing
