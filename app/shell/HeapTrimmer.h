#pragma once

#include <QBasicTimer>
#include <QObject>

#include <cstddef>
#include <memory>

class QSocketNotifier;

namespace varnel {

// Hands the heap the allocator keeps free back to the system. After a burst
// of table frames (a client that fell behind a fast server, chips of twelve
// tables in the air) glibc's allocator keeps tens of MiB freed in the middle
// of its heaps, and hands them back only when asked; the client's memory
// then stays at the burst's peak for the rest of the session.
//
// SIGUSR1 asks for all of it at once, whatever the allocator keeps: a
// measurement of what the client really holds sends it instead of calling
// into the process from a debugger. The handler only writes a byte to a
// pipe; the trim runs on the main thread, where the allocator is not in the
// middle of a call.
class HeapTrimmer final : public QObject {
public:
    explicit HeapTrimmer(QObject* parent = nullptr);
    ~HeapTrimmer() override;
    HeapTrimmer(const HeapTrimmer&) = delete;
    HeapTrimmer& operator=(const HeapTrimmer&) = delete;

    // Free heap the allocator may keep for the next allocations.
    static constexpr std::size_t keptFreeBytes = std::size_t(4) << 20;
    static constexpr int periodMs = 5000;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Hands the free heap back when the allocator keeps more than it may.
    static void trim();
    // Hands every free page back and logs how much was free.
    static void trimAll();
    static void onSignal(int signal);
    void listenForSignal();
    void readSignal();

    QBasicTimer timer_;
    std::unique_ptr<QSocketNotifier> signalNotifier_;
};

} // namespace varnel
