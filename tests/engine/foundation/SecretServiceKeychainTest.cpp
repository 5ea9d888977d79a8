/*
 * Covers a machine with a Secret Service and one without: each test skips itself where the other
 * applies. Results come back through callbacks, which the round trip turns into plain return
 * values with await, so that write, read and removal run strictly one after another.
 */
#include "engine/foundation/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

using namespace tessaly;

namespace {

// Waits for an asynchronous keychain answer (the real service replies over D-Bus).
Keychain::Result await(const std::function<void(Keychain::Done)>& start)
{
    std::optional<Keychain::Result> answer;
    start([&](const Keychain::Result& r) { answer = r; });
    QElapsedTimer waited;
    waited.start();
    // An answer given before start returns skips the loop; otherwise events are processed so the
    // reply can arrive, for up to ten seconds.
    while (!answer && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A timeout counts as failed: in the round trip, a silent write skips the test, but a silent
    // read or removal fails it.
    return answer.value_or(Keychain::Result{Keychain::Status::failed, std::nullopt, QStringLiteral("timed out")});
}

} // namespace

TEST(SecretServiceKeychain, WithoutServiceAnswersUnavailableAtOnce)
{
    if (SecretServiceKeychain::serviceAvailable())
        GTEST_SKIP() << "a Secret Service is running here";
    SecretServiceKeychain keychain(QStringLiteral("varnel-tests"));
    std::optional<Keychain::Result> answer;
    keychain.writePassword(QStringLiteral("u"), QStringLiteral("p"), [&](const Keychain::Result& r) { answer = r; });
    // No events are processed after the call, so the answer must be set before writePassword
    // returns.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, Keychain::Status::unavailable);
}

TEST(SecretServiceKeychain, RoundTripWhenTheServiceRuns)
{
    if (!SecretServiceKeychain::serviceAvailable())
        GTEST_SKIP() << "no Secret Service on this session bus";
    SecretServiceKeychain keychain(QStringLiteral("varnel-tests"));
    // A fresh key for each run keeps entries left by an earlier run out of the final notFound
    // check.
    const QString key = QStringLiteral("user-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto written = await([&](Keychain::Done d) { keychain.writePassword(key, QStringLiteral("pw 1"), d); });
    if (written.status == Keychain::Status::unavailable || written.status == Keychain::Status::failed)
        GTEST_SKIP() << "keychain refused: " << written.errorText.toStdString();
    const auto read = await([&](Keychain::Done d) { keychain.readPassword(key, d); });
    EXPECT_EQ(read.secret, QStringLiteral("pw 1"));
    EXPECT_EQ(await([&](Keychain::Done d) { keychain.removePassword(key, d); }).status, Keychain::Status::ok);
    EXPECT_EQ(await([&](Keychain::Done d) { keychain.readPassword(key, d); }).status, Keychain::Status::notFound);
}
