/*
 * Runs the openssl tool to write a key and a self-signed certificate into a temporary directory,
 * then loads both into Qt's TLS types. make() gives up with nothing at the first step that fails,
 * so a result holds a key and a certificate that Qt could parse.
 */
#include "tests/support/TestCertificate.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tessaly::testing {

namespace {

std::optional<QByteArray> readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<TestCertificate> TestCertificate::make()
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    // Removes itself with its files on every return; by then the key and certificate have been
    // read into memory.
    QTemporaryDir dir;
    if (openssl.isEmpty() || !dir.isValid())
        return std::nullopt;
    const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
    const QString certificatePath = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess process;
    // The key is written without a passphrase (-nodes), so QSslKey can read it below without one,
    // and its type must match the QSsl::Ec given there. The address is also a subjectAltName
    // because clients check an IP address against that entry.
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
                            QStringLiteral("-out"), certificatePath});
    // waitForFinished() is also false when the tool did not start or took over 30 seconds; the
    // exit code means something only after a normal exit.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "[test-certificate] openssl failed:" << process.readAllStandardError();
        return std::nullopt;
    }
    const auto keyPem = readAll(keyPath);
    const auto certificatePem = readAll(certificatePath);
    if (!keyPem || !certificatePem)
        return std::nullopt;
    const QSslKey key(*keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    const QSslCertificate certificate(*certificatePem, QSsl::Pem);
    if (key.isNull() || certificate.isNull())
        return std::nullopt;

    TestCertificate made;
    made.certificate = certificate;
    made.serverConfiguration = QSslConfiguration::defaultConfiguration();
    made.serverConfiguration.setLocalCertificate(certificate);
    made.serverConfiguration.setPrivateKey(key);
    // The server asks its clients for no certificate.
    made.serverConfiguration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return made;
}

} // namespace tessaly::testing
