#pragma once

#include <QString>

namespace tessaly {

// The token the server grants for opening one casino game, with the
// operator id that goes with it.
struct AuthTokenResponse {
    QString tokenString;
    QString operatorID;

    friend bool operator==(const AuthTokenResponse&, const AuthTokenResponse&) = default;
};

} // namespace tessaly
