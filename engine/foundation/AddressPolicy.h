#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class SkinConfiguration;

// Which of the skin's addresses the client may use. The poker server is
// reached over ws or wss, the web services and in-app pages over http or
// https; the plain forms only to this machine (loopback), because they
// would carry the player's password and session in the clear. wss and https
// keep Qt's certificate checks.
class AddressPolicy {
public:
    // Why the address cannot serve as the poker server's address (the skin
    // setting named), or nothing.
    static std::optional<QString> socketProblem(const QString& setting, const QString& address);
    // The same for a web address the client loads itself.
    static std::optional<QString> webProblem(const QString& setting, const QString& address);
    // Every problem of the skin's addresses, one sentence each.
    static QStringList problems(const SkinConfiguration& config);
};

} // namespace tessaly
