#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>

namespace varnel {

// Keeps the last few hundred log lines and shell events in memory and, when
// the process dies on a fatal signal, writes them to a report in the
// application's data folder. Nothing is sent anywhere. The report is written
// from the signal handler, so everything it needs is prepared beforehand:
// fixed-size slots and a ready-made file path; the handler only calls
// open, write and close.
class CrashReporter : public QObject {
    Q_OBJECT
public:
    static constexpr int slotCount = 300;
    static constexpr int slotSize = 512;

    explicit CrashReporter(QObject* parent = nullptr);
    ~CrashReporter() override;

    // Writes reports to folder/crash-report.txt (the folder is made now) and
    // takes over the fatal signals. Log lines from the engine become
    // breadcrumbs from now on. Only one reporter is active at a time.
    bool start(const QString& folder);
    bool isActive() const;
    QString reportPath() const { return reportPath_; }

    void leaveBreadcrumb(const QString& text);
    // The breadcrumbs kept, oldest first.
    QStringList breadcrumbs() const;

private:
    struct Slots {
        std::array<std::array<char, slotSize>, slotCount> lines{};
        std::array<int, slotCount> lengths{};
        std::atomic<int> next{0};
        std::atomic<int> count{0};
    };
    static void onFatalSignal(int signal);

    QString reportPath_;
    Slots slots_;
    std::array<char, 4096> path_{};
    bool started_ = false;
};

} // namespace varnel
