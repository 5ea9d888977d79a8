#pragma once

#include <QList>
#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

namespace varnel {

// SIGTERM and SIGHUP (a desktop logout, a shutdown) and SIGINT (Ctrl+C in
// the terminal the client was started from) as a call on the main thread:
// the handler only writes the signal's number down a pipe, which the event
// loop reads. While it lives it owns the three signals, except one its
// starter set to be ignored (nohup ignores SIGHUP: the client then outlives
// the terminal, as asked; a shell starting it in the background ignores
// SIGINT); at its end each signal gets back the action it had before.
class TerminationSignals final : public QObject {
public:
    // Whatever onSignal starts, the event loop ends this long after the
    // first signal.
    static constexpr int boundMs = 2000;

    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    static void handle(int signal);
    void readSignal();

    std::function<void(int)> onSignal_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    // The action each signal had before, for the signals taken over.
    struct Previous {
        int signal;
        struct sigaction action;
    };
    QList<Previous> previous_;
    bool ending_ = false;
};

} // namespace varnel
