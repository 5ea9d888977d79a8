#pragma once

#include "engine/foundation/Keychain.h"

namespace tessaly {

// The desktop's keychain through QtKeychain (Secret Service on Linux). Checks
// the session bus first so that a machine without the service answers
// "unavailable" at once instead of waiting on a D-Bus timeout.
class SecretServiceKeychain final : public Keychain {
public:
    // service: the item's service name; the application's name when empty.
    explicit SecretServiceKeychain(QString service = {});

    void writePassword(const QString& key, const QString& secret, Done done) override;
    void readPassword(const QString& key, Done done) override;
    void removePassword(const QString& key, Done done) override;

    static bool serviceAvailable();

private:
    QString service_;
};

} // namespace tessaly
