// What stops the client from starting or connecting must be said, on screen
// and on the standard error, never left as a silent "Disconnected": the
// launcher's refusals of a broken skin or an unusable address, and a server
// certificate the client refuses.
#include "ShellFixture.h"

#include "app/shell/Launcher.h"
#include "engine/foundation/ResourceLocator.h"
#include "tests/support/QtWarningRecorder.h"
#include "tests/support/TestCertificate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace varnel::testing {
namespace {

// Everything written to file descriptor 2 while it lives, through Qt's
// default message handler or anything else.
class StderrCapture {
public:
    StderrCapture()
    {
        if (!file_.open())
            return;
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QString text()
    {
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

// Starts the client as the command line would and closes the first message
// box it shows, keeping its text. A start that goes on to the event loop
// is ended after a while with an exit code no refusal uses.
struct Start {
    int exitCode = 0;
    QString boxText;
    QString stderrText;
    bool windowsOpened = false;
};

Start startClient(const QStringList& arguments, const QString& environmentSkinDir = {})
{
    Start result;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&result] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            result.boxText = box->text();
            for (QWidget* widget : QApplication::topLevelWidgets())
                result.windowsOpened |= widget != box && widget->isVisible();
            box->accept();
        }
    });
    closer.start();
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    giveUp.start(10'000);
    StderrCapture stderrCapture;
    result.exitCode = Launcher::start(arguments, environmentSkinDir);
    result.stderrText = stderrCapture.text();
    return result;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

TEST(LauncherRefusals, EachIsShownAndPrintedNamingTheFileOrSettingAndNothingStarts)
{
    const QByteArray oversized = QByteArray(tessaly::ResourceLocator::maxJsonFileBytes + 1, ' ') + "{}";
    const struct {
        const char* name;
        const char* file;    // in the skin folder; nothing: no folder at all
        QByteArray content;
        QStringList says;    // the message's parts; "%1" stands for the file
    } cases[] = {
        {"missing folder", nullptr, {}, {"The skin folder", "does not exist"}},
        {"array skin", "skin-configuration.json", R"([{"SockerURL": "wss://a.example"}])",
         {"%1", "is not a JSON object"}},
        {"oversized skin", "skin-configuration.json", oversized, {"%1", "at most 4194304 bytes"}},
        {"not an address", "skin-configuration.json", R"({"SockerURL": "poker.example"})",
         {"SockerURL", "\"poker.example\"", "is not a wss:// or ws:// address"}},
        {"not ws", "skin-configuration.json", R"({"SockerURL": "https://poker.example/ws"})",
         {"SockerURL", "is not a wss:// or ws:// address"}},
        {"plain text far away", "skin-configuration.json", R"({"SockerURL": "ws://poker.example.com:9"})",
         {"SockerURL", "ws://poker.example.com:9", "uses plain ws:// to another machine"}},
        {"plain web address far away", "skin-configuration.json",
         R"({"SockerURL": "ws://127.0.0.1:9", "AssetURL": "http://assets.example/api/"})",
         {"AssetURL", "uses plain http:// to another machine"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QString skinDir = dir.filePath(QStringLiteral("missing"));
        QString file;
        if (c.file) {
            skinDir = dir.path();
            file = dir.filePath(QString::fromLatin1(c.file));
            writeFile(file, c.content);
        }

        // The folder comes from the command line in one case, from the
        // environment in the next: both are read.
        const bool fromArguments = (&c - cases) % 2 == 0;
        const Start start = fromArguments ? startClient({QStringLiteral("varnel"), QStringLiteral("--skin"), skinDir})
                                          : startClient({QStringLiteral("varnel")}, skinDir);

        EXPECT_EQ(start.exitCode, Launcher::refusedExitCode);
        EXPECT_FALSE(start.windowsOpened);
        ASSERT_FALSE(start.boxText.isEmpty());
        for (const QString& part : c.says) {
            const QString wanted = part == QLatin1String("%1") ? file : part;
            EXPECT_TRUE(start.boxText.contains(wanted)) << start.boxText.toStdString();
            EXPECT_TRUE(start.stderrText.contains(wanted)) << start.stderrText.toStdString();
        }
        EXPECT_TRUE(start.stderrText.contains(QStringLiteral("varnel.launch"))) << start.stderrText.toStdString();
    }
}

class CertificateTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        certificate = tessaly::testing::TestCertificate::make();
        if (!certificate)
            GTEST_SKIP() << "no openssl tool to make a certificate";
        server.setSslConfiguration(certificate->serverConfiguration);
        ASSERT_NE(server.start("{}"), 0);
        tessaly::Skin::shared().config().sockerURL = server.url().toString();
    }

    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(defaults);
        ShellFixture::TearDown();
    }

    std::optional<tessaly::testing::TestCertificate> certificate;
    const QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
};

TEST_F(CertificateTest, ARefusedCertificateIsToldOnceOnScreenAndOnStderrAndNothingIsSent)
{
    ASSERT_TRUE(server.url().toString().startsWith(QStringLiteral("wss://127.0.0.1:")));
    tessaly::testing::QtWarningRecorder log;
    launch();
    tessaly::Socket::shared().connect();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !alerts->alerts.empty(); }, 5000));

    ASSERT_EQ(alerts->alerts.size(), 1u);
    const QString& message = alerts->alerts.front().message;
    EXPECT_TRUE(message.contains(QStringLiteral("The certificate of ") + server.url().toString())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("was refused"))) << message.toStdString();
    EXPECT_EQ(log.containing(message).size(), 1) << log.lines().join(u'\n').toStdString();
    // The error was never waved through: not one frame reached the server.
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_LT(tessaly::Socket::shared().status(), tessaly::ConnectionStatus::connected);

    // The client keeps trying, and the same refusal is not told again.
    clock().advance(30'000);
    QTest::qWait(200);
    tessaly::Socket::shared().connect();
    QTest::qWait(500);
    EXPECT_EQ(alerts->alerts.size(), 1u);
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_EQ(log.containing(message).size(), 1);
}

TEST_F(CertificateTest, TheSameServerIsUsedOnceItsCertificateIsTrusted)
{
    // What was refused was the certificate, not the server: trusted, it
    // answers the check-in over TLS.
    QSslConfiguration trusting = defaults;
    trusting.addCaCertificate(certificate->certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    launch();
    tessaly::Socket::shared().connect();
    ASSERT_TRUE(server.waitForType(3));
    EXPECT_TRUE(alerts->alerts.empty());
    EXPECT_TRUE(tessaly::Socket::shared().connectionProblem().isEmpty());
}

} // namespace
} // namespace varnel::testing
