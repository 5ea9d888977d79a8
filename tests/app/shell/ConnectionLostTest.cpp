// A connection that worked and is lost is said to the player in the
// player's words while the client makes it again; why it was lost, in the
// socket's words, goes to the log only.
#include "ShellFixture.h"

#include "app/controls/LabelText.h"
#include "app/controls/OverlayView.h"
#include "app/shell/PokerRootController.h"
#include "engine/foundation/LocalizationKeys.h"
#include "tests/support/LogRecorder.h"

#include <QFile>
#include <QLabel>

namespace varnel::testing {
namespace {

using tessaly::ConnectionStatus;

class ConnectionLostTest : public ShellFixture {};

QByteArray demo()
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tests/scenarios/demo.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST_F(ConnectionLostTest, RulingALostLinkReadsConnectionLostReconnectingWithTheReasonInTheLog)
{
    tessaly::testing::LogRecorder log;
    // The server stops answering pings: the client finds the link dead.
    server.setPongs(false);
    ASSERT_NO_FATAL_FAILURE(launchAndLogIn(demo()));
    QWidget* lobby = delegate->rootController()->view();
    server.freeze();
    for (int tick = 0; tick < 4 && tessaly::Socket::shared().status() != ConnectionStatus::disconnected; ++tick)
        clock().advance(tessaly::Socket::pingIntervalMs);
    ASSERT_NE(tessaly::Socket::shared().status(), ConnectionStatus::loggedin);

    OverlayView* overlay = OverlayView::findOverlay(lobby);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->label()->text(), tessaly::LocalizationKeys::connectionLostReconnecting());
    EXPECT_EQ(overlay->label()->text(), QStringLiteral("Connection lost \u2014 reconnecting\u2026"));
    EXPECT_TRUE(overlay->detail()->isHidden()) << overlay->detail()->text().toStdString();
    EXPECT_TRUE(log.lines.filter(QStringLiteral("the connection is dead")).size() == 1) << log.lines.join('\n').toStdString();

    // The next attempts, which fail too, still say it so.
    clock().advance(tessaly::Socket::reconnectDelayMs);
    clock().advance(tessaly::Socket::deadPeerMs);
    ASSERT_NE(OverlayView::findOverlay(lobby), nullptr);
    EXPECT_EQ(OverlayView::findOverlay(lobby)->label()->text(), tessaly::LocalizationKeys::connectionLostReconnecting());
    EXPECT_TRUE(OverlayView::findOverlay(lobby)->detail()->isHidden());

    // Back: the overlay says so and goes.
    server.thaw();
    server.setPongs(true);
    clock().advance(4 * tessaly::Socket::reconnectDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([] { return tessaly::Socket::shared().status() >= ConnectionStatus::checkedIn; }, 5000));
    EXPECT_FALSE(tessaly::Socket::shared().connectionLost());
}

} // namespace
} // namespace varnel::testing
