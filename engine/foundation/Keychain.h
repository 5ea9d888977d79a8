#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

// Where passwords live: never in the settings file. Every operation answers
// through its callback, on the main thread, possibly before it returns.
class Keychain {
public:
    enum class Status {
        ok,
        notFound,
        // No keychain service answers (no Secret Service on the session bus).
        unavailable,
        failed,
    };
    struct Result {
        Status status = Status::ok;
        // The password read; only for a successful read.
        std::optional<QString> secret;
        QString errorText;
    };
    using Done = std::function<void(const Result&)>;

    virtual ~Keychain() = default;
    virtual void writePassword(const QString& key, const QString& secret, Done done) = 0;
    virtual void readPassword(const QString& key, Done done) = 0;
    virtual void removePassword(const QString& key, Done done) = 0;
};

} // namespace tessaly
