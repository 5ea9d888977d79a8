#include "app/shell/TerminationSignals.h"

#include "app/shell/ConsoleLine.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace varnel {

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The handler may only write to a descriptor: the one pipe of the process.
volatile std::sig_atomic_t writeEnd = -1;

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal))
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        printLine(QStringLiteral("No pipe for SIGTERM, SIGHUP and SIGINT: they end the client at once."));
        return;
    }
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals) {
        struct sigaction found = {};
        if (sigaction(signal, nullptr, &found) == 0 && found.sa_handler == SIG_IGN) {
            printLine(QStringLiteral("Signal %1 is ignored, as the client was started: it stays ignored.").arg(signal));
            continue;
        }
        if (sigaction(signal, &action, &found) == 0)
            previous_.append({signal, found});
    }
}

TerminationSignals::~TerminationSignals()
{
    if (pipe_[0] < 0)
        return;
    for (const Previous& previous : previous_)
        sigaction(previous.signal, &previous.action, nullptr);
    writeEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::handle(int signal)
{
    const int fd = writeEnd;
    if (fd < 0)
        return;
    // The signal may come between a failed call and the read of its errno
    // anywhere in the process: a full pipe must not change it.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    errno = savedErrno;
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    while (::read(pipe_[0], &number, 1) == 1) {
        if (ending_)
            continue;
        ending_ = true;
        printLine(QStringLiteral("Ending on signal %1: the tables are left and the connection closed first.").arg(number));
        // A server that never lets go still cannot keep the client.
        QTimer::singleShot(boundMs, this, [] { QCoreApplication::exit(0); });
        if (onSignal_)
            onSignal_(number);
    }
}

} // namespace varnel
