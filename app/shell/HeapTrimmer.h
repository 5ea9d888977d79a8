#pragma once

#include <QBasicTimer>
#include <QObject>

#include <cstddef>

namespace varnel {

// Hands the heap the allocator keeps free back to the system. After a burst
// of table frames (a client that fell behind a fast server, chips of twelve
// tables in the air) glibc's allocator keeps tens of MiB freed in the middle
// of its heaps, and hands them back only when asked; the client's memory
// then stays at the burst's peak for the rest of the session.
class HeapTrimmer final : public QObject {
public:
    explicit HeapTrimmer(QObject* parent = nullptr);

    // Free heap the allocator may keep for the next allocations.
    static constexpr std::size_t keptFreeBytes = std::size_t(4) << 20;
    static constexpr int periodMs = 5000;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Hands the free heap back when the allocator keeps more than it may.
    static void trim();

    QBasicTimer timer_;
};

} // namespace varnel
