/*
 * Ends the player's session by dropping the stored credentials, then logging out the socket and
 * then the user manager.
 */
#include "app/account/AccountLogout.h"

#include "engine/account/UserManager.h"
#include "engine/connection/Socket.h"
#include "engine/foundation/Settings.h"

namespace varnel {

void AccountLogout::logOut()
{
    tessaly::Settings::shared().removeCredentials();
    tessaly::Socket::shared().logout();
    tessaly::UserManager::shared().logout();
}

} // namespace varnel
