#pragma once

#include <QString>
#include <QMetaType>

namespace tessaly {

// The token the server grants for opening one casino game, with the
// operator id that goes with it.
struct AuthTokenResponse {
    QString tokenString;
    QString operatorID;

    friend bool operator==(const AuthTokenResponse&, const AuthTokenResponse&) = default;
};

} // namespace tessaly

Q_DECLARE_METATYPE(tessaly::AuthTokenResponse)
