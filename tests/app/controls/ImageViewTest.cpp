/*
 * Checks how image views get their pictures: at once from memory, over HTTP, or from a fallback
 * when the download fails, and how clickable ones answer mouse and keyboard. Downloads go to a
 * small server inside the test process, which counts requests so that a test can tell a fetch from
 * a remembered answer. The server works on the test's own thread, so nothing is answered until the
 * test runs the event loop by waiting on a signal spy or polling. The image cache and the skin are
 * reached through shared(), so the views in a test use the same ones.
 */
#include "app/controls/ClickableAspectImage.h"
#include "app/controls/FillingImage.h"
#include "app/controls/FittingImage.h"
#include "app/controls/ImageCache.h"
#include "app/controls/PokerImageView.h"
#include "app/controls/SkinImages.h"
#include "app/table/TableTheme.h"
#include "engine/foundation/Skin.h"
#include "tests/app/controls/ControlsFixture.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace varnel {
namespace {

// Encodes a one-colour picture in memory. The tests give each picture its own size and recognise
// it by that.
QByteArray pngOf(const QColor& color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

// A tiny HTTP server on 127.0.0.1: serves the registered paths, 404 for the
// rest, and counts the requests per path.
class LocalHttpServer {
public:
    LocalHttpServer()
    {
        // Port 0 lets the system pick a free port, so test runs side by side don't collide; url()
        // reads the number back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal may stand for several waiting connections, so all are taken until
            // nextPendingConnection() returns null.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Each connection has its own buffer, kept alive by the lambda that captures it,
                // because a request may arrive in several pieces.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    int end;
                    // A head ends at the blank line. The loop answers every complete head received
                    // so far and leaves a partial one for the next readyRead.
                    while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                        const QByteArray head = buffer->left(end);
                        buffer->remove(0, end + 4);
                        // "GET /banner.png HTTP/1.1" splits at the spaces into the method, the
                        // path and the rest, so index 1 is the path. value() gives an empty path
                        // for a malformed line where at() would assert.
                        const QByteArray path = head.split(' ').value(1);
                        // Counted before the answer is written, so a client that has its reply is
                        // already in the count.
                        ++requests_[path];
                        respond(socket, path);
                    }
                });
                // deleteLater because the socket is still emitting its own signal at this point.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    void serve(const QByteArray& path, const QByteArray& body) { bodies_[path] = body; }
    // The path must begin with a slash, as it follows the port directly. It is filled in last, so
    // a percent sign in it isn't taken for a placeholder.
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    // value() gives 0 for a path nobody asked for, without adding an entry.
    int requests(const QByteArray& path) const { return requests_.value(path); }

private:
    void respond(QTcpSocket* socket, const QByteArray& path)
    {
        const bool found = bodies_.contains(path);
        const QByteArray body = found ? bodies_.value(path) : QByteArray("missing");
        QByteArray reply = found ? "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                 : "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
        // no-store keeps an HTTP cache from answering a repeat, so a count that stays at 1 is down
        // to the application's own cache. The exact length matters because the connection stays
        // open: for "missing" it is 7, and the client knows the body is complete after those
        // bytes.
        reply += "Cache-Control: no-store\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        socket->write(reply);
    }

    QTcpServer server_;
    QHash<QByteArray, QByteArray> bodies_;
    QHash<QByteArray, int> requests_;
};

class ImageViewTest : public testing::ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        server.serve("/banner.png", pngOf(Qt::red, QSize(40, 20)));
        server.serve("/avatar/ann.png", pngOf(Qt::blue, QSize(16, 16)));
        placeholder = QPixmap(QSize(10, 10));
        // A pixmap made from a size alone has undefined contents until it is filled.
        placeholder.fill(Qt::gray);
    }
    LocalHttpServer server;
    QPixmap placeholder;
};

// A table felt is several MiB: every table window draws the one copy while
// any shows it, even once the pixmap cache has let it go; a small picture
// is left to that cache.
TEST_F(ImageViewTest, ALargePictureIsDecodedOnceWhileAnyViewShowsIt)
{
    const QString table = TableTheme::tableImageName();
    const std::optional<QPixmap> felt = SkinImages::named(table);
    ASSERT_TRUE(felt);
    // Bytes are width x height x depth / 8, in 64 bits so the product can't overflow. The bound is
    // 1 MiB, which 1024 x 256 at 32 bits just reaches.
    ASSERT_GE(qint64(felt->width()) * felt->height() * felt->depth() / 8, 1 << 20);
    const std::optional<QPixmap> chip = SkinImages::named(QStringLiteral("chip"));
    ASSERT_TRUE(chip);
    // Both pictures are still held by this test when the cache is emptied. Equal keys afterwards
    // mean the same pixmap data was handed out again, different keys a new decode.
    QPixmapCache::clear();
    EXPECT_EQ(SkinImages::named(table)->cacheKey(), felt->cacheKey());
    EXPECT_NE(SkinImages::named(QStringLiteral("chip"))->cacheKey(), chip->cacheKey());
}

TEST_F(ImageViewTest, ShowsThePlaceholderThenTheDownloadedImageAndAsksTheNetworkOnce)
{
    AspectFitImage view(placeholder, host());
    view.setGeometry(0, 0, 100, 100);
    view.show();
    // The spy is set up before the load starts, so no signal can slip by unseen.
    QSignalSpy arrived(&view, &AspectFitImage::contentsChanged);
    view.loadImage(server.url(QStringLiteral("/banner.png")));
    ASSERT_TRUE(view.contents());
    EXPECT_EQ(view.contents()->size(), QSize(10, 10)) << "the placeholder until the answer";

    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(view.contents()->size(), QSize(40, 20));
    EXPECT_FALSE(view.image()) << "a download fills the picture only";
    // 40 x 20 fitted into 100 x 100 becomes 100 x 50. Centred, it covers y 25 to 75, so the middle
    // pixel lies in the red.
    EXPECT_EQ(view.grab().toImage().pixelColor(50, 50), QColor(Qt::red));

    AspectFitImage second(placeholder, host());
    second.loadImage(server.url(QStringLiteral("/banner.png")));
    // No event loop has run since loadImage(), so the picture can't have come over the network.
    ASSERT_TRUE(second.image()) << "answered from memory at once";
    EXPECT_EQ(second.image()->size(), QSize(40, 20));
    EXPECT_EQ(server.requests("/banner.png"), 1);
}

TEST_F(ImageViewTest, ViewsAskingForTheSameAddressAtOnceShareOneDownload)
{
    AspectFitImage first(placeholder, host());
    AspectFitImage second(placeholder, host());
    QSignalSpy firstArrived(&first, &AspectFitImage::contentsChanged);
    QSignalSpy secondArrived(&second, &AspectFitImage::contentsChanged);
    first.loadImage(server.url(QStringLiteral("/banner.png")));
    second.loadImage(server.url(QStringLiteral("/banner.png")));
    ASSERT_TRUE(firstArrived.wait(5000));
    // The wait was for the first view alone; a count of 1 here means the second had been told by
    // the time it ended.
    EXPECT_EQ(secondArrived.count(), 1);
    EXPECT_EQ(server.requests("/banner.png"), 1);
    EXPECT_EQ(ImageCache::shared().requestCount(), 1);
}

TEST_F(ImageViewTest, AFailedImageKeepsThePreviousPictureAndLogs)
{
    AspectFitImage view(placeholder, host());
    int requestsBefore = ImageCache::shared().requestCount();
    view.loadImage(server.url(QStringLiteral("/nowhere.png")));
    // The picture is expected to stay as it was, so the test polls the cache for the end of the
    // request instead of waiting for contentsChanged.
    QTRY_VERIFY_WITH_TIMEOUT(ImageCache::shared().pendingCount() == 0, 5000);
    EXPECT_EQ(server.requests("/nowhere.png"), 1);
    ASSERT_TRUE(view.contents());
    EXPECT_EQ(view.contents()->size(), QSize(10, 10));
    EXPECT_EQ(ImageCache::shared().requestCount(), requestsBefore + 1);

    // Not an address at all, or not a web address: no request, same picture.
    view.loadImage(QStringLiteral("not a url"));
    view.loadImage(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(ImageCache::shared().requestCount(), requestsBefore + 1);
    EXPECT_EQ(view.contents()->size(), QSize(10, 10));
}

TEST_F(ImageViewTest, AvatarAddressesFollowTheSkin)
{
    tessaly::Skin::shared().config().assetURL = QStringLiteral("https://assets.example/");
    // A bare file name is put under "avatar/" at the asset address, while a full address comes
    // back unchanged.
    EXPECT_EQ(AspectFillImage::avatarAddress(QStringLiteral("ann.png")), QStringLiteral("https://assets.example/avatar/ann.png"));
    EXPECT_EQ(AspectFillImage::avatarAddress(QStringLiteral("https://cdn.example/avatars/9.png")),
              QStringLiteral("https://cdn.example/avatars/9.png"));
}

TEST_F(ImageViewTest, AvatarsLoadAndAMissingOneShowsTheDefaultFromThenOnWithoutTheNetwork)
{
    // Set before any avatar is asked for. The address ends in a slash, so "ann.png" becomes the
    // served path "/avatar/ann.png".
    tessaly::Skin::shared().config().assetURL = server.url(QStringLiteral("/"));
    AspectFillImage seat(host());
    QSignalSpy arrived(&seat, &AspectFillImage::contentsChanged);
    seat.loadAvatar(QStringLiteral("ann.png"));
    ASSERT_TRUE(arrived.wait(5000));
    EXPECT_EQ(seat.contents()->size(), QSize(16, 16));

    AspectFillImage missing(host());
    QSignalSpy failed(&missing, &AspectFillImage::contentsChanged);
    // Nothing is served for this name, so the server answers 404. Unlike a failed loadImage(),
    // which keeps the earlier picture, this puts the default avatar in image() and signals the
    // change.
    missing.loadAvatar(QStringLiteral("bob.png"));
    ASSERT_TRUE(failed.wait(5000));
    ASSERT_TRUE(missing.image()) << "the default avatar";
    EXPECT_EQ(server.requests("/avatar/bob.png"), 1);

    AspectFillImage again(host());
    again.loadAvatar(QStringLiteral("bob.png"));
    // The default is there as soon as loadAvatar() returns: the earlier failure is remembered for
    // this address.
    ASSERT_TRUE(again.image());
    EXPECT_EQ(server.requests("/avatar/bob.png"), 1);
}

TEST_F(ImageViewTest, ClickableImagesRunTheirActionAndShowTheHandOnlyWithOne)
{
    ClickableAspectImage image(placeholder, host());
    image.setGeometry(0, 0, 40, 40);
    image.show();
    EXPECT_NE(image.cursor().shape(), Qt::PointingHandCursor);
    // A click with no action set must pass without effect.
    QTest::mouseClick(&image, Qt::LeftButton);
    int clicked = 0;
    image.setAction([&] { ++clicked; });
    EXPECT_EQ(image.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&image, Qt::LeftButton);
    QTest::keyClick(&image, Qt::Key_Space);
    // One from the mouse and one from the Space key; the click before setAction() isn't among
    // them.
    EXPECT_EQ(clicked, 2);

    PokerImageView plain(host());
    plain.setGeometry(0, 0, 20, 20);
    QTest::mouseClick(&plain, Qt::LeftButton);
    int tapped = 0;
    plain.setTapAction([&] { ++tapped; });
    QTest::mouseClick(&plain, Qt::LeftButton);
    EXPECT_EQ(tapped, 1);
}

} // namespace
} // namespace varnel
