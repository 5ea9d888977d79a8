#include "app/shell/HeapTrimmer.h"

#include "engine/foundation/Logger.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace varnel {

namespace {

// Whoever sent the signal reads the answer on the standard error.
Q_LOGGING_CATEGORY(heapLog, "varnel.heap")

// The pipe from the signal handler to the main thread; one trimmer at a
// time owns it.
int signalPipe[2] = {-1, -1};
std::atomic<HeapTrimmer*> listening{nullptr};

} // namespace

HeapTrimmer::HeapTrimmer(QObject* parent) : QObject(parent)
{
    // A look every few seconds: the allocator's count of its free heap walks
    // its free lists, too much for every event and little for a timer.
    timer_.start(periodMs, Qt::VeryCoarseTimer, this);
    listenForSignal();
}

HeapTrimmer::~HeapTrimmer()
{
    HeapTrimmer* self = this;
    if (!listening.compare_exchange_strong(self, nullptr))
        return;
    std::signal(SIGUSR1, SIG_DFL);
    signalNotifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void HeapTrimmer::listenForSignal()
{
    HeapTrimmer* none = nullptr;
    if (!listening.compare_exchange_strong(none, this))
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        listening.store(nullptr);
        return;
    }
    signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(signalNotifier_.get(), &QSocketNotifier::activated, this, &HeapTrimmer::readSignal);
    struct sigaction action {};
    action.sa_handler = &HeapTrimmer::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

void HeapTrimmer::onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void HeapTrimmer::readSignal()
{
    char bytes[64];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    trimAll();
}

void HeapTrimmer::trim()
{
#ifdef __GLIBC__
    if (mallinfo2().fordblks > keptFreeBytes)
        malloc_trim(0);
#endif
}

void HeapTrimmer::trimAll()
{
#ifdef __GLIBC__
    const std::size_t freeBefore = mallinfo2().fordblks;
    malloc_trim(0);
    const QString line = QStringLiteral("Handed the allocator's free heap back to the system (%1 KiB were free).")
                             .arg(freeBefore / 1024);
#else
    const QString line = QStringLiteral("This allocator hands its free heap back to the system by itself.");
#endif
    qCInfo(heapLog).noquote() << line;
    tessaly::debugPrintPretty(QStringLiteral("varnel.HeapTrimmer"), line);
}

void HeapTrimmer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        trim();
    else
        QObject::timerEvent(event);
}

} // namespace varnel
