/*
 * Keeps secrets in a hash and runs the callback before the call returns, so a caller must be ready
 * for the answer while still inside its own request.
 */
#pragma once

#include "engine/foundation/Keychain.h"

#include <QHash>

namespace tessaly::testing {

// A keychain held in memory that answers at once; available = false plays a
// machine without a keychain service.
class MemoryKeychain final : public Keychain {
public:
    void writePassword(const QString& key, const QString& secret, Done done) override
    {
        // Tested before items is touched: a write while unavailable leaves the earlier secret in
        // place, readable again once available is true.
        if (!available)
            return answer(done, {Status::unavailable, std::nullopt, QStringLiteral("no service")});
        items.insert(key, secret);
        answer(done, {});
    }
    void readPassword(const QString& key, Done done) override
    {
        if (!available)
            return answer(done, {Status::unavailable, std::nullopt, QStringLiteral("no service")});
        if (!items.contains(key))
            return answer(done, {Status::notFound, std::nullopt, QStringLiteral("not found")});
        answer(done, {Status::ok, items.value(key), {}});
    }
    void removePassword(const QString& key, Done done) override
    {
        if (!available)
            return answer(done, {Status::unavailable, std::nullopt, QStringLiteral("no service")});
        // The count from remove() tells whether the key was there, so removing the same key twice
        // answers notFound the second time.
        answer(done, items.remove(key) ? Result{} : Result{Status::notFound, std::nullopt, QStringLiteral("not found")});
    }

    bool available = true;
    QHash<QString, QString> items;

private:
    static void answer(const Done& done, const Result& result)
    {
        // A caller that passes no callback still gets its write or removal done.
        if (done)
            done(result);
    }
};

} // namespace tessaly::testing
