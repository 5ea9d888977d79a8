#pragma once

#include <QString>

namespace varnel {

// Texts taken from the application's own base table rather than from the
// language the player chose in the client.
class LocalizedText {
public:
    // The heading of the lobby's tournament preview.
    static QString tournamentDetails();
};

} // namespace varnel
