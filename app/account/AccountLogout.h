#pragma once

namespace varnel {

// The player's own logout: the saved login is forgotten first, so a lost
// request leaves no password behind, then both sides log out.
class AccountLogout {
public:
    static void logOut();
};

} // namespace varnel
