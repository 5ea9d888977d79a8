#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// Whether the peer of a connection still answers, judged only over time the
// client itself could read. Any frame counts as life, a reply as much as a
// pong: behind a long burst of replies the pong comes late, but the peer is
// plainly there. A tick of the ping timer that comes well after its time
// shows the client was busy (its event loop did not run), so what it did not
// read meanwhile is not the peer's fault: the wait starts again from that
// tick.
// It also tells when a connection has proved healthy: its login answered,
// and the peer still heard from a ping period after that. A pong proves
// nothing (the server's WebSocket layer answers pings by itself, whatever
// its application does), nor does an answered check-in: a server that
// accepts each connection and then drops it is tried again after growing
// waits.
class LinkLiveness {
public:
    explicit LinkLiveness(int pingIntervalMs) : pingIntervalMs_(pingIntervalMs) {}

    // A connection opened (times are the engine's clock, in ms).
    void opened(qint64 now);
    // The server answered a login on this connection (accepted or refused).
    void loginAnswered(qint64 now);
    // A frame of any kind, or a pong, arrived. True the first time the
    // connection proves healthy.
    bool heard(qint64 now);
    // A tick of the ping timer. True when it came late enough to show the
    // client was busy.
    bool ticked(qint64 now);
    // The client reads the connection again after it had stopped: what the
    // peer said meanwhile was not read, so its silence counts from now.
    void readingResumed(qint64 now) { resumedAt_ = now; }
    // How long the peer has said nothing since `since` (a ping still
    // unanswered), counting only time the client could read.
    qint64 silentFor(qint64 now, qint64 since) const;
    bool proved() const { return proved_; }

private:
    int pingIntervalMs_;
    std::optional<qint64> loginAnsweredAt_;
    qint64 lastHeard_ = 0;
    qint64 lastTick_ = 0;
    qint64 resumedAt_ = 0;
    bool proved_ = false;
};

} // namespace tessaly
