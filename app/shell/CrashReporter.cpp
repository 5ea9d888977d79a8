/*
 * Keeps the latest log lines in a ring of fixed slots and writes them to a file when a fatal
 * signal arrives. start prepares what the handler needs while allocating is still allowed: the
 * encoded path, the alternate stack and the log observer that feeds leaveBreadcrumb. onFatalSignal
 * finds the reporter through activeReporter, reads the ring with plain system calls, then raises
 * the signal again.
 */
#include "app/shell/CrashReporter.h"

#include "engine/foundation/Logger.h"
#include "engine/foundation/NotificationCenter.h"

#include <QDir>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace varnel {

namespace {

// A signal handler gets no object passed to it, so it reaches the reporter through this pointer.
std::atomic<CrashReporter*> activeReporter{nullptr};
constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Room for the handler when the stack itself overflowed.
alignas(16) char alternateStack[64 * 1024];

void writeAll(int fd, const char* data, size_t length)
{
    // write() may take only part of the data, so the rest is offered again; an error ends the
    // attempt, as a handler has nobody to tell.
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= size_t(written);
    }
}

// Formats by hand because printf-style functions are not async-signal-safe. Digits come out lowest
// first: 15 is stored as '5', '1' and written from the end.
void writeNumber(int fd, int value)
{
    char digits[16];
    int n = 0;
    unsigned magnitude = value < 0 ? unsigned(-value) : unsigned(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 && n < 15);
    if (value < 0)
        writeAll(fd, "-", 1);
    while (n > 0)
        writeAll(fd, &digits[--n], 1);
}

} // namespace

CrashReporter::CrashReporter(QObject* parent) : QObject(parent)
{
}

CrashReporter::~CrashReporter()
{
    CrashReporter* self = this;
    // Only the reporter still active clears the handlers; one replaced by a later start() leaves
    // them to its successor.
    if (activeReporter.compare_exchange_strong(self, nullptr)) {
        for (int signal : fatalSignals)
            std::signal(signal, SIG_DFL);
    }
}

bool CrashReporter::start(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    reportPath_ = QDir(folder).filePath(QStringLiteral("crash-report.txt"));
    const QByteArray encoded = QFile::encodeName(reportPath_);
    // An equal length is refused too, as the terminating zero needs a byte.
    if (encoded.size() >= int(path_.size()))
        return false;
    std::memcpy(path_.data(), encoded.constData(), size_t(encoded.size()));
    path_[size_t(encoded.size())] = '\0';

    // Starting again may change the folder, but a second observer would record each log line
    // twice.
    if (!started_) {
        tessaly::NotificationCenter::shared().addObserver(
            tessaly::Logger::notificationName,
            [this](const tessaly::Notification& n) {
                leaveBreadcrumb(n.userInfo.value(tessaly::Logger::lineKey).toString());
            },
            this);
    }
    started_ = true;
    activeReporter.store(this);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = &CrashReporter::onFatalSignal;
    sigemptyset(&action.sa_mask);
    // The default action is back before the handler runs, so raising the signal again ends the
    // process instead of re-entering.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int signal : fatalSignals)
        sigaction(signal, &action, nullptr);
    return true;
}

bool CrashReporter::isActive() const
{
    return activeReporter.load() == this;
}

void CrashReporter::leaveBreadcrumb(const QString& text)
{
    const QByteArray line = text.toUtf8().left(slotSize - 1);
    const int index = slots_.next.load();
    std::memcpy(slots_.lines[size_t(index)].data(), line.constData(), size_t(line.size()));
    slots_.lengths[size_t(index)] = int(line.size());
    // Moved on only after the slot's text and length are in place. At the last slot it wraps to 0,
    // where new lines overwrite the oldest.
    slots_.next.store((index + 1) % slotCount);
    if (slots_.count.load() < slotCount)
        slots_.count.fetch_add(1);
}

QStringList CrashReporter::breadcrumbs() const
{
    QStringList lines;
    const int count = slots_.count.load();
    // The oldest line's slot. With 8 slots, next 2 and count 8 give (2 - 8 + 8) % 8 = 2; adding
    // slotCount keeps the remainder from going negative.
    const int first = (slots_.next.load() - count + slotCount) % slotCount;
    for (int i = 0; i < count; ++i) {
        const size_t at = size_t((first + i) % slotCount);
        lines << QString::fromUtf8(slots_.lines[at].data(), slots_.lengths[at]);
    }
    return lines;
}

void CrashReporter::onFatalSignal(int signal)
{
    CrashReporter* reporter = activeReporter.load();
    if (reporter) {
        const int fd = ::open(reporter->path_.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            static const char heading[] = "Varnel stopped on signal ";
            writeAll(fd, heading, sizeof heading - 1);
            writeNumber(fd, signal);
            static const char listHeading[] = "\nLast events, oldest first:\n";
            writeAll(fd, listHeading, sizeof listHeading - 1);
            const Slots& s = reporter->slots_;
            // The same walk as breadcrumbs(), on raw bytes, since building a QStringList would
            // allocate inside the handler.
            const int count = s.count.load();
            const int first = (s.next.load() - count + slotCount) % slotCount;
            for (int i = 0; i < count; ++i) {
                const size_t at = size_t((first + i) % slotCount);
                writeAll(fd, s.lines[at].data(), size_t(s.lengths[at]));
                writeAll(fd, "\n", 1);
            }
            ::close(fd);
        }
    }
    // SA_RESETHAND put the default action back: die the way we were meant to.
    ::raise(signal);
}

} // namespace varnel
