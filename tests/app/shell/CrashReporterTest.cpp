// The breadcrumb recorder: what it keeps, and the report a fatal signal
// leaves in the data folder.
#include "app/shell/CrashReporter.h"

#include "engine/foundation/Logger.h"
#include "tests/support/EngineFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace varnel::testing {
namespace {

// Fills a CrashReporter directly and through the engine's log, then lets a child process die on a
// real signal and reads the file it left. Breadcrumbs can be left without start(); start() is what
// brings in the log lines, and its folder is where the report goes. Each test has a temporary
// folder of its own.
class CrashReporterTest : public tessaly::testing::EngineFixture {
protected:
    QTemporaryDir folder;
};

TEST_F(CrashReporterTest, KeepsTheLatestBreadcrumbsInOrder)
{
    CrashReporter reporter;
    // Five more than fit: events 0 to 4 are overwritten, so the oldest one kept is 5 and the
    // newest is slotCount + 4.
    for (int i = 0; i < CrashReporter::slotCount + 5; ++i)
        reporter.leaveBreadcrumb(QStringLiteral("event %1").arg(i));
    const QStringList kept = reporter.breadcrumbs();
    ASSERT_EQ(kept.size(), CrashReporter::slotCount);
    EXPECT_EQ(kept.first(), QStringLiteral("event 5"));
    EXPECT_EQ(kept.last(), QStringLiteral("event %1").arg(CrashReporter::slotCount + 4));

    // A very long line is cut, never spilled into the next slot.
    reporter.leaveBreadcrumb(QString(2000, QLatin1Char('x')));
    EXPECT_EQ(reporter.breadcrumbs().last().size(), CrashReporter::slotSize - 1);
}

TEST_F(CrashReporterTest, EngineLogLinesBecomeBreadcrumbsOnceStarted)
{
    CrashReporter reporter;
    // Logged before start(), so it must not be kept; the single breadcrumb counted below is the
    // later line.
    tessaly::debugPrintPretty(QStringLiteral("Early"), QStringLiteral("not kept"));
    ASSERT_TRUE(reporter.start(folder.path()));
    EXPECT_TRUE(reporter.isActive());
    tessaly::debugPrintPretty(QStringLiteral("Socket"), QStringLiteral("connected"));
    ASSERT_EQ(reporter.breadcrumbs().size(), 1);
    // Only the end is compared, as the log line may begin with other text.
    EXPECT_TRUE(reporter.breadcrumbs().first().endsWith(QStringLiteral("[Socket]: connected")));
}

TEST_F(CrashReporterTest, FatalSignalWritesTheReportAndStillEndsTheProcess)
{
    // Forked, so the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString path = QDir(folder.path()).filePath(QStringLiteral("crash-report.txt"));
    // The reporter lives in the child, so the file is all that comes back to the test.
    // KilledBySignal demands a death by the signal itself; a handler that wrote the report and
    // then exited normally would fail here.
    EXPECT_EXIT(
        {
            CrashReporter reporter;
            reporter.start(folder.path());
            reporter.leaveBreadcrumb(QStringLiteral("opened table 7"));
            reporter.leaveBreadcrumb(QStringLiteral("bet 40"));
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    QFile report(path);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(report.readAll()),
              QStringLiteral("Varnel stopped on signal %1\nLast events, oldest first:\nopened table 7\nbet 40\n")
                  .arg(SIGSEGV));
}

} // namespace
} // namespace varnel::testing
