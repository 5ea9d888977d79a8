#pragma once

#include "tests/support/StandaloneEngine.h"
#include "tests/support/TableSession.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstddef>

namespace tessaly::bench {

// The one engine of the run, with a checked-in, logged-in session whose wire
// the benchmarks play frames into: each takes the path of every received
// frame (the connection reads it, reply routing and the dispatcher hand it
// on).
testing::StandaloneEngine& benchEngine();
testing::FakeWebSocketClientFactory& benchWire();

// A frame as the connection receives it, then what the event loop runs
// after it (delayed posts and calls due now).
void receive(const QString& frame);

// Frames as the connection hands them on.
QStringList asReceived(const QList<QByteArray>& frames);
// Leaves every open table.
void closeTables();
// Leaves every open table and opens the session's (their summaries and
// snapshots as received); whether they all opened.
bool openTables(const testing::TableSession& session);
// Whether every table of the session is open and has reached the hand.
bool handsReachedTables(const testing::TableSession& session, qint64 handNumberAtLeast);

// Bytes the heap has handed out and not taken back (the allocator's own
// statistics).
std::size_t heapInUse();

} // namespace tessaly::bench
