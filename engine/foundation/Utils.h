#pragma once

#include <QString>

namespace tessaly {

// Checks of what a player types on the login, sign-up and password-recovery
// screens.
class Utils {
public:
    // Local part of letters, digits and ._%+-, an at sign, a domain of letters,
    // digits, points and hyphens, and a final part of 2 to 6 letters.
    static bool validateEmail(const QString& text);
    // 3 to 20 letters (of any script), digits or underscores.
    static bool validateUsername(const QString& text);
    // Not empty and no blank or tab (line breaks are allowed).
    static bool validatePassword(const QString& text);
};

} // namespace tessaly
