// The bench asks the running client to hand its free heap back with a
// signal, not through a debugger: the client process itself takes SIGUSR1,
// trims on its main thread, says so and goes on.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace varnel::testing {
namespace {

// Whether process pid has a handler of its own for signal (its SigCgt mask
// in /proc), read from outside as the bench would see it.
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

TEST(HeapTrimmerSignalTest, SigusrOneHandsTheHeapBackOnTheMainThreadAndTheClientGoesOn)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // A server address where nothing listens: the client stays at its login
    // screen, trying again.
    QFile bundled(QStringLiteral(VARNEL_SOURCE_DIR "/resources/skin-configuration.json"));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    QByteArray skin = bundled.readAll();
    skin.replace("ws://127.0.0.1:8765", "ws://127.0.0.1:1");
    QFile configuration(home.filePath(QStringLiteral("skin-configuration.json")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(skin);
    configuration.close();

    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(VARNEL_CLIENT_PATH), {QStringLiteral("--skin"), home.path()});
    ASSERT_TRUE(client.waitForStarted());

    QString errors;
    const auto said = [&](const QString& text) {
        errors += QString::fromLocal8Bit(client.readAllStandardError());
        return errors.contains(text);
    };
    // Before its handler is in, the signal's default would end the client.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catches(client.processId(), SIGUSR1); }, 60000))
        << "the client never took SIGUSR1 over";
    for (int round = 0; round < 2; ++round) {
        errors.clear();
        ASSERT_EQ(::kill(pid_t(client.processId()), SIGUSR1), 0);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return said(QStringLiteral("Handed the allocator's free heap back to the system")); }, 30000))
            << errors.toStdString();
        EXPECT_EQ(client.state(), QProcess::Running);
    }

    client.terminate();
    if (!client.waitForFinished(10000))
        client.kill();
}

} // namespace
} // namespace varnel::testing
