#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The speed of a table.
enum class GameSpeedType { medium, fast };

// Seconds to act at a table of this speed, from the site settings; nothing
// before the settings arrive or when they give no positive time.
std::optional<qint64> getTimeToPlay(GameSpeedType speed);

// "Normal" in the language of the moment, or "Fast" in every language.
QString getName(GameSpeedType speed);

} // namespace tessaly
