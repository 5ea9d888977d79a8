/*
 * Stores, reads and deletes secrets through QtKeychain jobs and reports each outcome to a
 * callback. Each operation first asks the session bus whether a secret service exists, and answers
 * at once if not. Otherwise it creates a job and passes it to run(), whose finished signal leads
 * through resultOf() to the caller's callback.
 */
#include "engine/foundation/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <qt6keychain/keychain.h>

namespace tessaly {

namespace {

const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");

Keychain::Result resultOf(const QKeychain::Job& job)
{
    Keychain::Result result;
    switch (job.error()) {
    case QKeychain::NoError:
        result.status = Keychain::Status::ok;
        break;
    case QKeychain::EntryNotFound:
        result.status = Keychain::Status::notFound;
        break;
    // These are reported just like a failed bus check, so callers have a single status for having
    // no keychain to use.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        result.status = Keychain::Status::unavailable;
        break;
    default:
        result.status = Keychain::Status::failed;
        break;
    }
    if (result.status != Keychain::Status::ok)
        result.errorText = job.errorString();
    return result;
}

// Runs job without blocking: the answer comes through its finished signal.
void run(QKeychain::Job* job, const QString& key, std::function<void(QKeychain::Job&)> finish)
{
    // The job deletes itself after finishing, so the reference passed to finish is good only
    // during that call and results must be copied out there.
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [finish = std::move(finish)](QKeychain::Job* finished) { finish(*finished); });
    job->start();
}

Keychain::Result unavailable()
{
    return {Keychain::Status::unavailable, std::nullopt, QStringLiteral("No keychain service is running")};
}

} // namespace

// An empty service takes the application's name at construction, so that name has to be set
// beforehand; later changes to it have no effect here.
SecretServiceKeychain::SecretServiceKeychain(QString service)
    : service_(service.isEmpty() ? QCoreApplication::applicationName() : std::move(service))
{
}

bool SecretServiceKeychain::serviceAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // A service that is not running yet still counts if the bus can start it on demand, which the
    // second query finds out. A failed reply to either query counts as no.
    if (bus.interface()->isServiceRegistered(secretServiceName).value())
        return true;
    const QDBusReply<QStringList> activatable =
        bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(secretServiceName);
}

void SecretServiceKeychain::writePassword(const QString& key, const QString& secret, Done done)
{
    if (!done)
        done = [](const Result&) {};
    if (!serviceAvailable()) {
        // Here the callback runs before writePassword() returns, whereas a job's answer arrives
        // later. Callers must cope with both orders, and the same holds for reading and removing.
        done(unavailable());
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setTextData(secret);
    run(job, key, [done = std::move(done)](QKeychain::Job& finished) { done(resultOf(finished)); });
}

void SecretServiceKeychain::readPassword(const QString& key, Done done)
{
    if (!done)
        done = [](const Result&) {};
    if (!serviceAvailable()) {
        done(unavailable());
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(service_);
    run(job, key, [done = std::move(done)](QKeychain::Job& finished) {
        Result result = resultOf(finished);
        // The secret is set only on success, so a missing entry leaves it unset with status
        // notFound. The cast holds because this lambda is only attached to the read job made
        // above.
        if (result.status == Status::ok)
            result.secret = static_cast<QKeychain::ReadPasswordJob&>(finished).textData();
        done(result);
    });
}

void SecretServiceKeychain::removePassword(const QString& key, Done done)
{
    if (!done)
        done = [](const Result&) {};
    if (!serviceAvailable()) {
        done(unavailable());
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(service_);
    run(job, key, [done = std::move(done)](QKeychain::Job& finished) { done(resultOf(finished)); });
}

} // namespace tessaly
