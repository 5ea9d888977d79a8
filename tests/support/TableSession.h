#pragma once

#include <QByteArray>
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
};

TableSession tableSession(int tables, int handsPerTable, qint64 me, unsigned seed = 5);

} // namespace tessaly::testing
