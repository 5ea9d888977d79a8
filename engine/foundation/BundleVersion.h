#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The release and build numbers the build was made with (set in CMake).
class BundleVersion {
public:
    // "1.0.0"; nothing when the build set none.
    static std::optional<QString> releaseVersionNumber();
    // The build number; nothing when the build set none.
    static std::optional<QString> buildVersionNumber();
};

} // namespace tessaly
