#pragma once

#include <QStringList>

namespace tessaly {

// A manager that keeps something of the logged-in player's (tables, lists,
// questions, requests, delayed work). The engine ends every one of them when
// the login ends (Engine::endLogin), so that the next login, under any name,
// starts from nothing of the last one's. A manager of the engine that keeps
// nothing of a login (settings, skin, texts, fonts, sounds, the transport)
// does not derive from it.
class LoginScoped {
public:
    virtual ~LoginScoped() = default;
    // Forgets all it keeps of the login that ends, timers and delayed work
    // included, and tells its listeners as it would for any other change.
    virtual void endLogin() = 0;
    // What it keeps of a login, a short line each; empty when nothing.
    virtual QStringList loginState() const = 0;
};

} // namespace tessaly
