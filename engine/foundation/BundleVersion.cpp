/*
 * Turns the build's version string and build number macros into optional text; both getters go
 * through present, which maps an empty string to nullopt.
 */
#include "engine/foundation/BundleVersion.h"

#include <tessaly/Version.h>

namespace tessaly {

namespace {
std::optional<QString> present(const char* value)
{
    const QString text = QString::fromUtf8(value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}
} // namespace

std::optional<QString> BundleVersion::releaseVersionNumber() { return present(TESSALY_VERSION_STRING); }

std::optional<QString> BundleVersion::buildVersionNumber() { return present(TESSALY_BUILD_NUMBER); }

} // namespace tessaly
