#pragma once

#include <QtGlobal>

#include <optional>

namespace tessaly {

// Which table orientations the operator supports ("Orientation" of the skin).
enum class SupportedUIOrientation : int {
    all = 0,
    landscape = 1,
    portrait = 2,
};

// The orientation whose raw value is raw; nothing for any other number.
std::optional<SupportedUIOrientation> supportedUIOrientationFrom(qint64 raw);

} // namespace tessaly
