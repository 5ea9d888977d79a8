#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The states of the server connection. The order matters: the connection
// compares states by raw value ("below connected").
enum class ConnectionStatus : int {
    none = 0,
    noInternet = 1,
    disconnected = 2,
    connecting = 3,
    connected = 4,
    checkingIn = 5,
    checkedIn = 6,
    loggingin = 7,
    loggedin = 8,
};

std::optional<ConnectionStatus> connectionStatusFrom(int raw);

// The localisation key of the state's display text.
QString localisationKey(ConnectionStatus status);

// The display text of the state, in the current language.
QString stringToShow(ConnectionStatus status);

} // namespace tessaly
