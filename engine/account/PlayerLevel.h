#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

// The loyalty levels, lowest first.
enum class PlayerLevel {
    Basic = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Platinum = 4,
    Diamond = 5,
};

std::optional<PlayerLevel> playerLevelFromRawValue(qint64 raw);
QString currentLevelString(PlayerLevel level);
// "Max Level" from Platinum on.
QString nextLevelString(PlayerLevel level);
QColor currentColor(PlayerLevel level);
// The colour of the following level; Diamond keeps its own.
QColor nextLevelColor(PlayerLevel level);

} // namespace tessaly
